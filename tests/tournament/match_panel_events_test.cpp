// The tournament button's zoom that opens the match panel, the fold button, the sign-up
// button and the prize pool's digits, driven through the table window's mouse events.

#include <gtest/gtest.h>

#include "match_lists_support.h"
#include "support/mouse_events.h"

namespace {

using namespace match_lists;
namespace ui = platform::ui;

using testsupport::placeOf;

// Fixture whose SetUp adds the tournament's match controls on top of the list fixture, with
// helpers that find the zoom timer on the fake clock and drive the table window's mouse events.
class PanelEventsTest : public ListsTest {
  protected:
    void SetUp() override {
        ListsTest::SetUp();
        // Runs after the base set-up because it needs the form that set-up builds;
        // BarePanelEventsTest skips this call to test presses before these controls exist.
        tournament().initMatchUI();
    }
    platform::Timer* zoomTimer() {
        // Finds the timer by its name among those made on the fake clock, so the result is null
        // until a zoom has created it.
        for (auto* t : fakes.clock->timers())
            if (t->name() == QLatin1String("ZoomTimer")) return t;
        return nullptr;
    }
    bool zooming() {
        auto* t = zoomTimer();
        // Checks for null first, so this is false both before any zoom and after a zoom stops its
        // timer.
        return t && t->enabled();
    }
    // A press on the tournament button, as the window delivers it.
    void pressMatchButton() {
        // Sends both the press and the release at the same point, so a handler on either event
        // sees it.
        testsupport::mouse(form().ImgShowMatch, QEvent::MouseButtonPress, {5, 5});
        testsupport::mouse(form().ImgShowMatch, QEvent::MouseButtonRelease, {5, 5});
    }
    // A click or a move on an element of a surface, at its middle.
    static void clickOn(ui::Surface& s, const ui::Element& e) {
        testsupport::click(s, e.rect().center());
    }
    static void hoverOn(ui::Surface& s, const ui::Element& e) {
        testsupport::hover(s, e.rect().center());
    }
    void showMatchButton() {
        // Shows the button and sets its enabled flag, since a press on a hidden or disabled button
        // would not reach the handler.
        form().ImgShowMatch.show();
        form().ImgShowMatch.setEnabledFlag(true);
    }
};

TEST_F(PanelEventsTest, ZoomGrowsInTenSpacedStepsToItsFinalPlaceAndRunsDoneOnce) {
    auto& panel = form().Pic_matchDetail;
    int done = 0;
    // The panel starts at a tenth of its final 620x400 size, 62x40, at the start point (2, 237).
    // Each 20 ms step k moves the left edge by 200/10 and the top by (184-237)/10, giving (2+20k,
    // 237-5.3k) with size (62k, 40k).
    tournament().ShowMatchPanel(panel, 620, 400, 202, 184, 2, 237, [&] { ++done; });
    EXPECT_TRUE(panel.isHidden()) << "hidden until the first step";
    EXPECT_EQ(placeOf(panel), QRectF(2, 237, 62, 40));

    // At 19 ms no step has run yet, so the panel is still hidden.
    fakes.clock->advance(19);
    EXPECT_TRUE(panel.isHidden()) << "no step before 20 ms";
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        fakes.clock->advance(20);
        EXPECT_FALSE(panel.isHidden());
        const QRectF r = placeOf(panel);
        EXPECT_NEAR(r.left(), 2 + 20.0 * k, 1e-3);
        EXPECT_NEAR(r.top(), 237 - 5.3 * k, 1e-3);
        EXPECT_NEAR(r.width(), 62.0 * k, 1e-3);
        EXPECT_NEAR(r.height(), 40.0 * k, 1e-3);
        EXPECT_EQ(done, 0);
    }
    // The tenth step, at 200 ms, lands exactly on the final place (202, 184, 620, 400), runs the
    // done callback and stops the timer.
    fakes.clock->advance(20);
    EXPECT_EQ(placeOf(panel), QRectF(202, 184, 620, 400));
    EXPECT_FALSE(panel.isHidden());
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(zooming());
    // Later ticks do nothing: done stays at one and the place does not move.
    fakes.clock->advance(200);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(placeOf(panel), QRectF(202, 184, 620, 400));
}

