// The hand refresh (10) and reveal (15) frames: the seat mask's low four bits reach the
// play displays, which lay the hands open.

#include <gtest/gtest.h>

#include "dispatch_rig.h"

namespace {

using testsupport::CmdDraw;
using testsupport::CmdHandRefresh;
using testsupport::CmdMeldLayout;

// A hand opened by the own seat, mask 1 (views 1, 2, 3 are masks 8, 4, 2), the own seat
// and the left seat holding four tiles each.
class HandsLaidOpen : public dispatch_rig::TableDispatchTest {
  protected:
    void SetUp() override {
        TableDispatchTest::SetUp();
        seatsAround(1);
        openHand(0x27, 0x45);
        feed(CmdDraw(1, {0x11, 0x12, 0x13, 0x14}));
        feed(CmdDraw(8, {0, 0, 0, 0}));
    }
    std::vector<int16_t> tiles(int v, int from, int n) {
        std::vector<int16_t> out;
        for (int k = from; k < from + n; ++k) out.push_back(seat(v).mj.at(static_cast<size_t>(k)).tile);
        return out;
    }
    std::vector<QRectF> places() {
        std::vector<QRectF> out;
        for (int i = 0; i <= 135; ++i) out.push_back(form().MJ_Image[i].rect());
        return out;
    }
};

TEST_F(HandsLaidOpen, AHandRefreshShowsTheSeatsTilesSortedAndCountsThemForAnotherSeat) {
    // High bits of the seat byte are not part of the mask.
    feed(CmdHandRefresh(0xF1, {0x29, 0x81, 0x45}));
    EXPECT_EQ(seat(0).sum, 4);
    EXPECT_EQ(tiles(0, 4, 3), (std::vector<int16_t>{0x81, 0x45, 0x29}));
    const int16_t lying = seat(0).mj[4].ind;
    EXPECT_EQ(form().MJ_Image[lying].pictureSource(), "res:228");
    EXPECT_EQ(form().MJ_Image[lying].rect().top(), seat(0).handY);

    feed(CmdHandRefresh(0x18, {0x29, 0x81}));
    EXPECT_EQ(seat(1).sum, 2);
    EXPECT_EQ(tiles(1, 4, 2), (std::vector<int16_t>{0x81, 0x29}));
    EXPECT_EQ(form().MJ_Image[seat(1).mj[4].ind].rect().size(), QSizeF(45, 35));
    EXPECT_FALSE(fakes.process->ended());
}

TEST_F(HandsLaidOpen, ACountBeyondTheFreeSlotsTakesTheTilesThatFit) {
    // Twenty slots from first 4 to the record's end, each with a sprite.
    for (int k = 4; k < 24; ++k) seat(2).mj.at(static_cast<size_t>(k)).ind = static_cast<int16_t>(100 + k);
    std::vector<int> codes(30, 0x21);
    codes[19] = 0x11;
    codes[20] = 0x89;  // the 21st does not fit
    feed(CmdHandRefresh(4, codes, 255));
    ASSERT_FALSE(fakes.process->ended());
    EXPECT_EQ(seat(2).sum, 20);
    EXPECT_EQ(seat(2).mj[4].tile, 0x21);
    EXPECT_EQ(seat(2).mj[23].tile, 0x11);
}

TEST_F(HandsLaidOpen, ARevealTakesTheLowBytesOfTheSignedWords) {
    const auto before = places();
    // The own seat's frame sizes the reveal and changes no sprite.
    feed(CmdMeldLayout(1, {0x11, 0x12, 0x13, 0x14}));
    EXPECT_EQ(places(), before);
    EXPECT_EQ(tiles(0, 4, 4), (std::vector<int16_t>{0x11, 0x12, 0x13, 0x14}));
    // -190 is &HFF42: the tile 4万 in its low byte.
    feed(CmdMeldLayout(0x38, {0x21, 0x22, 0x123, -190}));
    std::vector<int16_t> revealed;
    for (int i = 0; i < 4; ++i) revealed.push_back(shared().hand.handSnapshot(1, i));
    EXPECT_EQ(revealed, (std::vector<int16_t>{0x42, 0x23, 0x22, 0x21}));
    EXPECT_EQ(seat(1).sum, 0);
    // The left seat was the last to hide tiles: its hand lies sorted.
    EXPECT_EQ(tiles(1, 4, 4), (std::vector<int16_t>{0x42, 0x21, 0x22, 0x23}));
    EXPECT_FALSE(fakes.process->ended());
}

}  // namespace
