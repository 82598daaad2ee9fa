/*
 * Turns tile codes into picture indices: suited codes go through the set formula, while
 * suit-flag-0 codes land on fixed faces past the sets for standing or opened hands.
 */
#include "common/tiles.h"

#include "common/utils.h"

namespace common {

int16_t TileFace(TileCode code, int set) {
    return static_cast<int16_t>(kFacesPerSet * set + 9 * BitIndex(SuitOf(code)) + RankOf(code) - 1);
}

int16_t OwnStandingFace(TileCode code) {
    if (SuitOf(code) == 0 && code != 0) return static_cast<int16_t>(215 + RankOf(code));
    return TileFace(code, kStandingSet);
}

int16_t RevealFace(TileCode code, int set) {
    if (SuitOf(code) == 0) return static_cast<int16_t>(179 + RankOf(code));
    return TileFace(code, set);
}

}  // namespace common
