// The tournament interface's set-up, the instances' prize tables, the shown match list
// with its paging and card, the match panel's detail half, and what the table reset and
// the accepted login hide.

#include <gtest/gtest.h>

#include "connection/table_release.h"
#include "match_rig.h"
#include "support/grab.h"
#include "tournament/time_text.h"

namespace {

namespace ui = platform::ui;
using tournament::MatchInfo;
using tournament::MatchRecord;
using tournament::PrizeGrid;

// The prefix that the name captions and the match button put before each match name.
const QString kPrefix = QStringLiteral("   Dunmarra");

// A prize table from its columns: rank text, prize text, jade factor.
PrizeGrid prizes(std::initializer_list<std::array<const char*, 3>> columns) {
    // PrizeGrid row 0 holds rank texts, row 1 prize texts and row 2 jade factors; each column adds
    // one entry to every row, so prizes({{"a","b","c"}}) gives g[0] {"a"}, g[1] {"b"} and g[2]
    // {"c"}.
    PrizeGrid g;
    for (const auto& c : columns)
        for (size_t row = 0; row < 3; ++row) g[row].push_back(QString::fromUtf8(c[row]));
    return g;
}

// Seconds of a time of day.
int32_t at(int h, int m) { return h * 3600 + m * 60; }

// Builds AllMatch and CurMatch directly, appending after slot 0, which these tests never fill or
// count.
class MatchListTest : public match_rig::MatchTest {
  protected:
    void SetUp() override {
        MatchTest::SetUp();
        tournament().initMatchUI();
    }
    // A match of the configuration.
    MatchInfo& configure(int32_t id, const QString& name, PrizeGrid table = prizes({{"第1名", "100金币", ""}})) {
        auto& t = tournament();
        MatchInfo m;
        m.MId = id;
        m.MName = name;
        m.MUserMin = 4;
        m.MUserMax = 100;
        m.MFee = QStringLiteral("免费");
        m.MDes = QStringLiteral("每日比赛");
        m.MPrizeTable = std::move(table);
        t.AllMatch.push_back(m);
        // The count leaves out slot 0, so the first match added after the placeholder makes
        // AllMatchNum 1.
        t.AllMatchNum = static_cast<int16_t>(t.AllMatch.size() - 1);
        return t.AllMatch.back();
    }
    // A match of the server's list with its current start, none when it has none.
    MatchRecord& list(int32_t id, std::optional<int32_t> start) {
        auto& t = tournament();
        MatchRecord r;
        r.CId = id;
        // setStartTime fills both the text and the seconds; nullopt gives the record no start.
        tournament::setStartTime(r.StratTime, r.StratSecs, start);
        t.CurMatch.push_back(r);
        t.CurMatchNum = static_cast<int16_t>(t.CurMatch.size() - 1);
        return t.CurMatch.back();
    }
    // n configured and listed matches, ids 1..n, "比赛1".., starting from 20:00 on.
    void matches(int n) {
        for (int i = 1; i <= n; ++i) {
            configure(i, QStringLiteral("比赛%1").arg(i));
            // Match i starts at 20:0i, so match 3 starts at 72180 seconds.
            list(i, at(20, i));
        }
    }
    // A finished instance of the listed match at position i, started at `start`.
    MatchRecord& finish(int i, int32_t start, std::optional<int32_t> end) {
        // i is a CurMatch position, counted from 1.
        auto& r = tournament().CurMatch[static_cast<size_t>(i)];
        r.CLastFlg = true;
        tournament::setStartTime(r.LStratTime, r.LStratSecs, start);
        tournament::setStartTime(r.EndStrTime, r.EndStrSecs, end);
        r.LChampion = QStringLiteral("bob");
        r.LFirstPri = QStringLiteral("500金币");
        return r;
    }
    // InitCurMatchShow can change the page it is given (9 becomes 2 below), so shownPage keeps the
    // page it settled on.
    bool show(int16_t page) {
        auto& t = tournament();
        const bool ok = t.InitCurMatchShow(page);
        shownPage = page;
        return ok;
    }
    // Which of the five panel rows are shown.
    std::string shownRows() {
        std::string out;
        // One character per panel row, so two shown rows give "11000".
        for (int r = 0; r < 5; ++r) out += form().ImgMatch[r].visible() ? '1' : '0';
        return out;
    }
    std::vector<QString> cardTexts() {
        std::vector<QString> out;
        // The finished-instance card's seven labels, 0 to 6.
        for (int j = 0; j <= 6; ++j) out.push_back(form().LblInfoLMatch[j].caption());
        return out;
    }
    int16_t shownPage = 0;
};

// ---- Set-up of the tournament interface ----

class InitMatchUiLayout : public MatchListTest, public ::testing::WithParamInterface<double> {
  protected:
    // Calls MatchTest::SetUp rather than MatchListTest's, so the scale is set before initMatchUI
    // runs, and it runs once.
    void SetUp() override {
        MatchTest::SetUp();
        table().ScaleX = table().ScaleY = GetParam();
        tournament().initMatchUI();
    }
};

// At scale 0.78125 the match button's left is 3 × s = 2.34375, the ranking button's is 2 × s + 1 =
// 2.5625, the marquee is 728 × s by 25 × s = 568.75 by 19.53125, and the font drops to 10.
TEST_P(InitMatchUiLayout, PlacesTheSideButtonsAndTheMarquee) {
    const double s = GetParam();
    auto& f = form();
    EXPECT_EQ(QPointF(f.ImgShowMatch.Left(), f.ImgShowMatch.Top()), QPointF(3 * s, 237 * s));
    // The ranking button keeps the place derived from the first placement at 2 x scale.
    EXPECT_EQ(QPointF(f.ImgShowSort.Left(), f.ImgShowSort.Top()), QPointF(2 * s + 1, 237 * s + 36 + 2 * s));
    // The open button sits 94 to the right of the match button, at the same height.
    EXPECT_EQ(f.ImgOpenMatchBtn.rect().topLeft(), QPointF(3 * s + 94, 237 * s));
    EXPECT_FALSE(f.ImgOpenMatchBtn.visible());
    EXPECT_FALSE(f.ImgOpenMatchBtn.enabled());
    const QRectF marquee(f.moveWord1.Left(), f.moveWord1.Top(), f.moveWord1.Width(), f.moveWord1.Height());
    EXPECT_EQ(marquee, QRectF(156 * s, 97 * s, 728 * s, 25 * s));
    EXPECT_EQ(f.moveWord1.fontSize(), s < 1 ? 10 : 12);
    if (s == 1) {
        // At scale 1 the ranking button is at 2 + 1 = 3 across and 237 + 36 + 2 = 275 down.
        EXPECT_EQ(QPointF(f.ImgShowSort.Left(), f.ImgShowSort.Top()), QPointF(3, 275));
    } else {
        EXPECT_EQ(marquee.size(), QSizeF(568.75, 19.53125));
        EXPECT_EQ(f.ImgShowSort.Left(), 2.5625);
        EXPECT_EQ(f.ImgShowMatch.Left(), 2.34375);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, InitMatchUiLayout, ::testing::Values(1.0, 0.78125));

// After set-up both side buttons are hidden, with tag "0", state 0 and a hover picture, each with
// its own resource picture.
TEST_F(MatchListTest, TheSideButtonsGetTheirPicturesCaptionsAndTags) {
    auto& f = form();
    for (auto* b : {&f.ImgShowMatch, &f.ImgShowSort}) {
        SCOPED_TRACE(b->name().toStdString());
        EXPECT_TRUE(b->isHidden());
        EXPECT_EQ(b->tag, QStringLiteral("0"));
        EXPECT_EQ(b->iState(), 0);
        EXPECT_FALSE(b->MouseInPic().isNull());
    }
    EXPECT_EQ(f.ImgShowMatch.pictureSource(), ui::resourceSource(1510));
    EXPECT_EQ(f.ImgShowSort.pictureSource(), ui::resourceSource(1512));
    EXPECT_EQ(f.ImgShowMatch.iCaption(), kPrefix);
    EXPECT_EQ(f.ImgShowMatch.iFontSize(), 12);
    EXPECT_EQ(f.ImgShowMatch.iColor(), 0x32CCFFu);
    EXPECT_EQ(f.ImgShowSort.iCaption(), QStringLiteral(" "));
    EXPECT_EQ(QSizeF(f.ImgShowMatch.Width(), f.ImgShowMatch.Height()), QSizeF(95, 36));
}

// A second initMatchUI adds no controls and leaves shown and hidden widgets as they are, but it
// places the buttons again, puts the open button away and empties the panel captions.
TEST_F(MatchListTest, ASecondSetUpCreatesNothingAndKeepsWhatIsShown) {
    auto& f = form();
    const auto counts = [&] {
        return std::vector<size_t>{f.ImgMatch.count(), f.LblMathName.count(), f.LblShowTip.count(),
                                   f.LblInfoLMatch.count(), f.LblPrizeInfo.count()};
    };
    const auto before = counts();
    EXPECT_EQ(before[0], 5u);
    // Shown as the frame handlers show them; the first line filled as a list leaves it.
    for (QWidget* w : std::initializer_list<QWidget*>{&f.Pic_matchDetail, &f.ImgShowMatch, &f.ImgShowSort}) w->show();
    f.Pic_sortDetail.hide();
    f.LblMathName[0].setCaption(QStringLiteral("x"));
    f.ImgOpenMatchBtn.setVisible(true);
    f.ImgOpenMatchBtn.setEnabled(true);
    // Moved away, so the repeated placement back to 3, 237 can be seen.
    f.ImgShowMatch.move(50, 50);

    tournament().initMatchUI();

    EXPECT_EQ(counts(), before);
    EXPECT_FALSE(f.Pic_matchDetail.isHidden());
    EXPECT_TRUE(f.Pic_sortDetail.isHidden());
    EXPECT_FALSE(f.ImgShowMatch.isHidden());
    EXPECT_FALSE(f.ImgShowSort.isHidden());
    // The every-time part: placement, the open button put away, the panels reset.
    EXPECT_EQ(QPointF(f.ImgShowMatch.Left(), f.ImgShowMatch.Top()), QPointF(3, 237));
    EXPECT_FALSE(f.ImgOpenMatchBtn.visible());
    EXPECT_FALSE(f.ImgOpenMatchBtn.enabled());
    EXPECT_EQ(f.LblMathName[0].caption(), QString());
}

// ---- Prize tables ----

TEST_F(MatchListTest, PrizeTablesCountTheJadeForThePlayers) {
    // GetMatchPrize turns each "翡翠奖励×factor" marker into the factor times the player count,
    // followed by 个翡翠. For example 10 × 37 gives 370 and 0.5 × 37 gives 18; a count of 0 takes the
    // record's CNum, so 10 × 8 gives 80.
    struct Case {
        const char* prize;
        const char* factor;
        int count;
        int16_t cnum;
        const char* expected;
    };
    // A 1 followed by 307 zeros, so the product with 37 is 3.7e308, and the case expects the text
    // to stay.
    const std::string bigFactor = "1" + std::string(307, '0');
    const Case cases[] = {
        {"翡翠奖励×10+5000金币", "10", 37, 0, "370个翡翠+5000金币"},
        {"翡翠奖励×0.5", "0.5", 37, 0, "18个翡翠"},
        // No count: the record's own player count, here none.
        {"翡翠奖励×10", "10", 0, 0, "0个翡翠"},
        {"翡翠奖励×10", "10", 0, 8, "80个翡翠"},
        // No jade factor: the text is copied, marker and all.
        {"翡翠奖励×10", "", 37, 0, "翡翠奖励×10"},
        {"翡翠奖励×10", "0", 37, 0, "翡翠奖励×10"},
        // The factor's text with its blank is what is looked for.
        {"翡翠奖励×10+翡翠奖励×10 金币", "10 ", 2, 0, "翡翠奖励×10+20个翡翠金币"},
        // Every marker, whatever the case of its letters.
        {"翡翠奖励×2a/翡翠奖励×2A", "2a", 3, 0, "6个翡翠/6个翡翠"},
        // A product beyond every number keeps the text.
        {"翡翠奖励×big", bigFactor.c_str(), 37, 0, "翡翠奖励×big"},
    };
    // Each pass resizes both lists back to their placeholder, so the match and record sit at slot
    // 1 again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prize);
        auto& t = tournament();
        t.AllMatch.resize(1);
        t.CurMatch.resize(1);
        const QString factor = QString::fromUtf8(c.factor);
        QString prize = QString::fromUtf8(c.prize);
        // Only the big case's factor is longer than 100 characters; it is written into the marker
        // here and into the expectation below.
        if (factor.size() > 100) prize.replace(QStringLiteral("big"), factor);
        // Column 0's prize and factor are replaced by the case's; column 1 keeps its own marker.
        PrizeGrid table = prizes({{"第1名", "", ""}, {"第2名", "翡翠奖励×10", "10"}});
        table[1][0] = prize;
        table[2][0] = factor;
        configure(5, QStringLiteral("m"), table);
        auto& r = list(5, at(20, 0));
        r.AllIndex = 1;
        r.CNum = c.cnum;
        // nullopt as the start accepts the record whatever its start.
        ASSERT_TRUE(t.GetMatchPrize(5, c.count, std::nullopt));
        QString expected = QString::fromUtf8(c.expected);
        if (factor.size() > 100) expected.replace(QStringLiteral("big"), factor);
        EXPECT_EQ(t.CurMatch[1].PrizeTable[1][0], expected);
        // Only the prize row is rewritten; the rank and factor rows are copied as they were.
        EXPECT_EQ(t.CurMatch[1].PrizeTable[0], table[0]);
        EXPECT_EQ(t.CurMatch[1].PrizeTable[2], table[2]);
    }
}

// GetMatchPrize returns false and leaves the table alone for id 0, the unknown id 6, another
// record's start, the same time a day later, and an AllIndex of 0 or past AllMatchNum (2 with one
// match). Only the first record of id 5 is rebuilt.
TEST_F(MatchListTest, APrizeTableIsOnlyRebuiltForAConfiguredInstance) {
    auto& t = tournament();
    configure(5, QStringLiteral("m"), prizes({{"第1名", "翡翠奖励×10", "10"}}));
    auto& first = list(5, at(20, 0));
    first.AllIndex = 1;
    list(5, at(21, 0)).AllIndex = 1;  // a second record of the id is never used
    const PrizeGrid untouched = prizes({{"旧", "旧", ""}});
    t.CurMatch[1].PrizeTable = untouched;

    EXPECT_FALSE(t.GetMatchPrize(0, 10, std::nullopt));
    EXPECT_FALSE(t.GetMatchPrize(6, 10, std::nullopt));
    EXPECT_FALSE(t.GetMatchPrize(5, 10, at(21, 0)));  // the start of the other record
    // The same time of day a day later is another instance.
    EXPECT_FALSE(t.GetMatchPrize(5, 10, at(20, 0) + 86400));
    t.CurMatch[1].AllIndex = 0;
    EXPECT_FALSE(t.GetMatchPrize(5, 10, std::nullopt));
    t.CurMatch[1].AllIndex = 2;
    EXPECT_FALSE(t.GetMatchPrize(5, 10, std::nullopt));
    EXPECT_EQ(t.CurMatch[1].PrizeTable, untouched);

    t.CurMatch[1].AllIndex = 1;
    EXPECT_TRUE(t.GetMatchPrize(5, 10, at(20, 0)));
    EXPECT_EQ(t.CurMatch[1].PrizeTable[1][0], QStringLiteral("100个翡翠"));
    // The second record with the same id keeps the empty table.
    EXPECT_EQ(t.CurMatch[2].PrizeTable, tournament::emptyPrizeTable());
}

// ---- The shown list ----

TEST_F(MatchListTest, RowsFollowTheCurrentAndFinishedInstances) {
    // splitMatchInfo makes one shown row for each record with a start and one more for each
    // finished record with CLastFlg. Record 1 has neither, record 2 has both, and record 3 is
    // finished with the flag cleared, so two rows follow slot 0.
    auto& t = tournament();
    configure(1, QStringLiteral("a"));
    configure(2, QStringLiteral("b"));
    configure(3, QStringLiteral("c"));
    list(1, std::nullopt);  // neither current nor finished: no row
    auto& both = list(2, at(20, 0));
    both.CPstate = 1;
    both.CMstate = 1;
    both.SignNum = 9;
    finish(2, at(18, 0), at(18, 0));
    list(3, std::nullopt);
    finish(3, at(19, 0), std::nullopt).CLastFlg = false;  // no champion known: no row

    t.splitMatchInfo();
    ASSERT_EQ(t.CurMatchShowNum, 2);
    ASSERT_EQ(t.CurMatchShow.size(), 3u);
    const auto& current = t.CurMatchShow[1];
    const auto& finished = t.CurMatchShow[2];
    EXPECT_EQ(current.CId, 2);
    EXPECT_FALSE(current.CLastFlg);
    EXPECT_EQ(current.StratSecs, at(20, 0));
    EXPECT_EQ(current.SignNum, 9);
    EXPECT_EQ(finished.CId, 2);
    EXPECT_TRUE(finished.CLastFlg);
    EXPECT_EQ(finished.StratTime, QStringLiteral("18:00:00"));
    EXPECT_EQ(finished.StratSecs, at(18, 0));
    // The finished row starts at its last start, 18:00, with player state, match state and
    // sign-ups zeroed.
    EXPECT_EQ(std::tuple(finished.CPstate, finished.CMstate, finished.SignNum), std::tuple(0, 0, 0));

    // A rebuild starts afresh.
    t.CurMatchNum = 0;
    // With CurMatchNum 0 no records are read, so the rows are cleared down to slot 0.
    t.splitMatchInfo();
    EXPECT_EQ(t.CurMatchShowNum, 0);
    EXPECT_EQ(t.CurMatchShow.size(), 1u);
}

TEST_F(MatchListTest, PreparationLooksTheListUpOnce) {
    // Preparation sets each record's AllIndex by id (8 finds 2, 7 finds 1), copies MType into
    // CType and the table into LPrizeTable, and counts the jade as 2 × CNum 5 = 10.
    auto& t = tournament();
    configure(7, QStringLiteral("甲"), prizes({{"第1名", "翡翠奖励×2", "2"}, {"第2名", "x", ""}})).MType = 2;
    configure(8, QStringLiteral("乙"));
    list(8, at(20, 0)).CNum = 5;
    list(7, at(21, 0)).CNum = 5;
    ASSERT_TRUE(show(1));
    EXPECT_EQ(t.CurMatch[1].AllIndex, 2);
    EXPECT_EQ(t.CurMatch[2].AllIndex, 1);
    EXPECT_EQ(t.CurMatch[2].CType, 2);
    EXPECT_EQ(t.CurMatch[2].LPrizeTable[0].size(), 2u);
    EXPECT_EQ(t.CurMatch[2].PrizeTable[1][0], QStringLiteral("10个翡翠"));
    // The buttons carry the last listed match.
    EXPECT_EQ(t.MatchTitle, QStringLiteral("甲"));
    EXPECT_EQ(form().ImgShowMatch.iCaption(), kPrefix + QStringLiteral("甲"));
    EXPECT_EQ(form().ImgMatchListName.iCaption(), QStringLiteral("甲"));

    // Prepared: a changed configuration is not looked up again.
    t.AllMatch[1].MName = QStringLiteral("丙");
    // AllIndex is already set, so the title is not looked up again, yet the row's caption reads
    // the configuration afresh and shows 丙.
    ASSERT_TRUE(show(1));
    EXPECT_EQ(t.MatchTitle, QStringLiteral("甲"));
    EXPECT_EQ(form().LblMathName[1].caption(), kPrefix + QStringLiteral("丙"));

    // A match the configuration does not know: False, the panel as it was.
    t.CurMatch[1].AllIndex = 0;
    t.CurMatch[1].CId = 99;
    EXPECT_FALSE(show(1));
    EXPECT_EQ(form().LblMathName[1].caption(), kPrefix + QStringLiteral("丙"));
    EXPECT_EQ(form().Pic_matchDetail.tag, QStringLiteral("1"));
}

TEST_F(MatchListTest, PagesOfFiveRows) {
    // Five rows to a page, so 7 rows make 2 pages and 11 make 3. A page below 1 becomes 1 and one
    // past the end becomes the last, and a single page hides the paging label and buttons.
    struct Case {
        int rows;
        int16_t page;
        int16_t shown;
        const char* visibleRows;
        const char* text;
        bool paging;
    };
    const Case cases[] = {
        {7, 1, 1, "11111", "1/2", true},
        {7, 2, 2, "11000", "2/2", true},
        {7, 0, 1, "11111", "1/2", true},
        {7, 9, 2, "11000", "2/2", true},
        {5, 1, 1, "11111", "1/1", false},
        {5, 2, 1, "11111", "1/1", false},
        {11, -3, 1, "11111", "1/3", true},
        {11, 3, 3, "10000", "3/3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, page " << c.page);
        auto& t = tournament();
        t.AllMatch.resize(1);
        t.CurMatch.resize(1);
        // Each pass starts again from the placeholders, so rows are numbered 1 to c.rows.
        matches(c.rows);
        ASSERT_TRUE(show(c.page));
        auto& f = form();
        EXPECT_EQ(shownPage, c.shown);
        EXPECT_EQ(f.Pic_matchDetail.tag, QString::number(c.shown));
        EXPECT_EQ(shownRows(), c.visibleRows);
        EXPECT_EQ(f.LblShowPage[0].caption(), QString::fromUtf8(c.text));
        EXPECT_EQ(f.LblShowPage[0].visible(), c.paging);
        const std::pair<ui::Image*, int> buttons[] = {{&f.ImgUppage[0], 1535}, {&f.ImgDownpage[0], 1538}};
        for (auto [b, active] : buttons) {
            EXPECT_EQ(b->visible(), c.paging);
            EXPECT_EQ(b->enabled(), c.paging);
            EXPECT_EQ(b->tag, QStringLiteral("0"));
            if (c.paging) {
                EXPECT_EQ(b->pictureSource(), ui::resourceSource(active));
            }
        }
        // The first shown row is the page's first; rows past the end stay empty.
        const int first = (c.shown - 1) * 5 + 1;
        EXPECT_EQ(f.LblMathStart[0].tag, QString::number(first));
        EXPECT_EQ(f.LblMathName[0].caption(), kPrefix + QStringLiteral("比赛%1").arg(first));
        for (int r = 0; r < 5; ++r)
            if (c.visibleRows[r] == '0') {
                EXPECT_EQ(f.LblMathName[r].caption(), QString()) << r;
                EXPECT_EQ(f.LblMathStart[r].tag, QString()) << r;
            }
    }
}

TEST_F(MatchListTest, NothingToShow) {
    // With no records InitCurMatchShow returns false and touches nothing. A record that yields no
    // row empties the panel and its page tag, but the page argument stays 2.
    auto& t = tournament();
    auto& f = form();
    f.Pic_matchDetail.tag = QStringLiteral("2");
    f.LblMathName[0].setCaption(QStringLiteral("old"));
    // No list at all: nothing touched.
    int16_t page = 2;
    EXPECT_FALSE(t.InitCurMatchShow(page));
    EXPECT_EQ(f.LblMathName[0].caption(), QStringLiteral("old"));
    EXPECT_EQ(f.Pic_matchDetail.tag, QStringLiteral("2"));
    // A list without a row: the panel emptied, no page.
    configure(1, QStringLiteral("a"));
    list(1, std::nullopt);
    EXPECT_FALSE(t.InitCurMatchShow(page));
    EXPECT_EQ(f.LblMathName[0].caption(), QString());
    EXPECT_EQ(f.Pic_matchDetail.tag, QString());
    EXPECT_EQ(page, 2);
}

TEST_F(MatchListTest, ACurrentRowShowsItsCountdownAndSignUps) {
    // A current row shows a countdown to the start in state 0 and to the end in state 1; 3661
    // seconds reads 1小时1分1秒. State 2, or no seconds left, empties both the countdown and the
    // sign-up count.
    struct Case {
        uint8_t state;
        int32_t left;
        const char* leftText;
        const char* num;
    };
    const Case cases[] = {
        {0, 3661, "距离开赛时间：1小时1分1秒", "12人已报名"},
        {1, 3661, "距离结束时间：1小时1分1秒", "12人已报名"},
        {2, 3661, "", ""},
        {0, 0, "", ""},
        {1, 0, "", ""},
    };
    auto& f = form();
    configure(42, QStringLiteral("夜赛"));
    auto& r = list(42, at(20, 30));
    r.SignNum = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.state) << " " << c.left);
        r.CMstate = c.state;
        r.LeftSecs = c.left;
        // Clearing AllIndex makes InitCurMatchShow prepare the record again, so the rows follow
        // the changed state.
        r.AllIndex = 0;  // prepared afresh, so the rows follow the record
        ASSERT_TRUE(show(1));
        EXPECT_EQ(f.LblMathLeft[0].caption(), QString::fromUtf8(c.leftText));
        EXPECT_EQ(f.LblMathNum[0].caption(), QString::fromUtf8(c.num));
        EXPECT_EQ(f.LblMathName[0].caption(), kPrefix + QStringLiteral("夜赛"));
        EXPECT_EQ(f.LblMathName[0].tag, QStringLiteral("42"));
        EXPECT_EQ(f.LblMathStart[0].caption(), QStringLiteral("20:30:00"));
        // The name's tag holds the match id, 42, and the start's tag holds the row index, 1.
        EXPECT_EQ(f.LblMathStart[0].tag, QStringLiteral("1"));
        for (auto* arr : {&f.LblMathName, &f.LblMathStart, &f.LblMathLeft, &f.LblMathNum})
            EXPECT_TRUE((*arr)[0].visible());
        EXPECT_EQ(shownRows(), "10000");
    }
}

