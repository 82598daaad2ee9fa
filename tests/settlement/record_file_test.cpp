// The record file: a hand's section as the result display writes it, read back into the
// score window, the record button and the table reset, counts and texts from outside
// kept in bounds, and a failed write said once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/ini_file.h"
#include "platform/gbk.h"
#include "settlement_rig.h"

namespace {

// Fixture for the record file: every test starts with seated players, and messages sent through
// addSysMsg are collected so a test can count the failure reports.
class RecordFile : public settlement_rig::SettlementTest {
  protected:
    void SetUp() override {
        SettlementTest::SetUp();
        seatPlayers();
        port->addSysMsg = [this](const QString& line) { sysMsgs << line; };
    }
    // A hand played: view 0 wins 300 with the result text, the others lose 100.
    void playHand(int16_t n, double gold) {
        table().juNum = n;
        clearRows();
        field(0, 3) = 1;
        // Fields 22 to 29 hold the amount's bytes, lowest first, as total() in the result display
        // tests packs them, so 44 + 1 × 256 = 300; field 30 is left at 0, which makes it a gain.
        field(0, 22) = 44;
        field(0, 23) = 1;
        for (int v = 1; v < 4; ++v) {
            // Each loser gets 100 in the low byte with field 30 = 2, the mark of a negative
            // amount, so each of views 1 to 3 loses 100.
            field(v, 22) = 100;
            field(v, 30) = 2;
        }
        hand().SettleByte2 = 1;
        hand().ResultText = "高 A";
        for (int v = 0; v < 4; ++v) shared().Detail[static_cast<size_t>(v)].money = gold;
        // All eight score lists are emptied first, so the written section and the checks hold only
        // this hand's lines.
        for (int i = 0; i < 8; ++i) score().State(i).Clear();
        showResult();
    }
    // Reads one value back through the same ini class the game uses, from the section "juNum:n" of
    // the record file; a missing key comes back as an empty string.
    QString key(int16_t n, const QString& k) {
        common::classIniFile ini;
        ini.setINIFileName(settlement().recordPath());
        return ini.GetIniKey(QStringLiteral("juNum:%1").arg(n), k);
    }
    // Gives the raw bytes, or an empty array when the file cannot be opened. Raw bytes are needed
    // because the ini reader trims values, and a few checks concern what stands in the file
    // itself.
    QByteArray recordBytes() {
        QFile f(settlement().recordPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList sysMsgs;
};

TEST_F(RecordFile, AHandsSectionHoldsTheWholeScoreWindow) {
    playHand(1, 1200);
    const QByteArray bytes = recordBytes();
    // The section header must be the very first thing in the file, with CRLF line ends.
    ASSERT_TRUE(bytes.startsWith("[juNum:1]\r\n")) << bytes.left(40).toStdString();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(key(1, QStringLiteral("name( %1 )").arg(i)), shared().RoundSeats[static_cast<size_t>(i)].name);
        EXPECT_EQ(key(1, QStringLiteral("PicIndex( %1 )").arg(i)), QString::number(i + 3));
        // A foreground colour key is written for each of the four seat columns.
        EXPECT_EQ(key(1, QStringLiteral("count( %1 ) ForeColor").arg(i)), "0");
    }
    for (int i = 0; i < 8; ++i) {
        const QStringList want = lines(i);
        // Values come back trimmed, so the expected lines are trimmed too. One index past the last
        // line must be empty, which shows that no stray line was written.
        EXPECT_EQ(key(1, QStringLiteral("count( %1 )").arg(i)), QString::number(want.size())) << i;
        for (int j = 0; j < want.size(); ++j)
            EXPECT_EQ(key(1, QStringLiteral("count( %1 )( %2 )").arg(i).arg(j)), want[j].trimmed()) << i << " " << j;
        EXPECT_EQ(key(1, QStringLiteral("count( %1 )( %2 )").arg(i).arg(want.size())), "") << i;
        // Lists 4 to 7 hold only the final lines, and no colour key is written for them.
        if (i >= 4) { EXPECT_FALSE(bytes.contains(QStringLiteral("count( %1 ) ForeColor").arg(i).toLatin1())) << i; }
    }
    EXPECT_EQ(key(1, "count( 4 )"), "1");
    // Written as the lines stand: the leading blank of the first line is in the file.
    EXPECT_TRUE(bytes.contains(platform::gbk::encode(QStringLiteral("\r\ncount( 0 )( 0 )= 初始：1200\r\n"))));
    EXPECT_TRUE(sysMsgs.isEmpty());
}

// A hand's section is loaded back over a score window that has changed since it was saved, and the
// section replaces lines, names and colours.
TEST_F(RecordFile, LoadingAHandRefillsTheScoreWindow) {
    playHand(1, 1200);
    const std::vector<QStringList> saved = [&] {
        std::vector<QStringList> v;
        for (int i = 0; i < 8; ++i) v.push_back(lines(i));
        return v;
    }();
    // The window changes: other lines, colours and names.
    for (int i = 0; i < 8; ++i) score().State(i).AddItem("later");
    score().State(1).setForeColor(0xFF0000);
    score().ID[2].setCaption("other");
    score().ID[2].setForeColor(0x00FF00);

    // Hand 0 has no section, so the load leaves the window exactly as it is.
    settlement().LoadRecord(0);
    EXPECT_EQ(lines(0).back(), "later");
    EXPECT_EQ(score().ID[2].caption(), "other");

    settlement().LoadRecord(1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(score().ID[i].caption(), shared().RoundSeats[static_cast<size_t>(i)].name);
        // The name labels come back with this fixed colour and the lists with colour 0, whatever
        // was set on them before the load.
        EXPECT_EQ(score().ID[i].foreColor(), 0x0000FFu) << i;
        EXPECT_EQ(score().State(i).foreColor(), 0u) << i;
    }
    EXPECT_EQ(lines(0).front(), "初始：1200");
    // The saved first line starts with a blank that the file keeps, but the reload trims it.
    EXPECT_EQ(saved[1].front(), " 初始：1200");
    // The blanks under the losers' result text come back as one blank.
    EXPECT_THAT(saved[1], testing::Contains(QString("    ")));
    EXPECT_THAT(lines(1), testing::Contains(QString(" ")));
    // Each reloaded line equals the saved line trimmed. A line that trims to nothing comes back as
    // one blank, so it still counts as a line.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(lines(i).size(), saved[static_cast<size_t>(i)].size()) << i;
        for (int j = 0; j < saved[static_cast<size_t>(i)].size(); ++j) {
            const QString t = saved[static_cast<size_t>(i)][j].trimmed();
            EXPECT_EQ(lines(i)[j], t.isEmpty() ? " " : t) << i << " " << j;
        }
    }
}

// A section is written by hand, with values that are odd, oversized or missing, to show how far a
// load goes and what it keeps.
TEST_F(RecordFile, LoadingStopsAtAMissingCountAndBoundsCounts) {
    playHand(1, 1200);
    common::classIniFile ini;
    ini.setINIFileName(settlement().recordPath());
    ini.WriteIniKey("juNum:7", "name( 0 )", "x");
    ini.WriteIniKey("juNum:7", "PicIndex( 0 )", "20");  // no such portrait: kept
    // "2.9" is read as 2: "a" and then a missing line, which loads as one blank.
    ini.WriteIniKey("juNum:7", "count( 0 )", "2.9");
    ini.WriteIniKey("juNum:7", "count( 0 )( 0 )", "a");
    // 100000 lines are asked for and the load stops at 1000.
    ini.WriteIniKey("juNum:7", "count( 1 )", "100000");
    // "many" is not a number. List 3 has no count key at all, and the load stops there.
    ini.WriteIniKey("juNum:7", "count( 2 )", "many");
    ini.WriteIniKey("juNum:7", "count( 0 ) ForeColor", "65280");
    const QString portrait = score().Tou[0].pictureSource();
    const QStringList third = lines(3);
    settlement().LoadRecord(7);
    EXPECT_EQ(score().ID[0].caption(), "x");
    EXPECT_EQ(score().Tou[0].pictureSource(), portrait);
    EXPECT_EQ(lines(0), (QStringList{"a", " "}));
    EXPECT_EQ(lines(1).size(), 1000);
    EXPECT_EQ(lines(3), third);  // after the missing count of list 3 nothing changes
    // The colour key for list 0 is read only after all the counts, so it is never reached once the
    // load stops.
    EXPECT_EQ(score().State(0).foreColor(), 0u);  // nor the colours
}

// A thousand sections are saved one after another, then some are read back and one is saved again.
TEST_F(RecordFile, AThousandHandsEachReadBackAsSavedAndAResaveTouchesOnlyItsSection) {
    // Hand n: columns of 1 + n % 3 lines naming the hand, the list and the line; a colour
    // and a portrait of its own.
    const auto fill = [&](int n, const QString& tag) {
        for (int i = 0; i < 8; ++i) {
            auto& list = score().State(i);
            list.Clear();
            // n % 3 gives 1 to 3 lines per seat column; for example, hand 500 has 1 + 2 = 3 lines.
            // Lists 4 to 7 get one line each.
            const int count = i < 4 ? 1 + n % 3 : 1;
            for (int j = 0; j < count; ++j) list.AddItem(QStringLiteral("%1 %2 %3.%4").arg(tag).arg(n).arg(i).arg(j));
            // The colour n × 4 + i is different for each hand and list, so a colour from the wrong
            // section would show.
            if (i < 4) list.setForeColor(static_cast<uint32_t>(n * 4 + i));
        }
        for (int v = 0; v < 4; ++v)
            shared().RoundSeats[static_cast<size_t>(v)] = {QStringLiteral("玩家%1-%2").arg(n).arg(v), QString::number((n + v) % 20)};
    };
    const auto expectHand = [&](int n, const QString& tag) {
        SCOPED_TRACE(n);
        // The lists are cleared before the load, so lines left over from another hand cannot pass
        // as loaded ones.
        for (int i = 0; i < 8; ++i) score().State(i).Clear();
        settlement().LoadRecord(static_cast<int16_t>(n));
        for (int i = 0; i < 8; ++i) {
            QStringList want;
            for (int j = 0; j < (i < 4 ? 1 + n % 3 : 1); ++j) want << QStringLiteral("%1 %2 %3.%4").arg(tag).arg(n).arg(i).arg(j);
            EXPECT_EQ(lines(i), want) << i;
            if (i < 4) {
                EXPECT_EQ(score().State(i).foreColor(), static_cast<uint32_t>(n * 4 + i)) << i;
            }
        }
        for (int v = 0; v < 4; ++v) EXPECT_EQ(score().ID[v].caption(), QStringLiteral("玩家%1-%2").arg(n).arg(v));
    };
    for (int n = 1; n <= 1000; ++n) {
        fill(n, "hand");
        ASSERT_TRUE(settlement().SaveRecord(static_cast<int16_t>(n))) << n;
    }
    for (int n : {1, 2, 500, 999, 1000}) expectHand(n, "hand");

    // Hand 500 again with other lines: its section changes, every other byte stays.
    const QByteArray before = recordBytes();
    // The byte check rests on sections being stored in the order of their hands. from > 0 also
    // shows that hand 1's section lies before hand 500's.
    const qsizetype from = before.indexOf("[juNum:500]\r\n");
    const qsizetype to = before.indexOf("[juNum:501]\r\n");
    ASSERT_TRUE(from > 0 && to > from);
    fill(500, "again");
    ASSERT_TRUE(settlement().SaveRecord(500));
    const QByteArray after = recordBytes();
    // The bytes before hand 500's header and from hand 501's header to the end must be byte for
    // byte the same as before; only the section in between may change.
    EXPECT_EQ(after.left(from), before.left(from));
    EXPECT_EQ(after.right(before.size() - to), before.right(before.size() - to));
    expectHand(500, "again");
    for (int n : {499, 501}) expectHand(n, "hand");
}

TEST_F(RecordFile, TextsFromOutsideStayOnTheirLine) {
    // The string is split after "\x01" so that the escape does not swallow the "c" as a hex digit.
    // The name mixes a tab, a control byte and CRLF.
    shared().RoundSeats[1].name = QStringLiteral("a\tb\x01" "c\r\nd");
    playHand(1, 1200);
    // The tab and the control byte each become one blank and CR and LF become two, so the value
    // stays on one line. The next name, "bob", is read intact.
    EXPECT_EQ(key(1, "name( 1 )"), "a b c  d");
    EXPECT_EQ(key(1, "name( 2 )"), "bob");
}

TEST_F(RecordFile, AFailedWriteIsSaidOnceAndTheDisplayGoesOn) {
    // A folder made at the file's path makes the write fail.
    ASSERT_TRUE(QDir().mkpath(settlement().recordPath()));  // a folder where the file goes
    playHand(1, 1200);
    // The failure is reported exactly once. The final line, the amount as 金条 under the unit
    // playHand leaves, and the pending window show that the display still went on.
    EXPECT_EQ(sysMsgs.size(), 1);
    EXPECT_EQ(lines(4), QStringList{"最终分：300金条"});
    EXPECT_TRUE(table().JadePending);
    // The folder is removed so that later tests can write the file.
    ASSERT_TRUE(QDir(settlement().recordPath()).removeRecursively());
}

TEST_F(RecordFile, TheRecordButtonShowsTheCurrentOrThePreviousHand) {
    playHand(1, 1200);
    playHand(2, 1500);
    auto& tw = client->tableWindow();
    const struct {
        bool viewRecord;
        QString first;
    } cases[] = {{false, "初始：1500"}, {true, "初始：1200"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.viewRecord);
        score().hide();
        score().State(0).Clear();
        table().ViewRecordMode = c.viewRecord;
        // Button 5 toggles the window: the first click loads and shows it, and the second hides
        // it.
        tw.AnNiu_Click(5);
        EXPECT_TRUE(score().isVisible());
        EXPECT_EQ(lines(0).value(0), c.first);
        tw.AnNiu_Click(5);
        EXPECT_FALSE(score().isVisible());
    }
}

// A table reset deletes the record file, hides both record windows and empties every list, caption
// and portrait in them.
TEST_F(RecordFile, TheTableResetEmptiesTheRecordWindowsAndDeletesTheFile) {
    playHand(1, 1200);
    score().show();
    hero().show();
    ASSERT_TRUE(QFile::exists(settlement().recordPath()));
    client->release().ResetTable();
    EXPECT_FALSE(QFile::exists(settlement().recordPath()));
    EXPECT_FALSE(score().isVisible());
    EXPECT_FALSE(hero().isVisible());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(score().State(i).ListCount(), 0) << i;
    EXPECT_EQ(hero().Num.ListCount(), 0);
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(hero().Grade(v).ListCount(), 0) << v;
        EXPECT_EQ(hero().sumScore[v].caption(), "") << v;
        // Both boards share the name labels and portraits, so both are checked the same way.
        for (table_window::RecordBoard* b : std::initializer_list<table_window::RecordBoard*>{&score(), &hero()}) {
            EXPECT_EQ(b->ID[v].caption(), "") << v;
            EXPECT_TRUE(b->Tou[v].picture().isNull()) << v;
        }
    }
}

}  // namespace
