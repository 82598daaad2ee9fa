// The display order of tiles as the deal sorts its meld tiles.

#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime_error.h"
#include "table/tile_order.h"

namespace {

// Expected orders put the higher high nibble first and then the lower code first. In the first
// case, 33, 18, 69, 129 and 67 are 0x21, 0x12, 0x45, 0x81 and 0x43, giving 0x81, 0x43, 0x45, 0x21,
// 0x12.
TEST(SortTiles, SuitFlagsFromHighToLowThenRanksFromLowToHigh) {
    const struct {
        const char* name;
        std::vector<int16_t> codes;
        uint8_t n;
        std::vector<int16_t> sorted;
    } cases[] = {
        {"筒 万 条 honours", {33, 18, 69, 129, 67}, 5, {129, 67, 69, 33, 18}},
        {"equal codes end up together", {0x25, 0x81, 0x25, 0x13, 0x25}, 5, {0x81, 0x25, 0x25, 0x25, 0x13}},
        {"only the first n move", {0x11, 0x81, 0x41, 0x21}, 2, {0x81, 0x11, 0x41, 0x21}},
        {"n of 1 changes nothing", {0x11, 0x81}, 1, {0x11, 0x81}},
        {"n of 0 changes nothing", {0x11, 0x81}, 0, {0x11, 0x81}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto codes = c.codes;
        // Only the first n codes take part, and the tail keeps its places. With n = 2, 0x11 and
        // 0x81 swap while 0x41 and 0x21 stay.
        table::SortTiles(codes, c.n);
        EXPECT_EQ(codes, c.sorted);
    }
}

TEST(SortTiles, ACountBeyondTheListIsTheRunTimeErrorAndMovesNothing) {
    std::vector<int16_t> codes = {0x11, 0x81};
    // Two codes with n = 3 must throw before any element moves, so the vector is checked unchanged
    // afterwards.
    EXPECT_THROW(table::SortTiles(codes, 3), platform::RuntimeError);
    EXPECT_EQ(codes, (std::vector<int16_t>{0x11, 0x81}));
}

}  // namespace
