// The road from a loaded configuration through the server's lists to the tournament
// button, the match panel, a sign-up and its reply, and the panel's redraws after the
// replies and reschedules.

#include <gtest/gtest.h>

#include "match_lists_support.h"
#include "support/mouse_events.h"
#include "support/table_lines.h"
#include "tournament/time_text.h"

namespace {

using namespace match_lists;
namespace ui = platform::ui;

using testsupport::placeOf;

// The captions as the match button and the detail label show them, with three spaces before the
// name.
const QString kSpring = QStringLiteral("   Dunmarra春季赛");
const QString kNight = QStringLiteral("   Dunmarra夜场赛");

class MatchRoadTest : public ListsTest {
  protected:
    void SetUp() override {
        ListsTest::SetUp();
        // The match controls are built before configure runs, so the lists fed later have controls
        // to fill.
        tournament().initMatchUI();
        configure();
    }
    // The lists arrive: the match list, then the own list.
    void lists(const std::string& list, const std::string& mine = mineFrame(0, {})) {
        feed(list);
        feed(mine);
    }
    void pressMatchButton() {
        testsupport::mouse(form().ImgShowMatch, QEvent::MouseButtonPress, {5, 5});
        testsupport::mouse(form().ImgShowMatch, QEvent::MouseButtonRelease, {5, 5});
    }
    // The panel opened and its zoom run to the end.
    void openPanel() {
        pressMatchButton();
        // 300 lies past the 200 after which the first test already finds the zoom ended.
        fakes.clock->advance(300);
        ASSERT_FALSE(form().Pic_matchDetail.isHidden());
    }
    void clickOn(ui::Surface& s, const ui::Element& e) { testsupport::click(s, e.rect().center()); }
    QString shownName() { return form().LblShowName.caption(); }
};

// One listed match makes the button carry its name. The panel zooms from the button's place at 62
// by 40 to 620 by 400 at (202, 184). Signing up sends one frame of command 0x48 with 07000000 at
// byte 16 and the fixture's echo bytes, then disables the sign-up button on picture 1544.
TEST_F(MatchRoadTest, ListsBringTheButtonWhosePanelOpensSignsUpAndShowsTheReply) {
    auto& f = form();
    auto& t = tournament();
    lists(listFrame(1, {{7, kStart, 1800, 20}}));
    EXPECT_TRUE(t.MatchListShown);
    EXPECT_TRUE(t.MatchMineReceived);
    EXPECT_FALSE(f.ImgShowMatch.isHidden());
    EXPECT_TRUE(f.ImgShowMatch.Enabled());
    EXPECT_EQ(f.ImgShowMatch.iCaption(), kSpring);
    EXPECT_TRUE(f.ImgOpenMatchBtn.visible());
    EXPECT_TRUE(f.ImgOpenMatchBtn.enabled());
    EXPECT_EQ(f.ImgOpenMatchBtn.pictureSource(), QStringLiteral("res:1564"));

    const QRectF button = placeOf(f.ImgShowMatch);
    pressMatchButton();
    EXPECT_TRUE(f.Pic_matchDetail.isHidden());
    EXPECT_EQ(placeOf(f.Pic_matchDetail), QRectF(button.left(), button.top(), 62, 40));
    fakes.clock->advance(200);
    EXPECT_EQ(placeOf(f.Pic_matchDetail), QRectF(202, 184, 620, 400));
    EXPECT_EQ(shownName(), kSpring);
    EXPECT_EQ(f.LblShowInfo[0].caption(), QStringLiteral("05:26:24"));
    EXPECT_EQ(f.LblShowInfo[2].caption(), QStringLiteral("30分"));
    ASSERT_TRUE(f.ImgSign.visible());

    takeQueued();
    clickOn(f.Pic_matchDetail, f.ImgSign);
    const auto sent = takeQueued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][3], 0x48);
    EXPECT_TRUE(testsupport::frameMatches("cmd=72 b16=07000000 echo=1234", sent[0]));
    EXPECT_FALSE(f.ImgSign.enabled());
    EXPECT_EQ(f.ImgSign.pictureSource(), QStringLiteral("res:1544"));

    // The reply for match 7 at kStart, with result 1 and 5 signed up, shows the signed picture
    // 1526, hides the sign-up button and stores 5 as SignNum.
    feed(signUpFrame(7, kStart, 1, 5, 0, QStringLiteral("报名成功")));
    EXPECT_EQ(testsupport::sysmsgLines(f).back(), QStringLiteral("报名(05:26:24)：报名成功"));
    EXPECT_TRUE(f.ImgShowSign.visible());
    EXPECT_EQ(f.ImgShowSign.pictureSource(), QStringLiteral("res:1526"));
    EXPECT_FALSE(f.ImgSign.visible());
    EXPECT_EQ(record(7).SignNum, 5);

    // Signed off again: the sign-up button is back.
    feed(signOffFrame(7, 1, QStringLiteral("退赛成功")));
    EXPECT_TRUE(f.ImgSign.visible());
    EXPECT_TRUE(f.ImgSign.enabled());
    EXPECT_EQ(f.ImgSign.pictureSource(), QStringLiteral("res:1527"));
    EXPECT_FALSE(f.ImgShowSign.visible());
}