TEST_F(MatchListTest, AFinishedRowShowsItsCard) {
    // The card shows name, start, 已结束, place, the place's prize, champion and first prize. A place
    // is shown only when the end matches the start to the second; an earlier end, no end, or a day
    // later shows 未参赛.
    struct Case {
        const char* name;
        std::optional<int32_t> end;
        int16_t place;
        std::vector<const char*> card;  // lines 1 to 4
    };
    const int32_t start = at(18, 0);
    const Case cases[] = {
        {"not played", at(17, 0), 0, {"18:00:00", "已结束", "未参赛", "未参赛"}},
        {"no end known", std::nullopt, 0, {"18:00:00", "已结束", "未参赛", "未参赛"}},
        // The same time of day on another day is another instance.
        {"a day apart", start + 86400, 1, {"18:00:00", "已结束", "未参赛", "未参赛"}},
        {"place 2", start, 2, {"18:00:00", "已结束", "第2名", "二三名奖"}},
        {"place 4", start, 4, {"18:00:00", "已结束", "第4名", "十名内奖"}},
        {"place 11", start, 11, {"18:00:00", "已结束", "第11名", "无"}},
    };
    auto& t = tournament();
    auto& f = form();
    configure(3, QStringLiteral("早赛"));
    configure(4, QStringLiteral("晚赛"));
    list(3, at(20, 0));
    list(4, std::nullopt);
    ASSERT_TRUE(show(1));  // prepared once; the rows are split again below
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& r = finish(2, start, c.end);
        r.MyPlace = c.place;
        // Ranges are tried in order. Place 2 skips 第1名, the number-less 第 and 第1-2-3名, then falls
        // inside 第2-3名, so the later 第2名 is never reached. Place 4 falls in 4-10, and 11 matches
        // nothing and shows 无.
        r.LPrizeTable = prizes({{"第1名", "冠军奖", ""},
                                {"第", "坏", ""},
                                {"第1-2-3名", "坏", ""},
                                {"第2-3名", "二三名奖", ""},
                                {"第2名", "第二名奖", ""},
                                {"第4-10名", "十名内奖", ""}});
        t.splitMatchInfo();
        ASSERT_TRUE(show(1));
        EXPECT_EQ(shownRows(), "11000");
        EXPECT_FALSE(f.LMatchShow.isHidden());
        EXPECT_EQ(QPointF(f.LMatchShow.Left(), f.LMatchShow.Top()), f.ImgMatch[1].rect().topLeft());
        std::vector<QString> expected{kPrefix + QStringLiteral("晚赛")};
        for (const char* line : c.card) expected.push_back(QString::fromUtf8(line));
        expected.push_back(QStringLiteral("bob"));
        expected.push_back(QStringLiteral("500金币"));
        EXPECT_EQ(cardTexts(), expected);
        // Tag 0 holds the match id, 4, and tag 1 holds the row index, 2.
        EXPECT_EQ(f.LblInfoLMatch[0].tag, QStringLiteral("4"));
        EXPECT_EQ(f.LblInfoLMatch[1].tag, QStringLiteral("2"));
        for (int j = 0; j <= 6; ++j) EXPECT_TRUE(f.LblInfoLMatch[j].visible()) << j;
        // The card's row keeps no row index of its own.
        EXPECT_EQ(f.LblMathStart[1].tag, QString());
    }
    // A list without a finished row puts the card away.
    t.CurMatch[2].CLastFlg = false;
    // With no finished row the card is hidden and all seven labels are emptied.
    t.splitMatchInfo();
    ASSERT_TRUE(show(1));
    EXPECT_TRUE(f.LMatchShow.isHidden());
    EXPECT_EQ(cardTexts(), std::vector<QString>(7));
}

