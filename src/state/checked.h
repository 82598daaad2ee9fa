#pragma once
// Checked access for everything that reads received frames (the dispatcher's handlers and
// the frame readers of the subsystems they call): reads of frame positions, indexes into
// fixed arrays and 16- and 32-bit arithmetic. Every check that fails raises the one
// run-time error (platform::RuntimeError), which DispatchMsg turns into its failure path,
// so a malformed frame never reads or writes outside an array and never overflows
// silently.

#include <array>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/runtime_error.h"
#include "state/wire.h"

namespace state {

// Bounds of the 16- and 32-bit integers as 64-bit values, for range checks.
inline constexpr int64_t kMax16 = std::numeric_limits<int16_t>::max();
inline constexpr int64_t kMin32 = std::numeric_limits<int32_t>::min();
inline constexpr int64_t kMax32 = std::numeric_limits<int32_t>::max();

// Raises the run-time error "subscript out of range" for index i of a size-n array.
[[noreturn]] void failIndex(long long i, std::size_t n);
// Raises the run-time error "overflow" for a result outside its type.
[[noreturn]] void failOverflow(long long v, const char* type);
// Raises the run-time error "division by zero".
[[noreturn]] void failDivisionByZero();

// Byte `pos` of a 272-byte frame; a position outside 0..271 is a failure.
inline uint8_t frameByte(const state::WireFrame& f, long long pos) {
    if (pos < 0 || pos >= state::kFrameSize) failIndex(pos, state::kFrameSize);
    return f[static_cast<std::size_t>(pos)];
}

// Element i of a fixed array or any container with size() and operator[].
template <class C>
decltype(auto) at(C& c, long long i) {
    if (i < 0 || static_cast<unsigned long long>(i) >= static_cast<unsigned long long>(c.size()))
        failIndex(i, static_cast<std::size_t>(c.size()));
    return c[static_cast<std::size_t>(i)];
}

// A value converted to a narrower integer; outside the type's range it is a failure.
template <std::integral T>
T narrow(long long v, const char* type) {
    if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
        v > static_cast<long long>(std::numeric_limits<T>::max()))
        failOverflow(v, type);
    return static_cast<T>(v);
}
inline uint8_t toByte(long long v) {
    return narrow<uint8_t>(v, "Byte");
}
inline int16_t toInt16(long long v) {
    return narrow<int16_t>(v, "Integer");
}
inline int32_t toInt32(long long v) {
    return narrow<int32_t>(v, "Long");
}

// A Single stored into an Integer (nearest(x)): rounded to the nearest integer, halves to
// even (37.5 gives 38, 38.5 gives 38); outside the Integer range, or not a number, it is
// the overflow failure.
inline int16_t nearest(double x) {
    if (!std::isfinite(x)) failOverflow(0, "Integer");
    const double r = std::nearbyint(x);
    if (r < -32768.0 || r > 32767.0) failOverflow(static_cast<long long>(r), "Integer");
    return static_cast<int16_t>(r);
}

// 16-bit Integer arithmetic that fails on overflow.
inline int16_t add16(int16_t a, int16_t b) {
    return toInt16(static_cast<long long>(a) + b);
}
inline int16_t sub16(int16_t a, int16_t b) {
    return toInt16(static_cast<long long>(a) - b);
}
inline int16_t mul16(int16_t a, int16_t b) {
    return toInt16(static_cast<long long>(a) * b);
}

// Integer division (\) of two 16-bit Integers, truncating towards zero; a divisor of 0
// is a failure.
inline int16_t div16(int16_t a, int16_t b) {
    if (b == 0) failDivisionByZero();
    return toInt16(static_cast<long long>(a) / b);
}

// 32-bit Long arithmetic that fails on overflow.
inline int32_t add32(int32_t a, int32_t b) {
    return toInt32(static_cast<long long>(a) + b);
}
inline int32_t sub32(int32_t a, int32_t b) {
    return toInt32(static_cast<long long>(a) - b);
}
inline int32_t mul32(int32_t a, int32_t b) {
    return toInt32(static_cast<long long>(a) * b);
}

}  // namespace state
