// A seat's operation (7) and the wall's ends of the reveal frame (15): any operation
// closes an open own prompt before the play display shows it, and the first reveal frame
// of a hand that names tiles records where they lie in the wall.

#include <gtest/gtest.h>

#include "common/picture_loaders.h"
#include "connection/pump.h"
#include "dispatch_rig.h"
#include "support/grab.h"
#include "support/mouse_events.h"
#include "table/play.h"

namespace {

using testsupport::CmdAction;
using testsupport::CmdDiscard;
using testsupport::CmdDraw;
using testsupport::CmdDrawExtra;
using testsupport::CmdMeldLayout;
using testsupport::CmdPrompt;

// A hand opened by the own seat, logged in.
class Actions : public dispatch_rig::OwnHandTest {};

TEST_F(Actions, AnyOperationClosesTheOpenOwnPrompt) {
    const struct {
        const char* name;
        int seat;
        int op;
        bool watching;
    } cases[] = {
        {"another seat's pass", 8, table::OpPass, false},
        {"the own seat's pass", 1, table::OpPass, false},
        {"the top seat's operation 0", 4, 0, false},
        // While watching the spectator's display takes the operation: the playing bubble
        // stays hidden.
        {"another seat's hu while watching", 2, table::OpHu, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        layOut(false);
        openOwnHand();
        client->pumpState().LoggedIn = true;
        client->tableState().AnNiuPressed[2] = true;
        shared().hand.JingTile1 = 0x19;
        dealTo(1);
        feed(CmdDrawExtra(1, 0x25));
        CmdPrompt prompt;
        prompt.seat = 1;
        prompt.offer = table::OpPeng | table::OpPass;
        prompt.ownSeconds = 15;
        feed(prompt.frame());
        auto& h = shared().hand;
        auto& t = table();
        ASSERT_TRUE(h.Click_MJ);
        ASSERT_TRUE(t.CountdownOn);
        ASSERT_GE(h.DrawnTileIndex, 0);
        h.isMyClickMJ = 0x23;
        t.Countdown = 3;
        shared().launch.WatchMode = c.watching;

        feed(CmdAction(c.seat, c.op, {0x23, 0x23, 0x23}));
        ASSERT_FALSE(fakes.process->ended());
        for (int k = 0; k <= 5; ++k) {
            const auto& b = form().Operation[k];
            EXPECT_FALSE(b.visible()) << k;
            EXPECT_FALSE(b.enabled()) << k;
            EXPECT_EQ(picture(b), 141 + 3 * k) << k;
        }
        EXPECT_FALSE(form().Time_Img.visible());
        EXPECT_FALSE(form().Number.visible());
        EXPECT_FALSE(t.CountdownOn);
        EXPECT_EQ(t.Countdown, t.CountdownDefault);
        EXPECT_FALSE(h.Click_MJ);
        EXPECT_EQ(h.DrawnTileIndex, -1);
        EXPECT_EQ(h.isMyClickMJ, 0);
        EXPECT_EQ(t.BubbleShown, !c.watching && c.seat != 1);

        // A click on a hand tile sends nothing now.
        testsupport::click(form().Pic1, sprite(seat(0).mj[6].ind).rect().center());
        for (int tick = 0; tick < 3; ++tick) client->pump().TimerBong_Timer();
        EXPECT_TRUE(queued().empty());
        EXPECT_TRUE(socket->sent.empty());
        EXPECT_EQ(seat(0).sum, 14);
    }
}

TEST_F(Actions, APengRightAfterTheDiscardItClaimsLaysTheMeldAndAnswersNothing) {
    dealTo(8);
    feed(CmdDraw(4, {0, 0, 0, 0}));
    feed(CmdDiscard(4, 0x23));
    const int discard = table().LastDiscardImg;
    ASSERT_GE(discard, 0);
    const auto before = seat(1).mj;

    // The tile count at byte 17 goes to the display as a copy: the frame keeps it.
    feed(CmdAction(8, table::OpPeng, {0x23, 0x23, 0x23}, 7));
    ASSERT_FALSE(fakes.process->ended());
    EXPECT_EQ(shared().proto.Msg[17], 7);
    EXPECT_EQ(seat(1).first, 7);
    EXPECT_EQ(seat(1).sum, 11);
    EXPECT_EQ(seat(1).meldEnd, 7);
    const std::array<int16_t, 3> meld = {before[4].ind, before[5].ind, static_cast<int16_t>(discard)};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(seat(1).mj[2 + i], (state::TileSlot{state::TilePeng, 0x23, meld[i]})) << i;
        EXPECT_EQ(picture(sprite(meld[i])), 201 + 36 + 9 + 2) << i;
    }
    EXPECT_EQ(sprite(meld[0]).rect(), QRectF(148, 246, 45, 35));
    EXPECT_EQ(picture(form().Words), 1822);
    EXPECT_TRUE(form().Words.visible());
    EXPECT_TRUE(queued().empty());
    // The real client's word goes again after two seconds: it is kept from here.
    EXPECT_FALSE(testsupport::grabToPng(form().Pic1, "action-left-peng").isNull());
}

TEST_F(Actions, AClaimWithoutAPendingDiscardTakesTheFailurePath) {
    dealTo(2);
    feed(CmdAction(2, table::OpChi, {0x21, 0x22, 0x23}));
    EXPECT_TRUE(fakes.process->ended());
    ASSERT_TRUE(waitForLobby(1));
    EXPECT_EQ(lobbyLog(), (std::vector<std::pair<uint32_t, uint32_t>>{
                              {testsupport::FakeLobby::kSend, platform::SC_RESTORE}}));
    EXPECT_TRUE(socket->sent.empty());
}

TEST_F(Actions, TheFirstRevealThatNamesTilesRecordsTheWallsEnds) {
    const struct {
        const char* name;
        int16_t wallHead, wallTail;
        std::array<int, 5> ends;  // frame bytes 16..20
        std::array<int16_t, 5> pos;
        uint8_t count;
    } cases[] = {
        {"back end at 1: the next stack's upper tile", 96, 1, {0x11, 0x12, 0x13, 0x14, 0x15}, {1, 134, 96, 97, 98}, 5},
        {"back end at 135", 96, 135, {0x11, 0x12, 0x13, 0x14, 0x15}, {135, 132, 96, 97, 98}, 5},
        {"back end at 134: the stack's other tile", 96, 134, {0x11, 0x12, 0x13, 0x14, 0x15}, {134, 135, 96, 97, 98}, 5},
        {"front end at 135 wraps", 135, 94, {0x11, 0x12, 0x13, 0x14, 0x15}, {94, 95, 135, 0, 1}, 5},
        // Each front tile keeps its own byte's position; an entry without a tile has none.
        {"a gap", 20, 94, {0x31, 0, 0x32, 0, 0}, {94, 95, 20, -1, -1}, 2},
        {"a gap before the last front tile", 20, 94, {0, 0x31, 0, 0, 0x32}, {94, 95, -1, -1, 22}, 2},
    };
    auto& h = shared().hand;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.TailCount = 0;
        h.WallHead = c.wallHead;
        h.WallTail = c.wallTail;
        feed(CmdMeldLayout(1, {0, 0, 0, 0}, c.ends));
        ASSERT_FALSE(fakes.process->ended());
        std::array<int16_t, 5> tiles{};
        for (size_t i = 0; i < 5; ++i) tiles[i] = static_cast<int16_t>(c.ends[i]);
        EXPECT_EQ(h.TailTiles, tiles);
        EXPECT_EQ(h.TailPos, c.pos);
        EXPECT_EQ(h.TailCount, c.count);
    }
}