// ---- The detail half ----

TEST_F(MatchListTest, TheDetailShowsTheMatchAndItsSignUpState) {
    // For player state 1 the mark picture 1526 shows in every match state. Player 0 with match
    // state 0 shows the sign-up button instead, and with match state 1 the mark 1542. Player 0
    // with match state 2, and player state 2, show neither.
    struct Case {
        uint8_t player, state;
        int mark;    // ImgShowSign's picture, 0 hidden
        bool sign;   // ImgSign shown
    };
    const Case cases[] = {
        {1, 0, 1526, false}, {1, 1, 1526, false}, {1, 2, 1526, false}, {0, 0, 0, true},
        {0, 1, 1542, false}, {0, 2, 0, false},    {2, 0, 0, false},
    };
    auto& t = tournament();
    auto& f = form();
    configure(9, QStringLiteral("周赛"));
    auto& r = list(9, at(20, 0));
    r.StrDuration = QStringLiteral("1小时");
    ASSERT_TRUE(show(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.player) << "/" << int(c.state));
        t.CurMatchShow[1].CPstate = c.player;
        t.CurMatchShow[1].CMstate = c.state;
        // Set to other values before each call, so their reset by ShowMatchInfo can be seen.
        f.ImgSign.setEnabled(false);
        f.ImgSign.tag = QStringLiteral("2");
        f.LblShowLeftTime.setCaption(QStringLiteral("00:10:00"));
        f.LblShowLeftTime.setVisible(true);
        t.ShowMatchInfo(1);
        EXPECT_EQ(f.LblShowName.caption(), kPrefix + QStringLiteral("周赛"));
        EXPECT_EQ(f.LblShowName.tag, QStringLiteral("1"));
        const QStringList infos{QStringLiteral("20:00:00"), QStringLiteral("4-100"), QStringLiteral("1小时"),
                                QStringLiteral("免费")};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(f.LblShowInfo[k].caption(), infos[k]);
            EXPECT_TRUE(f.LblShowInfo[k].visible());
            EXPECT_TRUE(f.LblShowTip[k].visible());
        }
        EXPECT_EQ(f.LblNote.caption(), QStringLiteral("每日比赛"));
        EXPECT_TRUE(f.LblNote.visible());
        EXPECT_EQ(f.LblShowLeftTime.caption(), QString());
        EXPECT_FALSE(f.LblShowLeftTime.visible());
        EXPECT_EQ(f.ImgShowSign.visible(), c.mark != 0);
        if (c.mark) {
            EXPECT_EQ(f.ImgShowSign.pictureSource(), ui::resourceSource(c.mark));
        }
        EXPECT_EQ(f.ImgSign.visible(), c.sign);
        EXPECT_TRUE(f.ImgSign.enabled());
        if (c.sign) {
            EXPECT_EQ(f.ImgSign.pictureSource(), ui::resourceSource(1527));
            EXPECT_EQ(f.ImgSign.tag, QStringLiteral("0"));
        }
    }
}

