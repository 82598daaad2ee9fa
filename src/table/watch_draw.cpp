// A draw seen by a spectator: the drawn sprites leave the wall at its head (or, for the
// replacement tile after a kong, at its tail) and stand as backs in the drawing seat's
// row. The left and right rows run down and up the table in half-tile steps, each new
// left tile in front and each new right tile behind; the bottom seat's single draw stands
// half a tile apart once the hand is under way.

#include "common/utils.h"
#include "common/tiles.h"
#include "platform/runtime_error.h"
#include "state/checked.h"
#include "table/table_setup.h"
#include "table/tile_pictures.h"
#include "table/tile_sizes.h"

namespace table {

namespace {

using common::kWallSize;

// The standing back of each view.
constexpr int16_t kStandingBack[4] = {7, 43, 79, 115};

}  // namespace

int TableSetup::watchedView(uint8_t seat) const {
    return common::NonNegativeMod(common::BitIndex(links_.shared.custom[0].seat) + 4 - common::BitIndex(seat), 4);
}

void TableSetup::LayoutSideHand(uint8_t seat, uint8_t n, const std::array<int16_t, 4>& values) {
    auto& f = links_.form;
    auto& h = links_.shared.hand;
    const double sx = links_.table.ScaleX, sy = links_.table.ScaleY;
    try {
        SetTileSizes(h, kStandingTile, sx, sy);
        const int view = watchedView(seat);
        auto& r = links_.shared.custom[static_cast<size_t>(view)];
        int16_t slot = state::add16(r.first, r.sum);
        const int16_t oldSum = r.sum;
        r.sum = state::add16(r.sum, n);

        const double w = h.TileW[static_cast<size_t>(view)], ht = h.TileH[static_cast<size_t>(view)];
        const bool single = n == 1;
        const bool fromTail = single && !h.DrawFromHead;
        const int tiles = view == 0 ? (single ? 1 : 4) : (fromTail ? 1 : n);

        // The bottom hand closes the gap a discard left before its single draw joins it.
        if (view == 0 && single && h.DealPhase > 0)
            for (int i = r.first; i <= r.first + oldSum - 1; ++i)
                f.MJ_Image(state::at(r.mj, i).ind).move(r.handX + w * i, r.handY);

        for (int k = 0; k < tiles; ++k) {
            const int16_t sprite = fromTail ? h.WallTail : h.WallHead;
            auto& s = state::at(r.mj, slot);
            s.ind = sprite;
            s.kind = state::TileConcealed;
            if (view == 0) s.tile = static_cast<int16_t>(values[single ? 3 : static_cast<size_t>(k)] & 0xFF);

            auto& image = f.MJ_Image(sprite);
            image.setWidth(w);
            image.setHeight(ht);
            SetMJImage(f, links_.ids, sprite, kStandingBack[view]);
            const int p = slot;
            switch (view) {
                case 0: {
                    const bool apart = single && (fromTail || h.DealPhase > 0);
                    image.move(r.handX + w * p + (apart ? w / 2 : 0), r.handY);
                    break;
                }
                case 1:
                    image.move(r.handX - 5 * sx * p, r.handY + w * p / 2);
                    image.zOrder(0);
                    break;
                case 2:
                    image.move(r.handX - w * p, r.handY);
                    break;
                default:
                    image.move(r.handX - 5 * sx * (p + 1), r.handY - w * (p + 1) / 2);
                    image.zOrder(1);
                    break;
            }

            if (fromTail) {
                h.WallTail = static_cast<int16_t>(h.WallTail % 2 == 0 ? (h.WallTail + 1) % kWallSize
                                                                       : (h.WallTail + kWallSize - 3) % kWallSize);
            } else {
                h.WallHead = static_cast<int16_t>((h.WallHead + 1) % kWallSize);
                slot = state::add16(slot, 1);
            }
        }

        // The tiles the deal set aside for the bottom seat stay above the left hand.
        if (view == 1)
            for (int i = 0; i <= links_.shared.custom[0].dealPhaseCount - 1; ++i)
                f.MJ_Image(state::at(h.SeatOpCount[0], 4 + i)).zOrder(0);
        h.DrawFromHead = true;
    } catch (const platform::RuntimeError&) {
        links_.lobby.RestoreLobbyAndEnd();
    }
}

}  // namespace table
