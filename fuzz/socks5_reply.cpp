// Arbitrary proxy replies, cut into pieces where the input says, go to the SOCKS5 tunnel
// at whatever step is waiting. Input: one flag byte (bit 0: offer credentials), then
// pieces, each a length byte and that many bytes; a length of 0 lets 15 s pass instead.
// Checked: nothing crashes; the negotiation ends at most once; nothing is sent after a
// failure; after success every byte that followed the connect reply reaches RecvRing
// exactly once and in order; ProxyRing never overflows.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "connection/socks5.h"
#include "support/hand_socket.h"

namespace {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "socks5_reply: %s\n", what);
    std::abort();
}

using FakeSocket = testsupport::HandSocket;

// Length of the whole connect reply at the start of r, or 0 when it cannot be told.
size_t connectReplyLength(const std::vector<uint8_t>& r, size_t at) {
    if (r.size() < at + 4) return 0;
    switch (r[at + 3]) {
        case 1:
            return 4 + 4 + 2;
        case 4:
            return 4 + 16 + 2;
        case 3:
            return r.size() < at + 5 ? 0 : 4 + 1 + r[at + 4] + 2;
        default:
            return 0;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    state::Shared shared;
    shared.launch.ProxyHost = "127.0.0.1";
    shared.launch.ProxyPort = 1080;
    shared.launch.ServerHost = "10.1.2.3";
    shared.launch.ServerPort = 6000;
    if (data[0] & 1) {
        shared.launch.ProxyUser = "user1";
        shared.launch.ProxyPassword = "pw2";
    }
    FakeSocket socket;
    platform::ManualClock clock;
    platform::RecordingPrompter prompter;
    platform::FakeProcess process;
    int successes = 0;
    // The byte core hands the replies to the tunnel, which is made after it (it holds it).
    std::optional<connection::Socks5> tunnel;
    connection::Connection connection(
        {.shared = shared, .proxyReplySink = [&](std::span<const uint8_t> b) { tunnel->ProxyOnData(b); }});
    connection::Socks5& socks = tunnel.emplace(connection::Socks5Links{
        .shared = shared,
        .connection = connection,
        .socket = socket,
        .clock = clock,
        .prompter = prompter,
        .process = process,
        .loginFrame = [] { return state::WireFrame{}; },
        .startPump = [&] { ++successes; },
    });

    socks.ProxyConnect();
    std::vector<uint8_t> fed;
    size_t sentAtFailure = SIZE_MAX;
    size_t at = 1;
    while (at < size) {
        const size_t n = data[at++];
        if (n == 0) {
            clock.advance(connection::Socks5::kReplyLimitMs);
        } else {
            const size_t take = std::min(n, size - at);
            const bool before = shared.rings.TunnelUp;
            if (!before) fed.insert(fed.end(), data + at, data + at + take);
            connection.Winsock1_DataArrival(std::span<const uint8_t>(data + at, take));
            if (before) fed.insert(fed.end(), data + at, data + at + take);
            at += take;
        }
        check(socks.ProxyRingWrite <= connection::Socks5::kProxyRingSize, "ProxyRing overflowed");
        const size_t failures = prompter.asked.size();
        check(failures + static_cast<size_t>(successes) <= 1, "the negotiation ended twice");
        if (failures == 1 && sentAtFailure == SIZE_MAX) sentAtFailure = socket.sent.size();
        if (sentAtFailure != SIZE_MAX)
            check(socket.sent.size() == sentAtFailure, "sent after a failure");
    }
    if (successes == 1) {
        // Independently: greeting reply, authentication reply when chosen, connect reply.
        size_t replies = 2;
        if (fed.size() >= 2 && fed[1] == 2) replies += 2;
        const size_t connectLen = connectReplyLength(fed, replies);
        check(connectLen > 0, "success without a whole connect reply");
        replies += connectLen;
        check(fed.size() >= replies, "success before the replies were whole");
        const size_t surplus = fed.size() - replies;
        check(static_cast<size_t>(shared.rings.recvWaiting()) == surplus,
              "surplus bytes lost or doubled");
        for (size_t i = 0; i < surplus; ++i)
            check(shared.rings.RecvRing[i] == fed[replies + i], "surplus bytes out of order");
    }
    return 0;
}
