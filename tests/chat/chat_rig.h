#pragma once
// A Client on fake services with its table laid out, logged in as "abc" (account and
// nickname) at the bottom seat (mask 1), with Bob on the left (mask 8), bob on the top
// (mask 4) and Kim on the right (mask 2). Frames go in as the pump hands them over; the
// queued frames are taken out one by one.

#include <QStringList>
#include <optional>
#include <ostream>

#include "support/client_fixture.h"
#include "support/frames.h"
#include "support/hand_socket.h"
#include "support/test_plugin.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace chat_rig {

class ChatTest : public testsupport::ClientFixture {
  protected:
    void SetUp() override;
    // The table laid out again at full size or on the small layout (0.78125).
    void layOut(bool small);

    table_window::MainForm& form() { return client->mainForm(); }
    table_window::TableWindow& tw() { return client->tableWindow(); }
    chat::Chat& chat() { return client->chat(); }
    state::Shared& shared() { return client->shared(); }
    state::TableState& table() { return client->tableState(); }

    // Writes chat.ini into the program folder (GBK, CR LF).
    void writeChatIni(const QString& content);
    // Appends f to the receive ring, decodes it and hands it to the dispatcher.
    void feed(const scenario::Frame& f);
    // The next queued frame, if one waits.
    std::optional<state::WireFrame> sent();
    // Types text into the chat line and presses Enter, as the keyboard does.
    void typeLine(const QString& text);
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier);
    // The entries of a list box.
    static QStringList lines(const platform::ui::ListBox& list);
    QStringList sysmsg(int i) { return lines(form().Sysmsg(i)); }
    QStringList history() { return lines(tw().talk().Text1); }
    // The plug-in running at state 2: the recording test plug-in.
    testsupport::RecordingPropPlugin* runPlugin();

    testsupport::HandSocket* socket = nullptr;
};

// A key pressed and released on w, with the text it types.
void sendKey(QWidget& w, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier);
// Each character of text typed into w.
void typeInto(QWidget& w, const QString& text);
// The GBK bytes of text as a frame's bytes compare.
std::vector<uint8_t> gbkBytes(const QString& text);
// Bytes [from, from + n) of a frame.
std::vector<uint8_t> bytes(const state::WireFrame& f, int from, int n);

}  // namespace chat_rig
