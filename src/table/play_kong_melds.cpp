// The own kongs that the server's broadcast confirms. The claim's sender staged the three
// meld tiles in the own slots meldEnd - 2 .. meldEnd; here they lie in the own meld row
// with the fourth tile face up on the middle one, 18 px higher, and the concealed tiles
// close up over the kong. A kai gang's tile only leaves the hand here; the broadcast's
// display lays it on its peng. No counter moves: the broadcast's display moves them.

#include "common/tiles.h"
#include "state/checked.h"
#include "table/play.h"
#include "table/tile_sizes.h"

namespace table {

namespace {

constexpr double kLift = 18;

}  // namespace

void Play::Show_GangPai(int16_t from, const std::array<int16_t, 3>& tiles) {
    auto& f = links_.form;
    auto& h = links_.shared.hand;
    const auto& c = links_.shared.custom[0];
    const int m = c.meldEnd;
    const int16_t face = common::TileFace(tiles[2], 0);
    SetTileSize(h, 0, kMeldTile[0], links_.table.ScaleX, links_.table.ScaleY);
    // The three tiles keep the meld size the broadcast's display gave them.
    for (int s = m - 2; s <= m; ++s) {
        const int16_t ind = slot(0, s).ind;
        f.MJ_Image(ind).move(ownMeldLeft(s), c.handY);
        setFace(ind, face);
    }
    // The claimed discard lies on the middle tile.
    const int16_t fourth = spriteIndex(links_.table.LastDiscardImg);
    auto& sprite = f.MJ_Image(fourth);
    sprite.move(f.MJ_Image(slot(0, m - 1).ind).left(), c.handY - kLift * links_.table.ScaleY, h.TileW[0], h.TileH[0]);
    setFace(fourth, face);
    sprite.zOrder(0);
    ownStandingSize();
    // The tiles left of the kong close up to the right; those right of it stay.
    for (int i = from + 2; i >= c.first + 3; --i) shiftOwnSlot(i, 3);
}

void Play::Show_AnGang(int16_t from, const std::array<int16_t, 3>& tiles) {
    auto& f = links_.form;
    auto& h = links_.shared.hand;
    auto& t = links_.table;
    const auto& c = links_.shared.custom[0];
    const int m = c.meldEnd;
    SetTileSize(h, 0, kMeldTile[0], t.ScaleX, t.ScaleY);
    for (int s = m - 2; s <= m; ++s) {
        const int16_t ind = slot(0, s).ind;
        f.MJ_Image(ind).move(ownMeldLeft(s), c.handY, h.TileW[0], h.TileH[0]);
        setFace(ind, common::FaceDownFace(0));
    }
    // The hand's fourth tile lies face up on the middle back.
    const int16_t fourth = spriteIndex(slot(0, from + 3).ind);
    t.LastDiscardImg = fourth;
    auto& sprite = f.MJ_Image(fourth);
    sprite.move(f.MJ_Image(slot(0, m - 1).ind).left(), c.handY - kLift * t.ScaleY, h.TileW[0], h.TileH[0]);
    sprite.zOrder(0);
    setFace(fourth, common::TileFace(tiles[2], 0));
    ownStandingSize();
    // The tiles before the kong move up behind it (records only), then the rest of the
    // hand is laid again from first + 3 on, in its order.
    for (int i = from + 3; i >= c.first + 4; --i) slot(0, i) = slot(0, i - 4);
    const double tw = h.TileW[0], th = h.TileH[0];
    for (int i = c.first + 3; i <= c.first + c.sum - 2; ++i) {
        auto& s = slot(0, i);
        s = slot(0, i + 1);
        f.MJ_Image(s.ind).move(c.handX + i * tw, c.handY, tw, th);
    }
}

void Play::Show_KaiGang(int16_t from) {
    auto& h = links_.shared.hand;
    const auto& c = links_.shared.custom[0];
    links_.table.LastDiscardImg = slot(0, c.meldEnd - 2).ind;
    h.LastDiscard = slot(0, from).tile;
    ownStandingSize();
    for (int i = from; i <= c.first + c.sum - 2; ++i) shiftOwnSlot(i, -1);
}

}  // namespace table
