// GIF decoding against giflib, and composing and painting a frame.
//   Decode/<gif>: parse, then LZW of every frame into colour indices. The counter
//   giflib_over_ours is giflib's time (open from memory, slurp) divided by ours: the goal
//   is at least 2 on the large frame. Both are timed in the thread's processor time.
//   ComposePaint/<gif>: per frame, composition on the canvas and one paint of it into a
//   control-sized picture (unscaled and scaled 2x).
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <QImage>
#include <QPainter>
#include <time.h>

#include <cstring>
#include <random>

#include "widgets/gif/gif_animation.h"
#include "widgets/gif/gif_stream.h"
#include "widgets/gif/gif_writer.h"

namespace {

// Frames of moving gradients with some noise: runs long and short, as drawn animations have.
std::vector<uint8_t> makeAnimation(int w, int h, int frames, int colours, bool transparentSprites) {
    gif::WriterOptions o;
    o.width = w;
    o.height = h;
    o.loopCount = 0;
    std::mt19937 rng(5);
    for (int i = 0; i < colours; ++i) o.palette.push_back(rng() & 0xFFFFFF);
    std::vector<gif::WriterFrame> fr;
    for (int k = 0; k < frames; ++k) {
        gif::WriterFrame f;
        f.width = w;
        f.height = h;
        f.delayCs = 4;
        f.disposal = transparentSprites ? 2 : 1;
        if (transparentSprites) f.transparentIndex = 0;
        f.indices.resize(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int c = ((x + 3 * k) / 6 + (y + k) / 9) % (colours - 1) + 1;
                if (rng() % 23 == 0) c = static_cast<int>(rng() % colours);
                if (transparentSprites &&
                    (x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2) > (w * w) / 5)
                    c = 0;
                f.indices[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(c);
            }
        fr.push_back(std::move(f));
    }
    return gif::writeGif(o, fr);
}

const std::vector<uint8_t>& animation(int which) {
    static const std::vector<uint8_t> big = makeAnimation(1024, 768, 8, 256, false);
    static const std::vector<uint8_t> sprite = makeAnimation(72, 100, 24, 64, true);
    return which == 0 ? big : sprite;
}

struct MemoryReader {
    const std::vector<uint8_t>* bytes;
    size_t pos;
};

int readMemory(GifFileType* g, GifByteType* buf, int len) {
    auto* r = static_cast<MemoryReader*>(g->UserData);
    const size_t n = std::min(static_cast<size_t>(len), r->bytes->size() - r->pos);
    std::memcpy(buf, r->bytes->data() + r->pos, n);
    r->pos += n;
    return static_cast<int>(n);
}

void giflibDecode(const std::vector<uint8_t>& bytes) {
    MemoryReader r{&bytes, 0};
    int err = 0;
    GifFileType* g = DGifOpen(&r, readMemory, &err);
    DGifSlurp(g);
    benchmark::DoNotOptimize(g->SavedImages[g->ImageCount - 1].RasterBits[0]);
    DGifCloseFile(g, &err);
}

void ourDecode(const std::vector<uint8_t>& bytes) {
    gif::Animation a;
    a.Setup(gif::ParseGifStream(bytes));
    for (int k = 1; k <= a.FrameCount(); ++k) a.Decode(bytes, k);
    benchmark::DoNotOptimize(a.Indices(a.FrameCount()).data());
}

// The thread's own processor time in seconds: the ratio of two decoders timed on it holds
// on a machine that other work keeps busy.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_Decode(benchmark::State& state) {
    const auto& bytes = animation(static_cast<int>(state.range(0)));
    // giflib first, the same number of runs as ours will get at least.
    const int refRuns = state.range(0) == 0 ? 20 : 400;
    const double r0 = threadSeconds();
    for (int i = 0; i < refRuns; ++i) giflibDecode(bytes);
    const double refPerRun = (threadSeconds() - r0) / refRuns;
    double ours = 0;
    for (auto _ : state) {
        const double t0 = threadSeconds();
        ourDecode(bytes);
        ours += threadSeconds() - t0;
    }
    const double oursPerRun = ours / static_cast<double>(state.iterations());
    state.counters["giflib_over_ours"] = refPerRun / oursPerRun;
    state.counters["giflib_ms"] = refPerRun * 1e3;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
    state.SetLabel(state.range(0) == 0 ? "1024x768 x 8" : "72x100 x 24");
}
BENCHMARK(BM_Decode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ComposePaint(benchmark::State& state) {
    const auto& bytes = animation(static_cast<int>(state.range(0)));
    const int scale = static_cast<int>(state.range(1));
    gif::Animation a;
    a.Setup(gif::ParseGifStream(bytes));
    for (int k = 1; k <= a.FrameCount(); ++k) a.Decode(bytes, k);
    QImage target(a.canvasWidth() * scale, a.canvasHeight() * scale,
                  QImage::Format_ARGB32_Premultiplied);
    int k = 1;
    for (auto _ : state) {
        const gif::Animation::View v = a.ComposeFrame(k);
        const QImage frame(reinterpret_cast<const uchar*>(v.pixels), v.width, v.height,
                           v.stride * 4, QImage::Format_ARGB32_Premultiplied);
        target.fill(0xFFFF0000);
        {
            QPainter p(&target);
            if (scale != 1) {
                p.setRenderHint(QPainter::SmoothPixmapTransform, true);
                p.drawImage(QRect(v.left * scale, v.top * scale, v.width * scale, v.height * scale),
                            frame);
            } else {
                p.drawImage(v.left, v.top, frame);
            }
        }
        a.AfterDisplay(k);
        benchmark::DoNotOptimize(target.constBits());
        k = k % a.FrameCount() + 1;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.SetLabel(std::string(state.range(0) == 0 ? "1024x768" : "72x100") +
                   (scale == 1 ? " unscaled" : " scaled 2x"));
}
BENCHMARK(BM_ComposePaint)->Args({0, 1})->Args({1, 1})->Args({1, 2})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
