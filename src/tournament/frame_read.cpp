/*
 * Decodes little-endian integers and GBK text from a received frame, reading every byte through
 * `state::frameByte`. The signed and count readers reinterpret the unsigned ones, and the count
 * readers turn a set top bit into no value.
 */
#include "tournament/frame_read.h"

#include <algorithm>

#include "common/utils.h"
#include "state/checked.h"

namespace tournament::frame_read {

namespace {
uint32_t u32(const state::WireFrame& msg, int p) {
    uint32_t v = 0;
    // Shifts in from byte p+3 down to p, so byte p ends lowest: bytes 01 02 00 00 give 513.
    for (int k = 3; k >= 0; --k) v = (v << 8) | state::frameByte(msg, p + k);
    return v;
}
}  // namespace

uint16_t u16(const state::WireFrame& msg, int p) {
    return static_cast<uint16_t>(state::frameByte(msg, p) | (state::frameByte(msg, p + 1) << 8));
}

int16_t s16(const state::WireFrame& msg, int p) {
    return static_cast<int16_t>(u16(msg, p));
}

int32_t s32(const state::WireFrame& msg, int p) {
    return static_cast<int32_t>(u32(msg, p));
}

uint64_t u64(const state::WireFrame& msg, int p) {
    uint64_t v = 0;
    for (int k = 7; k >= 0; --k) v = (v << 8) | state::frameByte(msg, p + k);
    return v;
}

std::optional<int32_t> count32(const state::WireFrame& msg, int p) {
    const int32_t v = s32(msg, p);
    if (v < 0) return std::nullopt;
    return v;
}

std::optional<int16_t> count16(const state::WireFrame& msg, int p) {
    const int16_t v = s16(msg, p);
    if (v < 0) return std::nullopt;
    return v;
}

int recordsInFrame(int n, int first, int size) {
    // Records beyond the frame are dropped and a negative n gives 0; with the 272-byte frame,
    // first 17 and size 6, at most (272-17)/6 = 42 records fit.
    return std::clamp(n, 0, std::max(0, (state::kFrameSize - first) / size));
}

QString text(const state::WireFrame& msg, int first, int last) {
    // Passes last + 1, one past the field's final byte.
    return common::FrameGbkText(msg, first, last + 1);
}

}  // namespace tournament::frame_read
