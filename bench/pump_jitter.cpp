// The pump's beat on the real clock: TimerBong over 200 ticks, each doing 10 ms of work
// inside the pump. The pump switches itself off at the start of a tick and on at its end,
// so each tick is due 50 ms after the previous one ended. Reported: the mean interval
// between tick starts, and the p50 and p99 of how late each tick started against that
// schedule (the goal is a p99 of at most 1 ms). Measured here, never asserted in tests.
//
// The second benchmark ticks a whole Client (idle socket, laid-out table shown offscreen)
// with every table step busy on every tick: the last discard's blink and the chat
// button's flash, both countdowns, an action bubble, the effect period with a jing row,
// four VIP badges, the emoticon cells and the effect picture; plus the same 10 ms of
// work. It reports the same lateness and the cost of the pump's own tick (its table
// steps) per tick.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "app/client.h"
#include "connection/lobby_link.h"
#include "connection/pump.h"
#include "connection/table_release.h"
#include "support/idle_services.h"
#include "support/recording_table_port.h"
#include "qt_main.h"

namespace {

double percentile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

double mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return sum / static_cast<double>(v.size());
}

void report(benchmark::State& st, const std::vector<double>& intervals, const std::vector<double>& late) {
    st.counters["mean_interval_ms"] = mean(intervals);
    st.counters["p50_late_ms"] = percentile(late, 0.50);
    st.counters["p99_late_ms"] = percentile(late, 0.99);
}

// 10 ms of work inside a tick.
void work() {
    QElapsedTimer t;
    t.start();
    while (t.nsecsElapsed() < 10'000'000) {
    }
}


void BM_PumpJitter(benchmark::State& st) {
    QTemporaryDir dir;
    state::Shared shared;
    state::PumpState pump;
    state::TableState table;
    connection::Connection connection({.shared = shared});
    testsupport::IdleSocket socket;
    platform::RealClock clock;
    platform::Timer bong(clock, "TimerBong", "MainForm", 50);
    platform::Timer keepAlive(clock, "TimerKeepAlive", "MainForm", 5000);
    bong.setPrecise(true);
    platform::FakeProcess process;
    platform::WindowBus bus(dir.path() + "/window-bus");
    // 10 ms of work in one of the pump's table steps.
    testsupport::RecordingTablePort port;
    port.onCall = [](const std::string& name) {
        if (name == "pumpBlink") work();
    };
    connection::ConnectionLinks w{
        .shared = shared,
        .pump = pump,
        .table = table,
        .connection = connection,
        .Winsock1 = socket,
        .TimerBong = bong,
        .TimerKeepAlive = keepAlive,
        .clock = clock,
        .process = process,
        .bus = bus,
        .port = port,
        .appPath = dir.path(),
    };
    connection::TableRelease release(w);
    connection::LobbyLink lobby(w, release);
    connection::Pump p(w, lobby, release);

    constexpr int kTicks = 200;
    std::vector<double> starts, ends;
    QElapsedTimer since;
    since.start();
    bong.onTick = [&] {
        starts.push_back(since.nsecsElapsed() / 1e6);
        p.TimerBong_Timer();
        ends.push_back(since.nsecsElapsed() / 1e6);
        if (static_cast<int>(starts.size()) >= kTicks) bong.setEnabled(false);
    };

    std::vector<double> late;
    std::vector<double> intervals;
    for (auto _ : st) {
        starts.clear();
        ends.clear();
        bong.setEnabled(true);
        while (static_cast<int>(starts.size()) < kTicks)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        bong.setEnabled(false);
        for (size_t i = 1; i < starts.size(); ++i) {
            intervals.push_back(starts[i] - starts[i - 1]);
            late.push_back(starts[i] - (ends[i - 1] + 50.0));
        }
    }
    report(st, intervals, late);
}
BENCHMARK(BM_PumpJitter)->Iterations(1)->Unit(benchmark::kMillisecond);


// Every table step finds work at the coming tick.
void keepStepsBusy(app::Client& c) {
    auto& t = c.tableState();
    auto& f = c.mainForm();
    const uint32_t now = c.services().clock->tickCount();
    t.BlinkOn = true;
    t.BlinkTicks = 7;
    t.BlinkCount = 3;
    t.LastDiscardImg = 40;
    t.ChatFlashCount = 8;
    t.CountdownOn = true;
    t.SeatChangeD = false;
    t.NextHandCountdown = true;
    t.Countdown = 100;
    t.CountdownStamp = t.NextHandStamp = now - 1000;
    t.BubbleShown = true;
    t.BubbleTicks = 39;
    t.SpeakView = 0;
    f.Speak[0].setVisible(true);
    f.tsSpeak[0].setVisible(true);
    f.Words.setVisible(true);
    c.play().ShowJingTiles(0, 3, 1);
    f.img_bawang[0].setVisible(true);
    t.EffectOn = true;
    t.EffectTicks = 99;
    t.VipAnimOn = true;
    for (int v = 0; v < 4; ++v) {
        f.img_vip[v].setVisible(true);
        t.SeatAniA[static_cast<size_t>(v)] = 9;
        f.ucAni_BBQS(v).show();
    }
    t.DBQS_flag = true;
    t.DBQS_Num = 59;
    f.Img_bg.setVisible(true);
}

void BM_PumpJitterTableSteps(benchmark::State& st) {
    QTemporaryDir dir;
    app::Client c(testsupport::idleServices(dir.path(), dir.path() + "/window-bus", std::make_unique<platform::RealClock>()));
    testsupport::layOutTable(c);
    c.pumpState().LoggedIn = true;
    auto& detail = c.shared().Detail;
    for (int v = 0; v < 4; ++v) detail[static_cast<size_t>(v)].vip = static_cast<int16_t>(v + 1);

    constexpr int kTicks = 200;
    auto& bong = c.mainForm().TimerBong;
    std::vector<double> starts, ends, cost;
    QElapsedTimer since;
    since.start();
    bong.onTick = [&] {
        starts.push_back(since.nsecsElapsed() / 1e6);
        work();
        keepStepsBusy(c);
        const double t0 = since.nsecsElapsed() / 1e6;
        c.pump().TimerBong_Timer();
        const double t1 = since.nsecsElapsed() / 1e6;
        cost.push_back(t1 - t0);
        ends.push_back(t1);
        if (static_cast<int>(starts.size()) >= kTicks) bong.setEnabled(false);
    };

    std::vector<double> late, intervals;
    for (auto _ : st) {
        starts.clear();
        ends.clear();
        bong.setEnabled(true);
        while (static_cast<int>(starts.size()) < kTicks) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        bong.setEnabled(false);
        for (size_t i = 1; i < starts.size(); ++i) {
            intervals.push_back(starts[i] - starts[i - 1]);
            late.push_back(starts[i] - (ends[i - 1] + 50.0));
        }
    }
    bong.onTick = nullptr;
    report(st, intervals, late);
    st.counters["mean_steps_ms"] = mean(cost);
    st.counters["p99_steps_ms"] = percentile(cost, 0.99);
}
BENCHMARK(BM_PumpJitterTableSteps)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

DUNMARRA_QT_BENCHMARK_MAIN()
