// The frame decoder: signed and unsigned values, the seat nibble, the ready-hand mark,
// seat-draw names, the chat hook, the precondition, and MinPositive.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "connection/connection.h"

using connection::Connection;
using state::kFrameSize;

namespace {

// Each test builds whole frames and pushes them through the receive ring. The state left in Shared
// is then checked.
class DecoderTest : public ::testing::Test {
  protected:
    void SetUp() override { s->rings.TunnelUp = true; }
    // Feeds one frame with the given bytes set and decodes it.
    void decode(const std::vector<std::pair<int, std::vector<uint8_t>>>& set) {
        std::vector<uint8_t> f(kFrameSize, 0);
        // Each pair is an offset in the frame and the bytes written from it. Every other byte
        // stays zero.
        for (const auto& [at, bytes] : set)
            for (size_t i = 0; i < bytes.size(); ++i) f[at + i] = bytes[i];
        const int32_t before = s->rings.RecvRead;
        conn.Winsock1_DataArrival(f);
        ASSERT_TRUE(conn.DecodeFrame());
        // One decode consumes exactly one frame. The modulo keeps the check right when the read
        // position wraps around the ring.
        EXPECT_EQ(s->rings.RecvRead, (before + kFrameSize) % state::kRingSize);
        // Msg keeps an unchanged copy of the raw frame, whatever fields were decoded from it.
        EXPECT_EQ(std::vector<uint8_t>(s->proto.Msg.begin(), s->proto.Msg.end()), f);
    }

