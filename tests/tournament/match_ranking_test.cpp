// The ranking: its frames stored and drawn ten places a page, the own place, the ranking
// and refresh buttons, and the paging and closing of the panels.

#include <gtest/gtest.h>

#include <QPainter>

#include "instance_rig.h"
#include "support/grab.h"
#include "tournament/time_text.h"

using instance_rig::InstanceTest;
using instance_rig::kId;
using instance_rig::kInstanceStart;
using testsupport::numberAt;

namespace {

namespace ui = platform::ui;

// These are the exact colours the panel draws with. pixelsOf compares with QColor equality, so a
// blended edge pixel of a nearby shade is not counted.
const QColor kGold(255, 229, 0);
const QColor kGreen(3, 255, 0);
const QColor kCyan(0, 254, 255);
const QColor kWhite(255, 255, 255);

// The header band and the bands of the ten rows of a page, in panel pixels.
QRect band(int row) {
    // Row 0 is the header and rows 1 to 10 are the places of a page. Each band is 28 pixels high
    // and spans the full 620-pixel width, so row 1 covers y 96 to 123 and row 10 covers y 348 to
    // 375.
    return {0, 68 + 28 * row, 620, 28};
}

// How many pixels of the colour lie in the part of the band from x0 to x1.
int pixelsOf(const QImage& canvas, QRect area, const QColor& colour) {
    int n = 0;
    // Clipping to the canvas first means a band that reaches past the image edge only counts the
    // pixels that exist.
    area &= canvas.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (canvas.pixelColor(x, y) == colour) ++n;
    return n;
}

// Whether anything is drawn in the band.
bool drawn(const QImage& canvas, int row) {
    // Any pixel with non-zero alpha counts as drawn, so a cleared, fully transparent band reads as
    // empty.
    const QRect area = band(row) & canvas.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(canvas.pixel(x, y)) != 0) return true;
    return false;
}

class RankingTest : public InstanceTest {
  protected:
    const QImage& canvas() { return form().Pic_sortDetail.canvas(); }
    // The running match's ranking panel open, its request taken out.
    void openRunning() {
        // State 1 makes the press send a ranking request; a finished match sends none, as a later
        // test shows. ListSort.tag names the match that the button acts on.
        record().CMstate = 1;
        form().ListSort.tag = QString::number(kId);
        pressSortButton();
        ASSERT_FALSE(form().Pic_sortDetail.isHidden());
        // The opening request is drained so each test's own takeQueued only sees later frames.
        takeQueued();
    }
    // Paging counts as shown only when both arrows and the page label of panel 1 are visible and
    // the up arrow is enabled.
    bool pagingShown() {
        auto& f = form();
        return f.ImgUppage[1].visible() && f.ImgDownpage[1].visible() && f.ImgUppage[1].enabled() &&
               f.LblShowPage[1].visible();
    }
    QString pageShown() { return form().LblShowPage[1].caption(); }
    // The first place a row band shows, by the colour of place 1 (gold) or a later
    // place (white) in its place column.
    bool showsPlaceOne() { return pixelsOf(canvas(), band(1).adjusted(0, 0, 80 - 620, 0), kGold) > 0; }
};

