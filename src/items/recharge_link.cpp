/*
 * Builds the signed recharge link from the settings. SignKey reads and checks the key, and
 * OperatorPage gives the page address. BuildRechargeLink signs the raw name, ticket and key
 * together, then appends the percent-encoded name and ticket. Any missing piece yields an empty
 * text rather than an error, so callers test for empty.
 */
#include "items/recharge_link.h"

#include "common/md5.h"
#include "items/operator_page.h"
#include "platform/gbk.h"

namespace items {

QString SignKey(const QString& appPath) {
    const QString key = OperatorSetting(appPath, QStringLiteral("sign_key"));
    if (key.isEmpty()) return {};
    // A space, a control character or anything beyond ASCII anywhere in the key rejects the whole
    // key.
    for (const QChar c : key)
        if (c.unicode() < 33 || c.unicode() > 126) return {};
    return key;
}

QString PercentEncodeGbk(const QString& text) {
    // The bytes the signature covers, so that the server reads back exactly those.
    return QString::fromLatin1(platform::gbk::encode(text).toPercentEncoding());
}

QString BuildRechargeLink(const QString& appPath, const QString& name, const QString& ticket) {
    const QString key = SignKey(appPath);
    if (key.isEmpty()) return {};
    const QString page = OperatorPage(appPath, QStringLiteral("chongzhi/member.php"));
    if (page.isEmpty()) return {};
    const QString signature = common::Md5OfString(name + ticket + key);
    return page + QStringLiteral("?l=") + PercentEncodeGbk(name) + QStringLiteral("&z=") + PercentEncodeGbk(ticket) +
           QStringLiteral("&m=") + signature;
}

}  // namespace items