TEST_F(MatchRoadTest, RepliesRedrawOnlyTheShownCurrentInstance) {
    auto& f = form();
    lists(listFrame(2, {{7, kStart, 1800, 20}, {9, kStart + 3600, 3600, 10}}));
    auto& r = record(7);
    // Match 7's next instance starts a day later; splitMatchInfo rebuilds the shown rows from the
    // records before the panel opens.
    tournament::setStartTime(r.NextTime, r.NextSecs, int32_t(kStart + kDay));
    tournament().splitMatchInfo();
    openPanel();
    ASSERT_EQ(shownName(), kSpring);
    clickOn(f.Pic_matchDetail, f.ImgSign);
    ASSERT_FALSE(f.ImgSign.enabled());

    const struct {
        const char* name;
        std::string frame;
    } unshown[] = {
        {"another match", signUpFrame(9, kStart + 3600, 1, 2, 0, QStringLiteral("报名成功"))},
        {"the next instance", signUpFrame(7, kStart + kDay, 1, 2, 0, QStringLiteral("报名成功"))},
        {"a refusal", signUpFrame(7, kStart + kDay, 0, 2, 0, QStringLiteral("已满"))},
    };
    // Each reply changes records but does not touch the shown detail, so the sign-up button keeps
    // its disabled waiting picture.
    for (const auto& c : unshown) {
        SCOPED_TRACE(c.name);
        feed(c.frame);
        EXPECT_FALSE(f.ImgSign.enabled()) << "no redraw";
        EXPECT_EQ(f.ImgSign.pictureSource(), QStringLiteral("res:1544"));
    }
    EXPECT_EQ(record(7).StratSecs, int32_t(kStart + kDay))
        << "the next instance became the current one";
    EXPECT_EQ(record(9).CPstate, 1);
}

TEST_F(MatchRoadTest, RowClicksShowTheirMatch) {
    auto& f = form();
    lists(listFrame(2, {{7, kStart, 1800, 20}, {9, kStart + 3600, 3600, 10}}));
    openPanel();
    ASSERT_EQ(shownName(), kSpring);
    // LblMathNum[1] lies in the second row, which shows match 9; that row's number 2 ends up in
    // LblShowName.tag.
    clickOn(f.Pic_matchDetail, f.LblMathNum[1]);
    EXPECT_EQ(shownName(), kNight);
    EXPECT_EQ(f.LblShowName.tag, QStringLiteral("2"));
    clickOn(f.Pic_matchDetail, f.ImgMatch[0]);
    EXPECT_EQ(shownName(), kSpring);

    // A row without a shown match does nothing.
    f.ImgMatch[3].setVisible(true);
    clickOn(f.Pic_matchDetail, f.ImgMatch[3]);
    EXPECT_EQ(shownName(), kSpring);
    // Tags naming a row past the two shown rows, zero, a negative number or a huge number all
    // leave the shown match as it is.
    for (const char* tag : {"3", "0", "-1", "99999"}) {
        f.LblMathStart[1].tag = QString::fromLatin1(tag);
        tournament().LblMathStart_Click(1);
        EXPECT_EQ(shownName(), kSpring) << tag;
    }
}

// Moving match 7 by 600 seconds redraws its row start from 05:26:24 to 05:36:24. The detail of
// match 9 keeps 06:26:24.
TEST_F(MatchRoadTest, RescheduleRedrawsThePageAndKeepsOrMovesTheDetails) {
    auto& f = form();
    auto& t = tournament();
    lists(listFrame(2, {{7, kStart, 1800, 20}, {9, kStart + 3600, 3600, 10}}));
    openPanel();
    clickOn(f.Pic_matchDetail, f.LblMathName[1]);
    ASSERT_EQ(shownName(), kNight);

    // Another match moves: the page is redrawn, the details of match 9 stay.
    feed(rescheduleFrame(7, kStart + 600, 1800));
    EXPECT_EQ(f.LblMathStart[0].caption(), QStringLiteral("05:36:24"));
    EXPECT_EQ(shownName(), kNight);
    EXPECT_EQ(f.LblShowInfo[0].caption(), QStringLiteral("06:26:24"));

    // The shown instance is still current: its details are drawn again.
    t.getCmd75_3 = 1;
    clickOn(f.Pic_matchDetail, f.ImgSign);
    ASSERT_FALSE(f.ImgSign.enabled());
    feed(rescheduleFrame(9, kStart + kDay, 3600));
    EXPECT_EQ(shownName(), kNight);
    EXPECT_TRUE(f.ImgSign.enabled());

    // The shown instance leaves the list: the page's first row is shown.
    feed(rescheduleFrame(9, kStart + kDay, 3600));
    EXPECT_EQ(shownName(), kSpring);

    // A closed panel is not redrawn.
    f.Pic_matchDetail.hide();
    f.LblShowName.setCaption(QStringLiteral("x"));
    feed(rescheduleFrame(7, kStart + 1200, 1800));
    EXPECT_EQ(shownName(), QStringLiteral("x"));
}

// While the configuration downloads, the own list is marked received but the rows are not built,
// so the button stays hidden. Once the flags say loaded and not downloading, the next own list
// builds them at once.
TEST_F(MatchRoadTest, OwnListDuringTheDownloadLeavesTheRowsToItsEnd) {
    auto& t = tournament();
    t.MatchCfgOk = false;
    t.MatchCfgLoaded = false;
    t.MatchCfgDownloading = true;
    lists(listFrame(1, {{7, kStart, 1800, 20}}));
    EXPECT_TRUE(t.MatchMineReceived);
    EXPECT_FALSE(t.MatchListShown);
    EXPECT_TRUE(form().ImgShowMatch.isHidden());

    // A loaded configuration without its download builds them at once.
    t.MatchCfgDownloading = false;
    t.MatchCfgLoaded = true;
    t.MatchCfgOk = true;
    feed(mineFrame(0, {}));
    EXPECT_TRUE(t.MatchListShown);
    EXPECT_FALSE(form().ImgShowMatch.isHidden());
}

}  // namespace
