// The chat line: Enter's frame, the flood guard, the addressee prefix and the keys.

#include <gtest/gtest.h>

#include "chat_rig.h"
#include "support/fake_lobby.h"

namespace {

using chat_rig::bytes;
using chat_rig::gbkBytes;
using table_window::Side;

// Fixture whose frames carry the echo bytes 0x12 0x34, which the tests expect at bytes 260 and
// 261.
class ChatLine : public chat_rig::ChatTest {
  protected:
    void SetUp() override {
        ChatTest::SetUp();
        shared().proto.EchoBytes = {0x12, 0x34};
    }
    // The next frame is a typed line with this text and addressee.
    void expectLine(const QString& text, int addressee) {
        // Each sent() takes the next queued frame; an empty result means none is queued.
        auto f = sent();
        ASSERT_TRUE(f);
        // The body is the GBK text plus one zero terminator, compared from byte 16 for exactly its
        // length; byte 11 is the addressee seat, and 0 means a plain line.
        auto want = gbkBytes(text);
        want.push_back(0);
        EXPECT_EQ(bytes(*f, 16, static_cast<int>(want.size())), want);
        EXPECT_EQ((*f)[10], 0);
        EXPECT_EQ((*f)[11], addressee);
    }
    // Shown means loaded and visible, so a side that was never loaded counts as not shown.
    bool shown(Side s) { return tw().windowIfLoaded(s) && tw().windowIfLoaded(s)->isVisible(); }
};

// Enter on "hi" queues one frame: 0x13 at byte 3, zeros at bytes 8-15 and 217-232, the composed
// line with its terminator from byte 16, and the echo bytes at 260-261. It also empties the box.
TEST_F(ChatLine, EnterQueuesTheTypedLine) {
    typeLine(QStringLiteral("hi"));
    auto f = sent();
    ASSERT_TRUE(f);
    EXPECT_EQ((*f)[3], 0x13);
    EXPECT_EQ((*f)[6], 1);
    EXPECT_EQ(bytes(*f, 8, 8), std::vector<uint8_t>(8, 0));
    EXPECT_EQ(bytes(*f, 16, 13), (std::vector<uint8_t>{0x61, 0x62, 0x63, 0x26, 0xCB, 0xB5, 0xB5, 0xC0, 0x3A, 0x20,
                                                        0x68, 0x69, 0x00}));
    EXPECT_EQ(bytes(*f, 217, 16), std::vector<uint8_t>(16, 0));
    EXPECT_EQ((*f)[260], 0x12);
    EXPECT_EQ((*f)[261], 0x34);
    // One Enter queues only one frame.
    EXPECT_FALSE(sent());
    EXPECT_TRUE(form().Chat.text().isEmpty());
}

// After a send, a line typed within 800 ms is dropped with a history notice and the box is
// cleared. For example, a send at 0 and a try at 300 is refused, while a try at 800 is sent.
TEST_F(ChatLine, FloodGuardAllowsOneLinePer800Ms) {
    typeLine(QStringLiteral("hi"));
    ASSERT_TRUE(sent());
    fakes.clock->advance(300);
    typeLine(QStringLiteral("yo"));
    EXPECT_FALSE(sent());
    EXPECT_EQ(history(), QStringList{QStringLiteral("（发送消息太快！）")});
    EXPECT_TRUE(form().Chat.text().isEmpty());
    // An Enter on an empty box while closed changes nothing.
    key(Qt::Key_Return);
    EXPECT_EQ(history().size(), 1);

    // The clock now stands at 800 ms.
    fakes.clock->advance(500);  // 800 ms after the first
    typeLine(QStringLiteral("yo"));
    expectLine(QStringLiteral("abc&说道: yo"), 0);

    // An empty Enter uses up the permit.
    fakes.clock->advance(800);
    key(Qt::Key_Return);
    EXPECT_FALSE(sent());
    fakes.clock->advance(100);
    typeLine(QStringLiteral("late"));
    EXPECT_FALSE(sent());
    fakes.clock->advance(700);
    typeLine(QStringLiteral("now"));
    EXPECT_TRUE(sent());
}

// Both in watch mode while logged in and outside it while logged out, two Enters send nothing, and
// the talk history stays empty if it is loaded.
TEST_F(ChatLine, WatchingOrNotLoggedInEnterSendsAndShowsNothing) {
    for (bool watching : {true, false}) {
        shared().launch.WatchMode = watching;
        client->pumpState().LoggedIn = watching;
        for (int i = 0; i < 2; ++i) typeLine(QStringLiteral("hi"));
        EXPECT_FALSE(sent()) << watching;
        EXPECT_TRUE(tw().windowIfLoaded(Side::Talk) == nullptr || history().isEmpty()) << watching;
        form().Chat.clear();
    }
}

// Clicking portrait 2 fills the box with bob's prefix; the sent frame carries 0x00 0x04 at bytes
// 10-11, that is, seat 4.
TEST_F(ChatLine, AddressedLineAndThePrefix) {
    tw().Tou_Click(2);
    const QString prefix = QStringLiteral("你对bob说 ：");
    EXPECT_EQ(form().Chat.text(), prefix);
    typeLine(QStringLiteral("yo"));
    auto f = sent();
    ASSERT_TRUE(f);
    EXPECT_EQ(bytes(*f, 10, 2), (std::vector<uint8_t>{0x00, 0x04}));
    EXPECT_EQ(bytes(*f, 16, 16), (std::vector<uint8_t>{0x61, 0x62, 0x63, 0xB6, 0xD4, 0x62, 0x6F, 0x62, 0xCB, 0xB5,
                                                        0x20, 0xA3, 0xBA, 0x79, 0x6F, 0x00}));

    // Only the prefix, with or without blanks around it, sends nothing.
    for (const QString& box : {prefix, QStringLiteral("  ") + prefix + QStringLiteral("  ")}) {
        // Each try advances 800 ms, so the flood guard can't be the reason nothing is sent.
        fakes.clock->advance(800);
        tw().Tou_Click(2);
        form().Chat.setText(box);
        key(Qt::Key_Return);
        EXPECT_FALSE(sent());
    }

    // The prefix counts wherever it stands: words typed before it (the caret moved to the
    // start) go with the addressed line, and only the prefix is cut. A prefix partly
    // removed no longer occurs: a plain line.
    struct Case {
        QString box;
        QString line;
        int addressee;
    };
    // bare is the prefix without its first character; the composed line puts it right after abc.
    const QString bare = QStringLiteral("对bob说 ：");
    // Text typed before the prefix joins the text after it ("xhi"), while a prefix missing a
    // character is sent as a plain line to seat 0.
    for (const Case& c : {Case{QStringLiteral("x") + prefix + QStringLiteral("hi"), QStringLiteral("abc") + bare + "xhi", 4},
                          Case{prefix + QStringLiteral("hi"), QStringLiteral("abc") + bare + "hi", 4},
                          Case{QStringLiteral("你bob说 ：hi"), QStringLiteral("abc&说道: 你bob说 ：hi"), 0},
                          Case{QStringLiteral("对bob说 ：hi"), QStringLiteral("abc&说道: 对bob说 ：hi"), 0}}) {
        fakes.clock->advance(800);
        tw().Tou_Click(2);
        form().Chat.setText(c.box);
        key(Qt::Key_Return);
        expectLine(c.line, c.addressee);
    }
}

TEST_F(ChatLine, SendButtonAndQuickPhrasesFindThePrefixWhereEnterDoes) {
    // The quick-phrase list gets one group holding the single phrase "ok".
    writeChatIni(QStringLiteral("[Phrase1]\nnum=1\n1=ok\n"));
    const QString prefix = QStringLiteral("你对bob说 ：");
    // The send button composes the line as Enter does.
    tw().Tou_Click(2);
    form().Chat.setText(QStringLiteral("x") + prefix + QStringLiteral("hi"));
    tw().AnNiu_Click(0);
    expectLine(QStringLiteral("abc对bob说 ：xhi"), 4);

    // A quick phrase is addressed while the box holds the prefix anywhere.
    for (const auto& [box, addressee] : {std::pair{QStringLiteral("x") + prefix, 4}, std::pair{QStringLiteral("x"), 0}}) {
        tw().Tou_Click(2);
        form().Chat.setText(box);
        // Double-clicking the first phrase sends it to seat 4 when the box holds the prefix
        // anywhere, otherwise to seat 0, and then empties the box.
        auto& w = tw().huifu();
        w.List1.setListIndex(0);
        w.List1.onDblClick();
        auto f = sent();
        ASSERT_TRUE(f);
        EXPECT_EQ((*f)[11], addressee) << box.toStdString();
        EXPECT_TRUE(form().Chat.text().isEmpty());
    }
}

// Portrait 3 replaces bob's prefix with Kim's at the front, keeping the words around the old one;
// portrait 3 maps to seat 2, as portrait 2 maps to seat 4.
TEST_F(ChatLine, ASecondPortraitReplacesThePrefixWhereverItStands) {
    tw().Tou_Click(2);
    form().Chat.setText(QStringLiteral("x") + form().Chat.text() + QStringLiteral("hi"));
    tw().Tou_Click(3);
    EXPECT_EQ(form().Chat.text(), QStringLiteral("你对Kim说 ：xhi"));
    EXPECT_EQ(tw().ChatToSeat, 2);
}

TEST_F(ChatLine, BackspaceAfterThePrefixDropsTheWholePrefix) {
    form().Chat.setText(QStringLiteral("hey"));
    tw().Tou_Click(2);
    const QString prefix = QStringLiteral("你对bob说 ：");
    ASSERT_EQ(form().Chat.text(), prefix + QStringLiteral("hey"));
    // Puts the caret right after the prefix.
    form().Chat.setSelStart(static_cast<int>(prefix.size()));
    // This Backspace removes the whole prefix and clears ChatToSeat, ChatPrefix and ChatRest, so
    // the remaining text goes out as a plain line.
    key(Qt::Key_Backspace);
    EXPECT_EQ(form().Chat.text(), QStringLiteral("hey"));
    EXPECT_EQ(tw().ChatToSeat, 0);
    EXPECT_TRUE(tw().ChatPrefix.isEmpty());
    EXPECT_TRUE(tw().ChatRest.isEmpty());
    key(Qt::Key_Return);
    expectLine(QStringLiteral("abc&说道: hey"), 0);

    // A Backspace behind the prefix edits the text as usual.
    tw().Tou_Click(2);
    // After "ab" is typed behind the prefix, one Backspace removes only the b.
    chat_rig::typeInto(form().Chat, QStringLiteral("ab"));
    key(Qt::Key_Backspace);
    EXPECT_EQ(form().Chat.text(), prefix + QStringLiteral("a"));

    // A saved text shorter than the prefix: the box, the prefix and the addressee go.
    form().Chat.setText(QStringLiteral("你对"));
    // The caret sits at the end of a two-character text shorter than the prefix; Backspace empties
    // the box and clears the prefix and the addressee.
    form().Chat.setSelStart(2);
    key(Qt::Key_Backspace);
    EXPECT_TRUE(form().Chat.text().isEmpty());
    EXPECT_TRUE(tw().ChatPrefix.isEmpty());
    EXPECT_EQ(tw().ChatToSeat, 0);
}

// F3 and F1 reach the plug-in's SetKeyDown as the Win32 virtual-key codes 114 and 112, in press
// order. F1 also sets BossKey, zeroes CountdownDefault, hides the expression and talk windows,
// minimizes the form and posts WM_SYSCOMMAND with SC_MINIMIZE (0xF020) to the lobby.
TEST_F(ChatLine, F1IsTheBossKeyAndFunctionKeysReachThePlugIn) {
    // The fake lobby listens on the runtime folder's window-bus, where the boss key's post is
    // delivered.
    testsupport::FakeLobby lobby(testsupport::runtimeFolder(appDir.path()) + "/window-bus");
    shared().launch.LobbyCaption = QStringLiteral("Pelko山庄");
    auto* plugin = runPlugin();
    table().CountdownDefault = 15;
    tw().frmBiaoqing().show();
    tw().talk().show();
    key(Qt::Key_F3);
    key(Qt::Key_F1);
    std::vector<int> keys;
    for (const auto& c : plugin->calls)
        if (c.name == "SetKeyDown") keys.push_back(c.kind);
    EXPECT_EQ(keys, (std::vector<int>{114, 112}));
    EXPECT_TRUE(table().BossKey);
    EXPECT_EQ(table().CountdownDefault, 0);
    EXPECT_FALSE(shown(Side::frmBiaoqing));
    EXPECT_FALSE(shown(Side::Talk));
    EXPECT_EQ(form().formState(), platform::ui::Form::Minimized);
    ASSERT_TRUE(lobby.waitForMessages(1));
    EXPECT_EQ(lobby.messages().back().msg, platform::WM_SYSCOMMAND);
    EXPECT_EQ(lobby.messages().back().wParam, 0xF020u);
}

// A key press empties the history only when it holds more than 100 lines: at 100 nothing changes,
// and at 101 the list is emptied. Both presses still type into the box, which leaves "aa".
TEST_F(ChatLine, AKeyPressEmptiesAHistoryOfMoreThan100Lines) {
    auto& list = tw().talk().Text1;
    for (int i = 0; i < 100; ++i) list.AddItem(QString::number(i));
    key(Qt::Key_A);
    EXPECT_EQ(list.ListCount(), 100);
    list.AddItem(QStringLiteral("100"));
    key(Qt::Key_A);
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(form().Chat.text(), QStringLiteral("aa"));
}

}  // namespace
