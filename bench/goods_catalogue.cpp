// Reading the goods catalogue at scale: 5000 goods, half of whose pictures (48 x 48 GIFs)
// are in the cache, so 2500 pictures are decoded and 2500 queued per read.
#include "items/goods_catalogue.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "widgets/gif/gif_writer.h"

namespace {

// Only even ids get a cached picture, so 2500 are cached and 2500 are not.
constexpr int kGoods = 5000;

// Builds a 48 x 48 single-frame GIF with a 16-entry grey palette, where entry i is i * 0x101010. A
// pixel's index is (row + col) & 15. For example, i = 50 gives row 1, col 2, index 3.
QByteArray pictureGif() {
    gif::WriterOptions opt;
    opt.width = 48;
    opt.height = 48;
    for (uint32_t i = 0; i < 16; ++i) opt.palette.push_back(i * 0x101010u);
    gif::WriterFrame f;
    f.width = 48;
    f.height = 48;
    for (int i = 0; i < 48 * 48; ++i) f.indices.push_back(uint8_t((i / 48 + i % 48) & 15));
    const auto bytes = gif::writeGif(opt, {f});
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// A lobby base folder with the catalogue and the cached half of the pictures.
struct Lobby {
    // The folder is removed when the Lobby is destroyed.
    QTemporaryDir dir;
    Lobby() {
        QDir(dir.path()).mkpath("site1");
        QDir(dir.path()).mkpath("res");
        QString xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<iteminfo>\n"
            "<download res=\"http://127.0.0.1/goods/\"/>\n<quality n=\"3\">"
            "<q1 id=\"1\" color=\"16777215\" des=\"普通\"/><q2 id=\"2\" color=\"65280\" "
            "des=\"精良\"/><q3 id=\"3\" color=\"255\" des=\"稀有\"/></quality>\n";
        // The declared item count equals the number of <iN> elements written below.
        xml += QStringLiteral("<item n=\"%1\">\n").arg(kGoods);
        const QByteArray gifBytes = pictureGif();
        for (int k = 1; k <= kGoods; ++k) {
            // Quality is k % 3 + 1, so it stays within the three declared qualities. For example,
            // k = 4 gives qlt 2, exchange 0, price1 12 and price2 16.
            xml += QStringLiteral(
                       "<i%1 id=\"%1\" na=\"物品%1\" des=\"第%1号物品的说明，"
                       "可在牌桌上使用。\" un=\"个\" sid1=\"goods%1\" qlt=\"%2\" "
                       "exchange=\"%3\" price1=\"%4\" price2=\"%5\"/>\n")
                       .arg(k)
                       .arg(k % 3 + 1)
                       .arg(k % 2)
                       .arg(k * 3)
                       .arg(k * 4);
            // Only even k get a picture file, which is why the check below expects DownCount to
            // equal kGoods / 2.
            if (k % 2 == 0) {
                QFile f(dir.path() + QStringLiteral("/res/goods%1.gif").arg(k));
                f.open(QIODevice::WriteOnly);
                f.write(gifBytes);
            }
        }
        xml += "</item>\n</iteminfo>\n";
        QFile f(dir.path() + "/site1/iteminfo.xml");
        f.open(QIODevice::WriteOnly);
        // Written as UTF-8 to match the encoding the XML header declares.
        f.write(xml.toUtf8());
    }
};

void BM_GetAllGoods(benchmark::State& state) {
    // The static is built on the first call only, so the files are written once and not timed.
    static Lobby lobby;
    for (auto _ : state) {
        // Each iteration uses a fresh catalogue, so no state from a previous read is reused.
        items::GoodsCatalogue goods;
        goods.InitGoodsPath(lobby.dir.path(), 1);
        const auto result = goods.GetAllGoods();
        if (result != items::GoodsLoad::Ok || goods.DownCount != kGoods / 2) {
            state.SkipWithError("catalogue not read as expected");
            break;
        }
        benchmark::DoNotOptimize(goods.AllGoods.data());
    }
    state.counters["goods"] = kGoods;
    // kIsIterationInvariantRate multiplies 5000 by the iteration count and divides by elapsed
    // time.
    state.counters["goods_per_s"] =
        benchmark::Counter(double(kGoods), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GetAllGoods)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    // The application is created before Initialize and stays alive for every run.
    QGuiApplication app(argc, argv);  // the image format plug-ins
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