// Each frame adds six places. SortList keeps an entry 0 before place 1, so its size is places plus
// one. Pages hold ten places, so 12 or 18 places make two pages and 24 make three, while page 1
// stays on screen throughout.
TEST_F(RankingTest, FramesGrowTheRankingAndThePageCountWhileThePanelIsOpen) {
    openRunning();
    const struct {
        int first;
        bool paging;
        QString page;
        size_t places;
    } steps[] = {
        {1, false, {}, 6},
        {7, true, QStringLiteral("1/2"), 12},
        {13, true, QStringLiteral("1/2"), 18},
        {19, true, QStringLiteral("1/3"), 24},
        // A new request's first frame starts the ranking again.
        {1, false, {}, 6},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.first);
        feed(numberedRanking(s.first, 6));
        EXPECT_EQ(record().SortList.size(), s.places + 1);
        EXPECT_EQ(pagingShown(), s.paging);
        if (s.paging) { EXPECT_EQ(pageShown(), s.page); }
        // Page 1 stays on screen: its last row is place 6 or place 10.
        const int rowsDrawn = s.places < 10 ? static_cast<int>(s.places) : 10;
        EXPECT_TRUE(drawn(canvas(), rowsDrawn));
        EXPECT_EQ(drawn(canvas(), rowsDrawn + 1), false);
        EXPECT_TRUE(showsPlaceOne());
    }
    // After the restart, place 6 holds the name and score that numberedRanking gives it, and the
    // size check above shows the earlier 24 places are gone.
    EXPECT_EQ(record().SortList[6].RoomKey, QStringLiteral("p6"));
    EXPECT_EQ(record().SortList[6].RoomChipVal, 994);
}

// Four places fill rows 1 to 4. Each row must show its own colour and none of the other three:
// place 1 gold, 2 green, 3 cyan, 4 white.
TEST_F(RankingTest, PlacesAreDrawnInTheirColoursUnderACyanHeader) {
    openRunning();
    feed(numberedRanking(1, 4));
    const QImage c = canvas();
    // Header texts start at x 25, 80 and 240.
    for (int x : {25, 80, 240}) EXPECT_GT(pixelsOf(c, QRect(x, band(0).top(), 30, 28), kCyan), 0) << x;
    // No cyan appears in x 0 to 23 of the header band, so the first header text starts no earlier
    // than x 24.
    EXPECT_EQ(pixelsOf(c, QRect(0, band(0).top(), 24, 28), kCyan), 0);
    const QColor rowColours[] = {kGold, kGreen, kCyan, kWhite};
    for (int row = 1; row <= 4; ++row) {
        for (const QColor& colour : rowColours) {
            // own is true only for the colour at index row - 1, so row 2 expects green and no
            // gold, cyan or white.
            const bool own = colour == rowColours[row - 1];
            EXPECT_EQ(pixelsOf(c, band(row), colour) > 0, own) << "row " << row << " " << colour.name().toStdString();
        }
    }
}

// Alice at place 2 differs in case from the own nickname alice, so the place found is 3. The first
// label is the place over 48. The third is place 1's score minus the own score: 90 - 70 = 20, and
// 0 once alice leads with 95.
TEST_F(RankingTest, TheOwnNicknameSetsThePlaceAndTheLabels) {
    openRunning();
    feed(rankingFrame(1, 3, {{QStringLiteral("bob"), 90}, {QStringLiteral("Alice"), 80}, {QStringLiteral("alice"), 70}}));
    EXPECT_EQ(record().MyPlace, 3) << "the comparison is exact";
    EXPECT_EQ(record().MyScore, 70);
    auto& info = form().LblSortInfo;
    EXPECT_EQ(info[0].caption(), QStringLiteral("3/48"));
    EXPECT_EQ(info[1].caption(), QStringLiteral("70"));
    EXPECT_EQ(info[2].caption(), QStringLiteral("20"));
    feed(rankingFrame(1, 2, {{QStringLiteral("alice"), 95}, {QStringLiteral("bob"), 90}}));
    EXPECT_EQ(info[0].caption(), QStringLiteral("1/48"));
    EXPECT_EQ(info[2].caption(), QStringLiteral("0"));
}

