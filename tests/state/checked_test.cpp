// Checked frame access: reads, indexes, narrowing, 16/32-bit arithmetic, the nearest
// integer stores, and the slot-indexed tables of the hand.

#include "state/checked.h"

#include <cmath>

#include "state/hand_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Each case gives either the value its call must return or, with no result, a
// platform::RuntimeError. The cases sit on both sides of each limit. For example, mul16(-256, 128)
// is exactly -32768 and fits, while 256 * 128 is 32768, one past the 16-bit top, and raises.
TEST(CheckedAccess, OutOfRangeAndOverflowRaiseTheRunTimeError) {
    std::array<int, 4> four{};
    state::HandSnapshot snapshot;
    state::SeatRecord seat;
    state::WireFrame f{};
    // Byte 271 is set to 9, so the last in-range read can be told apart from a zeroed frame. Byte
    // 272, one past it, raises.
    f[271] = 9;
    // The expected values show the rules. div16(-17, 8) is -2 because -2.125 is cut toward zero,
    // not down to -3. nearest sends halves to the even neighbour: 37.5 and 38.5 both give 38, and
    // -2.5 gives -2. 32767.5 would give 32768 and raises, as NaN does. For the snapshot, view 0
    // and slot 24 raise while view 3, slot 23 reads 0, and slot 23 of seat.mj starts with ind -1.
    const struct {
        const char* what;
        std::function<long long()> op;
        std::optional<long long> result;  // nothing: raises
    } cases[] = {
        {"byte 271", [&] { return state::frameByte(f, 271); }, 9},
        {"byte 272", [&] { return state::frameByte(f, 272); }, std::nullopt},
        {"byte -1", [&] { return state::frameByte(f, -1); }, std::nullopt},
        {"index 3", [&] { return state::at(four, 3); }, 0},
        {"index 4", [&] { return state::at(four, 4); }, std::nullopt},
        {"index -1", [&] { return state::at(four, -1); }, std::nullopt},
        {"32767+0", [] { return state::add16(32767, 0); }, 32767},
        {"32767+1", [] { return state::add16(32767, 1); }, std::nullopt},
        {"-32768-1", [] { return state::sub16(-32768, 1); }, std::nullopt},
        {"-256*128", [] { return state::mul16(-256, 128); }, -32768},
        {"256*128", [] { return state::mul16(256, 128); }, std::nullopt},
        {"-17 \\ 8", [] { return state::div16(-17, 8); }, -2},
        {"-32768 \\ -1", [] { return state::div16(-32768, -1); }, std::nullopt},
        {"5 \\ 0", [] { return state::div16(5, 0); }, std::nullopt},
        {"Long max+1", [] { return state::add32(2147483647, 1); }, std::nullopt},
        {"Long min-1", [] { return state::sub32(-2147483647 - 1, 1); }, std::nullopt},
        {"65536*32768", [] { return state::mul32(65536, 32768); }, std::nullopt},
        {"Byte 256", [] { return state::toByte(256); }, std::nullopt},
        {"Byte -1", [] { return state::toByte(-1); }, std::nullopt},
        {"nearest 37.5", [] { return state::nearest(37.5); }, 38},
        {"nearest 38.5", [] { return state::nearest(38.5); }, 38},
        {"nearest -2.5", [] { return state::nearest(-2.5); }, -2},
        {"nearest 27.34375", [] { return state::nearest(27.34375); }, 27},
        {"nearest 32767.49", [] { return state::nearest(32767.49); }, 32767},
        {"nearest 32767.5", [] { return state::nearest(32767.5); }, std::nullopt},
        {"nearest NaN", [] { return state::nearest(std::nan("")); }, std::nullopt},
        {"snapshot view 3 slot 23", [&] { return snapshot(3, 23); }, 0},
        {"snapshot view 0", [&] { return snapshot(0, 0); }, std::nullopt},
        {"snapshot slot 24", [&] { return snapshot(1, 24); }, std::nullopt},
        {"slot 23", [&] { return state::at(seat.mj, 23).ind; }, -1},
        {"slot 24", [&] { return state::at(seat.mj, 24).ind; }, std::nullopt},
    };
    for (const auto& c : cases) {
        // The trace puts each case's name on any failure, since every case goes through the same
        // two assertions.
        SCOPED_TRACE(c.what);
        if (c.result) {
            EXPECT_EQ(c.op(), *c.result);
        } else {
            // Only the exception type is checked here. A raising case that returns any value, even
            // the expected one, fails.
            EXPECT_THROW(c.op(), platform::RuntimeError);
        }
    }
}

}  // namespace
