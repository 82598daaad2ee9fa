// A spectator's view of the draws: the sprites from the wall's head or tail, standing
// backs in each seat's row, the bottom seat's codes, the wall's ends, the bottom hand's
// single draw standing apart, and the failure path.

#include <gtest/gtest.h>

#include "watch_rig.h"

namespace {

using WatchedDraws = watchtest::WatchTest;

// Each view draws four with the wall's head at 20, so sprites 20 to 23 land in slots 4 to 7 and
// the head moves to 24. Every slot is checked for its back picture, its visibility and its place,
// which is slot 4's place plus one `step` per slot. For the top view, for example, slot 6 is at x
// 842 - 144 - 72.
TEST_F(WatchedDraws, EachViewShowsItsStandingBacksInItsRow) {
    const struct {
        int view;
        int picture;
        QSizeF size;
        // Slot 4's place; slots run on by `step` per slot.
        QPointF slot4, step;
    } cases[] = {
        {0, 208, {48, 78}, {19 + 48 * 4, 564}, {48, 0}},
        {1, 244, {35, 66}, {143, 262}, {-5, 17.5}},
        {2, 280, {36, 50}, {842 - 36 * 4, 122}, {-36, 0}},
        {3, 316, {35, 66}, {942 - 25, 560 - 87.5}, {-5, -17.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        open(false);
        hand().WallHead = 20;
        // Every seat's slot 5 is preset to 0x77, so the test can tell whether a draw wrote a code
        // into it.
        for (int v = 0; v < 4; ++v) seat(v).mj[5].tile = 0x77;
        const QStringList before = frontToBack();
        // 0x141 carries a high byte, so keeping only the low byte is visible as 0x41 in slot 4.
        draw4(c.view, {0x141, 0x42, 0x43, 0x44});
        ASSERT_FALSE(fakes.process->ended());
        EXPECT_EQ(seat(c.view).sum, 4);
        EXPECT_EQ(hand().WallHead, 24);
        for (int k = 4; k <= 7; ++k) {
            const auto& s = seat(c.view).mj[static_cast<size_t>(k)];
            EXPECT_EQ(s.ind, 20 + k - 4);
            EXPECT_EQ(s.kind, state::TileConcealed);
            EXPECT_EQ(resOf(s.ind), c.picture);
            EXPECT_TRUE(sprite(s.ind).visible());
            EXPECT_EQ(rectOf(c.view, k), QRectF(c.slot4 + (k - 4) * c.step, c.size));
        }
        // Only the bottom seat's slots learn the codes, as low bytes.
        const int16_t slot5 = seat(c.view).mj[5].tile;
        EXPECT_EQ(slot5, c.view == 0 ? 0x42 : 0x77);
        if (c.view == 0) {
            EXPECT_EQ(seat(0).mj[4].tile, 0x41);
        }
        // The bottom width is 48 on the full layout whichever view draws; on the small layout it
        // is 38.
        EXPECT_EQ(hand().TileW[0], 48);
        EXPECT_TRUE(hand().DrawFromHead);

        // Left: each new tile in front; right: each behind; others keep their stacking.
        const QStringList after = frontToBack();
        // For the left view the front four are expected to be slots 7 down to 4, the newest first.
        // For the right view the back four are expected to be slots 4 to 7.
        const QStringList drawn = slotNames(c.view, 7, 4);
        if (c.view == 1) {
            EXPECT_EQ(after.mid(0, 4), drawn);
        } else if (c.view == 3) {
            EXPECT_EQ(after.mid(after.size() - 4), slotNames(c.view, 4, 7));
        } else {
            EXPECT_EQ(after, before);
        }
    }
    open(true);
    draw(2, 1);
    EXPECT_EQ(hand().TileW[0], 38);
}

// The tiles taken and both wall ends are traced for each case. Fours always come from the head,
// even when DrawFromHead is false. A single comes from the tail only when DrawFromHead is false.
// The tail's traced steps are 90 to 91, 134 to 135, 135 to 132 and 1 to 134. The head wraps from
// 135 to 0, also inside a four, so a four from 133 takes 133, 134, 135 and 0.
TEST_F(WatchedDraws, TheWallsEnds) {
    const struct {
        const char* name;
        int view, n;
        bool fromHead;
        int16_t head, tail;
        std::vector<int> sprites;
        int16_t headAfter, tailAfter;
    } cases[] = {
        {"bottom four ignore the tail", 0, 4, false, 40, 90, {40, 41, 42, 43}, 44, 90},
        {"bottom single from the tail", 0, 1, false, 40, 90, {90}, 40, 91},
        {"side four from the head", 2, 4, false, 40, 90, {40, 41, 42, 43}, 44, 90},
        {"side single from the head", 3, 1, true, 40, 90, {40}, 41, 90},
        {"tail 134 to 135", 1, 1, false, 40, 134, {134}, 40, 135},
        {"tail 135 to 132", 1, 1, false, 40, 135, {135}, 40, 132},
        {"tail 1 to 134", 3, 1, false, 40, 1, {1}, 40, 134},
        {"head 135 to 0", 2, 1, true, 135, 90, {135}, 0, 90},
        {"head 133 wraps in a deal step", 1, 4, true, 133, 90, {133, 134, 135, 0}, 1, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false);
        hand().WallHead = c.head;
        hand().WallTail = c.tail;
        hand().DrawFromHead = c.fromHead;
        if (c.n == 4)
            draw4(c.view, {0x11, 0x12, 0x13, 0x14});
        else
            draw(c.view, 1, 0x11);
        std::vector<int> taken;
        // The loop is also bounded by the seat's count, so a draw that lays fewer tiles yields a
        // shorter list instead of reading slots that were not filled.
        for (int k = 4; k < 4 + c.n && k < 4 + seat(c.view).sum; ++k) taken.push_back(spriteOf(c.view, k));
        EXPECT_EQ(taken, c.sprites);
        EXPECT_EQ(hand().WallHead, c.headAfter);
        EXPECT_EQ(hand().WallTail, c.tailAfter);
        // Every draw leaves DrawFromHead true, so each tail draw has to set it false again
        // beforehand.
        EXPECT_TRUE(hand().DrawFromHead);
    }
}

// Four are held, then slot 5's sprite is moved away to show whether the held row gets laid out
// again. A single from the head with no deal phase lies flush. A deal phase re-lays the row and
// sets the drawn tile 24 apart. A tail tile stands 24 apart without re-laying. For example, with
// the gap, slot 8 is at x 19 + 384 + 24 = 427.
TEST_F(WatchedDraws, TheBottomSingleDrawStandsApartOnceTheHandIsUnderWay) {
    const struct {
        const char* name;
        int16_t dealPhase;
        bool fromHead;
        double gap;     // between the last held tile and the drawn one
        bool relaid;    // the held tiles laid out again without gaps
    } cases[] = {
        {"no deal phase: flush, nothing else moves", -1, true, 0, false},
        {"deal phase: re-laid and apart", 0x31, true, 24, true},
        {"a tail tile stands apart", -1, false, 24, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false);
        hand().WallHead = 0;
        hand().WallTail = 100;
        hold(0, 4);
        // A held tile moved out of its place, as a discard leaves the row.
        sprite(spriteOf(0, 5)).move(500, 300);
        hand().DealPhase = c.dealPhase;
        hand().DrawFromHead = c.fromHead;
        const auto before = snapshot();
        // 0x123 is stored by its low byte, 0x23, in slot 8.
        draw(0, 1, 0x123);
        ASSERT_EQ(seat(0).sum, 5);
        EXPECT_EQ(seat(0).mj[8].tile, 0x23);
        const double x8 = 19 + 48 * 8 + c.gap;
        EXPECT_EQ(rectOf(0, 8), QRectF(x8, 564, 48, 78));
        EXPECT_EQ(rectOf(0, 5).topLeft(), c.relaid ? QPointF(19 + 48 * 5, 564) : QPointF(500, 300));
        if (!c.relaid) {
            // Only the drawn sprite changed.
            auto after = snapshot();
            // The drawn sprite's entry is copied across so the comparison covers every other
            // sprite.
            after[static_cast<size_t>(spriteOf(0, 8))] = before[static_cast<size_t>(spriteOf(0, 8))];
            EXPECT_EQ(after, before);
        }
    }
}

// With a deal-phase count of 2, the bottom seat's two set-aside sprites 120 and 121 must stay
// frontmost after a left draw, with 121 ahead of 120.
TEST_F(WatchedDraws, ALeftDrawKeepsTheBottomSeatsSetAsideTilesInFront) {
    hand().WallHead = 0;
    seat(0).dealPhaseCount = 2;
    hand().SeatOpCount[0][4] = 120;
    hand().SeatOpCount[0][5] = 121;
    hold(1, 4);
    const QStringList order = frontToBack();
    EXPECT_EQ(order.mid(0, 2), (QStringList{name(121), name(120)}));
}

// Each case leaves the top seat's draw with no valid target. First 4 plus a count of 20 points at
// slot 24. A head of 136 is past the last sprite, 135. A first of -30 gives a negative slot.
TEST_F(WatchedDraws, ARowWithoutRoomOrASpriteOutsideTheWallTakesTheFailurePath) {
    const struct {
        const char* name;
        int16_t first, sum, head;
    } cases[] = {
        {"slot 24", 4, 20, 0},
        {"sprite 136", 4, 0, 136},
        {"a negative slot", -30, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false);
        seat(2).first = c.first;
        seat(2).sum = c.sum;
        hand().WallHead = c.head;
        draw(2, 1);
        expectFailurePath();
    }
}

}  // namespace
