/*
 * Tests the connection pump that runs on each TimerBong tick: login attempts, the send ring, hold
 * rules for plug-in frames, when received frames are decoded, the no-data watchdog,
 * lost-connection checks, the keep-alive heartbeat and the order of the table steps. Each test
 * sets flags on the pump, table, rings and fake socket directly and enables TimerBong. It then
 * runs r.ticks(n) or moves the rig clock forward. Results are read from frames written to the
 * socket, frames dispatched to the port, calls recorded on the port, and posts that reach the fake
 * lobby on its own thread.
 */
#include <gtest/gtest.h>

#include "rig.h"
#include "support/wait.h"

using platform::TcpSocket;
using rig::Rig;

namespace {

constexpr uint32_t kReconnect = connection::LmReconnect;

size_t postsOf(Rig& r, uint32_t msg) {
    // postsOf counts posts only, while lobbyGot counts messages of every kind.
    return r.fakeLobby->count(msg, testsupport::FakeLobby::kPost);
}

// Waits until the fake lobby has seen n messages of msg (they travel on another thread).
bool lobbyGot(Rig& r, uint32_t msg, size_t n) {
    return testsupport::waitUntil([&] { return r.fakeLobby->count(msg) >= n; });
}

}  // namespace

TEST(PumpLogin, PostsEveryFourthTickAndSendsOnceConnectedWithCurrentEcho) {
    Rig r;
    r.pump.LoginPending = true;
    r.socket.st = TcpSocket::StateConnecting;
    r.TimerBong.setEnabled(true);

    // Twelve ticks give three LmReconnect posts, one every fourth tick. Nothing is sent while the
    // socket is still connecting.
    r.ticks(12);
    ASSERT_TRUE(lobbyGot(r, kReconnect, 3));
    EXPECT_TRUE(r.socket.sent.empty());

    // The echo bytes are set after the login became pending, and bytes 260-261 carry them. This
    // shows the login frame takes the echo at the time it is sent.
    r.shared.proto.EchoBytes = {0x12, 0x34};
    r.socket.st = TcpSocket::StateConnected;
    r.ticks(3);
    EXPECT_TRUE(r.socket.sent.empty()) << "only every fourth tick tries";
    // The tick count runs on across calls: 12 + 3 + 1 = 16, a multiple of four, so this tick sends
    // the login and posts a fourth time.
    r.ticks(1);
    auto frames = r.socket.frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0][3], 18);
    EXPECT_EQ(frames[0][260], 0x12);
    EXPECT_EQ(frames[0][261], 0x34);
    EXPECT_TRUE(r.pump.LoginInFlight);
    EXPECT_TRUE(r.pump.LoginSent);
    EXPECT_FALSE(r.pump.LoginPending);
    ASSERT_TRUE(lobbyGot(r, kReconnect, 4)) << "the sending tick posts too";

    r.ticks(12);
    // Settling lets any late post land before the count, which must stay at four: once sent, the
    // login neither repeats nor posts.
    r.settle();
    EXPECT_EQ(r.socket.frames().size(), 1u);
    EXPECT_EQ(postsOf(r, kReconnect), 4u);
}

TEST(PumpLogin, WaitsWhileReceivedBytesWait) {
    Rig r;
    r.pump.LoginPending = true;
    r.socket.st = TcpSocket::StateConnected;
    r.TimerBong.setEnabled(true);
    // While the receive ring holds bytes, the login waits. Twelve ticks pass with nothing sent.
    r.socket.arrive(QByteArray(100, '\x07'));  // a partial frame of an older connection

    r.ticks(12);
    EXPECT_TRUE(r.socket.sent.empty());
    EXPECT_TRUE(r.pump.LoginPending);

    connection::ResetRecvRing(r.shared.rings);
    // With the ring emptied, the next fourth tick (tick 16) sends the login.
    r.ticks(4);
    ASSERT_EQ(r.socket.frames().size(), 1u);
    EXPECT_EQ(r.socket.frames()[0][3], 18);
}

TEST(PumpSend, OneFramePerTickThenPendingClears) {
    Rig r;
    r.socket.st = TcpSocket::StateConnected;
    r.TimerBong.setEnabled(true);
    r.queue(7);
    r.queue(8);

    r.ticks(1);
    ASSERT_EQ(r.socket.frames().size(), 1u);
    EXPECT_EQ(r.socket.frames()[0][3], 7);
    r.ticks(1);
    ASSERT_EQ(r.socket.frames().size(), 2u);
    EXPECT_EQ(r.socket.frames()[1][3], 8);
    // SendPending stays set after the last frame goes out and clears only on the tick that finds
    // the ring empty.
    EXPECT_TRUE(r.shared.rings.SendPending);
    r.ticks(1);
    EXPECT_FALSE(r.shared.rings.SendPending);
    EXPECT_EQ(r.socket.frames().size(), 2u);
}

