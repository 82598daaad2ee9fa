// Kongs and wins as the dispatcher hands them over: a kong's tile count reaches its
// display as the frame carried it, and after a win the wall tiles that the meld-layout
// frame named turn face up when clicked, a gap among them included, without a frame sent.

#include <gtest/gtest.h>

#include "common/tiles.h"
#include "dispatch_rig.h"
#include "table/play.h"

namespace {

using testsupport::CmdAction;
using testsupport::CmdDiscard;
using testsupport::CmdDraw;
using testsupport::CmdMeldLayout;

// A hand opened by the own seat (mask 1; the left seat is mask 8), logged in.
class KongsAndWins : public dispatch_rig::OwnHandTest {};

TEST_F(KongsAndWins, AKongsTileCountReachesItsDisplayAsTheFrameCarriedIt) {
    const struct {
        int count;  // byte 17
        int flowers, kongsWithoutMeld;
    } cases[] = {{0, 0, 0}, {4, 4, 1}, {5, 4, 0}, {127, 4, 0}, {255, 4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        layOut(false);
        openOwnHand();
        dealTo(8);
        feed(CmdDraw(4, {0, 0, 0, 0}));
        feed(CmdDiscard(4, 0x35));
        feed(CmdAction(8, table::OpGang, {0x35, 0x35, 0x35}, c.count));
        ASSERT_FALSE(fakes.process->ended());
        EXPECT_EQ(shared().proto.Msg[17], c.count);
        EXPECT_EQ(shared().hand.FlowerCount[1], c.flowers);
        EXPECT_EQ(shared().hand.SeatCount2[1], c.kongsWithoutMeld);
        EXPECT_EQ(seat(1).meldEnd, c.count == 0 ? 7 : 4);
        EXPECT_FALSE(shared().hand.DrawFromHead);
        EXPECT_TRUE(queued().empty());
    }
}

TEST_F(KongsAndWins, AfterAWinTheNamedWallTilesTurnUpAroundAGap) {
    auto& h = shared().hand;
    // Bytes 16 = 3 条, 17 none, 18 = 7 万: at the back end (94) and the front (96).
    feed(CmdMeldLayout(8, {0, 0, 0, 0}, {0x23, 0, 0x47, 0, 0}));
    ASSERT_EQ(h.TailCount, 2);
    auto& play = client->play();
    play.MJ_Image_MouseDown(94, 1);
    EXPECT_EQ(h.TailPos[0], 94);

    feed(CmdAction(2, table::OpHu));
    ASSERT_FALSE(fakes.process->ended());
    EXPECT_EQ(h.WinSeat, 3);
    for (int sprite : {94, 95, 96}) play.MJ_Image_MouseDown(static_cast<int16_t>(sprite), 1);
    ASSERT_FALSE(fakes.process->ended());
    EXPECT_EQ(form().MJ_Image[94].rect(), QRectF(400, 340, 45, 60));
    EXPECT_EQ(picture(sprite(94)), 201 + common::TileFace(0x23, 0));
    EXPECT_EQ(form().MJ_Image[96].rect(), QRectF(490, 340, 45, 60));
    EXPECT_EQ(picture(sprite(96)), 201 + common::TileFace(0x47, 0));
    EXPECT_NE(form().MJ_Image[95].top(), 340);
    EXPECT_EQ(h.TailPos, (std::array<int16_t, 5>{-1, 95, -1, -1, -1}));
    EXPECT_TRUE(queued().empty());
    EXPECT_TRUE(socket->sent.empty());
}

}  // namespace
