/*
 * Reads the operator's web server from "[operator] web" in dunmarra.ini in the program folder,
 * checks it with isOpenable, and joins it with a page path. The result is handed to the opener
 * only when non-empty.
 */
#include "items/operator_page.h"

#include "common/ini_file.h"

namespace items {

QString OperatorSetting(const QString& appPath, const QString& key) {
    common::classIniFile ini;
    ini.setINIFileName(appPath + QStringLiteral("/dunmarra.ini"));
    return ini.GetIniKey(QStringLiteral("operator"), key);
}

QString OperatorWeb(const QString& appPath) { return OperatorSetting(appPath, QStringLiteral("web")); }

QString OperatorPage(const QString& appPath, const QString& path) {
    QString base = OperatorWeb(appPath).trimmed();
    if (!platform::UrlOpener::isOpenable(base)) return {};
    while (base.endsWith(u'/')) base.chop(1);
    qsizetype from = 0;
    while (from < path.size() && path[from] == u'/') ++from;
    return base + u'/' + path.mid(from);
}

void OpenOperatorPage(const QString& appPath, const QString& path, platform::UrlOpener& opener) {
    // An empty page, meaning a missing or rejected setting, opens nothing.
    if (const QString page = OperatorPage(appPath, path); !page.isEmpty()) opener.open(page);
}

}  // namespace items
