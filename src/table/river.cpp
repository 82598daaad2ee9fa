/*
 * Works out where each view's next discard lies and restacks the right river's sprites.
 * AdvanceRiver steps the place one tile along the view's direction; once the distance from the
 * row's origin equals eight steps it returns to that origin and shifts one row. AddToRightRiver
 * only changes sprite stacking order, never positions.
 */
#include "table/river.h"

#include <algorithm>

#include "state/checked.h"

namespace table {

namespace {

constexpr int kRiverRow = 8;  // tiles to a river row or column

}  // namespace

void AdvanceRiver(state::SeatRecord& seat, const state::HandState& h, int v, double sx, double sy) {
    const int16_t w = state::at(h.TileW, v), ht = state::at(h.TileH, v);
    switch (v) {
        case 0:  // bottom, rightwards
            seat.riverX = state::add16(seat.riverX, w);
            // Example: riverX0 = 100, w = 30; after the eighth tile riverX = 340, (340 - 100) / 30
            // = 8, so the place returns to 100 and moves up a row.
            if (state::div16(state::sub16(seat.riverX, seat.riverX0), w) == kRiverRow) {
                seat.riverX = seat.riverX0;
                seat.riverY = state::nearest(seat.riverY - ht + 18 * sy);
            }
            break;
        case 1: {  // left, downwards, slanting 5 px left per tile
            seat.riverY = state::nearest(seat.riverY + ht - 17 * sy);
            seat.riverX = state::sub16(seat.riverX, 5);
            // The divisor is the same step the place moved by, so the quotient counts the tiles
            // laid in this column.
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

void AddToRightRiver(table_window::MainForm& form, state::HandState& h, int16_t index) {
    auto& list = h.RiverTiles;
    // MeldKind is the count so far, so the new sprite goes in at the old count's place.
    if (h.MeldKind >= 0 && h.MeldKind < static_cast<int16_t>(list.size())) list[static_cast<size_t>(h.MeldKind)] = index;
    h.MeldKind = state::add16(h.MeldKind, 1);
    const int n = h.MeldKind;
    const int listed = std::min<int>(n, static_cast<int>(list.size()));
    auto front = [&](int from, int to) {
        for (int e = from; e >= to; --e) form.MJ_Image(state::at(list, e)).zOrder(0);
    };
    // Example: n = 17 brings entries 15..8 forward, then entry 16.
    if (n <= kRiverRow) {
        front(n - 1, 0);
    } else if (n <= 2 * kRiverRow) {
        front(n - 1, kRiverRow);
    } else {
        front(2 * kRiverRow - 1, kRiverRow);
        front(listed - 1, 2 * kRiverRow);
    }
}

}  // namespace table
