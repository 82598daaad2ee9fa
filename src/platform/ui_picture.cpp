/*
 * Builds the strings recording where a picture came from: a scheme prefix, then an id, a
 * window/control pair, a path or an address.
 */
#include "platform/ui_picture.h"

#include <QDir>
#include <QFileInfo>

namespace platform::ui {

QString resourceSource(int id) { return QStringLiteral("res:") + QString::number(id); }

QString designSource(const QString& window, const QString& control) {
    return QStringLiteral("design:%1/%2").arg(window, control);
}

QString fileSource(const QString& appPath, const QString& path) {
    // The path is made absolute and cleaned first, so "/app/img/../a.bmp" with appPath "/app"
    // gives "file:a.bmp".
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (appPath.isEmpty()) return QStringLiteral("file:") + absolute;
    return QStringLiteral("file:") + QDir(appPath).relativeFilePath(absolute);
}

QString urlSource(const QString& address) { return QStringLiteral("url:") + address; }

}  // namespace platform::ui