TEST_F(MatchListTest, RowsWithoutADetailLeaveItEmpty) {
    // Rows 1 and 2 are current instances and row 3 is the finished one. Indices 0, 4 and −1 lie
    // outside the rows, row 2 points past the configuration, and row 3 is finished, so each one
    // empties the detail.
    auto& t = tournament();
    auto& f = form();
    configure(1, QStringLiteral("a"));
    configure(2, QStringLiteral("b"));
    list(1, at(20, 0));
    list(2, at(21, 0));
    finish(2, at(19, 0), at(19, 0));
    ASSERT_TRUE(show(1));
    ASSERT_EQ(t.CurMatchShowNum, 3);
    t.CurMatchShow[2].AllIndex = 3;  // gone from the configuration
    for (int16_t n : {0, 4, -1, 2, 3}) {
        SCOPED_TRACE(n);
        // Row 1 fills the detail first, so each emptying that follows can be seen.
        t.ShowMatchInfo(1);
        ASSERT_EQ(f.LblShowName.tag, QStringLiteral("1"));
        ASSERT_TRUE(f.ImgSign.visible());
        t.ShowMatchInfo(n);
        EXPECT_EQ(f.LblShowName.tag, QString());
        EXPECT_EQ(f.LblShowName.caption(), QString());
        for (int k = 0; k < 4; ++k) EXPECT_EQ(f.LblShowInfo[k].caption(), QString());
        EXPECT_EQ(f.LblNote.caption(), QString());
        EXPECT_EQ(f.LblPrizeInfo[0].caption(), QString());
        EXPECT_FALSE(f.ImgSign.visible());
        EXPECT_FALSE(f.ImgShowSign.visible());
    }
}

