// The result display: the statement's opening and closing lines around the breakdown,
// each seat's money, points, counts, level title and final total, the record window's
// row, the window scheduled and the countdown started, and a hand applied once only.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>

#include "common/picture_loaders.h"
#include "settlement_rig.h"

namespace {

// Fixture for the result display: the rows are cleared, the players seated, and each seat starts
// with 1000 of money.
class ResultDisplay : public settlement_rig::SettlementTest {
  protected:
    void SetUp() override {
        SettlementTest::SetUp();
        clearRows();
        seatPlayers();
        for (int v = 0; v < 4; ++v) detail(v).money = 1000;
    }
    state::PlayerDetail& detail(int v) { return shared().Detail.at(static_cast<size_t>(v)); }
    // View v wins: its hand type 1.
    void won(int v) { field(v, 3) = 1; }
    // View v's hand amount of fields 22 to 30 (negative: field 30 = 2) in unit field 1.
    void total(int v, int64_t amount, int unit = 1) {
        // The magnitude is spread over fields 22 to 29, low byte first; the sign goes to field 30
        // as 2 for negative, 0 otherwise. For example, -100 gives field 22 = 100 and field 30 = 2.
        const uint64_t m = static_cast<uint64_t>(amount < 0 ? -amount : amount);
        for (int k = 0; k < 8; ++k) field(v, 22 + k) = static_cast<int16_t>((m >> (8 * k)) & 0xFF);
        field(v, 30) = amount < 0 ? 2 : 0;
        // Field 1 picks the unit. Per the tests below, 1 reads as 金币, while 0 and 2 read as 金条.
        field(v, 1) = static_cast<int16_t>(unit);
    }
    // The lines of column v after the breakdown's 30 hyphens.
    QStringList closing(int v) {
        const QStringList all = lines(v);
        // A column with no 30-hyphen line gives an empty list, so a check on the closing lines
        // fails instead of reading past the end.
        const qsizetype at = all.indexOf(QString(30, QLatin1Char('-')));
        return at < 0 ? QStringList{} : all.mid(at + 1);
    }
};

TEST_F(ResultDisplay, OpeningLinesThenTheBreakdown) {
    const struct {
        int16_t hand;
        QString fifth;
    } cases[] = {{1, " 下  精:    0子"}, {2, " 回头一笑:  0子"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hand);
        for (int v = 0; v < 8; ++v) score().State(v).Clear();
        table().juNum = c.hand;
        field(2, 0) = 261;
        detail(2).money = 1200;
        showResult();
        const QStringList col = lines(2);
        ASSERT_GE(col.size(), 5);
        EXPECT_EQ(col[0], " 初始：1200");
        EXPECT_EQ(col[1], " -------------------  ");
        EXPECT_EQ(col[2], " 房间底金:  261");
        EXPECT_EQ(col[3], QString(26, QLatin1Char('-')));
        EXPECT_EQ(col[4], c.fifth);
    }
}

TEST_F(ResultDisplay, ASeatsLossWithItsGoldPointsTitleAndRows) {
    const struct {
        double gold, points;
        QString cash;
        double pointsAfter;
    } cases[] = {{250, 500, "150金币", 400}, {60, 50, "0金币", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cash.toStdString());
        // SetUp is called again so each case starts from fresh rows and money.
        SetUp();
        won(1);
        total(0, -100);
        // The bytes from field 31 on give the level title, which both the level label and the
        // seat's detail must show. The title ends at the zero byte.
        fields(0, 31, {0xB0, 0xA1, 0xB0, 0xA1, 0, 0xB0});
        detail(0).money = c.gold;
        detail(0).points = c.points;
        showResult();
        EXPECT_THAT(closing(0), testing::Contains(QString("总  分：-100金币")));
        EXPECT_EQ(lines(4), QStringList{"最终分：-100金币"});
        EXPECT_EQ(form().Cash[0].caption(), c.cash);
        EXPECT_EQ(detail(0).money, std::max(c.gold - 100, 0.0));
        EXPECT_EQ(detail(0).points, c.pointsAfter);
        EXPECT_EQ(detail(0).loseCount, 1);
        // The hero board gets one row per hand: the amount in the seat's grade list and the hand
        // number in Num.
        EXPECT_EQ(linesOf(hero().Grade(0)), QStringList{"     -100金币"});
        EXPECT_EQ(linesOf(hero().Num), QStringList{"           1"});
        EXPECT_EQ(hero().sumScore[0].caption(), "-100金币");
        EXPECT_EQ(form().Level[0].caption(), "啊啊");
        EXPECT_EQ(detail(0).levelTitle, "啊啊");
    }
}

TEST_F(ResultDisplay, UnitsTitlesAndCountsBySeat) {
    // Each seat uses its own unit field. View 1 is a loser whose own score is set, so its closing
    // line is the 胡牌总分 form rather than 总  分.
    won(0);
    total(0, 300, 1);
    total(1, -100, 0);
    total(2, -200, 2);
    // A title whose first byte is single-width and whose second character is double-width must
    // come out as two characters. Seat 3 has no title bytes, so its label is empty.
    fields(1, 31, {'A', 0xB0, 0xA1});  // a one-byte character before a double-byte one
    shared().custom[1].score = -100;
    showResult();
    EXPECT_THAT(closing(0), testing::Contains(QString("总  分：300金币")));
    EXPECT_THAT(closing(1), testing::Contains(QString("胡牌总分：-100金条")));
    EXPECT_THAT(closing(2), testing::Contains(QString("总  分：-200金条")));
    // List 7, the final line of seat 3, shows 0 because seat 3 neither won nor lost.
    EXPECT_EQ(lines(7), QStringList{"最终分：0金条"});
    EXPECT_EQ(form().Level[1].caption(), "A啊");
    EXPECT_EQ(form().Level[3].caption(), "");
    // One pair per view, as (wins, losses). Seat 3's amount is 0, so neither count moves.
    const std::array<std::pair<int, int>, 4> counts = {{{1, 0}, {0, 1}, {0, 1}, {0, 0}}};
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(detail(v).winCount, counts[static_cast<size_t>(v)].first) << v;
        EXPECT_EQ(detail(v).loseCount, counts[static_cast<size_t>(v)].second) << v;
    }
}

