/*
 * Points a child's offscreen platform at a one-screen configuration file kept in plainFolder().
 */
#include "support/screen_config.h"

#include <QDir>
#include <QFile>

#include "support/plain_folder.h"

namespace testsupport {

QString offscreenWithScreen(QSize size) {
    const QString folder = plainFolder();
    if (folder.isEmpty()) return {};
    // The name carries the size, so 800×600 becomes screen-800x600.json. Different sizes coexist;
    // the same size rewrites its file.
    const QString config = QDir(folder).filePath(
        QStringLiteral("screen-%1x%2.json").arg(size.width()).arg(size.height()));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(QStringLiteral("{\"screens\": [{\"name\": \"s0\", \"x\": 0, \"y\": 0, \"width\": %1, "
                           "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, "
                           "\"dpr\": 1}]}")
                .arg(size.width())
                .arg(size.height())
                .toUtf8());
    // This is the value a test puts in QT_QPA_PLATFORM.
    return QStringLiteral("offscreen:configfile=") + config;
}

}  // namespace testsupport
