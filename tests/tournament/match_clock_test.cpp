// The server clock pass as the pump runs it: the clock with its remainder carried, the
// automatic status request, the countdowns of the rows, the strip and the open panels,
// the time request, and the match button's rotating captions. Time moves only on the
// manual clock; each pass is one pump tick.

#include <gtest/gtest.h>

#include "match_rig.h"
#include "tournament/time_text.h"

namespace {

// Server second 1426742784: 2015-03-19 05:26:24.
constexpr int32_t kS = 1426742784;
const char* const kServerTimeFrame = "cmd=81 b16=005E0A55";

class MatchClockTest : public match_rig::MatchTest {
  protected:
    void SetUp() override {
        MatchTest::SetUp();
        initPanels();
        auto& t = tournament();
        // The pump is ticked by hand only.
        form().TimerBong.setEnabled(false);
        base_ = fakes.clock->tickCount();
        t.MatchCfgOk = true;
        t.MatchListShown = true;
        client->pumpState().LoggedIn = true;
        tournament::MatchInfo m;
        m.MId = 7;
        m.MName = QStringLiteral("金币赛");
        m.MRule = QStringLiteral("规则");
        t.AllMatch.push_back(m);
        t.AllMatchNum = 1;
    }

    // A listed match starting at start (server seconds; none for no known start).
    static tournament::MatchRecord match(int32_t id, std::optional<int32_t> start, int32_t duration = 1800,
                                         uint8_t signedUp = 0, uint8_t running = 0) {
        tournament::MatchRecord r;
        r.CId = id;
        tournament::setStartTime(r.StratTime, r.StratSecs, start);
        r.Duration = duration;
        r.CPstate = signedUp;
        r.CMstate = running;
        r.AllIndex = 1;
        r.SignNum = 20 + id;
        return r;
    }
    // The server's list and the shown rows, both these records.
    void list(std::vector<tournament::MatchRecord> records) {
        auto& t = tournament();
        t.CurMatch.assign(1, {});
        t.CurMatch.insert(t.CurMatch.end(), records.begin(), records.end());
        t.CurMatchNum = static_cast<int16_t>(records.size());
        t.CurMatchShow = t.CurMatch;
        t.CurMatchShowNum = t.CurMatchNum;
    }
    // The server's time reply with these server seconds, received now.
    void reply(int32_t secs = kS) {
        base_ = fakes.clock->tickCount();
        feed("cmd=81" + testsupport::numberAt(16, static_cast<uint32_t>(secs), 4));
    }
    // One pump tick ms after the last reply (or after the set-up before any).
    void passAt(uint32_t ms) {
        const uint32_t now = fakes.clock->tickCount();
        ASSERT_GE(base_ + ms, now);
        fakes.clock->advance(base_ + ms - now);
        client->pump().TimerBong_Timer();
    }
    uint32_t base_ = 0;
    QString clockText() { return form().LblServerTime.caption(); }
    // The frames of this command queued since the last call.
    std::vector<state::WireFrame> sent(uint8_t cmd) {
        std::vector<state::WireFrame> out;
        for (const auto& f : takeQueued())
            if (f[3] == cmd) out.push_back(f);
        return out;
    }
    void openMatchPanel() {
        form().Pic_matchDetail.show();
        form().Pic_matchDetail.tag = QStringLiteral("1");
        for (int j = 0; j < 5; ++j) form().ImgMatch[j].setVisible(true);
    }
    void openRankingPanel(int32_t id) {
        form().Pic_sortDetail.show();
        form().ListSort.tag = QString::number(id);
    }
};

TEST_F(MatchClockTest, ClockGainsWholeSecondsAndCarriesTheRemainder) {
    list({match(1, kS + 3600)});
    reply();
    passAt(0);
    EXPECT_EQ(clockText(), QStringLiteral("2015-03-19 05:26:24"));
    // Within the second nothing moves.
    passAt(990);
    EXPECT_EQ(tournament().ServerTime, kS);
    passAt(1040);
    EXPECT_EQ(clockText(), QStringLiteral("2015-03-19 05:26:25"));
    // The 40 ms are carried: 960 ms later the next second is whole.
    passAt(2000);
    EXPECT_EQ(clockText(), QStringLiteral("2015-03-19 05:26:26"));
}

TEST_F(MatchClockTest, DelayedPassGainsEverySecondThatPassed) {
    list({match(1, kS + 3600)});
    reply();
    passAt(0);
    passAt(2100);
    EXPECT_EQ(tournament().ServerTime, kS + 2);
    passAt(3000);
    EXPECT_EQ(clockText(), QStringLiteral("2015-03-19 05:26:27"));
}

TEST_F(MatchClockTest, PassDoesNothingBeforeAReplyWithoutRowsOrLoggedOut) {
    enum Missing { NoReply, NoRows, LoggedOut };
    for (Missing missing : {NoReply, NoRows, LoggedOut}) {
        SCOPED_TRACE(missing);
        auto& t = tournament();
        t.initMatchData();
        t.MatchCfgOk = true;
        t.MatchListShown = missing != NoRows;
        client->pumpState().LoggedIn = missing != LoggedOut;
        form().LblServerTime.setCaption({});
        list({match(1, kS + 30)});
        t.MatchLeadTime = 60;
        if (missing != NoReply) reply();
        takeQueued();
        const int32_t before = t.ServerTime;
        passAt(5000);
        EXPECT_EQ(t.ServerTime, before);
        EXPECT_EQ(clockText(), QString());
        EXPECT_TRUE(sent(72).empty());
        EXPECT_EQ(t.CurMatchShow[1].LeftSecs, 0);
    }
}

TEST_F(MatchClockTest, TimeIsAskedAgainOnlyFromTheOpenMatchPanel) {
    enum Panel { Match, Ranking, None };
    for (Panel panel : {Match, Ranking, None}) {
        SCOPED_TRACE(panel);
        form().Pic_matchDetail.hide();
        form().Pic_sortDetail.hide();
        list({match(1, kS + 3600)});
        reply();
        takeQueued();
        if (panel == Match) openMatchPanel();
        if (panel == Ranking) openRankingPanel(1);
        passAt(0);
        passAt(180000);
        EXPECT_TRUE(sent(81).empty());
        passAt(181000);
        const auto asked = sent(81);
        if (panel != Match) {
            EXPECT_TRUE(asked.empty());
            continue;
        }
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_TRUE(std::all_of(asked[0].begin() + 16, asked[0].begin() + 260, [](uint8_t b) { return b == 0; }));
        // Outstanding: no second request until a reply comes.
        passAt(240000);
        EXPECT_TRUE(sent(81).empty());
        reply();
        passAt(0);
        passAt(181000);
        EXPECT_EQ(sent(81).size(), 1u);
    }
}

TEST_F(MatchClockTest, StatusIsAskedOnceWithinTheLeadTime) {
    struct Case {
        int toStart;
        uint8_t signedUp, running;
        bool asked;
    };
    const Case cases[] = {
        {60, 0, 0, true}, {1, 0, 0, true},  {61, 0, 0, false},
        {0, 0, 0, false}, {-5, 0, 0, false}, {30, 1, 0, false}, {30, 0, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toStart);
        tournament().MatchLeadTime = 60;
        list({match(0x01020304, kS + c.toStart, 1800, c.signedUp, c.running)});
        reply();
        takeQueued();
        passAt(0);
        const auto asked = sent(72);
        ASSERT_EQ(asked.size(), c.asked ? 1u : 0u);
        if (!c.asked) continue;
        EXPECT_TRUE(testsupport::frameMatches("cmd=72 b16=04030201 echo=1234", asked[0]));
        EXPECT_TRUE(tournament().CurMatch[1].StateTick.has_value());
        // Still within the lead time a second later: not repeated while StateTick is set.
        passAt(1000);
        EXPECT_TRUE(sent(72).empty());
    }
}

TEST_F(MatchClockTest, StartAfterMidnightIsAheadNotADayPast) {
    // 23:59:30, and a match at 00:00:20 the next day.
    const int32_t lateEvening = kS - (kS % 86400) + 86400 - 30;
    tournament().MatchLeadTime = 60;
    list({match(5, lateEvening + 50)});
    openMatchPanel();
    reply(lateEvening);
    takeQueued();
    passAt(0);
    EXPECT_EQ(sent(72).size(), 1u);
    EXPECT_EQ(form().LblMathLeft[0].caption(), QStringLiteral("距离开赛时间：50秒"));
    EXPECT_EQ(form().LblMathNum[0].caption(), QStringLiteral("25人已报名"));
}

TEST_F(MatchClockTest, RowsCountDownToTheStartAndTheEnd) {
    auto running = match(1, kS - 100, 1800, 0, 1);
    list({match(2, kS - 10, 1800, 0, 0), running, match(3, std::nullopt)});
    openMatchPanel();
    auto& f = form();
    // The detail area shows the running match.
    f.LblShowName.setCaption(QStringLiteral("   Dunmarra金币赛"));
    f.LblShowInfo[0].setCaption(running.StratTime);
    f.LblShowLeftTime.setVisible(false);
    reply();
    passAt(0);
    // A waiting match whose start has passed shows 3 s until the server reports it.
    EXPECT_EQ(f.LblMathLeft[0].caption(), QStringLiteral("距离开赛时间：3秒"));
    EXPECT_EQ(f.LblMathLeft[1].caption(), QStringLiteral("距离结束时间：28分20秒"));
    EXPECT_EQ(f.LblMathLeft[2].caption(), QStringLiteral("已结束"));
    EXPECT_EQ(f.LblMathNum[2].caption(), QString());
    EXPECT_EQ(tournament().CurMatchShow[1].LeftSecs, 3);
    EXPECT_TRUE(f.LblShowLeftTime.visible());
    EXPECT_EQ(f.LblShowLeftTime.caption(), QStringLiteral("剩余时间：28分20秒"));
    EXPECT_EQ(f.LblShowLeftTime.fontSize(), 18);
    EXPECT_EQ(f.LblShowLeftTime.foreColor(), 0xFFFFFFu);

    // The ranking panel of the running match counts it down instead.
    f.Pic_matchDetail.hide();
    openRankingPanel(1);
    passAt(1000);
    EXPECT_EQ(f.LblSortInfo[3].caption(), QStringLiteral("还有28分19秒"));
    EXPECT_TRUE(f.LblSortInfo[3].visible());
    // Past its end the line is emptied and hidden.
    tournament().CurMatch[2].Duration = 50;
    passAt(2000);
    EXPECT_EQ(f.LblSortInfo[3].caption(), QString());
    EXPECT_FALSE(f.LblSortInfo[3].visible());
}

TEST_F(MatchClockTest, ThePageTheListShowsIsCountedDown) {
    // Seven instances of the configured match, not yet prepared by the list: page 2
    // holds the sixth and the seventh.
    std::vector<tournament::MatchRecord> records;
    for (int i = 1; i <= 7; ++i) {
        records.push_back(match(7, kS + 60 * i));
        records.back().AllIndex = 0;
    }
    list(records);
    int16_t page = 2;
    ASSERT_TRUE(tournament().InitCurMatchShow(page));
    form().Pic_matchDetail.show();
    ASSERT_EQ(form().Pic_matchDetail.tag, QStringLiteral("2"));
    reply();
    passAt(0);
    EXPECT_EQ(form().LblMathLeft[0].caption(), QStringLiteral("距离开赛时间：6分"));
    EXPECT_EQ(form().LblMathLeft[1].caption(), QStringLiteral("距离开赛时间：7分"));
}

TEST_F(MatchClockTest, StripFollowsTheOwnMatches) {
    auto& f = form();
    // Two own waiting records: the later one's count shows.
    list({match(1, kS + 600, 1800, 1, 0), match(2, kS + 900, 1800, 1, 0)});
    reply();
    passAt(0);
    EXPECT_TRUE(f.lbl_matchtime.visible());
    EXPECT_EQ(f.lbl_matchinfo[0].caption(), QString());
    EXPECT_EQ(f.lbl_matchinfo[1].caption(), QStringLiteral("22"));

    list({match(1, kS - 99, 1800, 1, 1)});
    passAt(1000);
    EXPECT_FALSE(f.lbl_matchtime.visible());
    EXPECT_EQ(f.lbl_matchinfo[0].caption(), QStringLiteral("00:28:20"));
    EXPECT_EQ(f.lbl_matchinfo[1].caption(), QStringLiteral("21"));
}

// ---- The match button's captions ----

class MatchCaptionTest : public MatchClockTest {
  protected:
    void SetUp() override {
        MatchClockTest::SetUp();
        form().ImgShowMatch.setEnabledFlag(true);
    }
    // The captions of n rotations, one every 15 passes (15 s), from the pass at start.
    QStringList rotations(int n, uint32_t start = 0) {
        QStringList out;
        for (int k = 0; k < n; ++k) {
            passAt(start + static_cast<uint32_t>(k) * 15000);
            out << form().ImgShowMatch.iCaption();
        }
        return out;
    }
    const QStringList& texts() {
        shown_.clear();
        for (const auto& t : tournament().MatchTipTexts) shown_ << t;
        return shown_;
    }
    QStringList shown_;
};

TEST_F(MatchCaptionTest, OwnRunningMatchRotatesFiveTexts) {
    // 125 s left when text 3 comes round, 45 s after the first pass.
    auto r = match(1, kS + 45 - (1800 - 125), 1800, 1, 1);
    r.MyPlace = 3;
    r.MyScore = 1234.5;
    list({r});
    reply();
    EXPECT_EQ(rotations(6), (QStringList{"   Dunmarra...", "1234.5积分", "第3名", "剩3分结束", "点击查看排名",
                                         "   Dunmarra..."}));
}

TEST_F(MatchCaptionTest, MinuteAndPlaceTexts) {
    struct Case {
        const char* name;
        tournament::MatchRecord record;
        int text;
        const char* expected;
    };
    auto place0 = match(1, kS - 100, 1800, 1, 1);
    auto bigScore = match(1, kS - 100, 1800, 1, 1);
    bigScore.MyScore = 2000000;
    const Case cases[] = {
        {"120 s left", match(1, kS - 1680, 1800, 1, 1), 3, "剩2分结束"},
        {"past its end", match(1, kS - 1900, 1800, 1, 1), 3, "剩1分结束"},
        {"no start known, running", match(1, std::nullopt, 1800, 1, 1), 3, "剩1分结束"},
        {"no place", place0, 2, "无排名"},
        {"whole score", bigScore, 1, "2000000积分"},
        {"59 s to the start", match(1, kS + 59, 1800, 1, 0), 2, "剩1分开始"},
        {"61 s to the start", match(1, kS + 61, 1800, 1, 0), 2, "剩2分开始"},
        {"start passed, not reported", match(1, kS - 5, 1800, 1, 0), 2, "剩1分开始"},
        {"no start known, signed up", match(1, std::nullopt, 1800, 1, 0), 2, "剩1分开始"},
        {"signed up count", match(4, kS + 600, 1800, 1, 0), 1, "24人已报名"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list({c.record});
        fakes.clock->advance(1);
        reply();
        passAt(0);
        ASSERT_GT(texts().size(), c.text);
        EXPECT_EQ(texts()[c.text], QString::fromUtf8(c.expected));
    }
}

TEST_F(MatchCaptionTest, WithoutAnOwnMatchThePrizeIsAdvertised) {
    struct Case {
        const char* prize;
        const char* text1;
    };
    const Case cases[] = {
        {"一二三四五六七八九十", "一二三四五六七..."},
        {"五千金币", "五千金币..."},
        {"   ", "奖励丰富"},
        {"", "奖励丰富"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prize);
        auto& t = tournament();
        t.MatchTipTexts.assign(1, QString());
        t.AllMatch[1].MPrizeTable[1][0] = QString::fromUtf8(c.prize);
        list({match(1, kS + 600)});
        reply();
        EXPECT_EQ(rotations(4), (QStringList{"   Dunmarra...", QString::fromUtf8(c.text1), "点击报名", "   Dunmarra..."}));
    }
}

TEST_F(MatchCaptionTest, RotationWaitsFourteenAndAHalfSecondsAndRestartsOnACaseChange) {
    auto& b = form().ImgShowMatch;
    list({match(1, kS + 600, 1800, 1, 0)});
    reply();
    passAt(0);
    EXPECT_EQ(b.iCaption(), QStringLiteral("   Dunmarra..."));
    // Passes run once a second: the one at 14 s is too early, the one at 15 s turns.
    passAt(14000);
    EXPECT_EQ(b.iCaption(), QStringLiteral("   Dunmarra..."));
    passAt(15000);
    EXPECT_EQ(b.iCaption(), QStringLiteral("21人已报名"));
    EXPECT_EQ(b.tag, QStringLiteral("2"));

    // The match starts: five texts, text 0 at once.
    tournament().CurMatch[1].CMstate = 1;
    passAt(16000);
    EXPECT_EQ(b.iCaption(), QStringLiteral("   Dunmarra..."));
    EXPECT_EQ(b.tag, QStringLiteral("1"));

    // With tag "4" the next turn shows text 4 and wraps the tag.
    b.tag = QStringLiteral("4");
    passAt(31000);
    EXPECT_EQ(b.iCaption(), QStringLiteral("点击查看排名"));
    EXPECT_EQ(b.tag, QStringLiteral("0"));

    // Disabled: nothing changes, not even the rotation's tick.
    b.setEnabledFlag(false);
    const uint32_t turned = tournament().MatchTipTick;
    tournament().CurMatch[1].CPstate = 0;
    passAt(60000);
    EXPECT_EQ(b.iCaption(), QStringLiteral("点击查看排名"));
    EXPECT_EQ(b.tag, QStringLiteral("0"));
    EXPECT_EQ(tournament().MatchTipTick, turned);
    EXPECT_EQ(tournament().MatchTipTexts.size(), 5u);
}

}  // namespace
