// Kongs confirmed by the server's broadcast: a gang (three concealed tiles and the pending
// discard), a concealed kong (four concealed tiles), and a kai gang (the fourth tile added
// to a peng the seat laid open). Each switches the next draw to a replacement from the
// wall's back end that leaves the pending discard where it lies.
//
// The frame's tile count `extra` says how many of the kong's tiles stay counted among the
// seat's concealed ones: 3 - extra tiles leave the hand for the meld, and 4 lays no meld
// at all. Another seat's meld lies in its meld row with the fourth tile on it; the own
// kong goes to the own meld display. Another seat's concealed kong is logged, so that its
// fourth tile can be turned face up once the hand is won.

#include <algorithm>

#include "common/tiles.h"
#include "common/utils.h"
#include "state/checked.h"
#include "table/play.h"

namespace table {

namespace {

// A lower tile of a side column lies this far below the top of the one above it (design
// pixels): the fourth tile of a kong lies on the tile under it.
constexpr double kLift = 18;
constexpr double kPengLift = 17;
// The last concealed tile's nudge when another seat's kong or kai gang keeps its tiles.
constexpr double kNudge = 10;

}  // namespace

void Play::kongClaim(const TableAction& a) {
    auto& h = links_.shared.hand;
    auto& t = links_.table;
    const int v = a.view;
    auto& c = state::at(links_.shared.custom, v);
    // A gang's fourth tile is the pending discard: without one it ends here, before any
    // record changes.
    if (a.op == OpGang) spriteIndex(t.LastDiscardImg);

    h.DrawFromHead = false;
    h.DrawBusy = true;
    if (a.extra == 4) state::at(h.SeatCount2, v) = state::add16(state::at(h.SeatCount2, v), 1);
    // The own seat's count is clamped too: outside 0..4 it would move the counters and
    // the slots past the kong.
    a.extra = std::clamp<int16_t>(a.extra, 0, 4);
    const int extra = a.extra;

    if (v > 0) {
        auto& flowers = state::at(h.FlowerCount, v);
        flowers = state::add16(flowers, static_cast<int16_t>(extra));
        // The hand's first 3 - extra records become the meld's, from meldEnd - extra down.
        const int meldEnd = c.meldEnd, first = c.first;
        for (int j = 0; j <= 2 - extra; ++j) slot(v, meldEnd - extra - j) = slot(v, first + j);
        if (a.op == OpAnGang) {
            // The fourth tile is the hand's last: logged for the reveal after a win.
            t.LastDiscardImg = slot(v, c.first + c.sum - 1).ind;
            const int n = h.WallSlotN;
            state::at(h.WallSlotA, n) = static_cast<int16_t>(t.LastDiscardImg);
            state::at(h.WallSlotB, n) = a.tiles[0];
            state::at(h.WallSlotC, n) = static_cast<uint8_t>(v);
            h.WallSlotN = state::toByte(n + 1);
        }
        links_.form.MJ_Image(spriteIndex(t.LastDiscardImg)).zOrder(0);
        if (extra < 4) {
            c.sum = state::sub16(c.sum, static_cast<int16_t>(3 - extra));
            c.first = state::add16(c.first, static_cast<int16_t>(3 - extra));
        }
    }

    // The meld's tiles from the hand at the view's meld size.
    const int m = c.meldEnd;
    for (int i = 2; i >= extra; --i) {
        auto& sprite = links_.form.MJ_Image(slot(v, m - i).ind);
        sprite.setHeight(state::at(h.TileH, v));
        sprite.setWidth(state::at(h.TileW, v));
    }

    if (v > 0) {
        otherSeatKong(a, m);
        return;
    }
    h.OfferBits = 0;
    if (a.op == OpGang)
        Show_GangPai(h.GangOptions[0], a.tiles);
    else
        Show_AnGang(h.GangOptions[0], a.tiles);
    // The own meld end stays for a kong with 3.
    if (extra < 4) {
        c.sum = state::sub16(c.sum, static_cast<int16_t>(3 - extra + (a.op == OpAnGang ? 1 : 0)));
        c.first = state::add16(c.first, static_cast<int16_t>(3 - extra));
        c.meldEnd = state::add16(c.meldEnd, static_cast<int16_t>(3 - extra));
    }
}

void Play::otherSeatKong(const TableAction& a, int m) {
    const int v = a.view;
    const int extra = a.extra;
    if (extra == 4) {
        otherSeatKongWithoutMeld(v);
        return;
    }
    auto& f = links_.form;
    const auto& h = links_.shared.hand;
    const double sy = links_.table.ScaleY;
    auto& c = state::at(links_.shared.custom, v);
    const double w = state::at(h.TileW, v), ht = state::at(h.TileH, v);
    const int16_t fourthIndex = spriteIndex(links_.table.LastDiscardImg);
    auto& fourth = f.MJ_Image(fourthIndex);
    fourth.setHeight(ht);
    fourth.setWidth(w);
    const int16_t kongFace = state::toInt16(36 * v + 9 * common::BitIndex(a.suit[0]) + a.rank[0] - 1);

    // The tiles from the hand: the kong's face, or the view's lying back for a concealed
    // kong; the left seat's in front, the right seat's behind.
    for (int i = 2; i >= extra; --i) {
        const int s = m - i;
        const int16_t ind = slot(v, s).ind;
        auto& sprite = f.MJ_Image(ind);
        const QPointF at = otherMeldPlace(v, s);
        sprite.move(at.x(), at.y());
        if (v != 2) sprite.zOrder(v == 1 ? 0 : 1);
        sprite.setHeight(ht);
        sprite.setWidth(w);
        setFace(ind, a.op == OpGang ? kongFace : common::FaceDownFace(v));
    }

    // The fourth tile alone where the meld begins, or lying on the first (one tile from
    // the hand) or the middle tile.
    QPointF at;
    if (extra == 3) {
        at = otherMeldPlace(v, m - 2);
    } else {
        const int under = extra == 2 ? m - 2 : m - 1;
        if (v == 2) {
            at = {otherMeldPlace(2, under).x(), c.handY - kLift * sy};
        } else {
            const auto& below = f.MJ_Image(slot(v, under).ind);
            at = {below.left(), below.top() - kLift * sy};
        }
    }
    fourth.move(at.x(), at.y());
    if (v == 1 || (v == 3 && extra != 3)) fourth.zOrder(0);
    if (v == 3 && extra == 3) fourth.zOrder(1);
    setFace(fourthIndex, kongFace);

    if (a.op == OpAnGang) c.sum = state::sub16(c.sum, 1);
    c.meldEnd = state::add16(c.meldEnd, static_cast<int16_t>(extra == 3 ? 1 : 3 - extra));
}

void Play::otherSeatKongWithoutMeld(int v) {
    auto& f = links_.form;
    const double sx = links_.table.ScaleX, sy = links_.table.ScaleY;
    const auto& c = state::at(links_.shared.custom, v);
    const int last = c.first + c.sum - 1;
    auto& lastSprite = f.MJ_Image(slot(v, last).ind);
    if (v == 2) {
        lastSprite.move(f.MJ_Image(slot(v, c.first).ind).left() + lastSprite.width(), c.handY);
        return;
    }
    // The left column moves up, the right one down; the dealer's last tile stays in line.
    const double down = v == 1 ? -1 : 1;
    if (!c.zhuang) lastSprite.setTop(lastSprite.top() + down * kNudge * sy);
    for (int k = c.first; k <= last; ++k) {
        auto& sprite = f.MJ_Image(slot(v, k).ind);
        sprite.move(sprite.left() - 5 * sx, sprite.top() + down * 17.5 * sx);
    }
}

void Play::kaiGangClaim(const TableAction& a) {
    auto& h = links_.shared.hand;
    auto& t = links_.table;
    auto& f = links_.form;
    const int v = a.view;
    auto& c = state::at(links_.shared.custom, v);
    h.DrawFromHead = false;
    h.DrawBusy = true;
    // Another seat's count grows by the frame's value as it came: a count, never an index.
    if (v != 0) state::at(h.FlowerCount, v) = state::add16(state::at(h.FlowerCount, v), a.extra);

    // The tile's record lies in the next meld's first slot, which the kai gang leaves free.
    const int staged = c.meldEnd - 2;
    if (a.extra == 0) {
        if (v > 0) {
            slot(v, staged) = slot(v, c.first + c.sum - 1);
            const int16_t ind = spriteIndex(slot(v, staged).ind);
            f.MJ_Image(ind).setVisible(false);
            t.LastDiscardImg = ind;
            h.LastDiscard = a.tiles[0];
            c.sum = state::sub16(c.sum, 1);
        }
        auto& sprite = f.MJ_Image(slot(v, staged).ind);
        sprite.zOrder(0);
        sprite.setHeight(state::at(h.TileH, v));
        sprite.setWidth(state::at(h.TileW, v));
    }

    if (v == 0) {
        const int16_t ind = slot(0, staged).ind;
        h.OfferBits = 0;
        Show_KaiGang(h.GangOptions[0]);
        c.sum = state::sub16(c.sum, 1);
        layOnPeng(a, ind);
        return;
    }
    if (a.extra == 0) {
        const int16_t ind = slot(v, staged).ind;
        layOnPeng(a, ind);
        // Shown again also where no peng matched, where it was.
        f.MJ_Image(ind).setVisible(true);
        return;
    }
    auto& last = f.MJ_Image(slot(v, c.first + c.sum - 1).ind);
    if (v == 2)
        last.setLeft(last.left() + kNudge * links_.table.ScaleX);
    else
        last.setTop(last.top() + (v == 1 ? -kNudge : kNudge) * links_.table.ScaleY);
}

void Play::layOnPeng(const TableAction& a, int16_t ind) {
    auto& f = links_.form;
    const double sy = links_.table.ScaleY;
    const int v = a.view;
    const auto& c = state::at(links_.shared.custom, v);
    const int16_t tile = a.tiles[2];
    auto isPeng = [&](int k) { return slot(v, k).tile == tile && slot(v, k).kind == state::TilePeng; };
    for (int k = v == 0 ? 1 : 2; k <= c.meldEnd - 3; ++k) {
        if (!isPeng(k)) continue;
        // Over the peng's middle tile.
        const int j = isPeng(k + 1) ? k + 1 : k;
        auto& sprite = f.MJ_Image(ind);
        const double lifted = c.handY - kLift * sy;
        if (v == 0) {
            sprite.move(f.MJ_Image(slot(0, j).ind).left(), lifted);
        } else {
            const QPointF at = otherMeldPlace(v, j);
            if (v == 1) sprite.move(at.x(), at.y() - kPengLift * sy);
            if (v == 2) sprite.move(at.x(), lifted);
            if (v == 3) sprite.move(f.MJ_Image(slot(3, j).ind).left(), at.y() - kPengLift * sy);
        }
        // The face with which the peng lies in this view.
        sprite.setPicture(f.MJ_Image(slot(v, k + 1).ind).picture());
        return;
    }
}

}  // namespace table
