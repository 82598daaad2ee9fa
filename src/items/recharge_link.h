#pragma once
// The signed link to the operator's VIP and recharge page: the page, the account name, the
// ticket and the MD5 signature of name, ticket and the signing key, which the operator's
// server checks. The key is the setting [operator] sign_key of dunmarra.ini; it is never
// compiled in, logged or shown, and neither is the link, which carries the ticket.

#include <QByteArray>
#include <QString>

namespace items {

// The signing key as configured: a non-empty text of printable ASCII characters (33 to
// 126). Anything else, a missing key too, gives "" (no usable key).
QString SignKey(const QString& appPath);
// Percent-encoding of a text's GBK bytes: letters, digits, "-", ".", "_" and "~" stay,
// every other byte becomes %XX with upper-case hex digits.
QString PercentEncodeGbk(const QString& text);
// The link for this account name and ticket, read afresh from the settings:
// OperatorPage("chongzhi/member.php") & "?l=" & name & "&z=" & ticket & "&m=" & the MD5
// of name & ticket & key (over the raw texts; name and ticket percent-encoded in the
// link). "" when there is no usable key or no usable operator address.
QString BuildRechargeLink(const QString& appPath, const QString& name, const QString& ticket);

}  // namespace items
