// Draws from the wall: where the wall's ends move, where each drawn tile stands and what
// it shows, the own hand's face-down second at the end of the deal, and the pending
// discard moved into its river first.

#include <gtest/gtest.h>

#include "common/picture_loaders.h"
#include "platform/runtime_error.h"
#include "play_rig.h"

namespace {

namespace ui = platform::ui;
using Draws = playtest::PlayTest;

TEST_F(Draws, TheWallsEndsMoveByTheMeetingRulesWithoutWrapping) {
    const struct {
        const char* name;
        int16_t head, tail;
        bool fromTail;
        int16_t taken, headAfter, tailAfter;
    } cases[] = {
        {"front take where the ends meet", 40, 40, false, 40, 41, 41},
        {"front take before an odd back end", 41, 43, false, 41, 43, 43},
        {"front take before an even back end", 42, 44, false, 42, 43, 44},
        {"back take where the ends meet", 50, 50, true, 50, 51, 51},
        {"back take that meets the front", 47, 49, true, 49, 47, 47},
        {"no wrap at the wall's last position", 0, 134, true, 134, 0, 135},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setup().ResetHandState();
        hand().WallHead = c.head;
        hand().WallTail = c.tail;
        hand().DrawFromHead = !c.fromTail;
        play().MoPai(mask(2), 1, {});
        EXPECT_EQ(seat(2).mj[4].ind, c.taken);
        EXPECT_EQ(seat(2).mj[4].kind, state::TileConcealed);
        EXPECT_EQ(hand().WallHead, c.headAfter);
        EXPECT_EQ(hand().WallTail, c.tailAfter);
        EXPECT_TRUE(hand().DrawFromHead);
    }
}

TEST_F(Draws, ReplacementTilesComeFromTheBackEndTwoPerStack) {
    // A hand opened at WallHead 20 has its back end at 18; the deal moves the front on.
    hand().WallHead = 20;
    hand().WallTail = 18;
    dealSteps(1, std::vector<int16_t>(8));
    std::vector<int16_t> taken;
    for (int i = 0; i < 5; ++i) {
        hand().DrawFromHead = false;
        play().MoPai(mask(1), 1, {});
        taken.push_back(seat(1).mj[static_cast<size_t>(12 + i)].ind);
    }
    EXPECT_EQ(taken, (std::vector<int16_t>{18, 19, 16, 17, 14}));
    EXPECT_EQ(hand().WallHead, 28);
    // Set apart 10 px down the left row, standing face down in front.
    EXPECT_EQ(sprite(18).rect(), QRectF(seat(1).handX - 60, seat(1).handY + 12 * 17.5 + 10, 35, 66));
    EXPECT_EQ(resOf(18), 244);
    EXPECT_EQ(frontToBack().front(), name(14));
}

TEST_F(Draws, AnOwnDealStepStandsFourTilesFaceUpInFront) {
    hand().WallHead = 10;
    const auto marker = common::LoadResPicture(330, "GIF").value();
    sprite(12).setPicture(marker);
    play().MoPai(mask(0), 4, {0x181, 0x27, 0x03, 0x15});
    const auto& own = seat(0);
    EXPECT_EQ(own.sum, 4);
    for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        const auto& s = own.mj[static_cast<size_t>(4 + j)];
        EXPECT_EQ(s.ind, 10 + j);
        EXPECT_EQ(s.kind, state::TileConcealed);
        EXPECT_EQ(sprite(10 + j).rect(), QRectF(own.handX + (4 + j) * 48, own.handY, 48, 78));
        EXPECT_TRUE(sprite(10 + j).visible());
    }
    // The codes' low bytes; a code of suit flag 0 names a face without a picture.
    EXPECT_EQ(own.mj[4].tile, 0x81);
    EXPECT_EQ(resOf(10), 372);
    EXPECT_EQ(resOf(11), 360);
    EXPECT_EQ(sprite(12).picture().image().cacheKey(), marker.image().cacheKey());
    EXPECT_EQ(resOf(13), 349);
    EXPECT_EQ(frontToBack().mid(0, 4), (QStringList{name(13), name(12), name(11), name(10)}));
    EXPECT_EQ(hand().WallHead, 14);
}

TEST_F(Draws, SideRowsStepByHalfATileAndTheirSetApartMoves) {
    // Left row: 17.5 px down and 5 px left per slot; an odd shift 3 px further left.
    for (int16_t shift : {0, 1}) {
        SCOPED_TRACE(shift);
        setup().ResetHandState();
        hand().SeatCount2[1] = shift;
        dealSteps(1, std::vector<int16_t>(4));
        for (int k = 4; k < 8; ++k) {
            const int16_t ind = seat(1).mj[static_cast<size_t>(k)].ind;
            EXPECT_EQ(sprite(ind).rect(),
                      QRectF(seat(1).handX - 5 * k - 3 * shift, seat(1).handY + (k - shift) * 17.5, 35, 66));
        }
    }
    // A single tile from the front: apart once while DealPhase >= 0, once more while
    // DealPhase <= 0 and the seat holds 14.
    const struct {
        int16_t dealPhase, sumBefore;
        double down;
    } single[] = {{0, 13, 20}, {5, 13, 10}, {-1, 13, 10}, {-1, 12, 0}, {5, 12, 10}};
    for (const auto& c : single) {
        SCOPED_TRACE(testing::Message() << "DealPhase " << c.dealPhase << ", " << c.sumBefore << " held");
        setup().ResetHandState();
        hand().SeatCount2[1] = 0;
        hand().DealPhase = c.dealPhase;
        hand().WallHead = 60;
        seat(1).sum = c.sumBefore;
        play().MoPai(mask(1), 1, {});
        const int k = 4 + c.sumBefore;
        EXPECT_EQ(sprite(60).rect(), QRectF(seat(1).handX - 5 * k, seat(1).handY + k * 17.5 + c.down, 35, 66));
    }
}

