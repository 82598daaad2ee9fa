#pragma once
// Reading the tournament and item frames. The frame is the received 272-byte Msg. The
// readers never fail on a server frame: every handler checks a field's place and value
// before it uses it. A position outside the frame is a programming fault and raises the
// checked frame access's run-time error.
//
// Numbers are little-endian. A 32-bit field that the frame family reads as non-negative
// (ids, times, counts, amounts) with its top bit set, or a 16-bit count above 32767,
// makes the handler ignore the whole frame: such readers give none.

#include <QString>
#include <cstdint>
#include <optional>

#include "state/wire.h"

namespace tournament::frame_read {

// Where a tournament frame carries its match id.
inline constexpr int kMatchIdByte = 16;
// The highest place a frame may name.
inline constexpr int32_t kMaxPlace = 32767;

// The unsigned 16-bit number at p, p+1.
uint16_t u16(const state::WireFrame& msg, int p);
// The 16-bit two's complement number at p, p+1.
int16_t s16(const state::WireFrame& msg, int p);
// The 32-bit two's complement number at p..p+3.
int32_t s32(const state::WireFrame& msg, int p);
// The unsigned 64-bit number at p..p+7.
uint64_t u64(const state::WireFrame& msg, int p);
// The non-negative 32-bit number at p..p+3; none when its top bit is set.
std::optional<int32_t> count32(const state::WireFrame& msg, int p);
// The non-negative 16-bit number at p, p+1; none above 32767.
std::optional<int16_t> count16(const state::WireFrame& msg, int p);

// How many of n records of `size` bytes from byte `first` lie wholly inside the frame.
int recordsInFrame(int n, int first, int size);

// The GBK text of the field first..last: up to its first zero byte or its last byte; a
// lead byte takes the next frame byte even past the field's end. `last` lies below 271.
QString text(const state::WireFrame& msg, int first, int last);

}  // namespace tournament::frame_read
