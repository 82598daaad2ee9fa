// Received chat frames: lines, plug-in marks, the sender's view.

#include <gtest/gtest.h>

#include "chat_rig.h"

namespace {

using testsupport::chatFrame;

class Received : public chat_rig::ChatTest {};

TEST_F(Received, LinesFromOthersFlashAndOwnLinesSayYou) {
    // The '&' after the name is dropped when shown. A line from another seat sets ChatFlashCount
    // to 8 and selects history entry 0.
    feed(chatFrame(8, 0, 0, QStringLiteral("Bob&说道: hi")));
    EXPECT_EQ(sysmsg(0), QStringList{QStringLiteral("Bob说道: hi")});
    EXPECT_EQ(history(), QStringList{QStringLiteral(" Bob说道: hi")});
    EXPECT_EQ(table().ChatFlashCount, 8);
    EXPECT_EQ(tw().talk().Text1.ListIndex(), 0);

    table().ChatFlashCount = 0;
    // In an own line, "abc" is shown as 你 in the second row and there is no flash.
    feed(chatFrame(1, 0, 0, QStringLiteral("abc&说道: hi")));
    EXPECT_EQ(sysmsg(1), QStringList{QStringLiteral("你说道: hi")});
    EXPECT_EQ(table().ChatFlashCount, 0);

    // A third line moves the previous newest into row 0, so the two rows always hold the two
    // newest lines.
    feed(chatFrame(4, 0, 0, QStringLiteral("bob&说道: third")));
    EXPECT_EQ(sysmsg(0), QStringList{QStringLiteral("你说道: hi")});
    EXPECT_EQ(sysmsg(1), QStringList{QStringLiteral("bob说道: third")});
}

TEST_F(Received, TheSpeakerIsTheSeatsNicknameAndTheOwnNicknameBecomesYou) {
    struct Case {
        int seat;
        const char* text;
        const char* shown;
    };
    // The shown name comes from the sender's seat mask, not from the text. The own nickname
    // becomes 你 only at its first occurrence, and not after 系统提示.
    for (const Case& c : {
             Case{8, "Kim&说道: hi", "Bob说道: hi"},                  // a seat cannot speak as another
             {1, "Bob&说道: hi", "你说道: hi"},                       // nor the own seat
             {2, "Kim&说道: hi abc and abc", "Kim说道: hi 你 and abc"},  // only the first occurrence
             {2, "系统提示: abc", "系统提示: abc"},                    // a system notice keeps the name
             {2, "no speaker abc", "no speaker 你"},
         }) {
        feed(chatFrame(c.seat, 0, 0, QString::fromUtf8(c.text)));
        // Reads the row holding the newest line: row 1 once it has an entry, otherwise row 0.
        EXPECT_EQ(sysmsg(form().Sysmsg(1).ListCount() > 0 ? 1 : 0).value(0), QString::fromUtf8(c.shown)) << c.text;
    }
}

TEST_F(Received, ALongLineIsCutInTheAreaAndWrappedAt46) {
    // The area cuts a received line to 45 characters, while history wraps it at 46, so 60
    // characters give rows of 46 and 14.
    const QString text = QString(60, QLatin1Char('y'));
    feed(chatFrame(8, 0, 0, text));
    EXPECT_EQ(sysmsg(0), QStringList{text.left(45)});
    EXPECT_EQ(history(), (QStringList{" " + text.left(46), " " + text.left(14)}));
}

TEST_F(Received, PlugInMarksGoToThePlugInAndShowNothing) {
    auto* plugin = runPlugin();
    // Marks 272 and 260 go to the running plug-in and show nothing. Mark 273 is shown as a normal
    // line and not passed on.
    feed(chatFrame(8, 0, 0, QStringLiteral("Bob&说道: 272"), {}, 272));
    feed(chatFrame(8, 0, 0, QStringLiteral("Bob&说道: 260"), {}, 260));
    ASSERT_EQ(plugin->frames.size(), 2u);
    EXPECT_EQ(plugin->frames[1][239], 4);  // 260
    EXPECT_TRUE(sysmsg(0).isEmpty());
    EXPECT_EQ(table().ChatFlashCount, 0);
    feed(chatFrame(8, 0, 0, QStringLiteral("Bob&说道: 273"), {}, 273));
    EXPECT_EQ(sysmsg(0), QStringList{QStringLiteral("Bob说道: 273")});
    EXPECT_EQ(plugin->frames.size(), 2u);

    // Without a running plug-in such a frame is dropped.
    client->prop().Prop_GameDllState = 0;
    feed(chatFrame(8, 0, 0, QStringLiteral("x"), {}, 272));
    EXPECT_EQ(sysmsg(1), QStringList());
}

TEST_F(Received, EveryFrameTakes272BytesAndTheDispatcherSeesTheSendersView) {
    auto& rings = shared().rings;
    // Each frame, of any kind or mark, moves the ring's read position by 272 bytes. The modulo
    // keeps the check true when the ring wraps.
    for (const scenario::Frame& f : {chatFrame(8, 0, 0, QStringLiteral("a")), chatFrame(4, 3, 19, QString()),
                                     chatFrame(2, 2, 200, QStringLiteral("p")), chatFrame(8, 0, 0, QString(), {}, 272)}) {
        const auto before = rings.RecvRead;
        feed(f);
        EXPECT_EQ((rings.RecvRead + state::kRingSize - before) % state::kRingSize, 272);
    }
    feed(chatFrame(2, 0, 0, QStringLiteral("right")));
    // Mask 2, Kim on the right, arrives in Rinfo as seat 3.
    EXPECT_EQ(shared().proto.Rinfo.seat, 3);
}

TEST_F(Received, ALeadByteAtTheEndOfTheTextEndsIt) {
    // "ab", a lone lead byte, a 0, then more text that is never shown.
    feed(testsupport::frame(testsupport::chatFrameBytesText(8, 0, 0, std::string("ab\xB5\0zz", 6))));
    // The lone lead byte before the 0 decodes to U+FFFD, and the text ends at the 0.
    EXPECT_EQ(sysmsg(0), QStringList{QStringLiteral("ab\uFFFD")});
    // A lead byte at 215 takes its trail byte from 216.
    std::string full(199, 'a');
    full += "\xC4\xE3";
    feed(testsupport::frame(testsupport::chatFrameBytesText(8, 0, 0, full)));
    EXPECT_TRUE(history().last().endsWith(QStringLiteral("你")));
}

}  // namespace