TEST_F(MatchListTest, PrizeLinesAreCreatedBelowEachOther) {
    // Prize lines are created as needed, each 2 below the one above at the same left. Later tables
    // reuse the five lines: unused ones are emptied but stay shown, and an empty rank ends the
    // lines.
    auto& t = tournament();
    auto& f = form();
    configure(1, QStringLiteral("a"), prizes({{"第1名", "配置奖", ""}, {"", "空名", ""}}));
    list(1, at(20, 0));
    ASSERT_TRUE(show(1));
    auto& row = t.CurMatchShow[1];

    row.PrizeTable = prizes({{"第1名", "a", ""}, {"第2名", "b", ""}, {"第3名", "c", ""}, {"第4名", "d", ""},
                             {"第5名", "e", ""}});
    t.ShowMatchInfo(1);
    ASSERT_EQ(f.LblPrizeInfo.count(), 5u);
    for (int j = 0; j < 5; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(f.LblPrizeInfo[j].caption(), row.PrizeTable[0][j] + QStringLiteral(": ") + row.PrizeTable[1][j]);
        EXPECT_TRUE(f.LblPrizeInfo[j].visible());
        EXPECT_EQ(f.LblPrizeInfo[j].left(), f.LblPrizeInfo[0].left());
        if (j > 0) {
            const auto& above = f.LblPrizeInfo[j - 1];
            EXPECT_EQ(f.LblPrizeInfo[j].top(), above.top() + above.height() + 2);
        }
    }

    // Three lines after five: the rest empty but still shown; an empty rank ends them.
    row.PrizeTable = prizes({{"第1名", "x", ""}, {"第2名", "y", ""}, {"第3名", "z", ""}, {"", "w", ""}});
    t.ShowMatchInfo(1);
    EXPECT_EQ(f.LblPrizeInfo.count(), 5u);
    EXPECT_EQ(f.LblPrizeInfo[2].caption(), QStringLiteral("第3名: z"));
    for (int j : {3, 4}) {
        EXPECT_EQ(f.LblPrizeInfo[j].caption(), QString()) << j;
        EXPECT_TRUE(f.LblPrizeInfo[j].visible()) << j;
    }

    // No first rank: the configuration's table, every column of it.
    row.PrizeTable = prizes({{"", "x", ""}, {"第2名", "y", ""}});
    // An empty first rank makes the detail fall back to the configuration's table. That table's
    // second column is shown though its rank is empty, giving ": 空名".
    t.ShowMatchInfo(1);
    EXPECT_EQ(f.LblPrizeInfo[0].caption(), QStringLiteral("第1名: 配置奖"));
    EXPECT_EQ(f.LblPrizeInfo[1].caption(), QStringLiteral(": 空名"));
    EXPECT_EQ(f.LblPrizeInfo[2].caption(), QString());
}

