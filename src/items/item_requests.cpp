// The item requests the client sends of its own accord.

#include "items/items.h"

namespace items {

namespace {

// Match rooms (G_MatchType 2 and above) get no broadcast values.
constexpr int16_t kFirstMatchRoomType = 2;
// kLastIdByte and kOpByte share byte 16 because they belong to different commands.
constexpr int kLastIdByte = 16;
constexpr int kOpByte = 16;
constexpr int kItemByte = 17;
constexpr int kQuantityByte = 21;

void putLittleEndian(state::WireFrame& f, int at, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    // Low byte first: 0x01020304 written at 17 gives bytes 17..20 = 04 03 02 01. Negative values
    // go in as their two's-complement bits.
    for (int k = 0; k < 4; ++k) f[static_cast<size_t>(at + k)] = static_cast<uint8_t>(u >> (8 * k));
}

}  // namespace

void Items::Send93(uint8_t op, int32_t item, int32_t qty) {
    state::WireFrame f{};
    // Byte 3 carries the command.
    f[3] = static_cast<uint8_t>(state::CmdItemOp);
    f[kOpByte] = op;
    putLittleEndian(f, kItemByte, item);
    putLittleEndian(f, kQuantityByte, qty);
    links_.connection.EnqueueFrame(f);
}

void Items::Send94(int32_t lastId) {
    state::WireFrame f{};
    f[3] = static_cast<uint8_t>(state::CmdPrizeList);
    putLittleEndian(f, kLastIdByte, lastId);
    links_.connection.EnqueueFrame(f);
}

void Items::Send95() {
    // In match rooms the method returns before any frame is built.
    if (links_.table.G_MatchType >= kFirstMatchRoomType) return;
    state::WireFrame f{};
    f[3] = static_cast<uint8_t>(state::CmdBroadcast);
    links_.connection.EnqueueFrame(f);
}

void Items::askPrizeList() {
    if (PrizeListFirst) {
        // The first opening asks from 0, whatever is held.
        Send94(0);
        PrizeListFirst = false;
    } else if (const int32_t newest = prizesorts[1].ID; prizeNeedUpdate || newest == 0) {
        Send94(newest);
    }
    // The change mark is cleared on every call, even when no request is sent.
    prizeNeedUpdate = false;
}

}  // namespace items