// The panel stays closed here. The size checks count entry 0 plus the places read from each frame.
TEST_F(RankingTest, FramesAreReadWithinTheirRowsAndIgnoredWholeBeyondThePlaces) {
    // Count 0 only names the match.
    feed(rankingFrame(1, 0, {{QStringLiteral("x"), 1}}));
    EXPECT_EQ(form().ListSort.tag, QString::number(kId));
    EXPECT_EQ(record().SortList.size(), 1u);
    EXPECT_TRUE(form().ImgShowSort.isHidden()) << "count 0 stops before the button";

    // A count above six reads the six rows the frame holds.
    feed(rankingFrame(1, 9, std::vector<std::pair<QString, int32_t>>(6, {QStringLiteral("n"), 5})));
    // Six rows are read, so the size is entry 0 plus six places.
    EXPECT_EQ(record().SortList.size(), 7u);
    EXPECT_FALSE(form().ImgShowSort.isHidden());

    // A lead byte in the name's last byte is dropped; the score after it stays whole.
    feed(rankingFrame(1, 1, {{QString(31, QLatin1Char('a')), 100}}) + " b59=B0");
    EXPECT_EQ(record().SortList[1].RoomKey, QString(31, QLatin1Char('a')));
    EXPECT_EQ(record().SortList[1].RoomChipVal, 100);
    // A negative score is read as one.
    feed(rankingFrame(1, 1, {{QStringLiteral("neg"), -25}}));
    EXPECT_EQ(record().SortList[1].RoomChipVal, -25);

    // Ignored whole: the last place beyond 32767, another instance, a start with its top
    // bit set.
    form().ListSort.tag.clear();
    // numberedRanking(32767, 2) would reach place 32768, one past the largest int16. The two
    // instance frames name a start a day after the listed one, and a start of 0x80000000.
    const std::string ignored[] = {
        numberedRanking(32767, 2),
        instanceFrame(79, kId, kInstanceStart + 86400, numberAt(24, 1, 2) + numberAt(26, 1, 2)),
        instanceFrame(79, kId, static_cast<int32_t>(0x80000000u), numberAt(24, 1, 2) + numberAt(26, 1, 2)),
    };
    for (const auto& frame : ignored) {
        feed(frame);
        EXPECT_TRUE(form().ListSort.tag.isEmpty()) << frame;
        EXPECT_EQ(record().SortList.size(), 2u) << frame;
    }
    // Six places from 32762 end exactly at 32767, so the ranking grows to entry 0 plus 32767
    // places.
    feed(numberedRanking(32762, 6));
    EXPECT_EQ(record().SortList.size(), 32768u);
}

