// One full repaint of the table picture Pic1: as a hand starts (the table laid out by the
// start-up, the 136 tile sprites standing as four walls with their lying backs shown, the
// windowed controls (message lines, chat line) in place), and on a dealt table after a
// few draws and discards (every sprite shown at a hand, meld, river or wall size in its
// stacking order), also as the pointer moves over the own hand and a tile rises. At
// 1024 x 768 and at 800 x 600. Also the first showing of a hidden panel or sheet: its
// picture decoded and made ready to paint from an empty picture cache (goal: well under
// one pump period, 50 ms). The figures are reported, not checked.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "app/client.h"
#include "common/design_pictures.h"
#include "common/picture_cache.h"
#include "common/picture_loaders.h"
#include "laid_out_client.h"
#include "table/tile_pictures.h"
#include "qt_main.h"

namespace {

using benchsupport::laidOut;

void repaint(benchmark::State& st, app::Client& client) {
    auto& form = client.mainForm();
    form.show();
    QImage target(form.Pic1.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : st) {
        form.Pic1.render(&target);
        benchmark::DoNotOptimize(target.bits());
    }
    st.SetLabel(QStringLiteral("%1x%2").arg(form.Pic1.width()).arg(form.Pic1.height()).toStdString());
}

void BM_TableRepaintWithWalls(benchmark::State& st) {
    QTemporaryDir dir;
    auto client = laidOut(st, dir.path());
    auto& form = client->mainForm();
    client->tableSetup().ResetWall();
    for (int p = 0; p <= 135; ++p)
        table::SetMJImage(form, client->imageIds(), static_cast<int16_t>(p), static_cast<int16_t>(36 * (p / 34) + 8));
    repaint(st, *client);
}
BENCHMARK(BM_TableRepaintWithWalls)->Arg(1024)->Arg(800)->Unit(benchmark::kMillisecond);

// A received frame: command, seat mask, sequence byte, the four values, bytes from 16.
state::WireFrame frame(int cmd, int seat, int seq, std::array<int, 4> v, std::vector<uint8_t> bytes = {}) {
    state::WireFrame f{};
    f[3] = static_cast<uint8_t>(cmd);
    f[6] = static_cast<uint8_t>(seat);
    f[7] = static_cast<uint8_t>(seq);
    for (size_t i = 0; i < 4; ++i) {
        f[8 + 2 * i] = static_cast<uint8_t>((v[i] >> 8) & 0xFF);
        f[9 + 2 * i] = static_cast<uint8_t>(v[i] & 0xFF);
    }
    std::copy(bytes.begin(), bytes.end(), f.begin() + 16);
    return f;
}

// A deal frame's pairs: meld tiles tagged 0x20, concealed tiles 0x10.
std::vector<uint8_t> pairs(std::vector<uint8_t> meld, std::vector<uint8_t> concealed) {
    std::vector<uint8_t> out;
    for (uint8_t t : meld) out.insert(out.end(), {0x20, t});
    for (uint8_t t : concealed) out.insert(out.end(), {0x10, t});
    return out;
}

// A dealt table after a round of draws and discards, the own seat (mask 1) the dealer.
std::unique_ptr<app::Client> dealt(benchmark::State& st, const QString& dir) {
    auto client = laidOut(st, dir);
    // The own seat is mask 1 and deals; the left, top and right seats are 8, 4 and 2.
    for (int v = 0; v < 4; ++v) client->shared().custom[static_cast<size_t>(v)].seat = static_cast<uint8_t>(1 << ((4 - v) % 4));
    client->shared().rings.TunnelUp = true;  // a direct connection
    auto feed = [&](const state::WireFrame& f) {
        client->connection().Winsock1_DataArrival(f);
        client->connection().DecodeFrame();
        client->dispatcher().DispatchMsg(client->shared().proto.Rinfo);
    };
    const std::vector<uint8_t> thirteen(13, 0x29);
    feed(frame(41, 1, 0, {3, 4, 0x27, 0x45}));
    feed(frame(4, 1, 0, {3, 4, 2, 5}));
    feed(frame(40, 1, 6, {0, 80, 0, 135},
               pairs({0x15, 0x27, 0x81, 0x81, 0x81}, {0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x41, 0x42, 0x43, 0x83, 0x84})));
    feed(frame(40, 8, 6, {0, 80, 0, 135}, pairs({0x42, 0x42, 0x42}, std::vector<uint8_t>(10, 0x29))));
    feed(frame(40, 4, 6, {0, 80, 0, 135}, pairs({}, thirteen)));
    feed(frame(40, 2, 6, {0, 80, 0, 135}, pairs({}, thirteen)));
    // A round of discards, each drawn into its river by the next seat's draw.
    feed(frame(2, 1, 0, {0, 1, 0, 0x11}));
    feed(frame(5, 2, 0, {0, 0, 0, 0}));
    feed(frame(2, 2, 0, {0, 1, 0, 0x45}));
    feed(frame(5, 4, 0, {0, 0, 0, 0}));
    feed(frame(2, 4, 0, {0, 0, 0, 0x29}));
    feed(frame(5, 8, 0, {0, 0, 0, 0}));
    feed(frame(2, 8, 0, {0, 1, 0, 0x19}));
    feed(frame(5, 1, 0, {0, 0, 0, 0x44}));
    return client;
}

void BM_TableRepaintDealt(benchmark::State& st) {
    QTemporaryDir dir;
    auto client = dealt(st, dir.path());
    repaint(st, *client);
}
BENCHMARK(BM_TableRepaintDealt)->Arg(1024)->Arg(800)->Unit(benchmark::kMillisecond);

// The pointer moving over the own hand of the dealt table, from one tile to its neighbour
// and back: each move lowers the tile raised before and raises the one under the pointer,
// and the table is repainted. Goal: at most 1 ms a move with its repaint.
void BM_TableHoverDealt(benchmark::State& st) {
    QTemporaryDir dir;
    auto client = dealt(st, dir.path());
    client->tableState().AnNiuPressed[2] = true;  // a hand is being played
    auto& form = client->mainForm();
    form.show();
    const auto& own = client->shared().custom[0];
    QPointF over[2];
    for (int k = 0; k < 2; ++k)
        over[k] = form.MJ_Image(own.mj[static_cast<size_t>(own.first + k)].ind).rect().center();
    QImage target(form.Pic1.size(), QImage::Format_ARGB32_Premultiplied);
    int k = 0;
    for (auto _ : st) {
        QMouseEvent move(QEvent::MouseMove, over[k], form.Pic1.mapToGlobal(over[k]), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&form.Pic1, &move);
        form.Pic1.render(&target);
        benchmark::DoNotOptimize(target.bits());
        k = 1 - k;
    }
    // The last move raised the tile under it: the loop measured what it says.
    const int last = 1 - k;
    if (form.MJ_Image(own.mj[static_cast<size_t>(own.first + last)].ind).top() != own.handY - 10)
        st.SkipWithError("the tile under the pointer did not rise");
    st.SetLabel(QStringLiteral("%1x%2").arg(form.Pic1.width()).arg(form.Pic1.height()).toStdString());
}
BENCHMARK(BM_TableHoverDealt)->Arg(1024)->Arg(800)->Unit(benchmark::kMillisecond);

// The pictures that wait for their first showing: the table window's hidden panels,
// the small layout's picture, and the sprite sheets (the jade sheet is the largest).
void BM_FirstShowDecode(benchmark::State& st) {
    static const char* const panels[] = {"Pic_prizesort", "Pic_buy", "Pic_chipinfo", "Pic_prize",
                                         "Pic_matchDetail", "Pic_sortDetail", "Pic2"};
    constexpr int kPanels = static_cast<int>(std::size(panels));
    const int which = static_cast<int>(st.range(0));
    const int sheet = which >= kPanels ? (which == kPanels ? 803 : 802) : 0;
    const QString name = sheet ? QStringLiteral("sheet %1").arg(sheet) : QString::fromLatin1(panels[which]);
    for (auto _ : st) {
        common::SharedPictures().clear();
        if (sheet) {
            benchmark::DoNotOptimize(common::DecodeSheet(*common::LoadResData(sheet, "GIF")).constBits());
        } else {
            const auto picture = common::LoadDesignPicture(QStringLiteral("MainForm"), name);
            benchmark::DoNotOptimize(picture.displayImage().constBits());
        }
    }
    st.SetLabel(name.toStdString());
}
BENCHMARK(BM_FirstShowDecode)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

}  // namespace

DUNMARRA_QT_BENCHMARK_MAIN()
