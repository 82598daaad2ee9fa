#include "common/tiles.h"

#include "common/utils.h"

namespace common {

int16_t TileFace(TileCode code, int set) {
    return static_cast<int16_t>(kFacesPerSet * set + 9 * BitIndex(SuitOf(code)) + RankOf(code) - 1);
}

}  // namespace common
