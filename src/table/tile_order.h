#pragma once
// The display order of tiles: suit flag from high to low (8 筒, 4 万, 2 条, 1 honours),
// then rank from low to high, so equal codes stand together. The deal sorts its meld
// tiles with it, and the hand arrangement sorts a seat's concealed slots the same way.

#include <cstdint>
#include <span>

namespace table {

// True when code `a`, standing before code `b`, must change places with it.
bool OutOfOrder(int16_t a, int16_t b);

// Sorts tiles 0 .. n - 1 in place by exchanges (for i, for j > i: swap when out of
// order); n of 0 or 1 changes nothing. An n beyond the list raises platform::RuntimeError
// before anything moves.
void SortTiles(std::span<int16_t> tiles, uint8_t n);

}  // namespace table
