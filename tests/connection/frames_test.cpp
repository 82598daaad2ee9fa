// The frame encoder and the send ring: exact bytes of value and chat frames, the room
// check of the one append routine, and the order in which the pump takes frames out.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "connection/connection.h"

using connection::Connection;
using state::MsgRecord;
using state::WireFrame;

namespace {

class FramesTest : public ::testing::Test {
  protected:
    std::unique_ptr<state::Shared> s = std::make_unique<state::Shared>();
    Connection conn{{.shared = *s}};

    // The frames waiting in the send ring, taken out in order.
    std::vector<WireFrame> takeAll() {
        std::vector<WireFrame> out;
        WireFrame f;
        while (conn.TakeSendFrame(f)) out.push_back(f);
        return out;
    }
    WireFrame sendOne(const MsgRecord& rec) {
        EXPECT_TRUE(conn.SendMsg(rec));
        auto frames = takeAll();
        EXPECT_EQ(frames.size(), 1u);
        return frames.empty() ? WireFrame{} : frames[0];
    }
};

// Every byte outside `set` is zero; the bytes in `set` are as given.
void expectFrame(const WireFrame& f, const std::vector<std::pair<int, std::vector<uint8_t>>>& set) {
    WireFrame want{};
    for (const auto& [at, bytes] : set)
        for (size_t i = 0; i < bytes.size(); ++i) want[at + i] = bytes[i];
    for (int i = 0; i < state::kFrameSize; ++i) EXPECT_EQ(f[i], want[i]) << "byte " << i;
}

MsgRecord rec(int16_t cmd, uint8_t seat, uint8_t seq, std::array<int16_t, 4> v) {
    MsgRecord r;
    r.cmd = cmd;
    r.seat = seat;
    r.seq = seq;
    r.Value = v;
    return r;
}

TEST_F(FramesTest, ValueFrameBytesAndTheRecordStaysUnchanged) {
    s->proto.TurnSeq = 9;
    s->proto.g_readyTing = 1;
    s->proto.EchoBytes = {0x12, 0x34};
    const MsgRecord r = rec(7, 0x02, 5, {1, 0, 0, -2});
    MsgRecord copy = r;
    const WireFrame first = sendOne(copy);
    expectFrame(first, {{3, {0x07}},
                        {6, {0x02, 0x09}},
                        {8, {0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFE}},
                        {16, {0x01}},
                        {260, {0x12, 0x34}}});
    EXPECT_EQ(copy, r);
    EXPECT_EQ(sendOne(copy), first);

    s->proto.g_readyTing = 2;
    EXPECT_EQ(sendOne(copy)[16], 0x00);
    // Only discards and actions carry TurnSeq; every other command its own seq.
    EXPECT_EQ(sendOne(rec(state::CmdDiscard, 1, 5, {}))[7], 9);
    EXPECT_EQ(sendOne(rec(state::CmdContinue, 1, 5, {}))[7], 5);
    // Extremes of the 16-bit values.
    WireFrame ext = sendOne(rec(15, 1, 0, {-32768, 32767, -1, 256}));
    expectFrame(ext, {{3, {15}},
                      {6, {1}},
                      {8, {0x80, 0x00, 0x7F, 0xFF, 0xFF, 0xFF, 0x01, 0x00}},
                      {260, {0x12, 0x34}}});
}

TEST_F(FramesTest, ChatFrameCarriesTextAndOwnName) {
    s->custom[0].name = "bob";
    s->proto.ChatText = "hi";
    const WireFrame f = sendOne(rec(state::CmdChat, 0, 0, {1, 0, 0, 3}));
    expectFrame(
        f, {{3, {19}}, {9, {0x01}}, {15, {0x03}}, {16, {0x68, 0x69}}, {217, {0x62, 0x6F, 0x62}}});
    EXPECT_TRUE(s->proto.ChatText.isEmpty());

    // A typed line (kind 0) carries no name; Chinese text goes as GBK.
    s->proto.ChatText = QString::fromUtf8("你说道");
    const WireFrame g = sendOne(rec(state::CmdChat, 0, 0, {0, 0, 0, 0}));
    expectFrame(g, {{3, {19}}, {16, {0xC4, 0xE3, 0xCB, 0xB5, 0xB5, 0xC0}}});
}

TEST_F(FramesTest, ChatTextAndNameAreCut) {
    // 150 characters: the first 100 go out.
    QString text;
    for (int i = 0; i < 150; ++i) text += QChar('a' + i % 26);
    s->proto.ChatText = text;
    s->custom[0].name = QString(20, QChar('n'));
    const WireFrame f = sendOne(rec(state::CmdChat, 0, 0, {2, 0, 0, 1}));
    for (int i = 0; i < 100; ++i) EXPECT_EQ(f[16 + i], 'a' + i % 26) << i;
    for (int i = 116; i < 217; ++i) EXPECT_EQ(f[i], 0) << i;
    for (int i = 217; i < 233; ++i) EXPECT_EQ(f[i], 'n') << i;
    for (int i = 233; i < 260; ++i) EXPECT_EQ(f[i], 0) << i;

    // 100 double-byte characters fill 16..215 and leave the separator 216 at 0.
    s->proto.ChatText = QString(120, QChar(0x4E2D));  // 中
    const WireFrame g = sendOne(rec(state::CmdChat, 0, 0, {0, 0, 0, 0}));
    EXPECT_EQ(g[215], 0xD0);
    EXPECT_EQ(g[216], 0x00);

    // A name is cut between characters, never inside one.
    s->custom[0].name = QString(15, QChar('n')) + QChar(0x4E2D);
    s->proto.ChatText = "x";
    const WireFrame h = sendOne(rec(state::CmdChat, 0, 0, {3, 0, 0, 1}));
    EXPECT_EQ(h[231], 'n');
    EXPECT_EQ(h[232], 0);
}

TEST_F(FramesTest, EmptyChatQueuesNothing) {
    s->rings.SendTicks = 3;
    s->rings.SendPending = false;
    EXPECT_FALSE(conn.SendMsg(rec(state::CmdChat, 0, 0, {0, 0, 0, 0})));
    EXPECT_EQ(s->rings.SendWrite, 0);
    EXPECT_FALSE(s->rings.SendPending);
    EXPECT_EQ(s->rings.SendTicks, 3);
    // An emoticon's single NUL character is a text: it goes as one 0 byte.
    s->proto.ChatText = QString(QChar(0));
    EXPECT_TRUE(conn.SendMsg(rec(state::CmdChat, 0, 0, {3, 0, 0, 7})));
    EXPECT_TRUE(s->rings.SendPending);
    EXPECT_EQ(s->rings.SendTicks, 0);
}

TEST_F(FramesTest, EnqueueFrameStampsEchoIntoTheCallersFrame) {
    s->proto.EchoBytes = {0xAB, 0xCD};
    WireFrame f{};
    f[3] = state::CmdProp45;
    f[100] = 0x55;
    s->rings.SendTicks = 7;
    EXPECT_TRUE(conn.EnqueueFrame(f));
    EXPECT_EQ(f[260], 0xAB);
    EXPECT_EQ(f[261], 0xCD);
    EXPECT_TRUE(s->rings.SendPending);
    EXPECT_EQ(s->rings.SendTicks, 0);
    auto frames = takeAll();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], f);
}

