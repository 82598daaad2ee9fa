// The draws from the wall: the pending discard moved into its river, then the tiles from
// the wall's front (WallHead) or, for a replacement after a kong, from its back end
// (WallTail), each sprite into the drawing seat's hand row at its standing size.
//
// The wall's back end steps two positions per stack: +1 from an even position, 3 back
// from an odd one, so an even start e yields e, e + 1, e - 2, e - 1, e - 4, ... Where the
// two ends meet, the meeting rules settle the last tiles; they compare the positions as
// they are, without wrapping (135 + 1 is no position).

#include <QPointF>

#include "common/tiles.h"
#include "common/utils.h"
#include "state/checked.h"
#include "table/play.h"
#include "table/river.h"
#include "table/tile_sizes.h"

namespace table {

namespace {

using common::kWallSize;
// A single tile that another seat draws is set this far apart from its row.
constexpr double kSetApart = 10;
// The own hand row's back.
constexpr int16_t kOwnBack = common::HiddenStandingFace(0);

void stepTail(state::HandState& h) {
    h.WallTail = static_cast<int16_t>(h.WallTail % 2 == 0 ? (h.WallTail + 1) % kWallSize
                                                          : (h.WallTail + kWallSize - 3) % kWallSize);
}

// A take from the front: the position taken, then (once it is placed) the front moved on.
int16_t headTake(state::HandState& h) {
    if (h.WallTail == h.WallHead) stepTail(h);
    return h.WallHead;
}
void headTaken(state::HandState& h) {
    h.WallHead = static_cast<int16_t>((h.WallHead + 1) % kWallSize);
    if (h.WallHead + 1 == h.WallTail && h.WallTail % 2 != 0) h.WallHead = h.WallTail;
}

// A take from the back end, and the back end moved on once the tile is placed.
int16_t tailTake(state::HandState& h) {
    if (h.WallHead == h.WallTail) h.WallHead = static_cast<int16_t>((h.WallHead + 1) % kWallSize);
    return h.WallTail;
}
void tailTaken(state::HandState& h) {
    stepTail(h);
    if (h.WallTail + 1 == h.WallHead) h.WallTail = h.WallHead;
}

}  // namespace

void Play::MoPai(uint8_t seat, uint8_t n, const std::array<int16_t, 4>& values) {
    placePendingDiscard(seat, n);
    auto& h = links_.shared.hand;
    const int view = common::ViewPos(links_.shared.custom[0].seat, seat);
    SetTileSizes(h, kStandingTile, links_.table.ScaleX, links_.table.ScaleY);
    auto& c = state::at(links_.shared.custom, view);
    const int16_t k = state::add16(c.first, c.sum);
    c.sum = state::add16(c.sum, n);
    if (view != 0)
        otherSeatTiles(view, k, n);
    else if (n == 1)
        ownSingleTile(k, values);
    else
        ownDealStep(k, values);
    h.DrawFromHead = true;
}

void Play::placePendingDiscard(uint8_t seat, uint8_t n) {
    auto& h = links_.shared.hand;
    auto& t = links_.table;
    if (!h.DrawBusy && t.LastDiscardImg > -1 && h.LastDiscard > 0) {
        if (n == 1) {
            repaint();
            common::SleepSec(links_.clock, 0.4f);
        }
        const int v = h.LastDiscarder;
        // The own discard goes into the own river only when the right seat draws next.
        if (v <= 3 && (v != 0 || seat == links_.shared.custom[3].seat)) {
            SetTileSize(h, v, kLyingTile[static_cast<size_t>(v)], t.ScaleX, t.ScaleY);
            auto& c = links_.shared.custom[static_cast<size_t>(v)];
            const int16_t index = state::toInt16(t.LastDiscardImg);
            auto& sprite = links_.form.MJ_Image(index);
            sprite.move(c.riverX, c.riverY, h.TileW[static_cast<size_t>(v)], h.TileH[static_cast<size_t>(v)]);
            sprite.zOrder(v == 1 || v == 2 ? 0 : 1);
            if (v == 3) AddToRightRiver(links_.form, h, index);
            AdvanceRiver(c, h, v, t.ScaleX, t.ScaleY);
            t.BlinkCount = 3;
        }
    }
    h.DrawBusy = false;
}

void Play::ownDealStep(int16_t k, const std::array<int16_t, 4>& values) {
    auto& h = links_.shared.hand;
    const auto& c = links_.shared.custom[0];
    const double tw = h.TileW[0], th = h.TileH[0];
    for (int16_t code : values) {
        code &= 0xFF;
        auto& s = slot(0, k);
        s.tile = code;
        s.kind = state::TileConcealed;
        const int16_t p = h.WallHead;
        s.ind = p;
        setFace(p, common::OwnStandingFace(code));
        auto& sprite = links_.form.MJ_Image(p);
        sprite.zOrder(0);
        sprite.move(c.handX + k * tw, c.handY, tw, th);
        h.WallHead = static_cast<int16_t>((h.WallHead + 1) % kWallSize);
        k = state::add16(k, 1);
    }
}

void Play::ownSingleTile(int16_t k, const std::array<int16_t, 4>& values) {
    auto& h = links_.shared.hand;
    const auto& c = links_.shared.custom[0];
    const int16_t sum = c.sum;
    const double tw = h.TileW[0], th = h.TileH[0];
    const int shift = h.SeatCount2[0];
    if (h.JingTile1 > 0) {
        // The tiles held before the draw re-laid in their row, sorted after a kong.
        for (int j = c.first; j <= c.first + sum - 2; ++j)
            links_.form.MJ_Image(slot(0, j).ind).move(c.handX + (j - shift) * tw, c.handY);
        if (!h.DrawFromHead) ArrangeHand(0, state::sub16(sum, 1));
    }
    const int16_t code = values[3] & 0xFF;
    auto& s = slot(0, k);
    s.tile = code;
    s.kind = state::TileConcealed;
    const double left = c.handX + (k - shift) * tw;
    if (h.DrawFromHead) {
        const int16_t p = headTake(h);
        s.ind = p;
        setFace(p, common::OwnStandingFace(code));
        auto& sprite = links_.form.MJ_Image(p);
        sprite.move(left, c.handY, tw, th);
        // The hand now calls for a discard: the drawn tile stands apart.
        if ((sum - 2) % 3 == 0) sprite.setLeft(sprite.left() + tw / 2);
        headTaken(h);
    } else {
        const int16_t p = tailTake(h);
        s.ind = p;
        setFace(p, common::OwnStandingFace(code));
        auto& sprite = links_.form.MJ_Image(p);
        sprite.zOrder(0);
        sprite.move(left + tw / 2, c.handY, tw, th);
        tailTaken(h);
    }
    h.DrawnTileIndex = s.ind;

    // The end of the deal while no jing is known: the hand face down for a second, then
    // sorted.
    const int a = sum - h.FlowerCount[0];
    if (h.JingTile1 == 0 && (a == 14 || (a == 13 && !c.zhuang))) {
        for (int j = c.first; j <= c.first + sum - 1; ++j) setFace(slot(0, j).ind, kOwnBack);
        repaint();
        common::SleepSec(links_.clock, 1);
        ArrangeHand(0, sum);
    }
}

void Play::otherSeatTiles(int view, int16_t k, uint8_t n) {
    auto& h = links_.shared.hand;
    auto& c = links_.shared.custom[static_cast<size_t>(view)];
    const double sx = links_.table.ScaleX, sy = links_.table.ScaleY;
    const double tw = h.TileW[static_cast<size_t>(view)], th = h.TileH[static_cast<size_t>(view)];
    const int shift = h.SeatCount2[static_cast<size_t>(view)];
    const int16_t back = common::HiddenStandingFace(view);

    // The place of slot k in the view's row: the side rows step by half a tile width.
    auto place = [&](int16_t k) -> QPointF {
        switch (view) {
            case 1:
                return {c.handX - 5.0 * k * sx - 3.0 * (shift % 2) * sx, c.handY + (k - shift) * tw * 0.5};
            case 2:
                return {c.handX - (k - shift) * tw, static_cast<double>(c.handY)};
            default:
                return {c.handX - 5.0 * (k + 1) * sx - 3.0 * (shift % 2) * sx, c.handY - (k + 1 - shift) * tw * 0.5};
        }
    };
    // Left seat's tiles in front, right seat's behind, so a lower tile covers the one
    // above it.
    auto stack = [&](platform::ui::Image& sprite) {
        if (view == 1) sprite.zOrder(0);
        if (view == 3) sprite.zOrder(1);
    };
    auto take = [&](int16_t p, int16_t k) {
        auto& s = slot(view, k);
        s.ind = p;
        s.kind = state::TileConcealed;
    };

    if (n == 1 && !h.DrawFromHead) {
        // The replacement tile after a kong, set apart along the row.
        const int16_t p = tailTake(h);
        QPointF at = place(k);
        if (view == 1) at.ry() += kSetApart * sy;
        if (view == 2) at.rx() -= kSetApart * sx;
        if (view == 3) at.ry() -= kSetApart * sy;
        auto& sprite = links_.form.MJ_Image(p);
        sprite.move(at.x(), at.y(), tw, th);
        setFace(p, back);
        stack(sprite);
        take(p, k);
        tailTaken(h);
    } else {
        // The set-apart move of a single tile from the front, from where the sprite is.
        auto setApart = [&](platform::ui::Image& sprite) {
            if (view == 1) sprite.setTop(sprite.top() + kSetApart * sy);
            if (view == 2) sprite.move(sprite.left() - kSetApart * sx, c.handY);
            if (view == 3) sprite.move(c.handX - 5.0 * (k + 1) * sx, sprite.top() - kSetApart * sy);
        };
        for (int j = 0; j < n; ++j) {
            const int16_t p = headTake(h);
            auto& sprite = links_.form.MJ_Image(p);
            const QPointF at = place(k);
            sprite.move(at.x(), at.y(), tw, th);
            if (n == 1) {
                if (h.DealPhase >= 0) setApart(sprite);
                if (h.DealPhase <= 0 && c.sum == 14) setApart(sprite);
            }
            setFace(p, back);
            stack(sprite);
            take(p, k);
            headTaken(h);
            k = state::add16(k, 1);
        }
    }

    // The left seat's draw brings the own set-aside QX tiles to the front again.
    if (view == 1) {
        const auto& own = state::at(h.SeatOpCount, 0);
        for (int i = 0; i < links_.shared.custom[0].dealPhaseCount; ++i)
            links_.form.MJ_Image(state::at(own, 4 + i)).zOrder(0);
    }
}

}  // namespace table
