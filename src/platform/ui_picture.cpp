#include "platform/ui_picture.h"

#include <QDir>
#include <QFileInfo>

namespace platform::ui {

const QImage& Picture::displayImage() const {
    if (!display_ || image_.isNull()) return image_;
    if (display_->isNull()) {
        if (!image_.hasAlphaChannel()) {
            *display_ = image_.convertToFormat(QImage::Format_RGB32);
        } else {
            QImage pm = image_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            bool opaque = true;
            for (int y = 0; y < pm.height() && opaque; ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(pm.constScanLine(y));
                for (int x = 0; x < pm.width(); ++x)
                    if (qAlpha(line[x]) != 255) { opaque = false; break; }
            }
            // An opaque premultiplied pixel has the bits of an RGB32 one.
            if (opaque) pm.reinterpretAsFormat(QImage::Format_RGB32);
            *display_ = std::move(pm);
        }
    }
    return *display_;
}

QString resourceSource(int id) { return QStringLiteral("res:%1").arg(id); }

QString designSource(const QString& window, const QString& control) {
    return QStringLiteral("design:%1/%2").arg(window, control);
}

QString fileSource(const QString& appPath, const QString& path) {
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (appPath.isEmpty()) return QStringLiteral("file:") + absolute;
    return QStringLiteral("file:") + QDir(appPath).relativeFilePath(absolute);
}

QString urlSource(const QString& address) { return QStringLiteral("url:") + address; }

}  // namespace platform::ui
