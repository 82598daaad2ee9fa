#pragma once
// Tile codes and tile faces. A `TileCode` is SuitFlag x 16 + rank; a `TileFace` indexes
// the tile pictures: 36 per picture set, 9 per suit row. Sets 0 to 3 are the lying tiles
// seen at view positions 0 (bottom, own seat) to 3 (right); set 4 is the own standing
// hand. In the honours row, rank 8 is a hidden standing tile and rank 9 a tile lying face
// down.

#include <cstdint>

namespace common {

// The wall: 136 tiles, 34 on each side.
inline constexpr int kWallSize = 136;
inline constexpr int kWallSide = 34;

using TileCode = int16_t;

enum SuitFlag : uint8_t {
    Honours = 1,     // 1..4 东南西北, 5..7 中發白
    Bamboo = 2,      // 条
    Characters = 4,  // 万
    Circles = 8,     // 筒
};

constexpr int kFacesPerSet = 36;
constexpr int kStandingSet = 4;
constexpr int kHiddenStandingRank = 8;
constexpr int kFaceDownRank = 9;

constexpr TileCode MakeTile(SuitFlag suit, int rank) {
    return static_cast<TileCode>(suit * 16 + rank);
}
// The suit flag of a code: the high nibble of its low byte.
constexpr uint8_t SuitOf(TileCode code) { return static_cast<uint8_t>((code >> 4) & 0xF); }
constexpr int RankOf(TileCode code) { return code & 0xF; }

// 36 x set + 9 x BitIndex(suit flag) + rank - 1.
int16_t TileFace(TileCode code, int set);
// The own hand's standing face of a code: a code of suit flag 0 other than 0 names face
// 215 + rank (216..223 have no picture; a rank of 9 or more names no face at all).
int16_t OwnStandingFace(TileCode code);
// The lying face of a code in `set` for a hand laid open: a code of suit flag 0 names face
// 179 + rank, which has no picture.
int16_t RevealFace(TileCode code, int set);
// The hidden standing tile (back or edge) and the face-down lying tile of a set.
constexpr int16_t HiddenStandingFace(int set) {
    return static_cast<int16_t>(kFacesPerSet * set + kHiddenStandingRank - 1);
}
constexpr int16_t FaceDownFace(int set) {
    return static_cast<int16_t>(kFacesPerSet * set + kFaceDownRank - 1);
}

// The 16-bit wire forms of a tile in the message record.
constexpr int16_t DiscardWire(TileCode code) { return static_cast<int16_t>((code & 0xFFF) | 0x4000); }
constexpr int16_t ClaimWire(TileCode code) { return static_cast<int16_t>((code & 0xFFF) | 0x2000); }

}  // namespace common
