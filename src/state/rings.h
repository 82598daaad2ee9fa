#pragma once
// The two frame rings: bytes received from the server wait in RecvRing until the decoder
// takes them a frame at a time; queued frames wait in SendRing until the pump sends them.
// A ring is empty when its write position equals its read position, so it holds at most
// kRingSize - 1 bytes.

#include <array>
#include <cstdint>

#include "state/wire.h"

namespace state {

constexpr int32_t kRingFrames = 512;
constexpr int32_t kRingSize = kRingFrames * kFrameSize;  // 139264
using FrameRing = std::array<uint8_t, kRingSize>;

// Bytes waiting between a read and a write position.
constexpr int32_t RingWaiting(int32_t write, int32_t read) {
    return (write + kRingSize - read) % kRingSize;
}

struct Rings {
    FrameRing RecvRing{};
    int32_t RecvRead = 0;
    int32_t RecvWrite = 0;
    FrameRing SendRing{};
    int32_t SendRead = 0;
    int32_t SendWrite = 0;

    // Set by every arrival into RecvRing; RxTicks counts pump ticks since the last one.
    bool DataArrived = false;
    int16_t RxTicks = 0;
    // Set by every append to SendRing; SendTicks counts pump ticks since the last one.
    bool SendPending = false;
    int16_t SendTicks = 0;
    // True: received bytes belong to the game; false: a proxy tunnel is being set up.
    bool TunnelUp = false;

    int32_t recvWaiting() const { return RingWaiting(RecvWrite, RecvRead); }
    int32_t sendWaiting() const { return RingWaiting(SendWrite, SendRead); }
};

}  // namespace state