TEST_F(FramesTest, FullSendRingRefusesWithoutOverwriting) {
    // Start away from 0 so that the queue wraps around the end of the ring.
    s->rings.SendRead = s->rings.SendWrite = 300 * state::kFrameSize;
    for (int i = 0; i < 511; ++i) {
        WireFrame f{};
        f[100] = static_cast<uint8_t>(i);
        f[101] = static_cast<uint8_t>(i >> 8);
        ASSERT_TRUE(conn.EnqueueFrame(f)) << i;
    }
    const auto ring = s->rings.SendRing;
    const int32_t write = s->rings.SendWrite;
    s->rings.SendPending = false;
    s->rings.SendTicks = 4;
    WireFrame extra{};
    extra[100] = 0xEE;
    EXPECT_FALSE(conn.EnqueueFrame(extra));
    EXPECT_FALSE(conn.SendMsg(rec(state::CmdContinue, 1, 0, {})));
    EXPECT_EQ(s->rings.SendRing, ring);
    EXPECT_EQ(s->rings.SendWrite, write);
    EXPECT_FALSE(s->rings.SendPending);
    EXPECT_EQ(s->rings.SendTicks, 4);

    auto frames = takeAll();
    ASSERT_EQ(frames.size(), 511u);
    for (int i = 0; i < 511; ++i) {
        EXPECT_EQ(frames[i][100] | frames[i][101] << 8, i);
    }
    // Once frames have gone, there is room again.
    EXPECT_TRUE(conn.EnqueueFrame(extra));
}

}  // namespace
