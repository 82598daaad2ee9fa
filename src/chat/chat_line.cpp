// The chat line: Enter sends the typed line at most once per 800 ms, Backspace into the
// addressee prefix drops the whole prefix, F1 is the boss key, F1 to F6 also reach a
// running plug-in.

#include "chat/chat.h"
#include "platform/key_codes.h"

namespace chat {

namespace {
constexpr int kHistoryLimit = 100;  // a key press empties a history longer than this
using platform::keys::kBackspace;
using platform::keys::kEnter;
using platform::keys::kF1;
using platform::keys::kF6;
}  // namespace

void Chat::Chat_KeyPress(int keyAscii) {
    if (!links_.pump.LoggedIn) return;
    links_.random.seed(static_cast<uint32_t>(links_.clock.timeOfDay().msecsSinceStartOfDay() / 1000));
    if (auto* w = links_.window.windowIfLoaded(table_window::Side::Talk)) {
        auto& history = static_cast<table_window::Talk*>(w)->Text1;
        if (history.ListCount() > kHistoryLimit) history.Clear();
    }
    auto& box = links_.form.Chat;
    auto& tw = links_.window;
    if (keyAscii == kEnter && !links_.shared.launch.WatchMode) {
        auto& t = links_.table;
        if (!t.ChatAllowed) {
            if (!box.text().isEmpty()) {
                tw.talk().addLine(QStringLiteral("（发送消息太快！）"));
                box.clear();
            }
        } else {
            t.ChatAllowed = false;
            links_.form.TimerChat.setEnabled(true);
            const QString text = box.text();
            box.clear();
            tw.sendChatLine(text);
        }
    }
    if (keyAscii == kBackspace && !tw.ChatPrefix.isEmpty()) {
        savedText_ = box.text();
        if (box.SelStart() <= tw.ChatPrefix.size()) prefixEdit_ = true;
    }
}

void Chat::Chat_Change() {
    if (!prefixEdit_) return;
    prefixEdit_ = false;
    auto& tw = links_.window;
    auto& box = links_.form.Chat;
    // A saved text shorter than the prefix leaves nothing of the user's text to keep.
    const QString rest = savedText_.size() < tw.ChatPrefix.size() ? QString() : savedText_.mid(tw.ChatPrefix.size());
    tw.ChatPrefix.clear();
    tw.ChatToSeat = 0;
    tw.ChatRest.clear();
    box.setText(rest);
    box.setSelStart(static_cast<int>(box.text().size()));
}

void Chat::Chat_KeyDown(int keyCode, int) {
    if (keyCode >= kF1 && keyCode <= kF6)
        links_.prop.call([&](platform::PropPlugin& p) { p.SetKeyDown(static_cast<int16_t>(keyCode)); });
    if (keyCode == kF1) links_.window.Chat_BossKey();
}

void Chat::TimerChat_Timer() {
    links_.form.TimerChat.setEnabled(false);
    links_.table.ChatAllowed = true;
}

}  // namespace chat
