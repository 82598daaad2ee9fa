/*
 * Scales each view's design tile size by the horizontal and vertical factors and stores the
 * nearest whole values in TileW and TileH, one view at a time.
 */
#include "table/tile_sizes.h"

#include "state/checked.h"

namespace table {

void SetTileSize(state::HandState& h, int v, DesignSize size, double sx, double sy) {
    state::at(h.TileW, v) = state::nearest(size.w * sx);
    state::at(h.TileH, v) = state::nearest(size.h * sy);
}

void SetTileSizes(state::HandState& h, const ViewSizes& sizes, double sx, double sy) {
    for (int v = 0; v < 4; ++v) SetTileSize(h, v, sizes[static_cast<size_t>(v)], sx, sy);
}

}  // namespace table
