#pragma once
// The chat at the table: received chat frames (typed lines, quick phrases with their
// bubbles and voices, emoticons), the chat line with its flood guard and addressee
// prefix, the banned-word filter, the quick-phrase and emoticon senders.

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

#include "common/sound.h"
#include "connection/connection.h"
#include "platform/clock.h"
#include "platform/prop_plugin.h"
#include "platform/random.h"
#include "state/shared.h"
#include "state/sys_msg.h"
#include "state/table_state.h"
#include "table_window/main_form.h"
#include "table_window/table_window.h"

namespace chat {

// The kinds of a chat frame (the low byte of Value(0)).
enum ChatKind : int16_t { ChatLine = 0, ChatPhrase1 = 1, ChatPhrase2 = 2, ChatDBQ = 3 };

struct ChatLinks {
    table_window::MainForm& form;
    table_window::TableWindow& window;
    state::Shared& shared;
    state::PumpState& pump;
    state::TableState& table;
    connection::Connection& connection;
    platform::Clock& clock;
    platform::Random& random;
    platform::PropHost& prop;
    common::Sound& sound;
    state::SysMsgPort& sys;
    // The program folder: chat.ini and dunmarra.ini lie there.
    QString appPath;
};

class Chat {
  public:
    explicit Chat(ChatLinks links);

    // ---- Received chat (runs inside the frame decoder, Msg and Rinfo filled) ----
    void OnChatFrame();

    // ---- The chat line ----
    void Chat_KeyPress(int keyAscii);
    void Chat_Change();
    void Chat_KeyDown(int keyCode, int shift);
    void TimerChat_Timer();

    // ---- Filter ----
    // The received line with the banned words removed (the list read once).
    QString FiltChatText(const QString& text);

    // ---- Quick phrases ----
    // The two lists of chat.ini in the program folder (both empty without the file).
    std::pair<QStringList, QStringList> readPhrases() const;
    // The selected entry of list 1 or 2 sent.
    void sendPhrase(int list);

    // ---- Emoticons ----
    // Emoticon cell c of the picker clicked.
    void ucAni_DBQ_Click(int c);
    // The four emoticon cells placed over their seats and brought to the front.
    void placeEmoticonCells();

    // The history emptied (the table reset).
    void clearHistory();

  private:
    // The received line shown in the history and the two-line area.
    void showLine(QString text, int senderView);
    // The phrase `number` of list `kind` in the bubble of `view`, with its voice for the
    // second list; with needBubbleOn only while SeatBubbleOn is set.
    void showPhrase(int16_t kind, int number, int view, bool needBubbleOn);
    // The text of the received frame from byte 16 up to its first NUL.
    QString frameText() const;

    ChatLinks links_;
    std::optional<QStringList> banned_;
    // The box's text at a Backspace with a prefix present, and the mark that the
    // Backspace landed inside the prefix.
    QString savedText_;
    bool prefixEdit_ = false;
};

}  // namespace chat