// DrawMatchSort draws one page of up to ten rows starting at first, and returns whether the
// ranking spans more than one page. A first place that is not a page start (1, 11, 21, ...) or
// lies beyond the last place moves to the last page's start. With 30 places, 15 and 31 both become
// 21, while 11 stays on page 2.
TEST_F(RankingTest, DrawMatchSortCorrectsTheFirstPlaceToAPage) {
    auto& t = tournament();
    const struct {
        int places;
        int16_t first;
        int16_t shownFirst;
        QString page;
        bool more;
    } cases[] = {
        {30, 15, 21, QStringLiteral("3/3"), true},
        {30, 31, 21, QStringLiteral("3/3"), true},
        {30, 11, 11, QStringLiteral("2/3"), true},
        {11, 11, 11, QStringLiteral("2/2"), true},
        {10, 1, 1, QStringLiteral("1/1"), false},
        {12, 0, 11, QStringLiteral("2/2"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.places * 100 + c.first);
        // rows holds entry 0 plus c.places places, each named x with score 1.
        std::vector<state::RoomChipRec> rows(static_cast<size_t>(c.places + 1), {QStringLiteral("x"), 1});
        QString cur, count, text;
        int16_t first = c.first;
        EXPECT_EQ(t.DrawMatchSort(form().Pic_sortDetail, rows, cur, count, text, first), c.more);
        EXPECT_EQ(first, c.shownFirst);
        EXPECT_EQ(text, c.page);
        EXPECT_EQ(cur + "/" + count, c.page);
        // The rows on the shown page: 30 places from 21 give 10 rows, 11 places from 11 give 1,
        // and 12 places from 11 give 2.
        const int rowsOnPage = std::min(10, c.places - c.shownFirst + 1);
        EXPECT_TRUE(drawn(canvas(), rowsOnPage));
        EXPECT_FALSE(drawn(canvas(), rowsOnPage + 1));
    }

    // An empty ranking clears the panel and leaves the page texts alone.
    QString cur = "a", count = "b", text = "c";
    int16_t first = 1;
    EXPECT_FALSE(t.DrawMatchSort(form().Pic_sortDetail, {state::RoomChipRec{}}, cur, count, text, first));
    EXPECT_FALSE(drawn(canvas(), 0));
    EXPECT_EQ(cur + count + text, QStringLiteral("abc"));
}

// Four frames fill 24 places before the panel opens, which makes three pages: places 1 to 10, 11
// to 20 and 21 to 24.
TEST_F(RankingTest, RankingPagesTurnAndThePanelClosesWithItsContents) {
    for (int first : {1, 7, 13, 19}) feed(numberedRanking(first, 6));
    openRunning();
    auto& f = form();
    EXPECT_EQ(pageShown(), QStringLiteral("1/3"));
    testsupport::grabToPng(f.Pic_sortDetail, QStringLiteral("ranking-panel-page-1"));

    f.ImgUppage[1].onClick();
    EXPECT_EQ(pageShown(), QStringLiteral("1/3")) << "no page before the first";
    f.ImgDownpage[1].onClick();
    EXPECT_EQ(pageShown(), QStringLiteral("2/3"));
    EXPECT_FALSE(showsPlaceOne()) << "page 2 starts at place 11";
    EXPECT_TRUE(drawn(canvas(), 10));
    testsupport::grabToPng(f.Pic_sortDetail, QStringLiteral("ranking-panel-page-2"));
    // From page 2, the first press reaches page 3 and the second is stopped at the last page.
    f.ImgDownpage[1].onClick();
    f.ImgDownpage[1].onClick();
    EXPECT_EQ(pageShown(), QStringLiteral("3/3"));
    // LblSortInfo[0].tag holds the current page number that the arrows step from.
    EXPECT_EQ(f.LblSortInfo[0].tag, QStringLiteral("3"));
    // Page 3 puts places 21 to 24 in rows 1 to 4, so row 5 is blank.
    EXPECT_FALSE(drawn(canvas(), 5)) << "places 21 to 24";
    f.ImgUppage[1].onClick();
    f.ImgUppage[1].onClick();
    EXPECT_EQ(pageShown(), QStringLiteral("1/3"));
    EXPECT_TRUE(showsPlaceOne());

    // A detached copy, so the check after closing compares against the page as it was drawn, not
    // the live canvas.
    const QImage before = canvas().copy();
    f.ImgCloseList[1].onClick();
    EXPECT_TRUE(f.Pic_sortDetail.isHidden());
    EXPECT_EQ(canvas(), before);
    EXPECT_EQ(pageShown(), QStringLiteral("1/3"));

    // Paging a ranking of a match no longer listed does nothing.
    f.ListSort.tag = QStringLiteral("99");
    f.ImgDownpage[1].onClick();
    EXPECT_EQ(f.LblSortInfo[0].tag, QStringLiteral("1"));
}

// Five copies of the match info and record, with ids kId+1 to kId+5, join the original to make six
// and so two pages of five. Pic_matchDetail.tag holds the current page, and LblShowName.tag holds
// the number of the shown row.
TEST_F(RankingTest, MatchListPagesTurnWithinItsPages) {
    auto& t = tournament();
    auto& f = form();
    // Six listed matches make two pages of five rows.
    for (int32_t id = kId + 1; id <= kId + 5; ++id) {
        tournament::MatchInfo info = t.AllMatch[1];
        info.MId = id;
        t.AllMatch.push_back(info);
        tournament::MatchRecord r = record();
        r.CId = id;
        r.AllIndex = 0;
        t.CurMatch.push_back(r);
    }
    t.AllMatchNum = 6;
    t.CurMatchNum = 6;
    record().AllIndex = 0;
    int16_t page = 1;
    ASSERT_TRUE(t.InitCurMatchShow(page));
    f.Pic_matchDetail.show();
    f.ImgUppage[0].onClick();
    EXPECT_EQ(f.Pic_matchDetail.tag, QStringLiteral("1"));
    f.ImgDownpage[0].onClick();
    EXPECT_EQ(f.Pic_matchDetail.tag, QStringLiteral("2"));
    EXPECT_EQ(f.LblShowName.tag, QStringLiteral("6")) << "the detail of the page's first row";
    f.ImgDownpage[0].onClick();
    EXPECT_EQ(f.Pic_matchDetail.tag, QStringLiteral("2")) << "no page after the last";
    f.ImgUppage[0].onClick();
    EXPECT_EQ(f.Pic_matchDetail.tag, QStringLiteral("1"));
    EXPECT_EQ(f.LblShowName.tag, QStringLiteral("1"));
    f.ImgCloseList[0].onClick();
    EXPECT_TRUE(f.Pic_matchDetail.isHidden());
    EXPECT_EQ(f.Pic_matchDetail.tag, QStringLiteral("1")) << "closing keeps the page";
}

// A press for a running match sends one frame with command byte 0x4F and the value 7 in bytes 16
// to 19, little-endian. While that request waits, the refresh button shows picture 1554 and stays
// disabled.
TEST_F(RankingTest, OpeningForARunningMatchAsksOnceAndShowsTheRules) {
    auto& f = form();
    record().CMstate = 1;
    f.ListSort.tag = QString::number(kId);
    f.Pic_matchDetail.show();
    pressSortButton();
    auto sent = takeQueued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][3], 0x4F);
    EXPECT_EQ((std::vector<uint8_t>(sent[0].begin() + 16, sent[0].begin() + 20)), (std::vector<uint8_t>{7, 0, 0, 0}));
    EXPECT_FALSE(f.Pic_sortDetail.isHidden());
    EXPECT_TRUE(f.Pic_matchDetail.isHidden()) << "one panel at a time";
    EXPECT_EQ(f.ImgRefresh.pictureSource(), ui::resourceSource(1554));
    EXPECT_TRUE(f.ImgRefresh.visible());
    EXPECT_FALSE(f.ImgRefresh.enabled());
    EXPECT_EQ(f.LblSortInfo[4].caption(), QStringLiteral("比赛规则：打满八局"));
    EXPECT_EQ(f.LblSortTime.caption(), QStringLiteral("05:26:24"));
    // ShowSortBusy is set only while the zoom runs, as the next test shows; pressSortButton() has
    // already run it to the end here.
    EXPECT_FALSE(tournament().ShowSortBusy.has_value());

    // Closed and opened again while the request waits: nothing more is sent.
    pressSortButton();
    EXPECT_TRUE(f.Pic_sortDetail.isHidden());
    pressSortButton();
    EXPECT_FALSE(f.Pic_sortDetail.isHidden());
    EXPECT_TRUE(takeQueued().empty());

    // The refresh button asks again while the match runs, and stays waiting.
    f.ImgRefresh.setEnabled(true);
    f.ImgRefresh.onClick();
    sent = takeQueued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][3], 0x4F);
    // Tag 2 marks that a refresh was sent. The button is disabled again, so a second click cannot
    // send before it is re-enabled.
    EXPECT_EQ(f.ImgRefresh.tag, QStringLiteral("2"));
    EXPECT_FALSE(f.ImgRefresh.enabled());
    record().CMstate = 0;
    f.ImgRefresh.onClick();
    EXPECT_TRUE(takeQueued().empty()) << "a match no longer running";
}

