// The end of the deal's picture: the tile turned up on the back of the wall and the
// face-down tiles laid into the rivers; and the failures that end the client from the
// wall build and the deal display.

#include <gtest/gtest.h>

#include <functional>

#include "table_rig.h"

namespace {

using DealDisplay = tabletest::RunningTableTest;
namespace ui = platform::ui;

TEST_F(DealDisplay, TheTurnedUpTileLiesOnTheStackAtTheBackEnd) {
    const struct {
        const char* name;
        int16_t wallTail, dealerVar;
        QString picture;  // empty: nothing turned up
        double raise;     // above the stack's upper tile
        double width, height;
        bool inFront;
    } cases[] = {
        {"中 on the bottom wall, even end", 0, 0x15, "res:205", 22, 36, 50, true},
        {"中 on the top wall, odd end", 69, 0x15, "res:277", 16, 30, 36, false},
        {"5 of a suit on the right wall", 102, 0x45, "res:331", 20, 48, 35, true},
        // No tile: a spectator who never saw the dealer's frame, or a code of no suit.
        {"code 0", 0, 0, "", 0, 0, 0, false},
        {"suit flag 3", 0, 0x35, "", 0, 0, 0, false},
        {"rank 0", 0, 0x40, "", 0, 0, 0, false},
    };
    constexpr int16_t pos = 50;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openTable({1280, 1024});
        auto& f = form();
        setup().ResetWall();
        hand().WallTail = c.wallTail;
        hand().DealerVar = c.dealerVar;
        const QRectF before = f.MJ_Image[pos].rect();
        const QStringList order = frontToBack();
        setup().TakeWallTile(pos);
        EXPECT_FALSE(fakes.process->ended());
        const auto& sprite = f.MJ_Image[pos];
        const auto& stack = f.MJ_Image[c.wallTail];
        if (c.picture.isEmpty()) {
            EXPECT_FALSE(sprite.visible());
            EXPECT_EQ(sprite.rect(), before);
            continue;
        }
        EXPECT_TRUE(sprite.visible());
        EXPECT_EQ(sprite.pictureSource(), c.picture);
        EXPECT_EQ(sprite.rect(), QRectF(stack.left(), stack.top() - c.raise, c.width, c.height));
        if (c.inFront) {
            EXPECT_EQ(frontToBack().front(), ui::indexedName("MJ_Image", pos));
        } else {
            EXPECT_EQ(frontToBack(), order);
        }
    }
    // 809, 454 at scale 1 for the bottom wall's end.
    openTable({1280, 1024});
    setup().ResetWall();
    hand().DealerVar = 0x15;
    setup().TakeWallTile(7);
    EXPECT_EQ(form().MJ_Image[7].rect(), QRectF(809, 454, 36, 50));
}

struct Laid {
    int sprite;
    QPointF at;
};

class Rivers : public DealDisplay {
  protected:
    // A fresh table; the wall's front at `head`, nothing taken yet.
    void deal(int16_t head, std::array<int16_t, 4> seatWind, int16_t dealCount = 135) {
        openTable({1280, 1024});
        setup().ResetWall();
        auto& h = hand();
        h.WallHead = head;
        h.WallDrawn = 0;
        h.DealCount = dealCount;
        h.SeatWind = seatWind;
        setup().DrawFromWall();
        EXPECT_FALSE(fakes.process->ended());
    }
    QPointF at(int sprite) { return form().MJ_Image[sprite].rect().topLeft(); }
};

TEST_F(Rivers, EightToARowThenTheNextRow) {
    // Bottom river: to the right, the ninth back at the row's start, 32 px higher.
    deal(30, {9, 0, 0, 0});
    const QPointF b0(seat(0).riverX0, seat(0).riverY0);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(at(30 + k), b0 + QPointF(36 * k, 0)) << k;
    EXPECT_EQ(at(38), b0 + QPointF(0, -32));
    EXPECT_EQ(form().MJ_Image[38].pictureSource(), "res:209");
    EXPECT_EQ(form().MJ_Image[38].rect().size(), QSizeF(36, 50));
    // The place just used, and the wall the last tile came from (not its river's view).
    EXPECT_EQ(hand().DiscardVar, b0.x());
    EXPECT_EQ(hand().RiverY, b0.y() - 32);
    EXPECT_EQ(client->tableState().LastDiscardImg, 38);
    EXPECT_EQ(hand().LastDiscarder, 1);
    EXPECT_EQ(hand().WallDrawn, 9);

    // Left river: 18 px lower and 5 px left per tile, the ninth back at the column's top,
    // 43 px right of the first.
    deal(10, {0, 9, 0, 0});
    const QPointF l0(seat(1).riverX0, seat(1).riverY0);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(at(10 + k), l0 + QPointF(-5 * k, 18 * k)) << k;
    EXPECT_EQ(at(18), l0 + QPointF(43, 0));
    EXPECT_EQ(form().MJ_Image[18].pictureSource(), "res:245");
    EXPECT_EQ(hand().LastDiscarder, 0);

    // The views in turn, each from the front of the wall, which wraps after 135.
    deal(134, {1, 1, 1, 1});
    EXPECT_EQ(at(134), QPointF(seat(0).riverX0, seat(0).riverY0));
    EXPECT_EQ(at(135), QPointF(seat(1).riverX0, seat(1).riverY0));
    EXPECT_EQ(at(0), QPointF(seat(2).riverX0, seat(2).riverY0));
    EXPECT_EQ(at(1), QPointF(seat(3).riverX0, seat(3).riverY0));
    EXPECT_EQ(form().MJ_Image[0].pictureSource(), "res:281");
    EXPECT_EQ(form().MJ_Image[1].pictureSource(), "res:317");
    EXPECT_EQ(hand().LastDiscarder, 0);
}

