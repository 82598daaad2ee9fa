#include "items/operator_page.h"

#include "common/ini_file.h"
#include "platform/url_opener.h"

namespace items {

QString OperatorWeb(const QString& appPath) {
    common::classIniFile ini;
    ini.setINIFileName(appPath + QStringLiteral("/dunmarra.ini"));
    return ini.GetIniKey(QStringLiteral("operator"), QStringLiteral("web"));
}

QString OperatorPage(const QString& appPath, const QString& path) {
    QString base = OperatorWeb(appPath).trimmed();
    if (!platform::UrlOpener::isOpenable(base)) return {};
    while (base.endsWith(u'/')) base.chop(1);
    qsizetype from = 0;
    while (from < path.size() && path[from] == u'/') ++from;
    return base + u'/' + path.mid(from);
}

}  // namespace items
