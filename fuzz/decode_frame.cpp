// An arbitrary byte stream, cut into arrivals at points the input chooses, goes through the
// socket's data event with the tunnel up; a frame is decoded whenever one waits. Checks:
// every decode advances the read position by exactly one frame, the decoded bytes are the
// stream's bytes in order, and the overflow handler fires exactly when the ring would fill.
//
// Input: a sequence of records, each one control byte followed by data. The control byte's
// low 7 bits pick the arrival's length (times 37, so arrivals reach past one frame), and
// its top bit says whether to decode after this arrival.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "connection/connection.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto shared = std::make_unique<state::Shared>();
    state::Shared& s = *shared;
    s.rings.TunnelUp = true;
    // Start at a frame boundary near the end so that short inputs wrap too.
    s.rings.RecvRead = s.rings.RecvWrite = (data && size ? data[0] % 2 : 0) * 138992;
    int overflows = 0;
    connection::Connection conn({.shared = s, .onRecvOverflow = [&] { overflows++; }});

    std::vector<uint8_t> stored;  // every byte the ring has accepted, in order
    size_t decoded = 0;           // bytes handed out by the decoder so far
    size_t pos = 1;
    while (pos < size) {
        const uint8_t control = data[pos++];
        const size_t want = static_cast<size_t>(control & 0x7F) * 37;
        const size_t n = std::min(want, size - pos);
        std::span<const uint8_t> bytes(data + pos, n);
        pos += n;

        const int32_t waiting = s.rings.recvWaiting();
        const bool fills = waiting + static_cast<int32_t>(n) >= state::kRingSize;
        const int before = overflows;
        conn.Winsock1_DataArrival(bytes);
        check((overflows == before + 1) == fills);
        const size_t accepted = fills ? static_cast<size_t>(state::kRingSize - 1 - waiting) : n;
        stored.insert(stored.end(), bytes.begin(), bytes.begin() + accepted);
        check(s.rings.recvWaiting() == waiting + static_cast<int32_t>(accepted));

        if (control & 0x80) {
            while (s.rings.recvWaiting() >= state::kFrameSize) {
                const int32_t read = s.rings.RecvRead;
                check(conn.DecodeFrame());
                check(s.rings.RecvRead == (read + state::kFrameSize) % state::kRingSize);
                for (int i = 0; i < state::kFrameSize; ++i)
                    check(s.proto.Msg[i] == stored[decoded + i]);
                decoded += state::kFrameSize;
                check(s.proto.Rinfo.cmd == s.proto.Msg[3]);
                check(s.proto.Rinfo.seat < 16);
            }
            check(!conn.DecodeFrame());
        }
    }
    return 0;
}
