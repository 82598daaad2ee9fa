// The system message line and the banned-word filter.

#include <gtest/gtest.h>

#include <QFile>

#include "chat/filter.h"
#include "chat_rig.h"

namespace {

class SysMsg : public chat_rig::ChatTest {
  protected:
    void add(const QString& text) { client->sysMsg().AddSysMsg(text); }
};

TEST_F(SysMsg, TheAreaShowsTheTwoNewestLinesAndTheHistoryKeepsAll) {
    // The area's two rows hold the two newest lines. Once both rows are cleared, the next line
    // goes to row 0.
    for (const char* t : {"A", "B", "C"}) add(QString::fromLatin1(t));
    EXPECT_EQ(sysmsg(0), QStringList{"B"});
    EXPECT_EQ(sysmsg(1), QStringList{"C"});
    EXPECT_EQ(history(), (QStringList{" A", " B", " C"}));
    form().Sysmsg(0).Clear();
    form().Sysmsg(1).Clear();
    add(QStringLiteral("D"));
    EXPECT_EQ(sysmsg(0), QStringList{"D"});
    EXPECT_TRUE(sysmsg(1).isEmpty());
}

// Empty and all-space texts are dropped, and the history window may not exist yet, hence the
// windowIfLoaded check. A tab is not trimmed away.
TEST_F(SysMsg, BlankTextsChangeNothingButATabIsShown) {
    add(QString());
    add(QStringLiteral("   "));
    EXPECT_TRUE(sysmsg(0).isEmpty());
    EXPECT_TRUE(tw().windowIfLoaded(table_window::Side::Talk) == nullptr || history().isEmpty());
    add(QStringLiteral("\t"));
    EXPECT_EQ(sysmsg(0), QStringList{"\t"});
    EXPECT_EQ(history(), QStringList{" \t"});
}

TEST_F(SysMsg, ALongLineIsCutInTheAreaAndWrappedInTheHiddenHistory) {
    const QString text = QString(60, QLatin1Char('x'));
    add(text);
    EXPECT_EQ(sysmsg(0), QStringList{text.left(45)});
    auto& talk = tw().talk();
    EXPECT_FALSE(talk.isVisible());
    // Plain system lines wrap at 44 characters in history (60 gives 44 and 16), while received
    // chat lines wrap at 46.
    EXPECT_EQ(history(), (QStringList{" " + text.left(44), " " + text.left(16)}));
    // More lines than the list shows: it is scrolled towards its end.
    for (int i = 0; i < 30; ++i) add(text);
    // After 31 adds there are 62 history rows, and a TopIndex above 30 shows the list has been
    // scrolled down.
    EXPECT_GT(talk.Text1.TopIndex(), 30);
}

TEST_F(SysMsg, TheHistoryKeepsItsNewest1000Entries) {
    // After 1001 adds the oldest entry, " 1", is dropped.
    for (int i = 1; i <= 1001; ++i) add(QString::number(i));
    const QStringList h = history();
    ASSERT_EQ(h.size(), 1000);
    EXPECT_EQ(h.front(), QStringLiteral(" 2"));
    EXPECT_EQ(h.back(), QStringLiteral(" 1001"));
}

// Five empty configured slots come before the 10 fixed words. Matching is case-sensitive ("Shit"
// and "FUCK" stay), and each entry is removed once in list order, so 他淫妈的 loses one word and
// leaves 他妈的, which an earlier entry is not checked against again.
TEST(Filter, RemovesEveryEntryInListOrder) {
    const QStringList words = chat::fixedBannedWords();
    ASSERT_EQ(words.size(), 10);
    const QStringList none = QStringList(5, QString()) + words;
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c : {Case{"你他妈的好", "你好"}, {"Shit", "Shit"}, {"FUCK", "FUCK"}, {"婊子养的", ""},
                          {"他淫妈的", "他妈的"}, {"shitshit", ""}, {"", ""}})
        EXPECT_EQ(chat::FiltChatText(QString::fromUtf8(c.in), none), QString::fromUtf8(c.out)) << c.in;
    // Configured entries come first: removing them can join a later word.
    const QStringList configured = QStringList{QStringLiteral("XX"), QString(), QString(), QString(), QString()} + words;
    // Removing "XX" first turns "shXXit" into "shit", which the fixed list then removes.
    EXPECT_EQ(chat::FiltChatText(QStringLiteral("shXXit ok"), configured), QStringLiteral(" ok"));
}

TEST_F(SysMsg, ConfiguredFilterEntriesAreReadFromTheSettings) {
    QFile f(appDir.path() + "/dunmarra.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Key 1 is empty, so only "bad" is configured. "fuck" is removed by the fixed list, and the
    // spaces around both words stay.
    f.write("[filter]\r\n1=\r\n3=bad\r\n");
    f.close();
    EXPECT_EQ(chat().FiltChatText(QStringLiteral("a bad fuck day")), QStringLiteral("a   day"));
}

}  // namespace
