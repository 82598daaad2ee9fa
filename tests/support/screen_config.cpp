#include "support/screen_config.h"

#include <QDir>
#include <QFile>

namespace testsupport {

QString offscreenWithScreen(const QString& folder, QSize size) {
    const QString config = QDir(folder).filePath(QStringLiteral("screens.json"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(QStringLiteral("{\"screens\": [{\"name\": \"s0\", \"x\": 0, \"y\": 0, \"width\": %1, "
                           "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, "
                           "\"dpr\": 1}]}")
                .arg(size.width())
                .arg(size.height())
                .toUtf8());
    return QStringLiteral("offscreen:configfile=") + config;
}

}  // namespace testsupport
