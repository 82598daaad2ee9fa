// Chi and peng confirmed by the server's broadcast. Another seat's first two concealed
// tiles and the claimed discard become its meld: the records move on, the three sprites
// lie face up in the seat's meld row, and the seat's last concealed tile stands apart as
// a drawn one. The own claim was staged by its sender; here its three tiles lie face up
// in the own meld row and the hand closes over the two tiles it took.

#include <algorithm>

#include "common/tiles.h"
#include "common/utils.h"
#include "state/checked.h"
#include "table/play.h"
#include "table/tile_sizes.h"

namespace table {

void Play::chiPengClaim(const TableAction& a) {
    auto& h = links_.shared.hand;
    auto& c = state::at(links_.shared.custom, a.view);
    // The claimed discard must be a sprite: a claim while none is pending ends here,
    // before any record changes.
    const int16_t discard = spriteIndex(links_.table.LastDiscardImg);

    if (a.view == 0) {
        if (a.op == OpChi) {
            Show_ChiPai(h.ChiOptions[0], h.ChiOptions[1], a.tiles);
        } else {
            h.OfferBits = -1;
            h.OfferTile = a.tiles[0];
            Show_PengPai(a.tiles);
        }
        c.sum = state::sub16(c.sum, 2);
        c.first = state::add16(c.first, 3);
        c.meldEnd = state::add16(c.meldEnd, 3);
        return;
    }

    const int v = a.view;
    const int meldEnd = c.meldEnd, first = c.first;
    slot(v, meldEnd - 2) = slot(v, first);
    slot(v, meldEnd - 1) = slot(v, first + 1);
    slot(v, meldEnd).ind = discard;
    // A chi keeps the copied kinds and codes; a peng names its tiles.
    if (a.op == OpPeng) {
        for (int i = 0; i <= 2; ++i) {
            auto& s = slot(v, meldEnd - 2 + i);
            s.kind = state::TilePeng;
            s.tile = a.tiles[static_cast<size_t>(i)];
        }
    }
    slot(v, first + c.sum) = slot(v, first + 2);
    c.sum = state::sub16(c.sum, 2);
    c.first = state::add16(c.first, 3);
    otherSeatMeld(a);
}

QPointF Play::otherMeldPlace(int view, int s) const {
    const auto& h = links_.shared.hand;
    const double sx = links_.table.ScaleX, sy = links_.table.ScaleY;
    const auto& c = state::at(links_.shared.custom, view);
    const double p = s + 1;
    // Down the left column and up the right one, each tile overlapping the one before it
    // and shifted left; leftwards along the top, a tile width apart.
    if (view == 1) return {c.handX - 5 * sx * p, c.handY + (state::at(h.TileH, 1) - 17 * sy) * p};
    if (view == 2) return {c.handX - state::at(h.TileW, 2) * p, static_cast<double>(c.handY)};
    return {c.handX - 5 * sx * p - 10 * sx, c.handY - (state::at(h.TileH, 3) - 17 * sy) * p};
}

void Play::otherSeatMeld(const TableAction& a) {
    auto& f = links_.form;
    const auto& h = links_.shared.hand;
    const double sx = links_.table.ScaleX;
    const int v = a.view;
    auto& c = state::at(links_.shared.custom, v);
    const double w = state::at(h.TileW, v), ht = state::at(h.TileH, v);

    // Each meld tile by its slot; the left seat's in front, the right seat's behind.
    for (int k = 2; k >= 0; --k) {
        const int s = c.meldEnd - k;
        const auto i = static_cast<size_t>(2 - k);
        const int16_t ind = slot(v, s).ind;
        setFace(ind, state::toInt16(36 * v + 9 * common::BitIndex(a.suit[i]) + a.rank[i] - 1));
        auto& sprite = f.MJ_Image(ind);
        const QPointF at = otherMeldPlace(v, s);
        sprite.move(at.x(), at.y(), w, ht);
        if (v != 2) sprite.zOrder(v == 1 ? 0 : 1);
    }
    c.meldEnd = state::add16(c.meldEnd, 3);

    // The last concealed tile set apart from the one before it.
    const int last = c.first + c.sum - 1;
    auto& sprite = f.MJ_Image(slot(v, last).ind);
    if (v == 2) {
        sprite.setLeft(c.handX - w * (last + 1.3));
        return;
    }
    const auto& prev = f.MJ_Image(slot(v, last - 1).ind);
    sprite.move(prev.left() - 5 * sx, prev.top() + (v == 1 ? 0.65 : -0.65) * w);
}

void Play::layOwnMeld(const std::array<int16_t, 3>& tiles) {
    auto& h = links_.shared.hand;
    const auto& c = links_.shared.custom[0];
    const double sx = links_.table.ScaleX;
    SetTileSize(h, 0, kMeldTile[0], sx, links_.table.ScaleY);
    for (int i = 0; i <= 2; ++i) {
        const int s = c.meldEnd - 2 + i;
        const int16_t ind = slot(0, s).ind;
        auto& sprite = links_.form.MJ_Image(ind);
        sprite.move(ownMeldLeft(s), c.handY, h.TileW[0], h.TileH[0]);
        setFace(ind, common::TileFace(tiles[static_cast<size_t>(i)], 0));
        sprite.zOrder(0);
    }
    ownStandingSize();
}

double Play::ownMeldLeft(int s) const {
    // Neighbouring meld tiles overlap by 2 px (scaled); the first meld, slots 1 to 3,
    // starts three steps right of the hand's origin.
    return links_.shared.custom[0].handX + (s + 2) * (links_.shared.hand.TileW[0] - 2 * links_.table.ScaleX);
}

void Play::shiftOwnSlot(int j, int d) {
    auto& s = slot(0, j);
    s = slot(0, j - d);
    auto& sprite = links_.form.MJ_Image(s.ind);
    sprite.setLeft(sprite.left() + d * links_.shared.hand.TileW[0]);
}

void Play::Show_ChiPai(int16_t a, int16_t b, const std::array<int16_t, 3>& tiles) {
    layOwnMeld(tiles);
    const auto& c = links_.shared.custom[0];
    const int lo = std::min(a, b), hi = std::max(a, b);
    for (int j = hi; j >= lo + 2; --j) shiftOwnSlot(j, 1);
    for (int j = lo + 1; j >= c.first + 2; --j) shiftOwnSlot(j, 2);
    for (int j = c.first + c.sum; j >= c.first + 3; --j) shiftOwnSlot(j, 1);
}

void Play::Show_PengPai(const std::array<int16_t, 3>& tiles) {
    layOwnMeld(tiles);
    const auto& c = links_.shared.custom[0];
    int pos = -1;
    for (int j = c.first; j <= c.first + c.sum - 2 && pos < 0; ++j)
        if (slot(0, j).tile == tiles[0] && slot(0, j + 1).tile == tiles[0]) pos = j;
    // Without the pair in the hand only the last shift runs, so that the records still
    // agree with the counters that the claim display moves on.
    if (pos >= 0)
        for (int j = pos + 1; j >= c.first + 2; --j) shiftOwnSlot(j, 2);
    for (int j = c.first + c.sum; j >= c.first + 3; --j) shiftOwnSlot(j, 1);
}

}  // namespace table
