// Counting the bytes that wait in a ring, across its end.

#include "state/rings.h"

#include <gtest/gtest.h>

namespace {

// The waiting count is write - read when write is at or past read. Otherwise it wraps to kRingSize
// - read + write. For example, read 138992 and write 0 give 272.
TEST(RingsTest, WaitingCountsAcrossTheEnd) {
    using state::kRingSize;
    // This pins the size that the literal 138992 case depends on.
    static_assert(kRingSize == 139264);
    struct Case {
        int32_t write, read, waiting;
    };
    const Case cases[] = {{0, 0, 0},
                          {1000, 0, 1000},
                          {0, 138992, 272},
                          {5, kRingSize - 5, 10},
                          {kRingSize - 1, 0, kRingSize - 1},
                          {0, 1, kRingSize - 1}};
    for (const auto& c : cases) EXPECT_EQ(state::RingWaiting(c.write, c.read), c.waiting);
}

}  // namespace