TEST_F(ResultDisplay, TheLossMarkCountsTheWinnerAndTheMarkedSeatOnly) {
    won(0);
    hand().WinSeat = 0;
    // Field 8 = 3 on view 2 marks it, so only view 2's loss is counted even though view 1 lost
    // too; the winner still gets its win.
    field(2, 8) = 3;
    total(0, 300);
    total(1, -100);
    total(2, -200);
    showResult();
    const std::array<std::pair<int, int>, 4> counts = {{{1, 0}, {0, 0}, {0, 1}, {0, 0}}};
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(detail(v).winCount, counts[static_cast<size_t>(v)].first) << v;
        EXPECT_EQ(detail(v).loseCount, counts[static_cast<size_t>(v)].second) << v;
    }
}

TEST_F(ResultDisplay, SubtotalsAreRoundedHalfToEven) {
    const struct {
        const char* wealth;
        const char* dice;
        int32_t score;
        QStringList lines;
    } cases[] = {
        {"2", "3", 600, {"小计:100金币", "骰子加倍 ×3", "财富加倍 ×2"}},
        {nullptr, "2", 15, {"小计:8金币", "骰子加倍 ×2"}},
        {nullptr, "2", 5, {"小计:2金币", "骰子加倍 ×2"}},
        {"2.5", nullptr, 5, {"小计:2金币", "财富加倍 ×2.5"}},
        {"0", nullptr, 5, {"财富加倍 ×0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        SetUp();
        won(1);
        // The multiple flags only switch the lines on; the numbers shown come from the wealth text
        // and the dice caption.
        hand().WealthMultiple = c.wealth ? 1 : 0;
        hand().WealthText = c.wealth ? QString::fromLatin1(c.wealth) : QStringLiteral("0");
        hand().DiceDouble = c.dice ? 1 : 0;
        form().lblDifen.setCaption(c.dice ? QString::fromLatin1(c.dice) : QString());
        shared().custom[0].score = c.score;
        showResult();
        const QStringList col = closing(0);
        EXPECT_EQ(col.mid(0, c.lines.size()), c.lines);
        EXPECT_EQ(col.value(static_cast<int>(c.lines.size())), QStringLiteral("胡牌总分：%1金条").arg(c.score));
    }
}

// No seat has won, so the hand is drawn: the multiplier and subtotal lines are left out even
// though every multiplier is set.
TEST_F(ResultDisplay, ADrawnHandHasNoMultiplierLines) {
    hand().WealthMultiple = 2;
    hand().WealthText = "2";
    hand().DiceDouble = 1;
    form().lblDifen.setCaption("3");
    showResult();
    // In this drawn hand, view 0 pays 15 and each of the other three views gets 5.
    EXPECT_EQ(lines(0).filter("黄  庄").value(0), " 黄  庄      -15");
    for (int v = 0; v < 4; ++v) {
        for (const char* absent : {"小计:", "骰子加倍 ×", "财富加倍 ×"})
            EXPECT_TRUE(lines(v).filter(QString::fromUtf8(absent)).isEmpty()) << v << absent;
        if (v > 0) { EXPECT_EQ(lines(v).filter("黄  庄").value(0), " 黄  庄      +5"); }
    }
}

TEST_F(ResultDisplay, TheResultTextStandsLevelUnderTheWinners) {
    won(0);
    total(0, 300);
    for (int v = 1; v < 4; ++v) total(v, -100);
    hand().SettleByte2 = 1;
    hand().ResultText = "高 A";
    showResult();
    // The winner's column gets the result text after the first closing line, and each loser's
    // column gets four blanks in the same place, so the totals below stay level across the
    // columns.
    EXPECT_EQ(closing(0).mid(1), (QStringList{"高 A", "总  分：300金币"}));
    for (int v = 1; v < 4; ++v) EXPECT_EQ(closing(v).mid(1), (QStringList{"    ", "总  分：-100金币"})) << v;
    for (int v = 0; v < 4; ++v) EXPECT_EQ(score().State(v).foreColor(), 0u) << v;
}

TEST_F(ResultDisplay, NamesAndPortraitsComeFromTheSeatList) {
    // Seat 3 has an empty portrait entry. The expected sources show that portrait 0 is used for
    // it, while seat 0's portrait 3 comes from its own entry.
    shared().RoundSeats[3] = {"zhu", ""};
    showResult();
    for (int j = 0; j < 4; ++j) EXPECT_EQ(score().ID[j].caption(), shared().RoundSeats[static_cast<size_t>(j)].name);
    EXPECT_EQ(score().Tou[0].pictureSource(), platform::ui::resourceSource(client->imageIds().FacePicIds(3)));
    EXPECT_EQ(score().Tou[3].pictureSource(), platform::ui::resourceSource(client->imageIds().FacePicIds(0)));
}

TEST_F(ResultDisplay, TheWindowIsScheduledAndTheCountdownStarts) {
    const struct {
        const char* name;
        bool effect, bossKey, noTurnLimit, watching;
        bool pending, waitsForEffect;
        int countdown;  // 0: none
    } cases[] = {
        {"plain", false, false, false, false, true, false, 15},
        {"no turn limit", false, false, true, false, true, false, 3},
        {"effect playing", true, false, false, false, false, true, 15},
        {"boss key", false, true, false, false, false, false, 15},
        {"watching", false, false, false, true, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        auto& f = form();
        if (c.effect) {
            // An animation is loaded and started on the bomb player, so that an effect is playing
            // when the result arrives.
            ASSERT_TRUE(f.bombPlayer.LoadAnimatedGIF_Array(*common::LoadResData(668, "GIF")));
            f.bombPlayer.SetAction(1);
            ASSERT_NE(f.bombPlayer.Action(), 0);
        }
        table().BossKey = c.bossKey;
        table().NoTurnLimit = c.noTurnLimit;
        shared().launch.WatchMode = c.watching;
        // Every flag here must be cleared by the display, whichever case applies.
        table().InGame = table().CountdownOn = table().DeskCleared = table().ContinuePressed = true;
        table().AnNiuPressed[2] = true;
        // The clock is moved so that JadeTick and NextHandStamp are checked against a tick that is
        // not 0.
        fakes.clock->advance(777);
        showResult();
        EXPECT_EQ(table().JadePending, c.pending);
        if (c.pending) { EXPECT_EQ(table().JadeTick, fakes.clock->tickCount()); }
        EXPECT_EQ(hand().ResultPending, c.waitsForEffect);
        EXPECT_FALSE(score().isVisible());
        EXPECT_EQ(linesOf(f.Sysmsg(0)), QStringList{"请点击【继续】按钮继续游戏！"});
        EXPECT_EQ(linesOf(f.Sysmsg(1)), QStringList{"游戏将在15秒内开始"});
        EXPECT_FALSE(table().InGame || table().CountdownOn || table().DeskCleared || table().ContinuePressed ||
                     table().AnNiuPressed[2]);
        EXPECT_EQ(table().NextHandCountdown, c.countdown > 0);
        EXPECT_EQ(f.Number.visible(), c.countdown > 0);
        if (c.countdown > 0) {
            EXPECT_EQ(table().Countdown, c.countdown);
            EXPECT_EQ(f.Number.caption(), QString::number(c.countdown));
            EXPECT_EQ(f.Number.foreColor(), 0x00FF00u);
            EXPECT_TRUE(f.Time_Img.visible());
            EXPECT_EQ(table().NextHandStamp, fakes.clock->tickCount());
            EXPECT_EQ(f.Pic1.elements().back(), &f.Number);
        }
        EXPECT_EQ(hand().BoxPhase, 2);
    }
}

TEST_F(ResultDisplay, TheScoreWindowShowsAtTheFirstTickMoreThanTwoSecondsLater) {
    // The second start lies 1024 ticks before the 32-bit clock wraps, so 2001 ticks later the
    // clock has wrapped, and the wait must still end.
    for (const uint32_t start : {1000u, 0xFFFFFC00u}) {  // the second across the clock's wrap
        SCOPED_TRACE(start);
        SetUp();
        fakes.clock->advance(start - fakes.clock->tickCount());
        form().move(40, 30);
        showResult();
        ASSERT_TRUE(table().JadePending);
        auto& t = client->tournament();
        // Exactly 2000 ticks after scheduling, the window stays hidden; one more tick is needed.
        fakes.clock->advance(2000);
        t.PrizeAniTimer();
        EXPECT_FALSE(score().isVisible());
        // An animation still playing holds the window back.
        fakes.clock->advance(1);
        // An animation still playing holds the window back even once the wait is over.
        table().JadeAniOn = true;
        t.PrizeAniTimer();
        EXPECT_FALSE(score().isVisible());
        table().JadeAniOn = false;
        t.PrizeAniTimer();
        EXPECT_TRUE(score().isVisible());
        EXPECT_FALSE(table().JadePending);
        // The window is 662 × 506, centred on the table window.
        EXPECT_EQ(score().width(), 662);
        EXPECT_EQ(score().height(), 506);
        EXPECT_EQ(score().x(), form().x() + (form().width() - 662) / 2);
        EXPECT_EQ(score().y(), form().y() + (form().height() - 506) / 2);
        score().hide();
    }
}

// Shows that a hand is applied only once: a second display call and a pump step with its flags
// left set must change nothing.
TEST_F(ResultDisplay, AHandIsAppliedOnceOnly) {
    won(0);
    total(0, 300);
    total(1, -300);
    showResult();
    QFile file(settlement().recordPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray record = file.readAll();
    file.close();
    // Details, money, lists, hero rows and the record file are all copied before the repeat, so
    // any second application would show in one of them.
    const auto details = shared().Detail;
    const auto money = table().HandMoney;
    std::vector<QStringList> lists;
    for (int i = 0; i < 8; ++i) lists.push_back(lines(i));
    const QStringList rows = linesOf(hero().Num);

    // A second call, and the pump's plug-in step with its flags left set.
    settlement().ShowResult();
    client->prop().PropShowPending = true;
    table().PropScoreReady = true;
    client->pumpSteps().pumpPropStep();
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(detail(v).money, details[static_cast<size_t>(v)].money) << v;
        EXPECT_EQ(detail(v).points, details[static_cast<size_t>(v)].points) << v;
        EXPECT_EQ(detail(v).winCount, details[static_cast<size_t>(v)].winCount) << v;
        EXPECT_EQ(detail(v).loseCount, details[static_cast<size_t>(v)].loseCount) << v;
    }
    EXPECT_EQ(table().HandMoney, money);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(lines(i), lists[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(linesOf(hero().Num), rows);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), record);
}

}  // namespace

namespace {

TEST_F(ResultDisplay, ThePluginsLinesFollowTheTotalAndItsAmountTheFinalLine) {
    total(0, 100);
    won(0);
    table().PropNames[0] = QStringLiteral("A00000255|C00065280|12345678|xyz");
    // 99999999 is above 0xFFFFFF, so list 1 keeps 65280, the last valid colour.
    table().PropNames[1] = QStringLiteral("B00065280|D99999999");  // too large: no colour
    table().PropScores[0] = 300;
    table().PropTexts[1][0] = QStringLiteral("prize");
    // HandMoney is read before the display so that the 400 added can be checked on its own.
    const double money = table().HandMoney[0];
    showResult();
    const QStringList col = closing(0);
    const qsizetype at = col.indexOf(QStringLiteral("总  分：100金币"));
    ASSERT_GE(at, 0) << col.join('/').toStdString();
    // The parts lose their colour digits; the last valid colour wins; a part of exactly
    // eight digits leaves an empty line, a part without digits stays whole.
    EXPECT_EQ(col.mid(at + 1), (QStringList{"", "A", "C", "", "xyz", ""}));
    EXPECT_EQ(score().State(0).foreColor(), 12345678u);  // below 0xFFFFFF: a colour
    EXPECT_EQ(score().State(1).foreColor(), 65280u);
    // The final line adds the plug-in score to the hand: 100 + 300 = 400. The money then goes from
    // 1000 to 1400.
    EXPECT_EQ(lines(4), QStringList{QStringLiteral("最终分：400金币")});
    EXPECT_EQ(table().HandMoney[0], money + 400);
    EXPECT_EQ(detail(0).money, 1400);
    // The plug-in names, scores and texts are emptied once used, so a later display does not
    // repeat them.
    EXPECT_TRUE(table().PropNames[0].isEmpty());
    EXPECT_EQ(table().PropScores[0], 0);
    EXPECT_TRUE(table().PropTexts[1][0].isEmpty());
}

TEST_F(ResultDisplay, TheBoxHandOverEndsThePluginOnlyWhenABoxResultWaited) {
    for (bool waited : {false, true}) {
        SCOPED_TRACE(waited);
        int exits = 0;
        // A call with 0 adds 1 and any other argument adds 100, so exits == 1 shows a single call,
        // and it was with 0.
        port->exitPropDll = [&](int how) { exits += how == 0 ? 1 : 100; };
        shared().hand.BoxResultPending = waited;
        table().ResultArmed = true;
        showResult();
        EXPECT_EQ(exits, waited ? 1 : 0);
        // When a box result waited, the phase goes back to 0; otherwise it is set to 2, as in the
        // schedule test.
        EXPECT_EQ(shared().hand.BoxPhase, waited ? 0 : 2);
    }
}

}  // namespace