// ---- Plain text ----

TEST_F(MatchListTest, MatchNamesAreShownAsPlainText) {
    // Markup in a name is shown as its characters. Every caption holds prefix plus name, and the
    // list-name button holds the bare name.
    auto& t = tournament();
    auto& f = form();
    const QString name = QStringLiteral("<b>x</b>");
    configure(1, name);
    list(1, at(20, 0));
    ASSERT_TRUE(show(1));
    t.ShowMatchInfo(1);
    for (const QString& shown : {f.LblMathName[0].caption(), f.LblShowName.caption(), f.ImgShowMatch.iCaption()})
        EXPECT_EQ(shown, kPrefix + name);
    EXPECT_EQ(f.ImgMatchListName.iCaption(), name);
    // The label draws the eight characters: far more ink than the x alone.
    f.Pic_matchDetail.move(0, 0, 620, 400);
    f.Pic_matchDetail.show();
    auto& label = f.LblMathName[0];
    const auto grabLine = [&](const QString& caption, const char* file) {
        label.setCaption(caption);
        return testsupport::grabToPng(f.Pic_matchDetail, QString::fromLatin1(file)).copy(label.rect().toRect());
    };
    const QImage tagged = grabLine(kPrefix + name, "tournament_plain_name");
    const QImage plain = grabLine(kPrefix + QStringLiteral("x"), "tournament_plain_x");
    const QImage bare = grabLine(kPrefix, "tournament_plain_prefix");
    // Counts the pixel columns where an image differs from the prefix-only line; drawing the
    // literal <b>x</b> gives more than 20 columns beyond the x alone.
    const auto inkColumns = [&](const QImage& img) {
        int n = 0;
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (img.pixel(x, y) != bare.pixel(x, y)) {
                    ++n;
                    break;
                }
        return n;
    };
    EXPECT_GT(inkColumns(tagged), inkColumns(plain) + 20);
}