TEST_F(PanelEventsTest, ZoomCutShortByLeavingOrByASecondZoom) {
    auto& match = form().Pic_matchDetail;
    auto& sort = form().Pic_sortDetail;
    int matchDone = 0, sortDone = 0;
    tournament().ShowMatchPanel(match, 620, 400, 202, 184, 2, 237, [&] { ++matchDone; });
    // The zoom is cut off after three steps. Once ExitFlag is set, the next tick hides the panel
    // and stops the timer, and the done callback still runs once.
    fakes.clock->advance(60);
    table().ExitFlag = true;
    fakes.clock->advance(20);
    EXPECT_TRUE(match.isHidden());
    EXPECT_EQ(matchDone, 1);
    EXPECT_FALSE(zooming());
    fakes.clock->advance(400);
    EXPECT_TRUE(match.isHidden());
    EXPECT_EQ(matchDone, 1);

    // A zoom started while another runs puts the first in its final place at once.
    table().ExitFlag = false;
    tournament().ShowMatchPanel(match, 620, 400, 202, 184, 2, 237, [&] { ++matchDone; });
    fakes.clock->advance(40);
    // This call starts 40 ms into the first zoom. It puts the match panel in its final place at
    // once and runs its done callback, so matchDone reaches 2.
    tournament().ShowMatchPanel(sort, 600, 450, 212, 159, 680, 152, [&] { ++sortDone; });
    EXPECT_EQ(matchDone, 2);
    EXPECT_EQ(placeOf(match), QRectF(202, 184, 620, 400));
    EXPECT_FALSE(match.isHidden());
    fakes.clock->advance(200);
    EXPECT_EQ(sortDone, 1);
    EXPECT_EQ(placeOf(sort), QRectF(212, 159, 600, 450));
}

TEST_F(PanelEventsTest, TournamentButtonOpensWithTheZoomIgnoresPressesMeanwhileAndClosesAtOnce) {
    auto& panel = form().Pic_matchDetail;
    auto& t = tournament();
    showMatchButton();
    form().Pic_sortDetail.show();
    const QRectF button = placeOf(form().ImgShowMatch);

    // Advancing 5 ms first makes the tick count non-zero, so the busy stamp set by the press can
    // be told apart from the cleared state.
    fakes.clock->advance(5);
    pressMatchButton();
    EXPECT_EQ(t.ShowMatchBusy, fakes.clock->tickCount());
    EXPECT_TRUE(form().Pic_sortDetail.isHidden()) << "the ranking panel makes way";
    // The zoom starts at the button's top-left corner with a tenth of the final size.
    EXPECT_EQ(placeOf(panel), QRectF(button.left(), button.top(), 62, 40));
    EXPECT_TRUE(zooming());

    fakes.clock->advance(100);
    pressMatchButton();
    EXPECT_TRUE(zooming()) << "a press during the zoom does nothing";
    fakes.clock->advance(100);
    EXPECT_FALSE(zooming());
    // The final place is centred in Pic1. On the full-size table this gives (202, 184), which the
    // next check states as numbers.
    EXPECT_EQ(placeOf(panel), QRectF((form().Pic1.width() - 620) / 2.0,
                                     (form().Pic1.height() - 400) / 2.0, 620, 400));
    EXPECT_EQ(placeOf(panel), QRectF(202, 184, 620, 400)) << "on the full-size table";
    EXPECT_FALSE(panel.isHidden());
    EXPECT_FALSE(t.ShowMatchBusy);

    // A press while the panel is open hides it at once, with no zoom.
    pressMatchButton();
    EXPECT_TRUE(panel.isHidden());
    EXPECT_FALSE(zooming());
    EXPECT_FALSE(t.ShowMatchBusy);

    // Leaving during the zoom leaves the panel hidden and the button usable.
    pressMatchButton();
    fakes.clock->advance(40);
    table().ExitFlag = true;
    fakes.clock->advance(20);
    EXPECT_TRUE(panel.isHidden());
    EXPECT_FALSE(t.ShowMatchBusy);
    fakes.clock->advance(200);
    EXPECT_TRUE(panel.isHidden());
}

TEST_F(PanelEventsTest, TwoReleasesOverTheFoldButtonBringBothButtonsBack) {
    auto& f = form();
    showMatchButton();
    // The two buttons get different left positions, so the checks can see the fold button take the
    // tournament button's place and then return to its own.
    f.ImgShowMatch.SetLeft(3);
    f.ImgOpenMatchBtn.setLeft(97);
    f.ImgOpenMatchBtn.setVisible(true);
    f.ImgOpenMatchBtn.setEnabled(true);
    const double top = f.ImgOpenMatchBtn.top();

    hoverOn(f.Pic1, f.ImgOpenMatchBtn);
    EXPECT_EQ(f.ImgOpenMatchBtn.tag, QStringLiteral("1"));
    EXPECT_EQ(f.ImgOpenMatchBtn.pictureSource(), QStringLiteral("res:1565"));

    // The first click hides the tournament button and moves the fold button to left 3, keeping its
    // top. It also resets its tag to "0" and sets its folded picture.
    clickOn(f.Pic1, f.ImgOpenMatchBtn);
    EXPECT_TRUE(f.ImgShowMatch.isHidden());
    EXPECT_EQ(f.ImgOpenMatchBtn.left(), 3);
    EXPECT_EQ(f.ImgOpenMatchBtn.top(), top);
    EXPECT_EQ(f.ImgOpenMatchBtn.tag, QStringLiteral("0"));
    EXPECT_EQ(f.ImgOpenMatchBtn.pictureSource(), QStringLiteral("res:1562"));
    hoverOn(f.Pic1, f.ImgOpenMatchBtn);
    EXPECT_EQ(f.ImgOpenMatchBtn.pictureSource(), QStringLiteral("res:1563"));

    // The second click shows the tournament button again and puts the fold button back at 97.
    clickOn(f.Pic1, f.ImgOpenMatchBtn);
    EXPECT_FALSE(f.ImgShowMatch.isHidden());
    EXPECT_EQ(f.ImgShowMatch.Left(), 3);
    EXPECT_EQ(f.ImgOpenMatchBtn.left(), 97);
    EXPECT_EQ(f.ImgOpenMatchBtn.pictureSource(), QStringLiteral("res:1564"));
}

