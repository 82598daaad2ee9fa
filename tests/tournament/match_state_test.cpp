// A match's start and end, the own place and final, the sign-up counters and the
// champion, each naming its instance by the start's seconds.

#include <gtest/gtest.h>

#include "instance_rig.h"
#include "table_window/chat_windows.h"
#include "tournament/time_text.h"

using instance_rig::InstanceTest;
using instance_rig::kId;
using instance_rig::kInstanceStart;
using testsupport::gbkAt;
using testsupport::numberAt;

namespace {

// Seconds in a day. A start one day apart keeps the clock text 05:26:24 but names another
// instance.
constexpr int32_t kDay = 86400;

class MatchStateTest : public InstanceTest {
  protected:
    // Command 75 carries the state as one byte at offset 24 and the GBK text from offset 25.
    std::string stateFrame(int state, const QString& text, int32_t start = kInstanceStart) {
        return instanceFrame(75, kId, start, numberAt(24, static_cast<uint64_t>(state), 1) + gbkAt(25, text));
    }
    // Commands 77 and 78 carry the place in four bytes at offset 24 and the score in four bytes at
    // offset 28.
    std::string placeFrame(int cmd, int32_t place, int32_t score, int32_t start = kInstanceStart) {
        return instanceFrame(cmd, kId, start,
                             numberAt(24, static_cast<uint32_t>(place), 4) + numberAt(28, static_cast<uint32_t>(score), 4));
    }
    // Command 89 carries the name as GBK from offset 24 and the prize from offset 56, which leaves
    // 32 bytes for the name.
    std::string championFrame(int32_t id, const QString& name, const QString& prize, int32_t start = kInstanceStart) {
        return instanceFrame(89, id, start, gbkAt(24, name) + gbkAt(56, prize));
    }
    QStringList sysmsg() { return testsupport::sysmsgLines(form()); }
    // The chat history's lines, without the blank each wrapped line starts with.
    QStringList history() {
        QStringList out;
        auto& list = client->tableWindow().talk().Text1;
        for (int i = 0; i < list.ListCount(); ++i) out << list.List(i).mid(1);
        return out;
    }
    // A next instance an hour later.
    void nextInstance() {
        tournament::setStartTime(record().NextTime, record().NextSecs, kInstanceStart + 3600);
        record().NextDuration = 900;
        record().NextStrDuration = QStringLiteral("15分");
    }
};

// State 1 for the signed-up instance posts two system lines, marks the match running, and shows
// and names the ranking button. It drops the previous result: SortList goes back to entry 0, and
// the last champion and end time are cleared. The open panel is reset and closed, with the refresh
// button back on picture 1552 and the red canvas made transparent.
TEST_F(MatchStateTest, StartOfTheSignedUpInstanceShowsTheRankingButtonAndResetsTheOpenPanel) {
    auto& f = form();
    auto& r = record();
    r.LChampion = QStringLiteral("旧冠军");
    r.CLastFlg = true;
    r.SortList.resize(5);
    tournament::setStartTime(r.EndStrTime, r.EndStrSecs, kInstanceStart - kDay);
    f.Pic_sortDetail.show();
    f.Pic_sortDetail.canvas().fill(Qt::red);
    tournament().SortReqTick = 9;

    feed(stateFrame(1, QStringLiteral("祝您好运")));

    EXPECT_EQ(sysmsg(), (QStringList{QStringLiteral("05:26:24比赛开始了！"), QStringLiteral("祝您好运")}));
    EXPECT_EQ(r.CMstate, 1);
    EXPECT_EQ(tournament().getCmd75_3, 1);
    EXPECT_FALSE(f.ImgShowSort.isHidden());
    EXPECT_TRUE(f.ImgShowSort.Enabled());
    EXPECT_EQ(f.ListSort.tag, QString::number(kId));
    EXPECT_EQ(r.SortList.size(), 1u);
    EXPECT_FALSE(r.CLastFlg);
    EXPECT_TRUE(r.LChampion.isEmpty() && r.EndStrTime.isEmpty() && !r.EndStrSecs);
    // The open panel reset and closed.
    EXPECT_TRUE(f.Pic_sortDetail.isHidden());
    EXPECT_EQ(f.ImgRefresh.pictureSource(), platform::ui::resourceSource(1552));
    EXPECT_TRUE(f.ImgRefresh.enabled() && f.ImgRefresh.visible());
    EXPECT_EQ(f.LblSortTime.caption(), QStringLiteral("05:26:24"));
    EXPECT_FALSE(tournament().SortReqTick.has_value());
    EXPECT_EQ(qAlpha(f.Pic_sortDetail.canvas().pixel(10, 10)), 0) << "the drawing cleared";
}

// With CPstate 0, state 1 clears the instance's start text, seconds and StateTick, and leaves the
// ranking button hidden.
TEST_F(MatchStateTest, StartOfAnInstanceNotSignedUpForDropsIt) {
    record().CPstate = 0;
    record().StateTick = 3;
    feed(stateFrame(1, QStringLiteral("开始")));
    EXPECT_TRUE(record().StratTime.isEmpty());
    EXPECT_FALSE(record().StratSecs.has_value());
    EXPECT_FALSE(record().StateTick.has_value());
    EXPECT_EQ(tournament().getCmd75_3, 0);
    EXPECT_TRUE(form().ImgShowSort.isHidden());
}

// State 2 copies the ended instance into the end and L fields, including 48 signed up and its
// prize table. It then moves the next instance, an hour later, into the current fields and clears
// the next ones. The ranking button stays, while the refresh button and its request tick go.
TEST_F(MatchStateTest, EndKeepsThePreviousInstanceAndPromotesTheNext) {
    auto& r = record();
    nextInstance();
    r.CMstate = 1;
    r.PrizeTable = {std::vector<QString>{"第1名", "第2名"}, std::vector<QString>{"100", "50"}, std::vector<QString>(2)};
    tournament().SortReqTick = 4;
    form().ImgRefresh.setVisible(true);

    feed(stateFrame(2, QStringLiteral("结束")));

    EXPECT_EQ(sysmsg(), (QStringList{QStringLiteral("05:26:24比赛结束了！"), QStringLiteral("结束")}));
    EXPECT_EQ(r.EndStrTime, QStringLiteral("05:26:24"));
    EXPECT_EQ(r.EndStrSecs, kInstanceStart);
    EXPECT_EQ(r.LSignNum, 48);
    EXPECT_EQ(r.LPrizeTable[1], (std::vector<QString>{"100", "50"}));
    EXPECT_EQ(r.SignNum, 0);
    EXPECT_EQ(r.StratTime, QStringLiteral("06:26:24"));
    EXPECT_EQ(r.StratSecs, kInstanceStart + 3600);
    EXPECT_EQ(r.Duration, 900);
    EXPECT_EQ(r.StrDuration, QStringLiteral("15分"));
    EXPECT_TRUE(r.NextTime.isEmpty() && !r.NextSecs && r.NextDuration == 0);
    EXPECT_EQ(r.CPstate + r.CMstate, 0);
    EXPECT_FALSE(form().ImgShowSort.isHidden());
    EXPECT_FALSE(form().ImgRefresh.visible());
    EXPECT_FALSE(tournament().SortReqTick.has_value());
}

// State 3 writes only its text to the chat history, hides the ranking button and panel, and
// empties the ranking without promoting a next instance. State 4 is stored in CMstate and
// getCmd75_3, and CPstate and the start stay as they are.
TEST_F(MatchStateTest, DroppedResultsHideTheRankingAndOtherStatesAreOnlyStored) {
    auto& f = form();
    auto& r = record();
    f.ImgShowSort.show();
    f.Pic_sortDetail.show();
    r.SortList.resize(4);
    const auto lines = history().size();
    feed(stateFrame(3, QStringLiteral("作废")));
    EXPECT_EQ(history().mid(lines), QStringList{QStringLiteral("作废")}) << "no start or end line";
    EXPECT_TRUE(f.ImgShowSort.isHidden());
    EXPECT_TRUE(f.Pic_sortDetail.isHidden());
    EXPECT_EQ(r.SortList.size(), 1u);
    EXPECT_EQ(r.StratTime, QStringLiteral("05:26:24")) << "no next instance";

    r.CPstate = 1;
    feed(stateFrame(4, QStringLiteral("其他")));
    EXPECT_EQ(r.CMstate, 4);
    EXPECT_EQ(tournament().getCmd75_3, 4);
    EXPECT_EQ(r.CPstate, 1);
    EXPECT_EQ(r.StratTime, QStringLiteral("05:26:24"));
}

TEST_F(MatchStateTest, FramesOfAnotherDayOrWithATopBitChangeNoRecord) {
    // The same clock text a day later is another instance: its text is still shown.
    const auto lines = history().size();
    feed(stateFrame(1, QStringLiteral("明天"), kInstanceStart + kDay));
    EXPECT_EQ(history().mid(lines), QStringList{QStringLiteral("明天")});
    EXPECT_EQ(record().CMstate, 0);
    // Place frames of the day-later instance leave MyPlace at 0.
    for (int cmd : {77, 78}) {
        feed(placeFrame(cmd, 2, 10, kInstanceStart + kDay));
        EXPECT_EQ(record().MyPlace, 0) << cmd;
    }
    feed(instanceFrame(87, kId, kInstanceStart + kDay, numberAt(24, 12, 2)));
    EXPECT_EQ(record().SignNum, 48);

    // Ignored whole: not even the text is shown.
    const std::string ignored[] = {
        stateFrame(1, QStringLiteral("坏"), static_cast<int32_t>(0x80000000u)),
        instanceFrame(75, -kId, kInstanceStart, numberAt(24, 1, 1) + gbkAt(25, QStringLiteral("坏"))),
        championFrame(-kId, QStringLiteral("坏"), QStringLiteral("坏")),
        instanceFrame(87, kId, kInstanceStart, numberAt(24, 0x8000, 2)),
        placeFrame(78, -1, 10),
        placeFrame(78, 32768, 10),
        placeFrame(77, 32768, 10),
    };
    const std::string before = observable();
    for (const auto& frame : ignored) {
        feed(frame);
        EXPECT_EQ(observable(), before) << frame;
        EXPECT_EQ(record().MyScore, 0) << frame;
        EXPECT_EQ(record().SignNum, 48) << frame;
    }
}

// Columns are matched by their place text. 第2-3名 covers place 3 and 第4-10名 covers place 10. Place
// 1 takes the first column's 1000金币 rather than the fourth column's 假. Places 11 and 0 find no
// column and add no lines.
TEST_F(MatchStateTest, FinalPlaceFindsItsPrizeColumn) {
    auto& r = record();
    r.PrizeTable = {std::vector<QString>{"第1名", "第2-3名", "第4-10名", "1名"},
                    std::vector<QString>{"1000金币", "500金币", "100金币", "假"}, std::vector<QString>(4)};
    const struct {
        int place;
        QString prize;
    } cases[] = {
        {3, QStringLiteral("500金币")}, {1, QStringLiteral("1000金币")}, {10, QStringLiteral("100金币")},
        {11, {}}, {0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        const QStringList before = history();
        feed(placeFrame(78, c.place, 120));
        const QStringList added = history().mid(before.size());
        if (c.prize.isEmpty()) {
            EXPECT_TRUE(added.isEmpty());
        } else {
            EXPECT_EQ(added, (QStringList{QStringLiteral("恭喜您在05:26:24开始的比赛中取得第%1名!").arg(c.place),
                                          QStringLiteral("获得") + c.prize + QStringLiteral("!")}));
        }
    }
    // The last frame, place 0, is stored, so the place label reads 无排名 and the last-match label
    // reads 无.
    EXPECT_EQ(form().LblSortInfo[0].caption(), QStringLiteral("无排名")) << "place 0 is stored";
    EXPECT_EQ(form().LblInfoLMatch[4].caption(), QStringLiteral("无"));
}

// Command 77 sets the place, shows and names the ranking button, and keeps the request tick. A
// place of 0 or below keeps 4 while the score becomes -30, so the gap label is place 1's 300 minus
// -30 = 330. Command 78 with a score of 250 gives 300 - 250 = 50 and removes the refresh button.
TEST_F(MatchStateTest, PlacesUpdateTheLabelsWithThePanelClosed) {
    auto& f = form();
    auto& r = record();
    r.SortList = {{}, {QStringLiteral("bob"), 300}};
    tournament().SortReqTick = 5;
    f.ImgRefresh.setVisible(true);
    f.ImgRefresh.setEnabled(true);

    feed(placeFrame(77, 4, 120));
    EXPECT_EQ(r.MyPlace, 4);
    EXPECT_FALSE(f.ImgShowSort.isHidden());
    EXPECT_EQ(f.ListSort.tag, QString::number(kId));
    EXPECT_TRUE(tournament().SortReqTick.has_value()) << "77 leaves the refresh button";
    // Place 0 (and a negative place) keeps the place; the score moves.
    for (int32_t place : {0, -5}) {
        feed(placeFrame(77, place, -30));
        EXPECT_EQ(r.MyPlace, 4);
        EXPECT_EQ(r.MyScore, -30);
    }
    EXPECT_EQ(f.LblSortInfo[0].caption(), QStringLiteral("4/48"));
    EXPECT_EQ(f.LblSortInfo[1].caption(), QStringLiteral("-30"));
    EXPECT_EQ(f.LblSortInfo[2].caption(), QStringLiteral("330"));
    EXPECT_TRUE(f.LblSortInfo[2].visible());
    EXPECT_TRUE(f.Pic_sortDetail.isHidden());

    feed(placeFrame(78, 2, 250));
    EXPECT_EQ(f.LblSortInfo[0].caption(), QStringLiteral("2/48"));
    EXPECT_EQ(f.LblSortInfo[2].caption(), QStringLiteral("50"));
    EXPECT_FALSE(tournament().SortReqTick.has_value());
    EXPECT_FALSE(f.ImgRefresh.visible() || f.ImgRefresh.enabled());
}

// The champion frame adds three history lines and one marquee line, sets CLastFlg and records the
// instance start in LStratSecs.
TEST_F(MatchStateTest, ChampionIsAnnouncedInTheLinesAndTheMarquee) {
    auto& r = record();
    feed(championFrame(kId, QStringLiteral("张三"), QStringLiteral("5000金币")));
    EXPECT_EQ(history().mid(history().size() - 3),
              (QStringList{QStringLiteral("冠军(05:26:24)：张三"), QStringLiteral("冠军奖励：5000金币"),
                           QStringLiteral("下一场比赛开始接受报名!")}));
    EXPECT_EQ(sysmsg().size(), 2);
    auto marquee = testsupport::marqueeQueue(form().moveWord1);
    ASSERT_EQ(marquee.size(), 1u) << "the champion's instance was not reported ended";
    EXPECT_EQ(marquee[0].text, QStringLiteral("05:26:24的比赛已经结束，玩家张三夺得了冠军，获得了5000金币奖励！"));
    EXPECT_TRUE(r.CLastFlg);
    EXPECT_EQ(r.LStratSecs, kInstanceStart);

    // The instance reported ended, the next one current: a second line invites sign-ups.
    // A name of 32 bytes is read whole.
    nextInstance();
    feed(stateFrame(2, QStringLiteral("结束")));
    // Sixteen two-byte GBK characters fill all 32 bytes of the name between offsets 24 and 56.
    const QString longName = QString(16, QChar(0x738B));
    feed(championFrame(kId, longName, QStringLiteral("奖杯")));
    EXPECT_EQ(r.LChampion, longName);
    marquee = testsupport::marqueeQueue(form().moveWord1);
    // The third marquee line is the sign-up invitation for the next instance at 06:26:24.
    ASSERT_EQ(marquee.size(), 3u);
    EXPECT_EQ(marquee[2].text, QStringLiteral("06:26:24的比赛开始接受报名，请大家点击左上按钮参与报名！"));

    // The same clock text a day earlier is another instance: no invitation.
    feed(championFrame(kId, QStringLiteral("李四"), QStringLiteral("奖杯"), kInstanceStart - kDay));
    // Only the champion announcement is added, four lines in all.
    EXPECT_EQ(testsupport::marqueeQueue(form().moveWord1).size(), 4u);
    // An unlisted match is not announced.
    const std::string before = observable();
    feed(championFrame(kId + 1, QStringLiteral("王五"), QStringLiteral("奖杯")));
    EXPECT_EQ(observable(), before);
}

// An open panel on page 1 is redrawn by the counters. A count of 12 for the current instance shows
// in row 0, while a count for the next instance's start leaves SignNum at 12.
TEST_F(MatchStateTest, CountersAndChampionsRedrawTheOpenMatchPanel) {
    auto& f = form();
    f.Pic_matchDetail.tag = QStringLiteral("1");
    f.Pic_matchDetail.show();
    // The clock's countdown, which the row needs to show its count.
    record().LeftSecs = 100;
    tournament().splitMatchInfo();
    feed(instanceFrame(87, kId, kInstanceStart, numberAt(24, 12, 2)));
    EXPECT_EQ(record().SignNum, 12);
    EXPECT_EQ(f.LblMathNum[0].caption(), QStringLiteral("12人已报名"));
    nextInstance();
    feed(instanceFrame(87, kId, kInstanceStart + 3600, numberAt(24, 30, 2)));
    EXPECT_EQ(record().SignNum, 12) << "the next instance's start is not the current one";

    // The finished instance gets a row of its own, replaced by a second champion.
    feed(championFrame(kId, QStringLiteral("张三"), QStringLiteral("5000金币")));
    // The first champion adds a row for the finished instance, making two shown rows; a second
    // champion replaces that row's LChampion instead of adding a third.
    EXPECT_EQ(tournament().CurMatchShowNum, 2);
    feed(championFrame(kId, QStringLiteral("李四"), QStringLiteral("奖杯")));
    EXPECT_EQ(tournament().CurMatchShowNum, 2);
    EXPECT_EQ(tournament().CurMatchShow[2].LChampion, QStringLiteral("李四"));
}

}  // namespace