// ---- The whole panel ----

TEST_F(MatchListTest, TheMatchPanelWithSevenRowsIsWrittenForPeopleToLookAt) {
    auto& t = tournament();
    auto& f = form();
    matches(6);
    for (int i = 1; i <= 6; ++i) {
        auto& r = t.CurMatch[static_cast<size_t>(i)];
        r.LeftSecs = 600 * i;
        r.SignNum = 3 * i;
        // Only match 2 is counting down to its end; the others count down to their start.
        r.CMstate = i == 2 ? 1 : 0;
        r.StrDuration = QStringLiteral("1小时");
    }
    ASSERT_TRUE(show(1));  // prepared; the champion's frame then splits the rows again
    auto& done = finish(3, at(18, 0), at(18, 0));
    done.MyPlace = 2;
    done.LPrizeTable = prizes({{"第1名", "500金币", ""}, {"第2-3名", "200金币", ""}});
    t.splitMatchInfo();
    ASSERT_TRUE(show(1));
    ASSERT_EQ(t.CurMatchShowNum, 7);
    t.ShowMatchInfo(1);
    f.Pic_matchDetail.move(100, 100, 620, 400);
    f.Pic_matchDetail.show();
    const QImage panel = testsupport::grabToPng(f.Pic_matchDetail, QStringLiteral("tournament_match_list"));
    EXPECT_EQ(panel.size(), QSize(620, 400));
    EXPECT_EQ(f.LblShowPage[0].caption(), QStringLiteral("1/2"));
    EXPECT_EQ(f.LblInfoLMatch[4].caption(), QStringLiteral("200金币"));
    EXPECT_FALSE(f.LMatchShow.isHidden());
}