TEST_F(PanelEventsTest, SignUpClickSendsTheShownMatchOnceAndWaitsDisabled) {
    auto& f = form();
    auto& t = tournament();
    // A finished instance's row of match 9 before the row of match 7.
    t.CurMatchShow.assign(3, {});
    // Row 1 has CLastFlg set and CId 9, and row 2 has CId 7. The sent frame must carry 7, taken
    // from the row named by LblShowName's tag.
    t.CurMatchShow[1].CId = 9;
    t.CurMatchShow[1].CLastFlg = true;
    t.CurMatchShow[2].CId = 7;
    t.CurMatchShowNum = 2;
    f.Pic_matchDetail.show();
    f.ImgSign.setVisible(true);
    f.ImgSign.setEnabled(true);

    // With an empty tag, "0" or "3", no match is shown: nothing is queued and the button stays
    // enabled.
    for (const char* tag : {"", "0", "3"}) {
        SCOPED_TRACE(tag);
        f.LblShowName.tag = QString::fromLatin1(tag);
        clickOn(f.Pic_matchDetail, f.ImgSign);
        EXPECT_TRUE(takeQueued().empty()) << "no match shown";
        EXPECT_TRUE(f.ImgSign.enabled());
    }

    f.LblShowName.tag = QStringLiteral("2");
    hoverOn(f.Pic_matchDetail, f.ImgSign);
    EXPECT_EQ(f.ImgSign.pictureSource(), QStringLiteral("res:1528"));
    EXPECT_EQ(f.ImgSign.tag, QStringLiteral("1"));
    clickOn(f.Pic_matchDetail, f.ImgSign);
    const auto sent = takeQueued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(testsupport::frameMatches("cmd=72 b16=07000000 echo=1234", sent[0]));
    // After one send the button is disabled and shows picture 1544 with tag "2", so the repeated
    // click below queues nothing.
    EXPECT_FALSE(f.ImgSign.enabled());
    EXPECT_EQ(f.ImgSign.pictureSource(), QStringLiteral("res:1544"));
    EXPECT_EQ(f.ImgSign.tag, QStringLiteral("2"));

    clickOn(f.Pic_matchDetail, f.ImgSign);
    EXPECT_TRUE(takeQueued().empty()) << "disabled until the answer";
}

TEST_F(PanelEventsTest, RowHoverMarksTheRowAndPrizeDigitsCloseTheChipPanel) {
    auto& f = form();
    f.Pic_matchDetail.show();
    auto& row = f.ImgMatch[2];
    row.setVisible(true);
    hoverOn(f.Pic_matchDetail, row);
    EXPECT_EQ(row.tag, QStringLiteral("1"));
    EXPECT_EQ(row.pictureSource(), QStringLiteral("res:1523"));

    auto& digit = f.Lb_prize(3);
    digit.setVisible(true);
    f.Pic_prize.show();
    f.Pic_chipinfo.show();
    hoverOn(f.Pic_prize, digit);
    // Hovering a prize digit hides the chip panel and sets its tag to "1".
    EXPECT_TRUE(f.Pic_chipinfo.isHidden());
    EXPECT_EQ(f.Pic_chipinfo.tag, QStringLiteral("1"));
    // The tag is cleared so the second hover shows whether it touches a panel that is already
    // hidden.
    f.Pic_chipinfo.tag.clear();
    hoverOn(f.Pic_prize, digit);
    EXPECT_TRUE(f.Pic_chipinfo.tag.isEmpty()) << "a hidden panel is left alone";
}

}  // namespace

namespace {

// Before the tournament's controls are set up, the panel's detail lines are not loaded and
// drawing them fails inside the event.
class BarePanelEventsTest : public match_lists::ListsTest {};

// Without the match controls set up, drawing fails inside the press handler. Each of the two
// presses 300 ms apart must still clear the busy stamp, and the process must not end.
TEST_F(BarePanelEventsTest, APressWhoseDrawingFailsLeavesTheButtonUsable) {
    auto& f = form();
    f.ImgShowMatch.show();
    f.ImgShowMatch.setEnabledFlag(true);
    for (int k = 0; k < 2; ++k) {
        testsupport::mouse(f.ImgShowMatch, QEvent::MouseButtonPress, {5, 5});
        fakes.clock->advance(300);
        EXPECT_FALSE(tournament().ShowMatchBusy);
    }
    EXPECT_FALSE(fakes.process->ended());
}

}  // namespace
