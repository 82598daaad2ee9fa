// Quick phrases: the two lists of chat.ini beside the program, and the sender of a
// double-clicked entry (its number travels; every receiver shows its own entry).

#include <QFile>
#include <cmath>

#include "chat/chat.h"
#include "common/ini_file.h"

namespace chat {

namespace {

constexpr int kMaxPhrases = 1000;

// The whole number of a value of num: rounded half to even, bounded to 0..1000; missing
// or not a number gives 0.
int phraseCount(const QString& value) {
    bool ok = false;
    const double n = value.toDouble(&ok);
    if (!ok || !std::isfinite(n)) return 0;
    const double whole = std::nearbyint(n);  // the default rounding: half to even
    if (whole < 0) return 0;
    return whole > kMaxPhrases ? kMaxPhrases : static_cast<int>(whole);
}

QStringList readList(const common::classIniFile& ini, const QString& section) {
    QStringList list;
    const int n = phraseCount(ini.GetIniKey(section, QStringLiteral("num")));
    for (int k = 1; k <= n; ++k) list << ini.GetIniKey(section, QString::number(k));
    return list;
}

}  // namespace

std::pair<QStringList, QStringList> Chat::readPhrases() const {
    const QString path = links_.appPath + QStringLiteral("/chat.ini");
    if (!QFile::exists(path)) return {};
    common::classIniFile ini;
    ini.setINIFileName(path);
    return {readList(ini, QStringLiteral("Phrase1")), readList(ini, QStringLiteral("Phrase2"))};
}

void Chat::sendPhrase(int list) {
    if (!links_.pump.LoggedIn || (list != 1 && list != 2)) return;
    auto& w = links_.window.huifu();
    auto& entries = list == 1 ? w.List1 : w.List2;
    const int index = entries.ListIndex();
    if (entries.ListCount() == 0 || index < 0) return;
    auto& tw = links_.window;
    auto& box = links_.form.Chat;
    state::MsgRecord rec;
    rec.cmd = state::CmdChat;
    rec.seat = links_.shared.custom[0].seat;
    rec.Value[0] = static_cast<int16_t>(list);
    rec.Value[2] = list == 2 ? 97 : 0;
    rec.Value[3] = static_cast<int16_t>(index + 1);
    if (tw.withoutChatPrefix(box.text())) rec.Value[1] = tw.ChatToSeat;
    links_.shared.proto.ChatText = links_.shared.Detail[0].username + QStringLiteral("说道: ") + entries.List(index);
    box.clear();
    tw.ChatPrefix.clear();
    links_.connection.SendMsg(rec);
    w.hide();
    box.setFocus(Qt::OtherFocusReason);
}

}  // namespace chat