TEST(PumpSend, SocketDownKeepsFramesForLater) {
    Rig r;
    r.socket.st = TcpSocket::StateError;
    r.TimerBong.setEnabled(true);
    r.queue(7);
    r.ticks(2);
    EXPECT_FALSE(r.shared.rings.SendPending);
    // While the socket is in error, SendPending clears but the frame, 272 bytes, stays in the
    // ring.
    EXPECT_EQ(r.shared.rings.sendWaiting(), 272);

    r.socket.st = TcpSocket::StateConnected;
    r.queue(8);
    // Once connected, the old frame 7 goes out before the new frame 8, one per tick.
    r.ticks(3);
    auto frames = r.socket.frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0][3], 7);
    EXPECT_EQ(frames[1][3], 8);
}

TEST(PumpSend, PluginFrameHoldRules) {
    struct Case {
        int cmd;
        int value0;  // bytes 8-9
        bool hold1, hold2, inGame;
        bool sent, held1, held2;
    };
    // Command 45 is a plug-in frame whose sub-code is the big-endian value at bytes 8-9 divided by
    // 8, with the fraction dropped. For example, 1032 and 1039 give 129, 1040 gives 130 and 3088
    // gives 386. HoldFlag1 holds sub-code 129, and HoldFlag2 holds 386 only between hands (InGame
    // false).
    const Case cases[] = {
        {45, 1032, true, false, false, false, true, false},   // sub-code 129
        {45, 1039, true, false, false, false, true, false},   // 1039 / 8 = 129 too
        {45, 1040, true, false, false, true, false, false},   // sub-code 130
        {44, 1032, true, false, false, true, false, false},   // not a plug-in frame
        {45, 3088, false, true, false, false, false, true},   // sub-code 386 between hands
        {45, 3088, false, true, true, true, false, false},    // during a hand it goes out
        {45, 3088, false, false, false, true, false, false},  // no hold asked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "cmd " << c.cmd << " value " << c.value0 << " in game " << c.inGame);
        Rig r;
        r.socket.st = TcpSocket::StateConnected;
        r.pump.HoldFlag1 = c.hold1;
        r.pump.HoldFlag2 = c.hold2;
        r.table.InGame = c.inGame;
        state::WireFrame f{};
        f[3] = static_cast<uint8_t>(c.cmd);
        f[8] = static_cast<uint8_t>(c.value0 >> 8);
        f[9] = static_cast<uint8_t>(c.value0 & 0xFF);
        // A marker at byte 20 shows which held buffer received the copy.
        f[20] = 0x5A;
        ASSERT_TRUE(r.connection.EnqueueFrame(f));
        r.TimerBong.setEnabled(true);
        r.ticks(1);
        EXPECT_EQ(r.socket.frames().size(), c.sent ? 1u : 0u);
        EXPECT_EQ(r.pump.HeldFrame1[20] == 0x5A, c.held1);
        EXPECT_EQ(r.pump.HeldFrame2[20] == 0x5A, c.held2);
        if (c.held1) {
            // The flag clears after one hold, so the same frame queued again is sent.
            EXPECT_FALSE(r.pump.HoldFlag1);
            // The next such frame goes out.
            ASSERT_TRUE(r.connection.EnqueueFrame(f));
            r.ticks(1);
            EXPECT_EQ(r.socket.frames().size(), 1u);
        }
        if (c.held2) {
            EXPECT_FALSE(r.pump.HoldFlag2);
        }
    }
}

// Ticks one at a time and notes how many frames were dispatched after each.
std::vector<size_t> dispatchedPerTick(Rig& r, int n,
                                      const std::function<void(int)>& beforeTick = {}) {
    // beforeTick gets the tick number counted from 1; the counts are running totals.
    std::vector<size_t> out;
    for (int i = 1; i <= n; ++i) {
        if (beforeTick) beforeTick(i);
        r.ticks(1);
        out.push_back(r.port.dispatched.size());
    }
    return out;
}

TEST(PumpReceive, FramesArrivingAtOnceDecodeOnConsecutiveTicksAfterAQuietOne) {
    Rig r;
    r.TimerBong.setEnabled(true);
    r.arriveFrames(3);
    // Three frames arriving at once: the first tick decodes none, then one goes each tick until
    // all three are done.
    EXPECT_EQ(dispatchedPerTick(r, 6), (std::vector<size_t>{0, 1, 2, 3, 3, 3}));
    // Whole and in order.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.port.dispatched[i].seq, i);
    EXPECT_EQ(r.shared.rings.recvWaiting(), 0);
}

