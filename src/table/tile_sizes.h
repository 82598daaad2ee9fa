#pragma once
// The tile sizes of the four views in design pixels of the 1024 x 768 table (view 0 the
// own seat at the bottom, then left, top, right), and their stores into TileW/TileH.

#include <array>

#include "state/hand_state.h"

namespace table {

struct DesignSize {
    int w, h;
};
using ViewSizes = std::array<DesignSize, 4>;

// Lying tiles: rivers, the pending discard, the wall.
constexpr ViewSizes kLyingTile = {{{36, 50}, {48, 35}, {30, 36}, {48, 35}}};
// Standing tiles of the hands.
constexpr ViewSizes kStandingTile = {{{48, 78}, {35, 66}, {36, 50}, {35, 66}}};
// Hands laid open at the end of a hand.
constexpr ViewSizes kRevealTile = {{{48, 60}, {45, 35}, {36, 39}, {45, 35}}};
// Melds laid out while the player takes part in the hand.
constexpr ViewSizes kMeldTile = {{{45, 60}, {45, 35}, {34, 40}, {45, 35}}};
// Melds and set-aside tiles of the deal and of watching mode.
constexpr ViewSizes kLowMeldTile = {{{45, 56}, {45, 35}, {34, 40}, {45, 35}}};
// Standing tiles as the chi choice and the watched discard leave them: the top seat's
// width is 37, one more than its hand's.
constexpr ViewSizes kWideTopStandingTile = {{{48, 78}, {35, 66}, {37, 50}, {35, 66}}};

// TileW(v) and TileH(v) := nearest(design size x the axis's factor), halves to even.
void SetTileSize(state::HandState& h, int v, DesignSize size, double sx, double sy);
// The same for all four views.
void SetTileSizes(state::HandState& h, const ViewSizes& sizes, double sx, double sy);

}  // namespace table
