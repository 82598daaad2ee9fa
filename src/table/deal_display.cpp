// The end of the deal's picture: the tile turned up on the back of the wall, and the
// face-down tiles the deal lays into each seat's river, eight to a row (bottom and top
// rivers) or column (side rivers), stepped as the discards are.

#include "common/utils.h"
#include "platform/runtime_error.h"
#include "state/checked.h"
#include "table/river.h"
#include "table/table_setup.h"
#include "table/tile_pictures.h"

namespace table {

namespace {

// The turned-up tile on each side of the wall: its size in design pixels and how far it
// rises above the stack's upper tile, in plain pixels.
struct TurnedUp {
    int width, height, raise;
};
constexpr std::array<TurnedUp, 4> kTurnedUp = {{{36, 50, 22}, {48, 35, 20}, {30, 36, 16}, {48, 35, 20}}};

bool isSuitFlag(int suit) {
    return suit == 1 || suit == 2 || suit == 4 || suit == 8;
}

}  // namespace

void TableSetup::TakeWallTile(int16_t pos) {
    auto& f = links_.form;
    const auto& h = links_.shared.hand;
    const double sx = links_.table.ScaleX, sy = links_.table.ScaleY;
    try {
        const int side = h.WallTail / 34;
        const int suit = (h.DealerVar / 16) % 16;
        const int rank = h.DealerVar % 16;
        // A code that is no tile (a spectator who never saw the dealer's frame has 0)
        // turns nothing up.
        if (!isSuitFlag(suit) || rank == 0) return;
        const TurnedUp& size = state::at(kTurnedUp, side);
        const auto& stack = f.MJ_Image(h.WallTail);
        auto& sprite = f.MJ_Image(pos);
        sprite.move(stack.left(), stack.top() - size.raise, size.width * sx, size.height * sy);
        SetMJImage(f, links_.ids, pos, state::toInt16(36 * side + 9 * common::BitIndex(static_cast<uint8_t>(suit)) + rank - 1));
        if (h.WallTail % 2 == 0) sprite.zOrder(0);
        sprite.setVisible(true);
    } catch (const platform::RuntimeError&) {
        links_.lobby.RestoreLobbyAndEnd();
    }
}

void TableSetup::DrawFromWall() {
    auto& f = links_.form;
    auto& h = links_.shared.hand;
    auto& t = links_.table;
    try {
        setLyingTileSizes();
        for (int v = 0; v < 4; ++v) {
            auto& seat = links_.shared.custom[static_cast<size_t>(v)];
            for (int k = 1; k <= h.SeatWind[static_cast<size_t>(v)]; ++k) {
                if (h.WallDrawn > h.DealCount) return;
                const int16_t idx = state::add16(h.WallHead, h.WallDrawn) % 136;
                t.LastDiscardImg = idx;
                h.WallDrawn = state::add16(h.WallDrawn, 1);

                auto& sprite = f.MJ_Image(idx);
                sprite.move(seat.riverX, seat.riverY, h.TileW[static_cast<size_t>(v)], h.TileH[static_cast<size_t>(v)]);
                sprite.setVisible(true);
                sprite.zOrder(0);
                SetMJImage(f, links_.ids, idx, static_cast<int16_t>(36 * v + 8));
                sprite.zOrder(v == 0 || v == 3 ? 1 : 0);

                if (v == 3) AddToRightRiver(f, h, idx);

                h.DiscardVar = seat.riverX;
                h.RiverY = seat.riverY;
                AdvanceRiver(seat, h, v, t.ScaleX, t.ScaleY);
            }
        }
        // The wall the last laid tile came from, not the view of its river.
        h.LastDiscarder = state::toByte(t.LastDiscardImg / 34);
    } catch (const platform::RuntimeError&) {
        links_.lobby.RestoreLobbyAndEnd();
    }
}

}  // namespace table
