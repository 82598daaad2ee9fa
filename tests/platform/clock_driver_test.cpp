/*
 * Checks ManualClock and its timers driven by runTicks and advance. The first test shows that
 * bytes from a live server reach a QtTcpSocket between ticks, with no one pumping events by hand.
 * The second shows that eventHook runs before due timers, so it can switch off a timer that is
 * about to tick.
 */
#include "support/clock_driver.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/tcp_socket.h"
#include "support/fake_game_server.h"
#include "support/wait.h"

using platform::ManualClock;
using platform::Timer;

TEST(ClockDriverTest, SocketEventsAreDeliveredBetweenTicks) {
    ManualClock clock;
    testsupport::FakeGameServer server;
    platform::QtTcpSocket sock;
    sock.setRemoteHost("127.0.0.1");
    sock.setRemotePort(server.port());
    sock.connect();
    ASSERT_TRUE(testsupport::waitUntil([&] { return sock.state() == 7; }));
    ASSERT_TRUE(server.waitForConnections(1));

    Timer pump(clock, "TimerBong", "MainForm", 50, true);
    std::vector<qint64> seen;
    pump.onTick = [&] { seen.push_back(sock.bytesReceived()); };
    const uint32_t t0 = clock.tickCount();
    EXPECT_EQ(testsupport::runTicks(clock, pump, 2), 2);
    // Two ticks of a 50 ms timer move the clock by exactly 100 ms.
    EXPECT_EQ(clock.tickCount() - t0, 100u);
    server.sendRaw(std::vector<uint8_t>(10, 1));
    // Without anybody pumping events by hand, the bytes reach the socket between ticks.
    bool arrived = false;
    // Up to 100 ticks are allowed for the 10 bytes to arrive. Each tick records the socket's
    // received count, so seen[0] is the 0 from before sending.
    for (int i = 0; i < 100 && !arrived; i++) {
        ASSERT_EQ(testsupport::runTicks(clock, pump, 1), 1);
        arrived = seen.back() == 10;
    }
    EXPECT_TRUE(arrived);
    EXPECT_EQ(seen[0], 0);
    EXPECT_TRUE(pump.onTick);  // the test's handler is left in place
}

TEST(ClockDriverTest, EventThatSwitchesATimerOffPreventsItsDueTick) {
    ManualClock clock;
    Timer a(clock, "a", "", 100, true), b(clock, "b", "", 30, true);
    int na = 0, nb = 0;
    a.onTick = [&] { na++; };
    b.onTick = [&] { nb++; };
    EXPECT_EQ(clock.nextDueIn(), std::optional<uint32_t>(30));
    EXPECT_EQ(clock.dueIn(a), std::optional<uint32_t>(100));
    // An outside event arriving just before a's first tick switches it off.
    clock.eventHook = [&] {
        if (clock.dueIn(a) == std::optional<uint32_t>(0)) a.setEnabled(false);
    };
    // b ticks every 30 ms: 30, 60 … 180 gives 6 ticks in 200 ms. a would first be due at 100, but
    // the hook disables it when it is due in 0, so it never ticks and has no due time left.
    clock.advance(200);
    EXPECT_EQ(na, 0);
    EXPECT_EQ(nb, 6);
    EXPECT_FALSE(clock.dueIn(a));
    clock.eventHook = nullptr;
    b.setEnabled(false);
    EXPECT_FALSE(clock.nextDueIn());
}
