// The cases of a claim seen by a spectator. Melds lie in groups of three slots; the sprite
// of slot k is placed by k itself: the bottom row runs right with 2 px of overlap, the top
// row left, the side columns down (left) or up (right) with 17 px of overlap and a 5 px
// slant per slot. A kong's fourth tile lies over its middle tile; a kai gang puts its
// tile on one of the seat's two set-aside piles or over the peng it promotes. The cases
// take the first concealed slots, which show backs, and give the meld its faces.

#include <QPointF>

#include "platform/runtime_error.h"
#include "common/palette.h"
#include "state/checked.h"
#include "table_window/score_window.h"
#include "table/op_codes.h"
#include "table/table_setup.h"
#include "table/tile_pictures.h"
#include "table/tile_sizes.h"

namespace table {

namespace {

constexpr uint32_t kGreen = 0x00FF00;
using common::kRed;
constexpr int16_t kZhong = 0x15;
// The tiles a pile holds (its entries in SeatOpCount).
constexpr int kPileSize = 4;
// A kong's fourth tile and each tile of a pile rise this far (design pixels).
constexpr int16_t kRise = 18;

}  // namespace

void TableSetup::takeClaimedDiscard() {
    auto& h = links_.shared.hand;
    auto& d = state::at(links_.shared.custom, h.LastDiscarder);
    d.riverX = h.DiscardVar;
    d.riverY = h.RiverY;
    if (h.LastDiscarder == 3) h.MeldKind = state::sub16(h.MeldKind, 1);
}

namespace {

// The place of the meld tile in slot k of view v's row, at the meld size w x ht.
QPointF meldSlotPlace(const state::SeatRecord& r, int v, int k, double w, double ht, double sx, double sy) {
    switch (v) {
        case 0:
            return {r.handX + k * (w - 2 * sx), static_cast<double>(r.handY)};
        case 1:
            return {r.handX - k * 5 * sx, r.handY + k * (ht - 17 * sy)};
        case 2:
            return {r.handX - k * w, static_cast<double>(r.handY)};
        default:
            return {r.handX - k * 5 * sx - 10 * sx, r.handY - k * (ht - 17 * sy)};
    }
}

// The sprite of the last discard, which a claim of it takes; none shown is a failure.
int16_t claimedSprite(int lastDiscardImg) {
    if (lastDiscardImg < 0) throw platform::RuntimeError(platform::RuntimeError::NoSuchMember, "no discard shown to claim");
    return state::toInt16(lastDiscardImg);
}

}  // namespace

void TableSetup::watchedChiPeng(const WatchedClaim& c) {
    auto& f = links_.form;
    const auto& h = links_.shared.hand;
    const double sx = links_.table.ScaleX, sy = links_.table.ScaleY;
    auto& r = links_.shared.custom[static_cast<size_t>(c.view)];
    const int16_t claimed = claimedSprite(links_.table.LastDiscardImg);

    takeClaimedDiscard();
    const int mE = r.meldEnd;
    state::at(r.mj, mE - 2) = state::at(r.mj, r.first);
    state::at(r.mj, mE - 1) = state::at(r.mj, r.first + 1);
    state::at(r.mj, mE).ind = claimed;
    if (c.op == OpPeng) {
        for (int k = mE; k >= mE - 2; --k) r.mj[static_cast<size_t>(k)].kind = state::TilePeng;
        for (int j = 2; j >= 0; --j) r.mj[static_cast<size_t>(mE - 2 + j)].tile = c.tiles[static_cast<size_t>(j)];
    }
    state::at(r.mj, state::add16(r.first, r.sum)) = state::at(r.mj, r.first + 2);
    r.sum = state::sub16(r.sum, 2);
    r.first = state::add16(r.first, 3);

    const double w = h.TileW[static_cast<size_t>(c.view)], ht = h.TileH[static_cast<size_t>(c.view)];
    for (int j = 0; j <= 2; ++j) {
        const int k = mE - 2 + j;
        const int16_t ind = r.mj[static_cast<size_t>(k)].ind;
        auto& sprite = f.MJ_Image(ind);
        sprite.setHeight(ht);
        sprite.setWidth(w);
        const QPointF at = meldSlotPlace(r, c.view, k, w, ht, sx, sy);
        sprite.move(at.x(), at.y());
        SetMJImage(f, links_.ids, ind, claimFace(c, j, c.view));
        if (c.view == 0 || c.view == 1) sprite.zOrder(0);
        if (c.view == 3) sprite.zOrder(1);
    }
    r.meldEnd = state::add16(r.meldEnd, 3);

    // The third concealed tile, copied to the row's end, stands where the draw display
    // lays that slot with the view's standing width; only the coordinate along the row
    // changes.
    if (c.view == 0) return;
    const int L = r.first + r.sum - 1;
    const double sw = state::nearest(kStandingTile[static_cast<size_t>(c.view)].w * sx);
    auto& moved = f.MJ_Image(state::at(r.mj, L).ind);
    if (c.view == 1)
        moved.setTop(r.handY + sw * L / 2);
    else if (c.view == 3)
        moved.setTop(r.handY - sw * (L + 1) / 2);
    else
        moved.setLeft(r.handX - sw * L);
}

void TableSetup::watchedKong(const WatchedClaim& c) {
    auto& f = links_.form;
    auto& h = links_.shared.hand;
    auto& t = links_.table;
    const double sx = t.ScaleX, sy = t.ScaleY;
    auto& r = links_.shared.custom[static_cast<size_t>(c.view)];
    const bool concealed = c.op == OpAnGang;

    h.DrawFromHead = false;
    if (!concealed) {
        claimedSprite(t.LastDiscardImg);
        takeClaimedDiscard();
    }
    const int m = r.meldEnd;
    state::at(r.mj, m) = state::at(r.mj, r.first);
    state::at(r.mj, m - 1) = state::at(r.mj, r.first + 1);
    state::at(r.mj, m - 2) = state::at(r.mj, r.first + 2);
    if (concealed) t.LastDiscardImg = state::at(r.mj, state::sub16(state::add16(r.first, r.sum), 1)).ind;
    const int16_t fourth = claimedSprite(t.LastDiscardImg);
    auto& top = f.MJ_Image(fourth);
    top.zOrder(0);
    r.sum = state::sub16(r.sum, 3);
    r.first = state::add16(r.first, 3);

    const double w = h.TileW[static_cast<size_t>(c.view)], ht = h.TileH[static_cast<size_t>(c.view)];
    for (int k = m - 2; k <= m; ++k) {
        auto& sprite = f.MJ_Image(r.mj[static_cast<size_t>(k)].ind);
        sprite.setHeight(ht);
        sprite.setWidth(w);
    }
    top.setHeight(ht);
    top.setWidth(w);

    // A concealed kong of a side seat lies as backs; the bottom seat's shows its tile.
    auto picture = [&](int j) -> int16_t {
        if (c.view == 0) return claimFace(c, 2, 0);
        if (concealed) return static_cast<int16_t>(36 * c.view + 8);
        return claimFace(c, j, c.view);
    };
    for (int j = 0; j <= 2; ++j) {
        const int k = m - 2 + j;
        const int16_t ind = r.mj[static_cast<size_t>(k)].ind;
        auto& sprite = f.MJ_Image(ind);
        const QPointF at = meldSlotPlace(r, c.view, k, w, ht, sx, sy);
        sprite.move(at.x(), at.y());
        if (c.view == 1) sprite.zOrder(0);
        if (c.view == 3) sprite.zOrder(1);
        SetMJImage(f, links_.ids, ind, picture(j));
    }

    const auto& middle = f.MJ_Image(r.mj[static_cast<size_t>(m - 1)].ind);
    if (c.view == 2) {
        // In 16-bit integers, as the top row's slots are whole tile widths.
        const int16_t left = state::sub16(r.handX, state::mul16(state::toInt16(m - 1), h.TileW[2]));
        top.move(left, r.handY - kRise * sy);
    } else if (c.view == 0) {
        top.move(middle.left(), r.handY - kRise * sy);
    } else {
        top.move(middle.left(), middle.top() - kRise * sy);
        top.zOrder(0);
    }
    SetMJImage(f, links_.ids, fourth, picture(2));
    if (concealed) r.sum = state::sub16(r.sum, 1);
    r.meldEnd = state::add16(r.meldEnd, 3);
}

void TableSetup::watchedKaiGang(const WatchedClaim& c) {
    auto& f = links_.form;
    auto& h = links_.shared.hand;
    const double sx = links_.table.ScaleX, sy = links_.table.ScaleY;
    auto& r = links_.shared.custom[static_cast<size_t>(c.view)];
    const int16_t tile = c.tiles[2];

    h.DrawFromHead = false;
    const int p = state::sub16(r.meldEnd, 2);
    state::at(r.mj, p) = state::at(r.mj, state::sub16(state::add16(r.first, r.sum), 1));
    const int16_t ind = r.mj[static_cast<size_t>(p)].ind;
    auto& sprite = f.MJ_Image(ind);
    sprite.zOrder(0);
    const int16_t w = h.TileW[static_cast<size_t>(c.view)], ht = h.TileH[static_cast<size_t>(c.view)];
    sprite.setHeight(ht);
    sprite.setWidth(w);
    r.sum = state::sub16(r.sum, 1);
    if (tile == kZhong && r.zhongCount == 0) r.mj[0] = r.mj[static_cast<size_t>(p)];

    const bool zhong = c.suit[2] == 1 && c.rank[2] == 5;
    if (zhong || tile == h.DealPhase) {
        int16_t& count = zhong ? r.zhongCount : r.dealPhaseCount;
        const int16_t k = count;
        const double rise = state::mul16(k, kRise) * sy;
        // No pile grows past its four entries.
        if (c.view != 2 && (k < 0 || k >= kPileSize)) state::failIndex(k, kPileSize);
        double left = 0, top = r.handY - rise;
        switch (c.view) {
            case 0:
                left = zhong ? r.handX : state::sub16(state::add16(r.handX, w), 2);
                break;
            case 1:
                left = zhong ? r.handX : r.handX - 5 * sx;
                if (!zhong) top = r.handY + ht - 17 * sy - rise;
                break;
            case 2:
                left = zhong ? r.handX : state::sub16(r.handX, w);
                break;
            default:
                left = zhong ? r.handX - 10 * sx : r.handX - 5 * sx - 10 * sx;
                if (!zhong) top = r.handY - state::sub16(ht, 17) - rise;
                break;
        }
        sprite.move(left, top);
        if (c.view != 2) state::at(h.SeatOpCount[static_cast<size_t>(c.view)], zhong ? k : kPileSize + k) = ind;
        count = state::add16(count, 1);
        SetMJImage(f, links_.ids, ind, claimFace(c, 2, c.view));
        if (c.view == 1) sprite.zOrder(1);
        if (c.view == 3) sprite.zOrder(0);
        return;
    }

    // A promotion: the seat's first peng of the tile among its completed melds, whose
    // first slots are 1, 4, 7, … at the bottom and 2, 5, 8, … at the other views.
    for (int i = c.view == 0 ? 1 : 2; i <= r.meldEnd - 5; i += 3) {
        const auto& s = state::at(r.mj, i);
        if (s.tile != tile || s.kind != state::TilePeng) continue;
        // Over the peng's middle tile: 18 px higher at the bottom and the top, 17 at the sides.
        const int mid = i + 1;
        const QPointF slot = meldSlotPlace(r, c.view, mid, w, ht, sx, sy);
        if (c.view == 0 || c.view == 2)
            sprite.move(slot.x(), r.handY - kRise * sy);
        else if (c.view == 1)
            sprite.move(slot.x(), slot.y() - 17 * sy);
        else
            sprite.move(f.MJ_Image(state::at(r.mj, mid).ind).left(), slot.y() - 17 * sy);
        SetMJImage(f, links_.ids, ind, claimFace(c, 2, c.view));
        return;
    }
}

void TableSetup::watchedHu(const WatchedClaim& c) {
    auto& h = links_.shared.hand;
    if (h.WinSeat >= 0) return;
    // Touching the window loads it; it stays hidden.
    auto& score = links_.window.score();
    for (int k = 0; k <= 3; ++k) score.ID[k].setForeColor(kGreen);
    h.WinSeat = static_cast<int16_t>(c.view);
    score.ID[h.WinSeat].setForeColor(kRed);
}

}  // namespace table