    // Declared before conn, so the Shared it refers to already exists when conn is constructed.
    std::unique_ptr<state::Shared> s = std::make_unique<state::Shared>();
    // Runs for each chat frame the byte core decodes.
    std::function<void()> chatHook;
    // The callback goes through chatHook, so a test can set its hook after the fixture is built.
    // With no hook set it does nothing.
    Connection conn{{.shared = *s,
                     .onChatFrame =
                         [this] {
                             if (chatHook) chatHook();
                         }}};
};

TEST_F(DecoderTest, ValuesAreSignedOnlyForMeldLayoutAndHandResult) {
    struct Case {
        uint8_t cmd, hi, lo;
        int16_t want;
    };
    // Bytes 8-9 and 14-15 are big-endian Value[0] and Value[3]. 0xFFFE reads as -2 under commands
    // 15 and 17 but as 254 under command 2. 0x8000 reads as 0 under command 2. Under command 6
    // only the low byte counts.
    const Case cases[] = {
        {15, 0xFF, 0xFE, -2},     {17, 0xFF, 0xFE, -2}, {2, 0xFF, 0xFE, 254},
        {15, 0x80, 0x00, -32768}, {2, 0x80, 0x00, 0},   {17, 0x01, 0x02, 258},
        {6, 0x40, 0x21, 0x21},
    };
    for (const auto& c : cases) {
        decode({{3, {c.cmd}}, {8, {c.hi, c.lo}}, {14, {c.hi, c.lo}}});
        EXPECT_EQ(s->proto.Rinfo.cmd, c.cmd);
        EXPECT_EQ(s->proto.Rinfo.Value[0], c.want) << int(c.cmd) << " " << int(c.hi);
        EXPECT_EQ(s->proto.Rinfo.Value[3], c.want);
    }
}

TEST_F(DecoderTest, HeaderFieldsAndTheReadyMark) {
    // Bytes 2-7 are set here: byte 3 gives cmd 6, byte 5 gives rsv 9, byte 6 (0x21) gives seat 1
    // from its low nibble, and byte 7 gives seq 0x44.
    decode({{2, {0x01, 0x06, 0x00, 0x09, 0x21, 0x44}}});
    EXPECT_EQ(s->proto.Rinfo.cmd, 6);  // byte 2 is ignored
    EXPECT_EQ(s->proto.Rinfo.rsv, 9);
    EXPECT_EQ(s->proto.Rinfo.seat, 1);
    EXPECT_EQ(s->proto.Rinfo.seq, 0x44);

    decode({{3, {state::CmdDiscard}}, {16, {1}}});
    EXPECT_EQ(s->proto.Rinfo.ting[0], 1);
    decode({{3, {4}}, {16, {0}}});  // a draw keeps the last discard's mark
    EXPECT_EQ(s->proto.Rinfo.ting[0], 1);
}

TEST_F(DecoderTest, SeatDrawNamesAppendByTheSeatMask) {
    struct Case {
        uint8_t seatByte;
        int entry;
    };
    // The expected entry is the highest set bit of the low nibble, or 0 when none is set. Name
    // bytes stop at the first NUL, so "AB" is read.
    for (const Case& c : {Case{0x01, 0}, Case{0x0F, 3}, Case{0xF0, 0}, Case{0xFF, 3}}) {
        s->proto.SeatNames = {};
        decode(
            {{3, {state::CmdSeatDraw}}, {6, {c.seatByte}}, {16, {0x41, 0x42, 0x00, 0x43, 0x44}}});
        EXPECT_EQ(s->proto.SeatNames[c.entry], "AB") << int(c.seatByte);
    }
    s->proto.SeatNames = {};
    std::vector<uint8_t> sixteen(16);
    for (int i = 0; i < 16; ++i) sixteen[i] = 'a' + i;
    // Only 16 name bytes are read (16-31); the 'z' at byte 32 is not part of the name.
    decode({{3, {state::CmdSeatDraw}}, {6, {0x04}}, {16, sixteen}, {32, {'z'}}});
    EXPECT_EQ(s->proto.SeatNames[2], "abcdefghijklmnop");
    // A second draw for the same seat appends to its name rather than replacing it.
    decode({{3, {state::CmdSeatDraw}}, {6, {0x04}}, {16, {'Q'}}});
    EXPECT_EQ(s->proto.SeatNames[2], "abcdefghijklmnopQ");
    // A byte above 127 is one character with that code.
    decode({{3, {state::CmdSeatDraw}}, {6, {0x02}}, {16, {0xC4, 0xE3}}});
    EXPECT_EQ(s->proto.SeatNames[1], QString(QChar(0xC4)) + QChar(0xE3));
}

TEST_F(DecoderTest, ChatFramesRunTheHookAndLeaveTheRingWhole) {
    int chats = 0;
    chatHook = [&] {
        chats++;
        EXPECT_EQ(s->proto.Rinfo.cmd, state::CmdChat);
        // When the hook runs, RecvRead sits on a frame boundary.
        EXPECT_EQ(s->rings.RecvRead % kFrameSize, 0);
    };
    decode({{3, {state::CmdChat}}, {16, {'h', 'i'}}});
    // A chat frame with no text still runs the hook. The discard frame does not, which gives the
    // count of 2.
    decode({{3, {state::CmdChat}}});
    decode({{3, {state::CmdDiscard}}});
    EXPECT_EQ(chats, 2);
}

TEST_F(DecoderTest, NothingHappensWithoutAWholeFrame) {
    conn.Winsock1_DataArrival(std::vector<uint8_t>(271, 0x13));
    // Msg is pre-filled so any write by the failed decode would show.
    s->proto.Msg.fill(0x5A);
    EXPECT_FALSE(conn.DecodeFrame());
    EXPECT_EQ(s->rings.RecvRead, 0);
    EXPECT_EQ(s->proto.Msg[0], 0x5A);
}

TEST_F(DecoderTest, MinPositive) {
    struct Case {
        std::array<int32_t, 4> order;
        int32_t want;
    };
    // The expected result is the smallest value above zero, or 0 when there is none. Duplicates
    // such as 2, 2 give that value once.
    const Case cases[] = {{{0, 7, 3, 0}, 3},
                          {{-1, -2, 0, 0}, 0},
                          {{5, 0, 0, 0}, 5},
                          {{9, 2, 2, 4}, 2},
                          {{0, 0, 0, 0}, 0}};
    for (const auto& c : cases) {
        s->proto.TableOrder = c.order;
        EXPECT_EQ(conn.MinPositive(), c.want);
    }
}

}  // namespace
