// The goods window at scale: 5000 owned goods whose counts reach 2^31 - 1 split into about
// a million display slots, a page shown, and a page change. Memory: the resident size
// after the split is reported as a counter.
#include "items/goods_window.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include "platform/clock.h"
#include "qt_main.h"
#include "support/fake_url_opener.h"

namespace {

constexpr int kGoods = 5000;

// Resident memory in KiB from /proc/self/statm (0 where unreadable).
double residentKiB() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * 4 : 0;
}

struct Rig {
    platform::ui::Forms forms;
    platform::ManualClock clock;
    table_window::FrmGoods window{&forms, clock};
    items::GoodsCatalogue goods;
    testsupport::RecordingUrlOpener opener;
    items::GoodsWindow view{{goods, [this]() -> table_window::FrmGoods& { return window; }, opener, {}}};
    Rig() {
        for (int k = 1; k <= kGoods; ++k) {
            items::GoodsInfo g;
            g.id = k;
            g.na = QStringLiteral("goods %1").arg(k);
            g.des = QStringLiteral("description %1").arg(k);
            goods.AllGoods.push_back(g);
            // Counts just below 2^31 - 1: 215 slots each.
            goods.MyGoods.push_back({k, 2147483647 - k, int16_t(k)});
        }
        goods.AllGoodsNum = kGoods;
    }
};

void BM_SplitGoodsInfo(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) {
        rig.view.splitGoodsInfo();
        benchmark::DoNotOptimize(rig.view.ShowGoods.data());
    }
    state.counters["slots"] = double(rig.view.ShowGoods.size() - 1);
    state.counters["resident_KiB"] = residentKiB();
}
BENCHMARK(BM_SplitGoodsInfo)->Unit(benchmark::kMillisecond);

void BM_ShowGoodsPage(benchmark::State& state) {
    Rig rig;
    rig.view.splitGoodsInfo();
    int16_t page = 1;
    for (auto _ : state) {
        page = 1000;
        rig.view.ShowGoodsPage(page);
    }
}
BENCHMARK(BM_ShowGoodsPage)->Unit(benchmark::kMicrosecond);

void BM_PageChange(benchmark::State& state) {
    Rig rig;
    rig.view.splitGoodsInfo();
    int16_t page = 2;
    rig.view.ShowGoodsPage(page);
    int button = 1;
    for (auto _ : state) {
        rig.view.ImgPage_Click(button);
        button = 1 - button;
    }
}
BENCHMARK(BM_PageChange)->Unit(benchmark::kMicrosecond);

}  // namespace

DUNMARRA_QT_BENCHMARK_MAIN()
