// The turn prompt (6): the operation buttons it lights, the countdown it starts and where
// its clock stands, the ready-hand tiles it keeps, and the answer it gives by itself for
// an own hand without tiles.

#include <gtest/gtest.h>

#include "connection/lobby_link.h"
#include "connection/pump.h"
#include "dispatch_rig.h"
#include "platform/window_bus.h"
#include "support/mouse_events.h"
#include "table/play.h"

namespace {

using testsupport::CmdDiscard;
using testsupport::CmdDraw;
using testsupport::CmdDrawExtra;
using testsupport::CmdPrompt;
using testsupport::frameMatches;
// Tests how the turn prompt, command 6, is handled when fed as a whole frame to a rig whose own
// seat has opened a hand. Each test sets up hand, seat and table state and feeds a prompt built by
// CmdPrompt. It then checks the frames queued for sending, the six Operation buttons and their
// pictures, the clock image with its Number caption, and the countdown flags. The helpers read
// results back: picture takes the resource number from a button's picture source, and clockShown
// needs both clock parts visible. The last test drives the pump's timer so that queued answers
// leave one frame per tick.
constexpr uint32_t kGreen = 0x00FF00;
// Echo bytes carried by every prompt from ownPrompt. The expected frames show them as echo=1234,
// so any answer sent for that prompt repeats them.
constexpr uint16_t kEcho = 0x1234;

// A hand opened by the own seat, mask 1 (views 1, 2, 3 are masks 8, 4, 2), with a socket
// that is connected.
class Prompt : public dispatch_rig::TableDispatchTest {
  protected:
    // Every test starts from an opened own hand, so a prompt for seat mask 1 counts as the own
    // seat's.
    void SetUp() override {
        TableDispatchTest::SetUp();
        openOwnHand();
    }
    // The own prompt with `offer` and the own seconds, sequence byte &H11.
    void ownPrompt(int offer, int seconds = 0) {
        // Sequence 0x11 is 17 in decimal, which is why the expected frames read seq=17 and TurnSeq
        // is compared with 0x11.
        feed(CmdPrompt{.seat = 1, .seq = 0x11, .offer = offer, .ownSeconds = seconds, .echo = kEcho}.frame());
    }
    int picture(int k) {
        const QString s = form().Operation[k].pictureSource();
        // A source such as "res:142" yields 142. Any other source yields 0, so a button without a
        // resource picture fails the comparison instead of matching.
        return s.startsWith("res:") ? s.mid(4).toInt() : 0;
    }
    // Both parts must be visible; a clock with only one part shown counts as hidden.
    bool clockShown() { return form().Time_Img.visible() && form().Number.visible(); }
    bool anyButtonShown() {
        // Scans Operation 0 to 5, the six buttons the prompt manages.
        for (int k = 0; k <= 5; ++k)
            if (form().Operation[k].visible()) return true;
        return false;
    }
};

// With no tiles in the own hand and no kong or win on offer, the prompt answers at once and shows
// nothing. It queues a pass (cmd 7), plus an empty discard (cmd 2) when nothing at all is offered.
// A kong or win offer instead shows the buttons and the clock.
TEST_F(Prompt, AnOwnHandWithoutTilesAnswersByItself) {
    const struct {
        const char* name;
        int16_t sum;
        int offer;
        bool sendPassBefore;
        std::vector<std::string> frames;  // the frames queued, in the FRAME syntax
        int flowers;                      // FlowerCount(0) afterwards
        bool shown;                       // buttons and clock shown instead
    } cases[] = {
        {"nothing offered: a pass and an empty discard", 0, 0, false,
         {"cmd=7 seat=1 seq=17 v=1,0,0,0 echo=1234", "cmd=2 seat=1 seq=17 v=0,0,0,0 echo=1234"}, 1, false},
        {"an answer queued before: cleared, so the pass goes again", 0, 0, true,
         {"cmd=7 seat=1 seq=17 v=1,0,0,0 echo=1234", "cmd=2 seat=1 seq=17 v=0,0,0,0 echo=1234"}, 1, false},
        {"peng offered: the pass only", 0, table::OpPeng, false, {"cmd=7 seat=1 seq=17 v=1,0,0,0 echo=1234"}, 0, false},
        {"fewer than no tiles: the pass only", -1, 0, false, {"cmd=7 seat=1 seq=17 v=1,0,0,0 echo=1234"}, 0, false},
        {"a kong offered: the turn shows", 0, table::OpGang, false, {}, 0, true},
        {"a win offered: the turn shows", 0, table::OpHu, false, {}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& h = shared().hand;
        // Reset for each case so the flower expectation, 1 after the empty discard and 0
        // otherwise, does not carry over from the previous case.
        h.FlowerCount[0] = 0;
        // In the second case SendPass is already set, yet the same two frames are expected, so an
        // earlier pass flag does not suppress the new answer.
        h.SendPass = c.sendPassBefore;
        // The number of tiles in the own hand; both 0 and -1 count as having no tiles.
        seat(0).sum = c.sum;
        ownPrompt(c.offer);
        const auto got = queued();
        // ASSERT so that the index loop below never reads past the shorter of the two vectors.
        ASSERT_EQ(got.size(), c.frames.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(frameMatches(c.frames[i], got[i]));
        EXPECT_EQ(h.FlowerCount[0], c.flowers);
        // SendPass ends true exactly when the prompt answered by itself.
        EXPECT_EQ(h.SendPass, !c.shown);
        EXPECT_EQ(h.Oper_Click[table::BtnPeng], 0);  // an answered offer of peng is withdrawn
        EXPECT_EQ(anyButtonShown(), c.shown);
        EXPECT_EQ(clockShown(), c.shown);
        EXPECT_EQ(table().CountdownOn, c.shown);
        for (int k = 0; k <= 5; ++k) {
            SCOPED_TRACE(k);
            // Only checked when the prompt answered by itself. With buttons shown, the enabled
            // state depends on the offer, which the next test covers.
            if (!c.shown) { EXPECT_FALSE(form().Operation[k].enabled()); }
        }
        // None of these inputs may take the failure path.
        EXPECT_FALSE(fakes.process->ended());
    }
}

// With 14 tiles the own prompt shows every button but the ready-hand one. A button whose offer bit
// is set is lit, enabled and marked 2 in Oper_Click. For example, offer 0x05 lights Operation 1
// (picture 145) and Operation 5 (picture 157), while 0x02 lights nothing.
TEST_F(Prompt, AnOwnPromptShowsTheSixButtonsWithTheOfferedOnesLit) {
    // Grey pictures 141 + 3k, lit 142 + 3k; the kong bits share one button.
    const struct {
        const char* name;
        int offer;
        std::array<int, 6> pictures;  // Operation(0..5)
        int16_t offeredGang;          // from 0 before the prompt
    } cases[] = {
        {"nothing", 0, {141, 144, 147, 150, 153, 156}, 0},
        {"bit 1 lights nothing", 0x02, {141, 144, 147, 150, 153, 156}, 0},
        {"the three kong bits: one button", 0x70, {141, 144, 147, 151, 153, 156}, 0x70},
        {"the angang bit", 0x20, {141, 144, 147, 151, 153, 156}, 0x20},
        {"pass and chi", 0x05, {141, 145, 147, 150, 153, 157}, 0},
        {"peng and hu", 0x88, {141, 144, 148, 150, 154, 156}, 0},
        {"everything", 0xFF, {141, 145, 148, 151, 154, 157}, 0xFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& h = shared().hand;
        // Reset because the expected OfferedGang comes from this prompt alone: 0x70 for offer
        // 0x70, 0xFF for 0xFF, and 0 when no kong bit is set.
        h.OfferedGang = 0;
        // A full hand, so the prompt shows buttons instead of answering by itself.
        seat(0).sum = 14;
        ownPrompt(c.offer);
        EXPECT_FALSE(form().Operation[table::BtnTing].visible());
        for (int k = 0; k <= 5; ++k) {
            SCOPED_TRACE(k);
            // A lit picture is the grey number plus one. For k = 3, picture 151 (142 + 9) means
            // lit and 150 means grey.
            const bool lit = c.pictures[static_cast<size_t>(k)] == 142 + 3 * k;
            // BtnTing stays hidden here; the ready-hand offer is tested separately.
            EXPECT_EQ(form().Operation[k].visible(), k != table::BtnTing);
            EXPECT_EQ(form().Operation[k].enabled(), lit);
            EXPECT_EQ(picture(k), c.pictures[static_cast<size_t>(k)]);
            EXPECT_EQ(h.Oper_Click[static_cast<size_t>(k)], lit ? 2 : 0);
        }
        EXPECT_EQ(h.OfferedGang, c.offeredGang);
        // Whatever the offer, the prompt leaves Click_MJ set, records the sequence and queues
        // nothing; the answer waits for a click.
        EXPECT_TRUE(h.Click_MJ);
        EXPECT_EQ(shared().proto.TurnSeq, 0x11);
        EXPECT_TRUE(queued().empty());
    }
}

// The own clock is placed relative to the wealth badge. The caption is the frame's seconds, raised
// to 8 when below 2. It is 0 for a declared ready hand offered neither peng nor kong, and 1 under
// the boss key.
TEST_F(Prompt, TheOwnClockStandsBelowTheWealthBadgeAndCountsTheFramesSeconds) {
    auto& t = table();
    auto& f = form();
    // The badge at its design place (the layout puts it 2 px further right).
    f.Imgwealth.move(0, 310);
    const struct {
        const char* name;
        int offer;
        bool tingShown, bossKey;
        int seconds;  // byte 255
        const char* shown;
    } cases[] = {
        {"byte 255 = 0 gives 8", 0, false, false, 0, "8"},
        {"byte 255 = 1 gives 8", 0, false, false, 1, "8"},
        {"byte 255 = 2", 0, false, false, 2, "2"},
        {"byte 255 = 15", 0, false, false, 15, "15"},
        {"a declared ready hand without peng or kong: 0", table::OpChi | table::OpHu | table::OpPass, true, false, 15, "0"},
        {"a declared ready hand offered peng: the frame's", table::OpPeng, true, false, 15, "15"},
        {"a declared ready hand offered a kong under the boss key: 1", table::OpGang, true, true, 15, "1"},
        {"the boss key: 1", 0, false, true, 15, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shared().hand.TingShown = c.tingShown;
        t.BossKey = c.bossKey;
        // A stamp 7000 ms old, so the later check that the stamp equals the current tick count
        // proves the prompt restarted the countdown.
        t.CountdownStamp = fakes.clock->tickCount() - 7000;
        seat(0).sum = 14;
        ownPrompt(c.offer, c.seconds);
        EXPECT_EQ(f.Number.caption(), c.shown);
        EXPECT_EQ(f.Number.foreColor(), kGreen);
        EXPECT_TRUE(clockShown());
        // The badge sits at (0, 310) and the clock image lands 200 below it at (0, 510); the
        // seconds follow at (48, 515).
        EXPECT_EQ(f.Time_Img.rect().topLeft(), QPointF(0, 510));
        EXPECT_EQ(f.Number.rect().topLeft(), QPointF(48, 515));
        EXPECT_TRUE(t.CountdownOn);
        EXPECT_EQ(t.CountdownStamp, fakes.clock->tickCount());
        // The own prompt sets SeatChangeD; the next test shows that another seat's prompt leaves
        // it false.
        EXPECT_TRUE(t.SeatChangeD);
        // The clock stands in front of the table, its seconds on top.
        const auto& front = f.Pic1.elements();
        // ASSERT guards the two reads from the end of the list below.
        ASSERT_GE(front.size(), 2u);
        EXPECT_EQ(front[front.size() - 1], &f.Number);
        EXPECT_EQ(front[front.size() - 2], &f.Time_Img);
    }
}

// Another seat's prompt moves the clock next to that seat's view, using positions scaled by ScaleX
// and ScaleY. It shows 0 seconds, or 1 under the boss key, whatever the frame's own seconds say.
// It keeps the own answer state, except that isMyClickMJ and HuSent are cleared.
TEST_F(Prompt, AnotherSeatsPromptStartsItsClockBesideThatSeat) {
    auto& t = table();
    auto& f = form();
    // Read before the cases so the expected positions use the same scale the handler applies.
    const double sx = t.ScaleX, sy = t.ScaleY;
    const struct {
        const char* name;
        int seat;
        QPointF clock;
    } cases[] = {
        {"left", 8, {f.Host.left(), f.Host.top() + f.Host.height() + 20 * sy}},
        {"top", 4, {f.Tou[2].left() - 20 * sx, f.Host.top() - 40 * sy}},
        {"right", 2, {f.Pelko.left(), f.Pelko.top() + f.Pelko.height()}},
        // A mask that gives the own view: the clock stays where it was.
        {"mask 0", 0, {123, 45}},
    };
    auto& h = shared().hand;
    for (const bool bossKey : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(bossKey);
            t.BossKey = bossKey;
            // Moved to a known place in every case, so the mask 0 case can show that the clock was
            // not moved.
            f.Time_Img.move(123, 45);
            // The own prompt's answer state stays as it is.
            shared().proto.TurnSeq = 9;
            h.SendPass = true;
            h.AnswerState = 1;
            h.Oper_Click.fill(2);
            h.isMyClickMJ = 0x23;
            h.HuSent = true;
            // Offer 0xFF would light every button for the own seat, yet here no button may show.
            feed(CmdPrompt{.seat = c.seat, .seq = 0x11, .offer = 0xFF, .otherSeconds = 0, .ownSeconds = 15}.frame());
            EXPECT_EQ(f.Time_Img.rect().topLeft(), c.clock);
            // The seconds sit 48 by 5 scaled units to the right of and below the clock image.
            EXPECT_EQ(f.Number.rect().topLeft(), c.clock + QPointF(48 * sx, 5 * sy));
            EXPECT_EQ(f.Number.caption(), bossKey ? "1" : "0");
            EXPECT_TRUE(clockShown());
            EXPECT_TRUE(t.CountdownOn);
            EXPECT_FALSE(t.SeatChangeD);
            EXPECT_FALSE(anyButtonShown());
            EXPECT_FALSE(h.Click_MJ);
            EXPECT_EQ(shared().proto.TurnSeq, 9);
            EXPECT_TRUE(h.SendPass);
            EXPECT_EQ(h.AnswerState, 1);
            EXPECT_EQ(h.Oper_Click[3], 2);
            // These two are reset even by another seat's prompt.
            EXPECT_EQ(h.isMyClickMJ, 0);
            EXPECT_FALSE(h.HuSent);
            EXPECT_TRUE(queued().empty());
        }
    }
}

// With the ready-hand flag set, the prompt stores the listed tiles in TingTiles followed by a 0
// terminator. It enables the ready-hand button and gives it the lit picture 142, but keeps it
// hidden. Three tiles are kept as four entries; the largest list, 252 tiles, gives 253 entries.
TEST_F(Prompt, AReadyHandOfferKeepsItsTilesWhileItsButtonStaysHidden) {
    const struct {
        const char* name;
        std::vector<int> tiles;
        int count;  // byte 19; below 0 the number of tiles
        std::vector<int16_t> kept;
    } cases[] = {
        {"none", {}, -1, {0}},
        {"three", {0x23, 0x45, 0x81}, -1, {0x23, 0x45, 0x81, 0}},
        {"as many as the frame holds", std::vector<int>(252, 0x19), -1, [] {
             // The 252 tiles of 0x19 followed by the 0 terminator.
             std::vector<int16_t> v(253, 0x19);
             v.back() = 0;
             return v;
         }()},
    };
    auto& h = shared().hand;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seat(0).sum = 14;
        feed(CmdPrompt{.seat = 1, .ting = true, .tingTiles = c.tiles, .tingCount = c.count}.frame());
        EXPECT_EQ(h.TingTiles, c.kept);
        EXPECT_EQ(h.Oper_Click[table::BtnTing], 2);
        EXPECT_TRUE(form().Operation[table::BtnTing].enabled());
        EXPECT_EQ(picture(table::BtnTing), 142);
        EXPECT_FALSE(form().Operation[table::BtnTing].visible());
    }
    // Byte 19 = 2 without byte 16 = 1 keeps the list as it was.
    feed(CmdPrompt{.seat = 1, .tingTiles = {0x11, 0x12}}.frame());
    // Still the 253 entries from the last case, so a prompt without the flag did not touch the
    // list.
    EXPECT_EQ(h.TingTiles.size(), 253u);
    // Without the ready-hand flag, the button's click state drops to 0.
    EXPECT_EQ(h.Oper_Click[table::BtnTing], 0);
    EXPECT_FALSE(fakes.process->ended());
}

// A clock started by an own prompt is hidden when the lobby link receives LmReconnect.
TEST_F(Prompt, TheLobbysReconnectOrderHidesARunningClock) {
    seat(0).sum = 14;
    ownPrompt(0, 15);
    ASSERT_TRUE(clockShown());
    client->lobby().LobbyWndProc(connection::LmReconnect, 0, 0);
    EXPECT_FALSE(form().Time_Img.visible());
    EXPECT_FALSE(form().Number.visible());
}

// The count claims 253 tiles where only 252 fit in the frame. The handler ends the process, sends
// one SC_RESTORE to the lobby and queues nothing.
TEST_F(Prompt, ATingCountPastTheFrameTakesTheFailurePath) {
    seat(0).sum = 14;
    feed(CmdPrompt{.seat = 1, .ting = true, .tingTiles = std::vector<int>(252, 0x19), .tingCount = 253}.frame());
    EXPECT_TRUE(fakes.process->ended());
    ASSERT_TRUE(waitForLobby(1));
    EXPECT_EQ(lobbyLog(), (std::vector<std::pair<uint32_t, uint32_t>>{
                              {testsupport::FakeLobby::kSend, platform::SC_RESTORE}}));
    EXPECT_TRUE(queued().empty());
}

// End to end: the hand is dealt and a tile is clicked. The pump then sends a pass and the discard
// on successive ticks, and the server's repeated discard settles the hand.
TEST_F(Prompt, AClickedDiscardLeavesOnTheTickAfterItsPassAndTheServerConfirmsIt) {
    // The own hand dealt (a known jing keeps it as dealt) and a tile drawn, then the turn.
    shared().hand.JingTile1 = 0x19;
    // Three draws of four tiles plus two extra draws give the 14 tiles asserted below.
    for (const auto& four : {std::array{0x41, 0x42, 0x43, 0x25}, {0x26, 0x27, 0x81, 0x82}, {0x83, 0x11, 0x11, 0x15}})
        feed(CmdDraw(1, four));
    feed(CmdDrawExtra(1, 0x16));
    feed(CmdDrawExtra(1, 0x29));
    ASSERT_EQ(seat(0).sum, 14);
    client->pumpState().LoggedIn = true;
    ownPrompt(table::OpHu | table::OpPass, 15);
    int16_t clicked = -1;
    // Searches the hand's slice, sum entries from first, for tile 0x25 and takes its picture
    // index. If the tile is absent, clicked stays -1 and the ASSERT stops the test.
    for (int k = seat(0).first; k < seat(0).first + seat(0).sum; ++k)
        if (seat(0).mj[static_cast<size_t>(k)].tile == 0x25) clicked = seat(0).mj[static_cast<size_t>(k)].ind;
    ASSERT_GE(clicked, 0);
    testsupport::click(form().Pic1, form().MJ_Image[clicked].rect().center());

    // One frame a tick: the pass, then the discard, both with the prompt's sequence byte
    // and the echo bytes.
    auto& pump = client->pump();
    pump.TimerBong_Timer();
    // Each frame is 272 bytes, so one tick sends exactly one frame.
    ASSERT_EQ(socket->sent.size(), 272u);
    pump.TimerBong_Timer();
    ASSERT_EQ(socket->sent.size(), 544u);
    scenario::Frame pass{}, discard{};
    std::copy_n(socket->sent.begin(), 272, pass.begin());
    std::copy_n(socket->sent.begin() + 272, 272, discard.begin());
    EXPECT_TRUE(frameMatches("cmd=7 seat=1 seq=17 v=1,0,0,0 echo=1234", pass));
    // Both frames carry seq=17 from the prompt and echo=1234 from kEcho.
    EXPECT_TRUE(frameMatches("cmd=2 seat=1 seq=17 v=0,1,0,16421 echo=1234", discard));
    // A third tick sends nothing, because the queue held only these two frames.
    pump.TimerBong_Timer();
    EXPECT_EQ(socket->sent.size(), 544u);

    // The server's broadcast repeats the tile: the picture stays where the click laid it
    // and the hand's count drops.
    const QRectF laid = form().MJ_Image[clicked].rect();
    // The click recorded the tile; the confirming broadcast clears the record to 0.
    EXPECT_EQ(shared().hand.isMyClickMJ, 0x25);
    feed(CmdDiscard(1, 0x25, 1));
    // The broadcast must not move the picture the click already laid out.
    EXPECT_EQ(form().MJ_Image[clicked].rect(), laid);
    EXPECT_EQ(seat(0).sum, 13);
    EXPECT_EQ(shared().hand.isMyClickMJ, 0);
    EXPECT_FALSE(fakes.process->ended());
}

}  // namespace
