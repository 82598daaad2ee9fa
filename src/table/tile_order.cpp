/*
 * Sorts tile codes for display with an exchange sort, pairing each position with every later one
 * and swapping whenever OutOfOrder says so.
 */
#include "table/tile_order.h"

#include <utility>

#include "state/checked.h"

namespace table {

namespace {

int suitFlag(int16_t code) {
    return (code / 16) % 16;
}

int rank(int16_t code) {
    return code & 15;
}

}  // namespace

bool OutOfOrder(int16_t a, int16_t b) {
    // Example: a = 0x21 (flag 2) and b = 0x83 (flag 8); 2 < 8, so they swap.
    if (suitFlag(a) != suitFlag(b)) return suitFlag(a) < suitFlag(b);
    return rank(a) > rank(b);
}

void SortTiles(std::span<int16_t> tiles, uint8_t n) {
    if (n > tiles.size()) state::failIndex(n - 1, tiles.size());
    for (size_t i = 0; i + 1 < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (OutOfOrder(tiles[i], tiles[j])) std::swap(tiles[i], tiles[j]);
}

}  // namespace table
