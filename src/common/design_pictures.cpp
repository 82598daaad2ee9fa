/*
 * Loads design pictures from resources under :/design/<window>/<control> and caches each by its
 * design source, so repeated loads reuse one picture whose pixels decode only when first shown.
 */
#include "common/design_pictures.h"

#include <QImage>
#include <QPixmap>

#include "common/picture_cache.h"
#include "common/picture_loaders.h"

namespace common {

platform::ui::Picture LoadDesignPicture(const QString& window, const QString& control) {
    const QString source = platform::ui::designSource(window, control);
    if (auto cached = SharedPictures().find(source)) return *std::move(cached);
    std::optional<QByteArray> bytes = ReadResource(QStringLiteral(":/design/%1/%2").arg(window, control));
    if (!bytes) return {};
    // The header gives the size; the pixels are decoded when the picture is first shown.
    const QSize size = ReadHeader(*bytes).size;
    // An unreadable or zero size yields an empty picture that is not cached, so each later call
    // reads the resource again.
    if (size.isEmpty()) return {};
    const QByteArray encoded = *bytes;
    auto picture = platform::ui::Picture::deferred(
        size,
        [encoded] { return ReadPicture(encoded); },
        encoded, source);
    SharedPictures().insert(source, picture);
    return picture;
}

QCursor LoadDesignCursor(const QString& window, const QString& control, QPoint hotSpot) {
    const platform::ui::Picture p = LoadDesignPicture(window, control);
    // No picture falls back to the system pointing hand.
    if (p.isNull()) return QCursor(Qt::PointingHandCursor);
    return QCursor(QPixmap::fromImage(p.image()), hotSpot.x(), hotSpot.y());
}

}  // namespace common
