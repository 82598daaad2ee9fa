// The record file info.qx: saving hand n + 1 and reading it back into the score window with
// n hands already in the file (99 and 999), each hand's section as a result display writes
// it (names, portraits, the four statement columns of 22 lines, the four totals and the
// colours). The figures are reported, not checked.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "support/idle_services.h"

namespace {

struct Table {
    QTemporaryDir dir;
    std::unique_ptr<app::Client> client;

    explicit Table(int16_t hands) {
        client = std::make_unique<app::Client>(testsupport::idleServices(
            dir.path(), dir.path() + "/window-bus", std::make_unique<platform::ManualClock>()));
        testsupport::layOutTable(*client);
        auto& score = client->tableWindow().score();
        for (int i = 0; i < 8; ++i) {
            auto& list = score.State(i);
            const int lines = i < 4 ? 22 : 1;
            for (int j = 0; j < lines; ++j) list.AddItem(QStringLiteral(" 小  计:    %1").arg(j * 37 + i));
        }
        for (int v = 0; v < 4; ++v) client->shared().RoundSeats[static_cast<size_t>(v)] = {QStringLiteral("玩家%1").arg(v), "3"};
        for (int16_t n = 1; n <= hands; ++n) client->settlement().SaveRecord(n);
    }
};

// The argument is the number of hands already in the file.
void SaveRecordOfNextHand(benchmark::State& st) {
    const auto hands = static_cast<int16_t>(st.range(0));
    Table t(hands);
    for (auto _ : st) benchmark::DoNotOptimize(t.client->settlement().SaveRecord(hands + 1));
}
BENCHMARK(SaveRecordOfNextHand)->Arg(99)->Arg(999)->Unit(benchmark::kMillisecond);

void LoadRecordOfNextHand(benchmark::State& st) {
    const auto hands = static_cast<int16_t>(st.range(0));
    Table t(hands);
    t.client->settlement().SaveRecord(hands + 1);
    for (auto _ : st) t.client->settlement().LoadRecord(hands + 1);
}
BENCHMARK(LoadRecordOfNextHand)->Arg(99)->Arg(999)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
