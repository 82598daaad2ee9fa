/*
 * Sets up a Client on fake services for the chat tests and drives it from outside. SetUp replaces
 * the socket factory so the fixture keeps a pointer to the HandSocket it hands out, builds the
 * Client, marks the tunnel up and lays out the table. feed pushes a frame through the receive
 * ring, the decoder and the dispatcher, and sent takes queued frames back out. typeLine, key and
 * sendKey deliver each key to the chat line as a press and release pair, the way Qt's event loop
 * would.
 */
#include "chat_rig.h"

#include <QFile>
#include <QCoreApplication>
#include <QKeyEvent>

#include "platform/gbk.h"
#include "support/idle_services.h"

namespace chat_rig {

void ChatTest::SetUp() {
    ASSERT_TRUE(appDir.isValid());
    auto services = testsupport::makeFakeServices(appDir.path(), &fakes);
    // The Client owns the socket and the fixture keeps only a raw pointer to it, so socket stays
    // null until the Client asks for one.
    services->makeTcpSocket = [this] {
        auto s = std::make_unique<testsupport::HandSocket>();
        socket = s.get();
        return s;
    };
    client = std::make_unique<app::Client>(std::move(services));
    client->shared().rings.TunnelUp = true;  // a direct connection
    layOut(false);
}

void ChatTest::layOut(bool small) {
    testsupport::layOutTable(*client, small);
    auto& s = client->shared();
    // Index v is a seat slot and masks give each slot its seat bit, so slot 0 is the own account
    // "abc" with mask 1. Slots 1 and 2 have nicknames that differ only in case ("Bob" and "bob")
    // but different accounts.
    const char* accounts[4] = {"abc", "lee", "bob", "kim"};
    const char* nicknames[4] = {"abc", "Bob", "bob", "Kim"};
    const uint8_t masks[4] = {1, 8, 4, 2};
    for (size_t v = 0; v < 4; ++v) {
        s.custom[v].name = QString::fromLatin1(accounts[v]);
        s.custom[v].seat = masks[v];
        s.Detail[v].username = QString::fromLatin1(nicknames[v]);
    }
    s.launch.UserName = QStringLiteral("abc");
    // The layout's own notice (no video device) is not the chat's.
    client->mainForm().Sysmsg(0).Clear();
    client->mainForm().Sysmsg(1).Clear();
    client->pumpState().LoggedIn = true;
}

void ChatTest::writeChatIni(const QString& content) {
    QFile f(appDir.path() + "/chat.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(platform::gbk::encode(content));
}

void ChatTest::feed(const scenario::Frame& f) {
    client->connection().Winsock1_DataArrival(f);
    // An ASSERT inside a void helper returns only from feed: when decoding fails the test goes on,
    // but the dispatch is skipped.
    ASSERT_TRUE(client->connection().DecodeFrame());
    client->dispatcher().DispatchMsg(client->shared().proto.Rinfo);
}

std::optional<state::WireFrame> ChatTest::sent() {
    state::WireFrame f;
    // Returns nullopt when no frame is queued, so EXPECT_FALSE(sent()) checks that nothing was
    // sent.
    if (!client->connection().TakeSendFrame(f)) return std::nullopt;
    return f;
}

void sendKey(QWidget& w, int key, const QString& text, Qt::KeyboardModifiers mods) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(&w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(&w, &release);
}

void typeInto(QWidget& w, const QString& text) {
    for (QChar c : text) {
        const QChar up = c.toUpper();
        // Only ASCII letters and digits get a key code, their upper-case code point, since
        // Qt::Key_A to Key_Z and Key_0 to Key_9 share those values. Any other character, e.g. '说'
        // or a space, goes with key 0 and only its text.
        const int key = up.unicode() < 128 && up.isLetterOrNumber() ? up.unicode() : 0;
        sendKey(w, key, QString(c), Qt::NoModifier);
    }
}

void ChatTest::typeLine(const QString& text) {
    typeInto(form().Chat, text);
    key(Qt::Key_Return);
}

void ChatTest::key(Qt::Key k, Qt::KeyboardModifiers mods) {
    QString text;
    // Return carries "\r", Backspace char 8 and A to Z the lower-case letter. Any other key, e.g.
    // Key_Alt, goes with empty text.
    if (k == Qt::Key_Return) text = QStringLiteral("\r");
    else if (k == Qt::Key_Backspace) text = QString(QChar(8));
    else if (k >= Qt::Key_A && k <= Qt::Key_Z) text = QString(QChar('a' + (k - Qt::Key_A)));
    sendKey(form().Chat, k, text, mods);
}

QStringList ChatTest::lines(const platform::ui::ListBox& list) {
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i) out << list.List(i);
    return out;
}

testsupport::RecordingPropPlugin* ChatTest::runPlugin() {
    auto p = std::make_unique<testsupport::RecordingPropPlugin>();
    auto* raw = p.get();
    // Installing the object and then setting Prop_GameDllState to 2 makes it the running plug-in.
    // The client owns it and the fixture returns only the raw pointer.
    client->prop().PropObj = std::move(p);
    client->prop().Prop_GameDllState = 2;
    return raw;
}

std::vector<uint8_t> gbkBytes(const QString& text) {
    const QByteArray b = platform::gbk::encode(text);
    return {b.begin(), b.end()};
}

std::vector<uint8_t> bytes(const state::WireFrame& f, int from, int n) {
    // Precondition: from + n must not exceed the frame's size.
    return {f.begin() + from, f.begin() + from + n};
}

}  // namespace chat_rig