// pressSortButton(false) starts the zoom without finishing it, so the panel's state during the
// zoom can be checked.
TEST_F(RankingTest, PageOneIsDrawnWhenTheZoomEndsAndPressesMeanwhileAreIgnored) {
    for (int first : {1, 7}) feed(numberedRanking(first, 6));
    record().CMstate = 1;
    form().ListSort.tag = QString::number(kId);
    pressSortButton(false);
    ASSERT_TRUE(zooming());
    EXPECT_TRUE(tournament().ShowSortBusy.has_value());
    EXPECT_EQ(takeQueued().size(), 1u);
    pressSortButton(false);
    EXPECT_TRUE(zooming()) << "the second press neither closes nor restarts";
    EXPECT_TRUE(takeQueued().empty());
    EXPECT_FALSE(pagingShown());
    finishZoom();
    EXPECT_FALSE(form().Pic_sortDetail.isHidden());
    EXPECT_TRUE(pagingShown());
    EXPECT_EQ(pageShown(), QStringLiteral("1/2"));
    EXPECT_TRUE(drawn(canvas(), 10)) << "the zoom's last clearing came before the page";
    EXPECT_FALSE(tournament().ShowSortBusy.has_value());

    // Leaving cuts the zoom short: the panel stays hidden and the button usable again.
    pressSortButton();
    ASSERT_TRUE(form().Pic_sortDetail.isHidden());
    pressSortButton(false);
    // ExitFlag is set after the press but before the zoom ends; the zoom's end then leaves the
    // panel hidden and still clears the busy flag.
    table().ExitFlag = true;
    finishZoom();
    EXPECT_TRUE(form().Pic_sortDetail.isHidden());
    EXPECT_FALSE(tournament().ShowSortBusy.has_value());
}

