// Hands laid open at the end of a hand: a seat's concealed tiles sent whole (the hand
// refresh), and the other seats' hidden tiles revealed four at a time, after which every
// hand is laid down at the reveal size with the winning discard beside the winner's hand.

#include <algorithm>

#include "common/tiles.h"
#include "common/utils.h"
#include "state/checked.h"
#include "table/play.h"
#include "table/tile_sizes.h"

namespace table {

namespace {

constexpr int kCountByte = 11;
constexpr int kTilesByte = 16;
// Revealed tiles of a seat: the entries of its HandSnapshot row before the first 0,
// of the first 14.
constexpr int kSnapshotScan = 14;

int revealedCount(state::HandSnapshot& snapshot, int view) {
    int n = 0;
    while (n < kSnapshotScan && snapshot(view, n) != 0) ++n;
    return n;
}

}  // namespace

void Play::LoadSeatHand(uint8_t seat) {
    auto& h = links_.shared.hand;
    const auto& msg = links_.shared.proto.Msg;
    SetTileSizes(h, kRevealTile, links_.table.ScaleX, links_.table.ScaleY);
    const int v = common::ViewPos(links_.shared.custom[0].seat, seat);
    auto& c = state::at(links_.shared.custom, v);
    const int f = c.first;
    // Only the tiles that fit in the record's slots from `first`.
    const int n = std::clamp<int>(state::frameByte(msg, kCountByte), 0, std::max(0, state::kSlotCount - f));
    for (int i = 0; i < n; ++i) slot(v, f + i).tile = state::frameByte(msg, kTilesByte + i);
    ArrangeHand(static_cast<uint8_t>(v), static_cast<int16_t>(n));
    for (int k = f; k < f + n; ++k) {
        const auto& s = slot(v, k);
        auto& sprite = links_.form.MJ_Image(s.ind);
        if (v == 0) {
            setFace(s.ind, common::RevealFace(s.tile, 0));
            sprite.setTop(c.handY);
        } else {
            sprite.move(sprite.left(), sprite.top(), h.TileW[static_cast<size_t>(v)], h.TileH[static_cast<size_t>(v)]);
            setFace(s.ind, common::TileFace(s.tile, v));
        }
    }
    if (v != 0) c.sum = static_cast<int16_t>(n);
}

void Play::RelayoutSeatMelds(uint8_t seat, const std::array<int16_t, 4>& values) {
    auto& h = links_.shared.hand;
    auto& custom = links_.shared.custom;
    const double sx = links_.table.ScaleX;
    SetTileSizes(h, kRevealTile, sx, links_.table.ScaleY);
    const int v = common::ViewPos(custom[0].seat, seat);
    if (v == 0) return;
    auto& c = state::at(custom, v);

    // Up to four tiles, never more than the seat still hides.
    int revealed = revealedCount(h.handSnapshot, v);
    for (int i = 0; i < 4 && c.sum > 0; ++i) {
        const int16_t x = values[static_cast<size_t>(3 - i)] & 0xFF;
        h.handSnapshot(v, revealed) = x;
        slot(v, c.first + revealed).tile = x;
        c.sum = state::sub16(c.sum, 1);
        ++revealed;
    }
    if (custom[1].sum != 0 || custom[2].sum != 0 || custom[3].sum != 0) return;

    // Every hand laid down: the own hand lying where it stands (standing and resized in
    // place while watching).
    auto& own = custom[0];
    if (!links_.shared.launch.WatchMode) {
        for (int k = own.first; k <= own.first + own.sum - 1; ++k) {
            const auto& s = slot(0, k);
            setFace(s.ind, common::RevealFace(s.tile, 0));
        }
    } else {
        ArrangeHand(0, own.sum);
        for (int k = own.first; k <= own.first + own.sum - 1; ++k) {
            auto& sprite = links_.form.MJ_Image(slot(0, k).ind);
            sprite.move(sprite.left(), sprite.top(), h.TileW[0], h.TileH[0]);
        }
    }

    for (int w = 1; w <= 3; ++w) {
        const auto& seatW = custom[static_cast<size_t>(w)];
        const int n = revealedCount(h.handSnapshot, w);
        const int f = seatW.first;
        const int16_t tw = h.TileW[static_cast<size_t>(w)], th = h.TileH[static_cast<size_t>(w)];
        const bool winner = w == h.WinSeat;
        const bool selfDrawn = (n - h.FlowerCount[static_cast<size_t>(w)] - 2) % 3 == 0;
        if (winner && selfDrawn) {
            // The winning tile stays last, apart from the sort.
            const auto& s = slot(w, f + n - 1);
            setFace(s.ind, common::RevealFace(s.tile, w));
            ArrangeHand(static_cast<uint8_t>(w), static_cast<int16_t>(n - 1));
        } else {
            ArrangeHand(static_cast<uint8_t>(w), static_cast<int16_t>(n));
        }
        for (int k = f; k <= f + n - 1; ++k) {
            auto& sprite = links_.form.MJ_Image(slot(w, k).ind);
            sprite.move(sprite.left(), sprite.top(), tw, th);
        }
        if (!winner || selfDrawn) continue;

        // Won on a discard: the discard lies beside the winner's hand.
        const int16_t index = state::toInt16(links_.table.LastDiscardImg);
        setFace(index, common::TileFace(h.LastDiscard, w));
        const auto& end = links_.form.MJ_Image(slot(w, f + n - 1).ind);
        auto& sprite = links_.form.MJ_Image(index);
        switch (w) {
            case 1:
                sprite.move(end.left() - 5 * sx, end.top() + th, tw, th);
                sprite.zOrder(0);
                break;
            case 2:
                sprite.move(seatW.handX - (f + n) * static_cast<double>(tw) - tw / 2.0, seatW.handY, tw, th);
                break;
            default:
                sprite.move(end.left() - 5 * sx, end.top() - th, tw, th);
                sprite.zOrder(1);
                break;
        }
    }
}

}  // namespace table
