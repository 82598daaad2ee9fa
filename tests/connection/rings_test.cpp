// The receive side: the data event's arrivals, the wrap at the end of the ring, the tunnel
// switch, ResetQueues, the overflow handler, and the decoder's reading of every frame.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "connection/connection.h"

using connection::Connection;
using state::kFrameSize;
using state::kRingSize;
using state::WireFrame;

namespace {

class RecvTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Arrivals go to the receive ring only while the tunnel is up; otherwise they go to the
        // proxy sink.
        s->rings.TunnelUp = true;
    }
    void arrive(const std::vector<uint8_t>& bytes) { conn.Winsock1_DataArrival(bytes); }
    static std::vector<uint8_t> frameBytes(uint8_t cmd, uint8_t fill = 0) {
        std::vector<uint8_t> f(kFrameSize, fill);
        f[3] = cmd;
        return f;
    }

    std::unique_ptr<state::Shared> s = std::make_unique<state::Shared>();
    int overflows = 0;
    // Declared after s so it binds to an existing Shared record; the overflow handler only counts
    // how often it is called.
    Connection conn{{.shared = *s, .onRecvOverflow = [this] { overflows++; }}};
};

// Trace: 1000 bytes hold three whole frames (816 bytes) and 184 left over. Three decodes succeed
// and the fourth fails. Adding 87 bytes makes 271, still one short, and one more byte completes
// the frame.
TEST_F(RecvTest, ArrivalsAreStoredWholeAndFramesDecodeWhenComplete) {
    std::vector<uint8_t> bytes(1000);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
    s->rings.RxTicks = 5;
    arrive(bytes);
    EXPECT_TRUE(s->rings.DataArrived);
    // An arrival sets DataArrived and resets RxTicks to 0.
    EXPECT_EQ(s->rings.RxTicks, 0);
    EXPECT_EQ(s->rings.RecvWrite, 1000);
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(conn.DecodeFrame());
        EXPECT_EQ(s->proto.Msg[0], bytes[k * kFrameSize]);
        EXPECT_EQ(s->rings.RecvRead, (k + 1) * kFrameSize);
    }
    EXPECT_FALSE(conn.DecodeFrame());
    EXPECT_EQ(s->rings.RecvRead, 3 * kFrameSize);
    arrive(std::vector<uint8_t>(87, 1));
    EXPECT_FALSE(conn.DecodeFrame());
    arrive({1});
    EXPECT_TRUE(conn.DecodeFrame());

    // An odd arrival is stored whole.
    const int32_t before = s->rings.RecvWrite;
    arrive(std::vector<uint8_t>(137, 9));
    EXPECT_EQ(s->rings.RecvWrite, before + 137);
}

// Starting 272 bytes before the end, a frame fills bytes 138992 to 139263 and the write index
// wraps to 0. That puts the ring size at 139264 bytes, or 512 frames.
TEST_F(RecvTest, FrameAtTheEndOfTheRingAndTheWrap) {
    s->rings.RecvRead = s->rings.RecvWrite = 138992;
    auto f = frameBytes(5, 0x33);
    f[271] = 0x77;
    arrive(f);
    EXPECT_EQ(s->rings.RecvRing[139263], 0x77);
    EXPECT_EQ(s->rings.RecvWrite, 0);
    arrive({0x44});
    EXPECT_EQ(s->rings.RecvRing[0], 0x44);
    ASSERT_TRUE(conn.DecodeFrame());
    EXPECT_EQ(s->rings.RecvRead, 0);
    EXPECT_EQ(s->proto.Msg[271], 0x77);
}

// While the tunnel is down, the bytes go only to the sink: the ring, DataArrived and RxTicks all
// stay as they were.
TEST_F(RecvTest, BytesGoToTheProxySinkWhileTheTunnelIsDown) {
    s->rings.TunnelUp = false;
    s->rings.DataArrived = false;
    s->rings.RxTicks = 2;
    std::vector<uint8_t> got;
    Connection own{{.shared = *s,
                    .proxyReplySink = [&](std::span<const uint8_t> b) { got.assign(b.begin(), b.end()); }}};
    own.Winsock1_DataArrival(std::vector<uint8_t>{5, 0});
    EXPECT_EQ(got, (std::vector<uint8_t>{5, 0}));
    EXPECT_EQ(s->rings.RecvWrite, 0);
    EXPECT_FALSE(s->rings.DataArrived);
    EXPECT_EQ(s->rings.RxTicks, 2);
}

// After ResetQueues nothing can be decoded or taken from either ring, and the next arrival is
// written from index 0.
TEST_F(RecvTest, ResetQueuesDropsBothRings) {
    arrive(std::vector<uint8_t>(600, 1));
    WireFrame f{};
    ASSERT_TRUE(conn.EnqueueFrame(f));
    conn.ResetQueues();
    EXPECT_FALSE(conn.DecodeFrame());
    EXPECT_FALSE(conn.TakeSendFrame(f));
    arrive({0xAA});
    EXPECT_EQ(s->rings.RecvRing[0], 0xAA);
    EXPECT_EQ(s->rings.RecvWrite, 1);
}

// An arrival that would take the waiting bytes past the ring's room calls the handler once and
// stores none of its bytes. DataArrived also stays false.
TEST_F(RecvTest, OverflowCallsTheHandlerAndKeepsTheRing) {
    std::vector<uint8_t> big(kRingSize - 1, 0x11);
    arrive(big);
    EXPECT_EQ(overflows, 0);
    EXPECT_EQ(s->rings.recvWaiting(), kRingSize - 1);
    s->rings.DataArrived = false;
    arrive({0x22, 0x23});
    EXPECT_EQ(overflows, 1);
    // Nothing of the overflowing arrival is stored, and the waiting bytes stay readable.
    EXPECT_EQ(s->rings.recvWaiting(), kRingSize - 1);
    EXPECT_FALSE(s->rings.DataArrived);
}

TEST_F(RecvTest, CloseEventClosesTheSocket) {
    int closes = 0;
    Connection own{{.shared = *s, .closeSocket = [&] { closes++; }}};
    own.Winsock1_Close();
    EXPECT_EQ(closes, 1);
}

}  // namespace