TEST_F(Actions, TheWallsEndsAreRecordedOnceAHand) {
    auto& h = shared().hand;
    h.WallHead = 96;
    h.WallTail = 94;
    // No tile named: nothing recorded, the back end's positions written all the same.
    feed(CmdMeldLayout(8, {0, 0, 0, 0}));
    EXPECT_EQ(h.TailCount, 0);
    EXPECT_EQ(h.TailTiles, (std::array<int16_t, 5>{}));
    EXPECT_EQ(h.TailPos, (std::array<int16_t, 5>{94, 95, -1, -1, -1}));
    // The next frame of the hand records.
    feed(CmdMeldLayout(8, {0, 0, 0, 0}, {0x11, 0x12, 0, 0, 0x15}));
    const auto tiles = h.TailTiles;
    const auto pos = h.TailPos;
    EXPECT_EQ(h.TailCount, 3);
    EXPECT_EQ(pos, (std::array<int16_t, 5>{94, 95, -1, -1, 98}));
    // A later one in the same hand changes nothing.
    h.WallHead = 10;
    h.WallTail = 8;
    feed(CmdMeldLayout(2, {0, 0, 0, 0}, {0x21, 0x22, 0x23, 0x24, 0x25}));
    EXPECT_EQ(h.TailTiles, tiles);
    EXPECT_EQ(h.TailPos, pos);
    EXPECT_EQ(h.TailCount, 3);
    EXPECT_FALSE(fakes.process->ended());
}

// Every tile picture a hand shows is decoded once, however many sprites and frames load it.
TEST_F(Actions, AHandDecodesEachTileFaceOnce) {
    common::AbsentPicturesForTest watch;  // counts from an empty picture cache
    for (int m : {1, 8, 4, 2}) dealTo(m);
    for (int m : {1, 8, 4, 2}) feed(CmdDiscard(m, 0x24));
    int loads = 0, decodes = 0;
    for (int id = 201; id <= 380; ++id) {
        EXPECT_LE(watch.decodes(id), 1) << id;
        loads += watch.loads(id);
        decodes += watch.decodes(id);
    }
    EXPECT_GT(decodes, 4);
    EXPECT_GE(loads, 2 * decodes);
}

}  // namespace