// ---- Table reset and login ----

TEST_F(MatchListTest, TheTableResetHidesTheTournamentControls) {
    // ResetTable hides the two panels and two side buttons, puts the open button away and empties
    // every loaded score and ranking label. It keeps each button's Enabled flag and picture and
    // creates no rows.
    auto& f = form();
    // The ranking button's flag is turned off first, so the reset is seen to leave the flag as it
    // was.
    f.ImgShowSort.setEnabledFlag(false);
    for (QWidget* w : std::initializer_list<QWidget*>{&f.Pic_matchDetail, &f.Pic_sortDetail, &f.ImgShowMatch,
                                                      &f.ImgShowSort})
        w->show();
    f.ImgOpenMatchBtn.setVisible(true);
    f.ImgOpenMatchBtn.setEnabled(true);
    for (auto* labels : {&f.lbl_score, &f.lbl_sort})
        for (int v = 0; v < 4; ++v)
            if (labels->isLoaded(v)) (*labels)[v].setCaption(QStringLiteral("12"));
    const size_t rows = f.ImgMatch.count();
    const QString matchPicture = f.ImgShowMatch.pictureSource();

    client->release().ResetTable();

    for (QWidget* w : std::initializer_list<QWidget*>{&f.Pic_matchDetail, &f.Pic_sortDetail, &f.ImgShowMatch,
                                                      &f.ImgShowSort})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_FALSE(f.ImgOpenMatchBtn.visible());
    EXPECT_FALSE(f.ImgOpenMatchBtn.enabled());
    // The side buttons' own flags and pictures stay; nothing is set up again.
    EXPECT_TRUE(f.ImgShowMatch.Enabled());
    EXPECT_FALSE(f.ImgShowSort.Enabled());
    EXPECT_EQ(f.ImgShowMatch.pictureSource(), matchPicture);
    EXPECT_EQ(f.ImgMatch.count(), rows);
    for (auto* labels : {&f.lbl_score, &f.lbl_sort})
        for (int v = 0; v < 4; ++v)
            if (labels->isLoaded(v)) {
                EXPECT_EQ((*labels)[v].caption(), QString()) << v;
            }
}

TEST_F(MatchListTest, AnAcceptedLoginHidesThePanelsAndTheirButtons) {
    auto& f = form();
    const std::initializer_list<QWidget*> shown{&f.Pic_matchDetail, &f.Pic_sortDetail, &f.ImgShowMatch, &f.ImgShowSort};
    for (QWidget* w : shown) w->show();
    // A login verdict of 1 is taken as accepted, and it hides both panels and both side buttons.
    feed(testsupport::loginVerdictText(1, 15, 3, {}, 0x1234));
    for (QWidget* w : shown) EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
}

}  // namespace