TEST(PumpReceive, AStreamThatNeverPausesIsDecodedFromTheTwentiethTick) {
    Rig r;
    r.TimerBong.setEnabled(true);
    auto counts = dispatchedPerTick(r, 25, [&](int) { r.arriveFrames(1); });
    for (int k = 1; k <= 25; ++k)
        EXPECT_EQ(counts[k - 1], k < 20 ? 0u : static_cast<size_t>(k - 19)) << "tick " << k;
}

TEST(PumpReceive, FramesSharingAReadWithTheConnectReplyStartTheStream) {
    Rig r;
    // Until the tunnel is up, a read goes to the SOCKS5 negotiation; a whole connect reply
    // (10 bytes here) brings the tunnel up and hands what follows it to the ring.
    r.shared.rings.TunnelUp = false;
    // This replaces the rig's handling of proxy replies: it marks the tunnel up and hands
    // everything after the 10-byte reply to Winsock1_DataArrival as stream data.
    r.proxyReply = [&r](std::span<const uint8_t> bytes) {
        r.shared.rings.TunnelUp = true;
        r.connection.Winsock1_DataArrival(bytes.subspan(10));
    };
    r.TimerBong.setEnabled(true);
    auto counts = dispatchedPerTick(r, 21, [&](int tick) {
        if (tick > 1) return r.arriveFrames(1);
        // One read holds the 10-byte reply followed by a whole 272-byte frame with command 1.
        QByteArray first(10 + 272, '\0');
        first[10 + 3] = 1;
        r.socket.arrive(first);
    });
    // The same schedule as a stream that never pauses from its first frame on.
    EXPECT_EQ(counts[18], 0u);
    EXPECT_EQ(counts[19], 1u);
    EXPECT_EQ(counts[20], 2u);
}

TEST(PumpReceive, ALongBacklogIsDecodedWithoutAQuietTick) {
    Rig r;
    r.TimerBong.setEnabled(true);
    // A backlog of 257 frames starts decoding on the very first tick, one frame per tick.
    r.arriveFrames(257);
    r.ticks(1);
    EXPECT_EQ(r.port.dispatched.size(), 1u);
}

TEST(PumpWatchdog, SilentServerDuringAHandGivesTheTableUp) {
    Rig r;
    r.table.InGame = true;
    r.shared.rings.DataArrived = true;
    r.TimerKeepAlive.setEnabled(true);
    r.TimerBong.setEnabled(true);
    // The receive step runs on every second tick: 5000 passes take 10000 ticks.
    r.clock.advance(50 * 9999);
    EXPECT_TRUE(r.port.sysmsg.empty());
    EXPECT_EQ(r.port.count("ResetHandState"), 0);
    r.clock.advance(50);
    EXPECT_EQ(r.port.sysmsg, std::vector<QString>{connection::kLostConnectionLine});
    EXPECT_GE(r.port.count("minimizeTableWindow"), 1);
    EXPECT_EQ(r.port.count("ResetHandState"), 1);
    EXPECT_EQ(r.port.count("ResetWall"), 1);
    EXPECT_FALSE(r.table.InGame);
    EXPECT_FALSE(r.TimerKeepAlive.enabled());
    EXPECT_EQ(r.fakeLobby->count(platform::WM_SYSCOMMAND, testsupport::FakeLobby::kSend), 1u);
    EXPECT_EQ(r.fakeLobby->messages().back().wParam, platform::SC_RESTORE);
    EXPECT_FALSE(r.process.ended());
    // The pump switches itself on at the end of every tick, this one included.
    EXPECT_TRUE(r.TimerBong.enabled());
}

TEST(PumpWatchdog, SilentServerWithTheLobbyGoneEndsTheClient) {
    Rig r;
    r.fakeLobby->unregister();
    r.table.InGame = true;
    r.shared.rings.DataArrived = true;
    // 4999 plus the one receive pass in two ticks reaches 5000. With no lobby the client ends
    // without resetting the hand, and the pump stays off.
    r.pump.NoDataTicks = 4999;
    r.TimerBong.setEnabled(true);
    r.ticks(2);
    EXPECT_TRUE(r.process.ended());
    EXPECT_EQ(r.port.count("ResetHandState"), 0);
    EXPECT_FALSE(r.TimerBong.enabled());
}

TEST(PumpWatchdog, ADecodedFrameRestartsTheCount) {
    Rig r;
    r.table.InGame = true;
    r.pump.NoDataTicks = 4990;
    r.TimerBong.setEnabled(true);
    r.arriveFrames(1);
    // One decoded frame puts the count back to 0 from 4990.
    r.ticks(2);
    EXPECT_EQ(r.pump.NoDataTicks, 0);
}