TEST_F(RankingTest, OpeningForAFinishedMatchShowsItsStartAndNoRefresh) {
    auto& f = form();
    // The end record gets the instance an hour before the start, so the time label shows its clock
    // text 04:26:24 instead of the running start 05:26:24.
    tournament::setStartTime(record().EndStrTime, record().EndStrSecs, kInstanceStart - 3600);
    // A pending request tick is planted so the test can see the press for a finished match clear
    // it.
    tournament().SortReqTick = 5;
    f.ListSort.tag = QString::number(kId);
    pressSortButton();
    EXPECT_TRUE(takeQueued().empty());
    EXPECT_FALSE(tournament().SortReqTick.has_value());
    EXPECT_FALSE(f.ImgRefresh.visible());
    EXPECT_EQ(f.LblSortTime.caption(), QStringLiteral("04:26:24"));
    EXPECT_FALSE(pagingShown()) << "an empty ranking has one page";

    // Without a match named the press does nothing.
    pressSortButton();
    f.ListSort.tag.clear();
    pressSortButton();
    EXPECT_TRUE(f.Pic_sortDetail.isHidden());
    EXPECT_FALSE(tournament().ShowSortBusy.has_value());
}

// Each button's tag is 0 before the pointer enters. A move sets the tag to 1 and loads the
// button's hover picture. A move with the tag already 1 loads nothing, which shows as the cleared
// picture staying empty.
TEST_F(RankingTest, HoverPicturesLoadOnceWhileThePointerStays) {
    auto& f = form();
    const struct {
        ui::Image* button;
        int picture;
    } cases[] = {
        {&f.ImgDownpage[0], 1539}, {&f.ImgDownpage[1], 1533}, {&f.ImgUppage[0], 1536},
        {&f.ImgUppage[1], 1530},   {&f.ImgCloseList[0], 1515}, {&f.ImgCloseList[1], 1515},
        {&f.ImgRefresh, 1553},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->name().toStdString());
        c.button->tag = QStringLiteral("0");
        c.button->onMouseMove({});
        EXPECT_EQ(c.button->tag, QStringLiteral("1"));
        EXPECT_EQ(c.button->pictureSource(), ui::resourceSource(c.picture));
        // A second move loads nothing.
        c.button->clearPicture();
        c.button->onMouseMove({});
        EXPECT_TRUE(c.button->pictureSource().isEmpty());
    }
}

}  // namespace
