// Hands laid open at the end of a hand: the other seats' hidden tiles revealed four at a
// time, and every hand laid down once none is hidden.

#include <gtest/gtest.h>

#include "play_rig.h"

namespace {

class Reveal : public playtest::PlayTest {
  protected:
    // View v hides n face-down tiles drawn from the front of the wall.
    void hides(int v, int n) {
        for (int i = 0; i < n; ++i) play().MoPai(mask(v), 1, {});
    }
    // Reveals `codes` of view v, four to a frame, in the frame's order (value 3 first).
    void reveal(int v, std::vector<int16_t> codes) {
        for (size_t i = 0; i < codes.size(); i += 4) {
            std::array<int16_t, 4> values{};
            for (size_t j = 0; j < 4 && i + j < codes.size(); ++j) values[3 - j] = codes[i + j];
            play().RelayoutSeatMelds(mask(v), values);
        }
    }
};

TEST_F(Reveal, AFrameRevealsNoMoreThanTheSeatHidesAndDrawsNothingUntilAllAreOpen) {
    hand().WallHead = 0;
    hides(1, 2);
    hides(3, 1);
    const auto before = snapshot();
    // High bytes are not tile codes; values 1 and 0 go beyond the two hidden tiles.
    play().RelayoutSeatMelds(mask(1), {0x111, 0x122, 0x233, 0x344});
    EXPECT_EQ(hand().handSnapshot(1, 0), 0x44);
    EXPECT_EQ(hand().handSnapshot(1, 1), 0x33);
    EXPECT_EQ(hand().handSnapshot(1, 2), 0);
    EXPECT_EQ(seat(1).mj[4].tile, 0x44);
    EXPECT_EQ(seat(1).mj[5].tile, 0x33);
    EXPECT_EQ(seat(1).sum, 0);
    EXPECT_EQ(snapshot(), before);
    // The reveal size is set whatever the frame does, the own seat's frame included.
    play().RelayoutSeatMelds(mask(0), {0x11, 0x11, 0x11, 0x11});
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(hand().TileW, (std::array<int16_t, 4>{48, 45, 36, 45}));
    EXPECT_EQ(hand().TileH, (std::array<int16_t, 4>{60, 35, 39, 35}));
}

TEST_F(Reveal, TheLastRevealLaysEveryHandDownWithTheWinningDiscardBesideTheWinner) {
    hand().WallHead = 0;
    hand().WinSeat = 2;
    dealSteps(0, {0x45, 0x82});
    hides(2, 10);
    hand().LastDiscard = 0x45;
    client->tableState().LastDiscardImg = 120;
    reveal(2, {0x29, 0x11, 0x82, 0x45, 0x21, 0x83, 0x44, 0x17, 0x81, 0x26});

    // The discard lies beside the top hand's end, half a tile further on.
    EXPECT_EQ(sprite(120).rect(), QRectF(seat(2).handX - 522, seat(2).handY, 36, 39));
    EXPECT_EQ(resOf(120), 201 + 72 + 18 + 4);
    // The top hand sorted, lying at the reveal size where it stood.
    EXPECT_EQ(pictures(2, 4, 10), (std::vector<int>{300, 301, 302, 294, 295, 282, 287, 290, 273, 279}));
    for (int k = 4; k < 14; ++k)
        EXPECT_EQ(sprite(seat(2).mj.at(static_cast<size_t>(k)).ind).rect().size(), QSizeF(36, 39));
    // The own hand lying where it stands.
    EXPECT_EQ(pictures(0, 4, 2), (std::vector<int>{223, 229}));
    EXPECT_EQ(sprite(seat(0).mj[4].ind).rect(), QRectF(seat(0).handX + 4 * 48, seat(0).handY, 48, 78));
}

TEST_F(Reveal, ASelfDrawnWinnersLastTileStaysLastAndApart) {
    hand().WallHead = 0;
    hand().WinSeat = 1;
    hides(1, 11);
    hand().LastDiscard = 0x45;
    client->tableState().LastDiscardImg = 120;
    const QRectF discard = sprite(120).rect();
    reveal(1, {0x29, 0x11, 0x82, 0x45, 0x21, 0x83, 0x44, 0x17, 0x81, 0x26, 0x12});
    // The first ten sorted, the winning 南 last with its lying face; no discard moved.
    EXPECT_EQ(pictures(1, 4, 11), (std::vector<int>{264, 265, 266, 258, 259, 246, 251, 254, 237, 243, 238}));
    EXPECT_EQ(sprite(120).rect(), discard);
}

}  // namespace
