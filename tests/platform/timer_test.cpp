#include <gtest/gtest.h>

#include "platform/clock.h"

using platform::ManualClock;
using platform::Timer;

TEST(TimerTest, IntervalZeroNeverFires) {
    ManualClock clock;
    Timer t(clock, "t", "");
    int n = 0;
    t.onTick = [&] { n++; };
    t.setEnabled(true);
    clock.advance(10000);
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(t.tick());
}

TEST(TimerTest, EnablingAgainKeepsPeriodSettingIntervalRestartsIt) {
    ManualClock clock;
    Timer t(clock, "t", "", 100, true);
    std::vector<uint32_t> at;
    uint32_t start = clock.tickCount();
    t.onTick = [&] { at.push_back(clock.tickCount() - start); };
    clock.advance(60);
    t.setEnabled(true);  // already enabled: no restart
    clock.advance(50);   // fires at 100
    t.setInterval(100);  // restarts at 110
    clock.advance(150);  // fires at 210
    EXPECT_EQ(at, (std::vector<uint32_t>{100, 210}));
}

TEST(TimerTest, DisabledTimerDeliversNoPendingTick) {
    ManualClock clock;
    Timer a(clock, "a", "", 50, true), b(clock, "b", "", 50, true);
    int na = 0, nb = 0;
    // a, due first, disables b, which is due at the same moment.
    a.onTick = [&] {
        na++;
        b.setEnabled(false);
    };
    b.onTick = [&] { nb++; };
    clock.advance(50);
    EXPECT_EQ(na, 1);
    EXPECT_EQ(nb, 0);
    EXPECT_FALSE(b.tick());
}

TEST(TimerTest, TimersFireInDueOrderAndWaitRunsThem) {
    ManualClock clock;
    Timer fast(clock, "fast", "", 30, true), slow(clock, "slow", "", 70, true);
    std::string order;
    fast.onTick = [&] { order += 'f'; };
    slow.onTick = [&] { order += 's'; };
    clock.advance(100);  // f30 f60 s70 f90
    EXPECT_EQ(order, "ffsf");
    order.clear();
    clock.sleep(100);  // no events run during a sleep
    EXPECT_EQ(order, "");
    clock.wait(1);  // overdue timers fire once time moves on with events
    EXPECT_FALSE(order.empty());
}

TEST(TimerTest, ClockListsItsLiveTimersByNameAndWindow) {
    ManualClock clock;
    auto listed = [&] {
        std::vector<QString> out;
        for (const Timer* t : clock.timers()) out.push_back(t->window() + "/" + t->name());
        return out;
    };
    Timer bong(clock, "TimerBong", "MainForm", 50, true);
    {
        Timer count(clock, "TimerCount", "frmReconnect", 3000);
        EXPECT_EQ(listed(),
                  (std::vector<QString>{"MainForm/TimerBong", "frmReconnect/TimerCount"}));
    }
    EXPECT_EQ(listed(), (std::vector<QString>{"MainForm/TimerBong"}));
}

TEST(TimerTest, AWaitLetsQueuedEventsInASleepDoesNot) {
    ManualClock clock;
    const uint32_t start = clock.tickCount();
    bool queued = false;
    std::vector<uint32_t> handled;  // when the queued event ran, from the start
    clock.eventHook = [&] {
        if (queued) handled.push_back(clock.tickCount() - start);
        queued = false;
    };
    std::vector<uint32_t> sleeps;
    clock.onSleep = [&](uint32_t ms) { sleeps.push_back(ms); };

    queued = true;
    clock.sleep(600);
    EXPECT_TRUE(handled.empty());
    // No timer falls due in the wait; the event queued before the sleep runs inside it.
    clock.wait(2000);
    EXPECT_EQ(handled, (std::vector<uint32_t>{2600}));
    EXPECT_EQ(sleeps, (std::vector<uint32_t>{600}));

    // With a timer due in the wait the event runs right before its tick.
    Timer t(clock, "t", "", 100, true);
    uint32_t tickAt = 0;
    t.onTick = [&] { tickAt = clock.tickCount() - start; };
    queued = true;
    clock.wait(150);
    EXPECT_EQ(handled, (std::vector<uint32_t>{2600, 2700}));
    EXPECT_EQ(tickAt, 2700u);
}