TEST(PumpConnectionCheck, LostBeforeTheVerdictSaysSoOnce) {
    Rig r;
    r.pump.LoginSent = true;
    r.port.prop = 1;
    r.socket.st = TcpSocket::StatePeerClosed;
    r.TimerBong.setEnabled(true);
    // Logged-in has not been set yet, so a lost socket gives the lost-connection line once over
    // five ticks and no reconnect window. The plug-in still gets a state every tick.
    r.ticks(5);
    EXPECT_EQ(r.port.sysmsg, std::vector<QString>{connection::kLostConnectionLine});
    EXPECT_EQ(r.port.count("setSysmsgLine"), 1);
    EXPECT_EQ(r.port.count("loadFrmReconnect"), 0);
    EXPECT_EQ(r.port.recStates.size(), 5u) << "the plug-in hears of it on every tick";
    EXPECT_FALSE(r.process.ended());
}

TEST(PumpConnectionCheck, LostAfterAcceptanceLoadsTheReconnectWindow) {
    Rig r;
    r.pump.LoginSent = true;
    r.pump.LoggedIn = true;
    r.pump.g_bCanRecon = true;
    r.socket.st = TcpSocket::StateError;
    r.TimerBong.setEnabled(true);
    // After acceptance, with g_bCanRecon set, the reconnect window loads once and LoggedIn and
    // LoginSent are cleared, with no system message.
    r.ticks(3);
    EXPECT_EQ(r.port.count("loadFrmReconnect"), 1);
    EXPECT_FALSE(r.pump.LoggedIn);
    EXPECT_FALSE(r.pump.LoginSent);
    EXPECT_TRUE(r.port.sysmsg.empty());
}

TEST(PumpConnectionCheck, LostWithTheLobbyGoneEndsTheClient) {
    Rig r;
    r.fakeLobby->unregister();
    r.pump.LoginSent = true;
    r.socket.st = TcpSocket::StatePeerClosed;
    r.TimerBong.setEnabled(true);
    // With no lobby, a lost socket ends the client on the first tick.
    r.ticks(1);
    EXPECT_TRUE(r.process.ended());
}

TEST(Heartbeat, QueuedOnlyWhileConnected) {
    Rig r;
    r.shared.custom[0].seat = 4;
    r.shared.proto.EchoBytes = {0x12, 0x34};
    r.TimerKeepAlive.setEnabled(true);

    r.socket.st = TcpSocket::StateConnecting;
    // The keep-alive fires after 5000 on the clock but queues nothing while the socket is
    // connecting.
    r.clock.advance(5000);
    EXPECT_EQ(r.shared.rings.sendWaiting(), 0);

    r.socket.st = TcpSocket::StateConnected;
    r.TimerBong.setEnabled(true);
    r.clock.advance(5000);
    r.ticks(1);
    auto frames = r.socket.frames();
    ASSERT_EQ(frames.size(), 1u);
    // The heartbeat is command 24 with the seat at byte 6 and the echo at 260-261, all other bytes
    // zero; one tick sends it.
    state::WireFrame expected{};
    expected[3] = 24;
    expected[6] = 4;
    expected[260] = 0x12;
    expected[261] = 0x34;
    EXPECT_EQ(frames[0], expected);
}

TEST(PumpTableSteps, RunInTheirPlacesAndAnyOfThemCanEndTheTick) {
    const std::vector<std::string> all = {
        "pumpEffectEnd",         "pumpBlink",          "pumpTurnCountdown",
        "pumpNextHandCountdown", "pumpBubbleExpiry",   "pumpEffectExpiry",
        "pumpPropStep",          "pumpEmoticonExpiry", "pumpVipBadge"};
    const struct {
        const char* name;
        std::string endsClient;
        bool propEndsTick;
        size_t ran;  // steps run
        bool pumpOn;
    } cases[] = {
        {"every step, in order", "", false, 9, true},
        {"the plug-in step ends the tick: the pump is on again", "", true, 7, true},
        {"the turn countdown ends the client", "pumpTurnCountdown", false, 3, false},
        {"the badge step ends the client", "pumpVipBadge", false, 9, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        // The hook ends the process when the step named by the case is called; an empty name
        // matches no step.
        r.port.onCall = [&](const std::string& name) {
            if (name == c.endsClient) r.process.end(1);
        };
        r.port.propEndsTick = c.propEndsTick;
        r.TimerBong.setEnabled(true);
        r.ticks(1);
        EXPECT_EQ(r.port.callsStartingWith("pump"),
                  std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(c.ran)));
        EXPECT_EQ(r.TimerBong.enabled(), c.pumpOn);
    }
}