TEST_F(Draws, TheOwnDrawnTileStandsApartWhenTheHandMustDiscard) {
    const struct {
        const char* name;
        int held;
        bool fromHead;
        double apart;
        bool inFront;
    } cases[] = {
        {"the 14th", 13, true, 24, false},
        {"the 13th", 12, true, 0, false},
        {"a replacement after a kong", 12, false, 24, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setup().ResetHandState();
        hand().JingTile1 = 0x19;  // known jing: no face-down second
        hand().WallHead = 0;
        hand().WallTail = 100;
        dealSteps(0, std::vector<int16_t>(12, 0x23));
        if (c.held == 13) play().MoPai(mask(0), 1, {0, 0, 0, 0x23});
        hand().DrawFromHead = c.fromHead;
        const QStringList order = frontToBack();
        play().MoPai(mask(0), 1, {0, 0, 0, 0x24});
        const int16_t drawn = c.fromHead ? c.held : 100;
        EXPECT_EQ(hand().DrawnTileIndex, drawn);
        EXPECT_EQ(sprite(drawn).rect(), QRectF(seat(0).handX + (4 + c.held) * 48 + c.apart, seat(0).handY, 48, 78));
        EXPECT_EQ(resOf(drawn), 357);
        if (c.inFront) {
            EXPECT_EQ(frontToBack().front(), name(drawn));
        } else {
            EXPECT_EQ(frontToBack(), order);
        }
    }
}

TEST_F(Draws, AtTheEndOfTheDealTheOwnHandShowsItsBacksForASecondThenSorted) {
    // Dealt from the end of the display order, so the sort reverses it.
    const std::vector<int16_t> dealt = {0x17, 0x12, 0x11, 0x29, 0x21, 0x49, 0x45, 0x41, 0x89, 0x88, 0x83, 0x82};
    const std::vector<int> sorted13 = {372, 373, 374, 379, 380, 363, 367, 371, 354, 362, 345, 346, 351};
    const std::vector<int> sorted14 = {372, 373, 374, 375, 379, 380, 363, 367, 371, 354, 362, 345, 346, 351};
    const struct {
        const char* name;
        bool dealer;
        std::vector<int16_t> singles;
        int16_t jing;
        std::vector<int> after;  // empty: no face-down second
    } cases[] = {
        {"not the dealer at 13", false, {0x81}, 0, sorted13},
        {"the dealer at 13", true, {0x81}, 0, {}},
        {"the dealer at 14", true, {0x81, 0x84}, 0, sorted14},
        {"a jing known", false, {0x81}, 0x19, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setup().ResetHandState();
        hand().JingTile1 = c.jing;
        hand().WallHead = 0;
        seat(0).zhuang = c.dealer;
        dealSteps(0, dealt);
        std::vector<uint32_t> sleeps;
        std::vector<int> during;
        fakes.clock->onSleep = [&](uint32_t ms) {
            sleeps.push_back(ms);
            during = pictures(0, 4, seat(0).sum);
        };
        for (int16_t code : c.singles) play().MoPai(mask(0), 1, {0, 0, 0, code});
        fakes.clock->onSleep = nullptr;
        const int n = seat(0).sum;
        if (c.after.empty()) {
            EXPECT_TRUE(sleeps.empty());
            EXPECT_EQ(pictures(0, 4, 1), std::vector<int>{351});  // still as dealt
            continue;
        }
        // Blocking, so the window shows the backs and nothing else runs.
        EXPECT_EQ(sleeps, std::vector<uint32_t>{1000});
        EXPECT_EQ(during, std::vector<int>(static_cast<size_t>(n), 208));
        EXPECT_EQ(pictures(0, 4, n), c.after);
    }
}

// ---- The pending discard into its river ----

TEST_F(Draws, TheOwnAndTheLeftRiversRunInRowsOfEight) {
    const struct {
        int view;
        int16_t drawer;  // view that draws next
        QPointF step, nextRow;
    } cases[] = {
        // Own river: 36 px apart, the next row 32 px higher; the right seat draws next.
        {0, 3, {36, 0}, {0, -32}},
        // Left river: 18 px down leaning 5 px left, the next column 43 px to the right.
        {1, 2, {-5, 18}, {43, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        setup().ResetWall();
        setup().ResetHandState();
        const auto& river = seat(c.view);
        const QPointF origin(river.riverX0, river.riverY0);
        for (int i = 0; i < 9; ++i) {
            pending(c.view, static_cast<int16_t>(i));
            seat(c.drawer).sum = 0;
            hand().WallHead = 100;
            play().MoPai(mask(c.drawer), 1, {});
            const QPointF expected = i < 8 ? origin + i * c.step : origin + c.nextRow;
            EXPECT_EQ(sprite(i).rect().topLeft(), expected) << "tile " << i + 1;
            EXPECT_EQ(sprite(i).rect().size(), c.view == 0 ? QSizeF(36, 50) : QSizeF(48, 35));
        }
        EXPECT_EQ(client->tableState().BlinkCount, 3);
    }
}

TEST_F(Draws, TheRightRiverIsRestackedColumnByColumn) {
    auto drawAfter = [&](int i) {
        pending(3, static_cast<int16_t>(i));
        seat(2).sum = 0;
        hand().WallHead = 100;
        play().MoPai(mask(2), 1, {});
    };
    for (int i = 0; i < 3; ++i) drawAfter(i);
    // Tiles 3, 2, 1 brought forward in that order: the lowest one in front.
    EXPECT_EQ(frontToBack().mid(0, 3), (QStringList{name(0), name(1), name(2)}));
    for (int i = 3; i < 17; ++i) drawAfter(i);
    QStringList expected{name(16)};
    for (int i = 8; i < 16; ++i) expected << name(i);
    EXPECT_EQ(frontToBack().mid(0, 9), expected);
    // The 25th tile has no place in the list: laid and stacked like the others.
    for (int i = 17; i < 25; ++i) drawAfter(i);
    EXPECT_EQ(hand().MeldKind, 25);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(hand().RiverTiles[static_cast<size_t>(i)], i);
    EXPECT_EQ(sprite(24).rect().topLeft(), QPointF(seat(3).riverX0 - 3 * 43, seat(3).riverY0));
    EXPECT_EQ(frontToBack().back(), name(24));
}

TEST_F(Draws, OnTheSmallTableRiverTilesAreSmallerAndSideRiversStep14) {
    open(true);
    const struct {
        int view;
        QSizeF size;
        QPointF step;
    } cases[] = {{0, {28, 39}, {28, 0}}, {1, {38, 27}, {-5, 14}}, {2, {23, 28}, {-23, 0}}, {3, {38, 27}, {-5, -14}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        const QPointF origin(seat(c.view).riverX0, seat(c.view).riverY0);
        const int drawer = c.view == 0 ? 3 : 0;
        for (int i = 0; i < 2; ++i) {
            const int16_t index = static_cast<int16_t>(10 * c.view + i);
            pending(c.view, index);
            seat(drawer).sum = 0;
            hand().WallHead = 100;
            play().MoPai(mask(drawer), 1, {});
            EXPECT_EQ(sprite(index).rect(), QRectF(origin + i * c.step, c.size));
        }
    }
}

TEST_F(Draws, APendingDiscardThatMustStayDoesNotMove) {
    const struct {
        const char* name;
        bool drawBusy;
        int lastImg;
        int16_t lastDiscard;
        int drawer;
        bool pause;
    } cases[] = {
        {"a claim took it", true, 5, 0x11, 1, false},
        {"no pending picture", false, -1, 0x11, 1, false},
        {"a discard without a tile", false, 5, 0, 1, false},
        // The own discard waits in the centre until the right seat draws.
        {"own discard, the top seat draws", false, 5, 0x11, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setup().ResetHandState();
        pending(0, 5, c.lastDiscard);
        client->tableState().LastDiscardImg = c.lastImg;
        client->tableState().BlinkCount = 0;
        hand().DrawBusy = c.drawBusy;
        hand().WallHead = 100;
        sprite(5).move(400, 300, 36, 50);
        std::vector<uint32_t> sleeps;
        fakes.clock->onSleep = [&](uint32_t ms) { sleeps.push_back(ms); };
        play().MoPai(mask(c.drawer), 1, {});
        fakes.clock->onSleep = nullptr;
        EXPECT_EQ(sprite(5).rect(), QRectF(400, 300, 36, 50));
        EXPECT_EQ(sleeps, c.pause ? std::vector<uint32_t>{400} : std::vector<uint32_t>{});
        EXPECT_EQ(client->tableState().BlinkCount, 0);
        EXPECT_FALSE(hand().DrawBusy);
    }
}

TEST_F(Draws, SlotsPastTheRecordAndSeatsWithoutAViewAreRunTimeErrors) {
    // Four kongs and a pair: first 20, two tiles; the next draw takes slot 22.
    seat(2).first = 20;
    seat(2).sum = 2;
    hand().WallHead = 50;
    play().MoPai(mask(2), 1, {});
    EXPECT_EQ(seat(2).mj[22].ind, 50);
    seat(2).sum = 4;
    EXPECT_THROW(play().MoPai(mask(2), 1, {}), platform::RuntimeError);
    EXPECT_THROW(play().MoPai(0x80, 1, {}), platform::RuntimeError);
}

}  // namespace
