// The end of the deal's picture: the tile turned up on the back of the wall, and the
// face-down tiles the deal lays into each seat's river, eight to a row (bottom and top
// rivers) or column (side rivers), stepped as the discards are.

#include <algorithm>

#include "common/utils.h"
#include "platform/runtime_error.h"
#include "state/checked.h"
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

constexpr int kRiverRow = 8;  // tiles to a river row or column

bool isSuitFlag(int suit) {
    return suit == 1 || suit == 2 || suit == 4 || suit == 8;
}

}  // namespace

void TableSetup::TakeWallTile(int16_t pos) {
    auto& f = l_.form;
    const auto& h = l_.shared.hand;
    const double sx = l_.table.ScaleX, sy = l_.table.ScaleY;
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
        SetMJImage(f, l_.ids, pos, state::toInt16(36 * side + 9 * common::BitIndex(static_cast<uint8_t>(suit)) + rank - 1));
        if (h.WallTail % 2 == 0) sprite.zOrder(0);
        sprite.setVisible(true);
    } catch (const platform::RuntimeError&) {
        l_.lobby.RestoreLobbyAndEnd();
    }
}

void TableSetup::DrawFromWall() {
    auto& f = l_.form;
    auto& h = l_.shared.hand;
    auto& t = l_.table;
    try {
        setLyingTileSizes();
        for (int v = 0; v < 4; ++v) {
            auto& seat = l_.shared.custom[static_cast<size_t>(v)];
            for (int k = 1; k <= h.SeatWind[static_cast<size_t>(v)]; ++k) {
                if (h.WallDrawn > h.DealCount) return;
                const int16_t idx = state::add16(h.WallHead, h.WallDrawn) % 136;
                t.LastDiscardImg = idx;
                h.WallDrawn = state::add16(h.WallDrawn, 1);

                auto& sprite = f.MJ_Image(idx);
                sprite.move(seat.riverX, seat.riverY, h.TileW[static_cast<size_t>(v)], h.TileH[static_cast<size_t>(v)]);
                sprite.setVisible(true);
                sprite.zOrder(0);
                SetMJImage(f, l_.ids, idx, static_cast<int16_t>(36 * v + 8));
                sprite.zOrder(v == 0 || v == 3 ? 1 : 0);

                // The right river is stacked again after each tile, its columns front to
                // back. A tile past the list's end is laid without an entry.
                if (v == 3) {
                    auto& list = h.RiverTiles;
                    if (h.MeldKind >= 0 && h.MeldKind < static_cast<int16_t>(list.size())) list[static_cast<size_t>(h.MeldKind)] = idx;
                    h.MeldKind = state::add16(h.MeldKind, 1);
                    const int n = h.MeldKind;
                    const int listed = std::min<int>(n, static_cast<int>(list.size()));
                    auto front = [&](int from, int to) {
                        for (int e = from; e >= to; --e) f.MJ_Image(state::at(list, e)).zOrder(0);
                    };
                    if (n <= kRiverRow) {
                        front(n - 1, 0);
                    } else if (n <= 2 * kRiverRow) {
                        front(n - 1, kRiverRow);
                    } else {
                        front(2 * kRiverRow - 1, kRiverRow);
                        front(listed - 1, 2 * kRiverRow);
                    }
                }

                h.DiscardVar = seat.riverX;
                h.RiverY = seat.riverY;
                advanceRiver(v);
            }
        }
        // The wall the last laid tile came from, not the view of its river.
        h.LastDiscarder = state::toByte(t.LastDiscardImg / 34);
    } catch (const platform::RuntimeError&) {
        l_.lobby.RestoreLobbyAndEnd();
    }
}

void TableSetup::advanceRiver(int v) {
    auto& h = l_.shared.hand;
    auto& seat = state::at(l_.shared.custom, v);
    const double sx = l_.table.ScaleX, sy = l_.table.ScaleY;
    const int16_t w = state::at(h.TileW, v), ht = state::at(h.TileH, v);
    switch (v) {
        case 0:  // bottom, rightwards
            seat.riverX = state::add16(seat.riverX, w);
            if (state::div16(state::sub16(seat.riverX, seat.riverX0), w) == kRiverRow) {
                seat.riverX = seat.riverX0;
                seat.riverY = state::nearest(seat.riverY - ht + 18 * sy);
            }
            break;
        case 1: {  // left, downwards, slanting 5 px left per tile
            seat.riverY = state::nearest(seat.riverY + ht - 17 * sy);
            seat.riverX = state::sub16(seat.riverX, 5);
            if (state::div16(state::sub16(seat.riverY, seat.riverY0), state::nearest(ht - 17 * sy)) == kRiverRow) {
                seat.riverY = seat.riverY0;
                seat.riverX = state::nearest(seat.riverX + 40 + w - 5 * sx);
            }
            break;
        }
        case 2:  // top, leftwards
            seat.riverX = state::sub16(seat.riverX, w);
            if (state::div16(state::sub16(seat.riverX0, seat.riverX), w) == kRiverRow) {
                seat.riverX = seat.riverX0;
                seat.riverY = state::nearest(seat.riverY + ht - 14 * sy);
            }
            break;
        default: {  // right, upwards, slanting 5 px left per tile
            seat.riverY = state::nearest(seat.riverY - ht + 17 * sy);
            seat.riverX = state::sub16(seat.riverX, 5);
            if (state::div16(state::sub16(seat.riverY0, seat.riverY), state::nearest(ht - 17 * sy)) == kRiverRow) {
                seat.riverY = seat.riverY0;
                seat.riverX = state::nearest(seat.riverX + 40 - w + 5 * sx);
            }
            break;
        }
    }
}

}  // namespace table
