// The pump's beat on the real clock: TimerBong over 200 ticks, each doing 10 ms of work
// inside the pump. The pump switches itself off at the start of a tick and on at its end,
// so each tick is due 50 ms after the previous one ended. Reported: the mean interval
// between tick starts, and the p50 and p99 of how late each tick started against that
// schedule (the goal is a p99 of at most 2 ms). Measured here, never asserted in tests.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "connection/lobby_link.h"
#include "connection/pump.h"
#include "connection/table_release.h"
#include "platform/tcp_socket.h"

namespace {

// A socket that never connects: the pump runs its steps without traffic.
class IdleSocket : public platform::TcpSocket {
  public:
    void connect() override {}
    void close() override {}
    int state() const override { return StateClosed; }
    void sendData(std::span<const uint8_t>) override {}
    qint64 bytesReceived() const override { return 0; }
    QByteArray getData() override { return {}; }
};

// 10 ms of work in one of the pump's table steps.
class BusyPort : public connection::TablePort {
  public:
    void setSysmsgLine(const QString&) override {}
    void clearSysmsg() override {}
    void minimizeTableWindow() override {}
    void pumpBlink() override {
        QElapsedTimer t;
        t.start();
        while (t.nsecsElapsed() < 10'000'000) {
        }
    }
};

void BM_PumpJitter(benchmark::State& st) {
    QTemporaryDir dir;
    state::Shared shared;
    state::PumpState pump;
    state::TableState table;
    connection::Connection codec(shared);
    IdleSocket socket;
    platform::RealClock clock;
    platform::Timer bong(clock, "TimerBong", "MainForm", 50);
    platform::Timer keepAlive(clock, "TimerKeepAlive", "MainForm", 5000);
    bong.setPrecise(true);
    platform::FakeProcess process;
    platform::WindowBus bus(dir.path() + "/window-bus");
    BusyPort port;
    connection::Wiring w{shared,    pump,  table,   codec, socket, bong,
                         keepAlive, clock, process, bus,   port,   dir.path()};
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
    std::sort(late.begin(), late.end());
    auto pct = [&](double q) { return late[static_cast<size_t>(q * (late.size() - 1))]; };
    double mean = 0;
    for (double v : intervals) mean += v;
    mean /= static_cast<double>(intervals.size());
    st.counters["mean_interval_ms"] = mean;
    st.counters["p50_late_ms"] = pct(0.50);
    st.counters["p99_late_ms"] = pct(0.99);
}
BENCHMARK(BM_PumpJitter)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
