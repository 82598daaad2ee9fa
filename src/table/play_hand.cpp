// The own hand's order and the seats' tile pictures: a seat's concealed slots sorted
// into display order (suit flag from high to low, rank from low to high) with the jing
// copies in front, and the lookup of an own concealed tile by its sprite.

#include <algorithm>

#include "common/tiles.h"
#include "state/checked.h"
#include "table/play.h"
#include "table/tile_order.h"

namespace table {

void Play::ArrangeHand(uint8_t view, int16_t count) {
    const auto& h = links_.shared.hand;
    auto& c = state::at(links_.shared.custom, view);
    const int f = c.first;
    const int last = f + count - 1;
    auto code = [&](int s) -> int16_t& { return slot(view, s).tile; };

    // The own codes before the sort, by slot, to repaint only what changed.
    std::array<int16_t, state::kSlotCount> before{};
    if (view == 0)
        for (int s = f; s <= last; ++s) state::at(before, s) = code(s);

    auto copies = [&](int16_t jing) {
        int16_t n = 0;
        for (int s = f; s <= last; ++s) n = state::add16(n, code(s) == jing);
        return n;
    };
    c.jing1Count = copies(h.JingTile1);
    c.jing2Count = copies(h.JingTile2);

    for (int i = f; i < last; ++i)
        for (int j = i + 1; j <= last; ++j)
            if (OutOfOrder(code(i), code(j))) std::swap(code(i), code(j));

    // The copies of a jing tile stand together after the sort: the slots from `from` up to
    // the first copy move up by their number, and the copies fill the places from `from`.
    auto toFront = [&](int16_t jing, int16_t n, int from) {
        int j = f;
        while (j <= last && code(j) != jing) ++j;
        if (j > last) return;
        for (int s = j - 1; s >= from; --s) code(s + n) = code(s);
        for (int s = from; s < from + n; ++s) code(s) = jing;
    };
    toFront(h.JingTile1, c.jing1Count, f);
    toFront(h.JingTile2, c.jing2Count, f + c.jing1Count);

    const int set = view == 0 ? common::kStandingSet : view;
    for (int s = f; s <= last; ++s) {
        if (view == 0 && h.JingTile1 > 0 && code(s) == state::at(before, s)) continue;
        setFace(slot(view, s).ind, common::TileFace(code(s), set));
    }
}

bool Play::IsInHand(int16_t index) const {
    return IndexInHand(index) >= 0;
}

int16_t Play::IndexInHand(int16_t index) const {
    const auto& c = links_.shared.custom[0];
    for (int i = c.first; i <= c.first + c.sum - 1; ++i)
        if (state::at(c.mj, i).ind == index) return static_cast<int16_t>(i);
    return -1;
}

}  // namespace table
