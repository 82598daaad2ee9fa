#include "common/design_pictures.h"

#include <QFile>
#include <QImage>
#include <QPixmap>

namespace common {

platform::ui::Picture LoadDesignPicture(const QString& window, const QString& control) {
    QFile f(QStringLiteral(":/design/%1/%2").arg(window, control));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    QImage img;
    if (!img.loadFromData(bytes, "PNG")) return {};
    return platform::ui::Picture(img, bytes, platform::ui::designSource(window, control));
}

QCursor LoadDesignCursor(const QString& window, const QString& control, QPoint hotSpot) {
    const platform::ui::Picture p = LoadDesignPicture(window, control);
    if (p.isNull()) return QCursor(Qt::PointingHandCursor);
    return QCursor(QPixmap::fromImage(p.image()), hotSpot.x(), hotSpot.y());
}

}  // namespace common