TEST_F(Rivers, TakingStopsOnceTheDealsCountIsPassed) {
    const struct {
        const char* name;
        std::array<int16_t, 4> seatWind;
        int16_t drawn, dealCount;
        int laid;           // sprites shown from the head on
        uint8_t discarder;  // LastDiscarder afterwards
    } cases[] = {
        {"no tiles: only the sizes and the discarder", {0, 0, 0, 0}, 0, 135, 0, 2},
        {"already past the count: only the sizes", {2, 2, 2, 2}, 5, 4, 0, 3},
        {"stops in the second view", {3, 3, 3, 0}, 0, 4, 5, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openTable({1280, 1024});
        setup().ResetWall();
        auto& h = hand();
        h.TileW = {1, 1, 1, 1};
        h.TileH = {1, 1, 1, 1};
        h.WallHead = 40;
        h.WallDrawn = c.drawn;
        h.DealCount = c.dealCount;
        h.SeatWind = c.seatWind;
        h.LastDiscarder = 3;
        client->tableState().LastDiscardImg = 70;
        setup().DrawFromWall();
        EXPECT_EQ(h.TileW, (std::array<int16_t, 4>{36, 48, 30, 48}));
        EXPECT_EQ(h.TileH, (std::array<int16_t, 4>{50, 35, 36, 35}));
        int shown = 0;
        for (int i = 0; i <= 135; ++i) shown += form().MJ_Image[i].visible();
        EXPECT_EQ(shown, c.laid);
        EXPECT_EQ(h.LastDiscarder, c.discarder);
    }
}

TEST_F(Rivers, TheRightRiverHasNoListEntryForA25thTile) {
    deal(0, {0, 0, 0, 25});
    auto& h = hand();
    EXPECT_EQ(h.MeldKind, 25);
    for (int k = 0; k < 24; ++k) EXPECT_EQ(h.RiverTiles[static_cast<size_t>(k)], k);
    EXPECT_TRUE(form().MJ_Image[24].visible());
    // Column by column: 17 to 24 start again at the top, 86 px left of the first column.
    const QPointF r0(seat(3).riverX0, seat(3).riverY0);
    EXPECT_EQ(at(16), r0 + QPointF(-86, 0));
    EXPECT_EQ(at(24), r0 + QPointF(-129, 0));
    // The first column stands behind the second, and each column's lower tiles in front.
    const QStringList order = frontToBack();
    auto rank = [&](int sprite) { return order.indexOf(ui::indexedName("MJ_Image", sprite)); };
    EXPECT_LT(rank(8), rank(9));
    EXPECT_LT(rank(8), rank(0));
    EXPECT_LT(rank(16), rank(23));
}

TEST_F(DealDisplay, FailuresRestoreTheLobbyAndEnd) {
    const struct {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        {"shuffle with a sprite gone",
         [this] {
             form().MJ_Image.unload(77);
             setup().XiPai();
         }},
        {"turned-up tile at a wall end outside the wall",
         [this] {
             hand().WallTail = 136;
             hand().DealerVar = 0x15;
             setup().TakeWallTile(3);
         }},
        {"river tile from a wall position outside the wall",
         [this] {
             hand().WallHead = -3;
             hand().SeatWind = {1, 0, 0, 0};
             hand().DealCount = 10;
             setup().DrawFromWall();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openTable({1280, 1024});
        setup().ResetWall();
        c.run();
        EXPECT_TRUE(fakes.process->ended());
        EXPECT_TRUE(lobby->waitForMessages(1));
        EXPECT_EQ(restoreRequests(), 1u);
    }
}

}  // namespace
