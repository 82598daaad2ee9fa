#pragma once
// The seat record of a view (custom(0 To 3), 0 the own seat at the bottom, 1 left, 2 top,
// 3 right): who sits there, where the seat's tiles are drawn, and the row of tile slots
// that ties every tile the seat holds or has laid down to its code and its sprite.

#include <QString>
#include <array>
#include <cstdint>

namespace state {

// What a tile slot holds.
enum TileKind : int16_t {
    TileEmpty = 0,
    TileConcealed = 1,     // dealt or drawn
    TileChi = 2,           // a tile of a chi meld
    TilePeng = 3,          // a tile of a peng meld
    TileGang = 4,          // a tile of an exposed gang (kong of a discard)
    TileConcealedGang = 5, // a tile of a concealed gang
    TileKaiGang = 6,       // a tile of a kai gang
};

// The tile slots of a seat. The deal counts every fourth tile of a kong into `first`, so a
// dealt hand of four kongs and a pair reaches slot 21 and its next draw slot 22: 24 slots
// leave room for every legal hand. Arrays indexed by slot have the same length.
constexpr int kSlotCount = 24;

struct TileSlot {
    int16_t kind = TileEmpty;
    int16_t tile = 0;  // TileCode: suit flag x 16 + rank; 0 none
    int16_t ind = -1;  // the MJ_Image sprite that shows the tile; -1 none
    bool operator==(const TileSlot&) const = default;
};

struct SeatRecord {
    QString name;       // account name
    int32_t score = 0;  // the seat's score of the hand
    uint8_t seat = 0;   // seat mask 1, 2, 4 or 8; 0 while unassigned
    bool zhuang = false;  // the dealer of the hand
    // Where the next discard goes, where the river rows start, where the hand stands
    // (table pixels).
    int16_t riverX = 0, riverY = 0;
    int16_t riverX0 = 0, riverY0 = 0;
    int16_t handX = 0, handY = 0;
    std::array<TileSlot, kSlotCount> mj{};
    // A meld goes into mj(meldEnd - 2 .. meldEnd); the concealed tiles are
    // mj(first .. first + sum - 1).
    int16_t meldEnd = 0;
    int16_t first = 0;
    int16_t sum = 0;
    int16_t chiPick = 0;         // working value of the own chi choice
    int16_t zhongCount = 0;      // 中 tiles of the deal laid aside
    int16_t dealPhaseCount = 0;  // dealt tiles equal to DealPhase laid aside
    int16_t jing1Count = 0;      // concealed copies of JingTile1, counted by the hand sort
    int16_t jing2Count = 0;      // concealed copies of JingTile2
    bool shown = false;          // set by the hand refresh, cleared at a draw
    bool operator==(const SeatRecord&) const = default;
};

}  // namespace state
