// Damaged and hostile GIFs: no crash, no read past the data (run under the asan preset),
// and the documented outcome for streams that are refused or cut off.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "platform/clock.h"
#include "widgets/ani_gif.h"
#include "widgets/gif/frame_encoder.h"
#include "widgets/gif/gif_animation.h"
#include "widgets/gif/gif_decode.h"
#include "widgets/gif/gif_stream.h"
#include "widgets/gif_bytes.h"
#include "widgets/gif_corpus.h"

using namespace gifbytes;

namespace {

// Everything the control does with a GIF's bytes, on an exact-size heap copy so that the
// sanitizer sees any read past the end. Returns the number of frames kept.
int exercise(const std::vector<uint8_t>& bytes, bool encode = true) {
    const std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes.size() + 1]);
    std::copy(bytes.begin(), bytes.end(), copy.get());
    const std::span<const uint8_t> data(copy.get(), bytes.size());
    gif::ParsedGif parsed = gif::ParseGifStream(data);
    // Flipped size bits can ask for legal but huge canvases: the limits have their own
    // test, and allocating them here would only slow the sanitizer run down.
    int64_t pixels = int64_t{parsed.canvasWidth} * parsed.canvasHeight;
    for (const gif::GifFrame& f : parsed.frames) pixels += int64_t{f.width} * f.height;
    if (pixels > (int64_t{1} << 20)) return 0;
    gif::Animation a;
    if (!a.Setup(std::move(parsed))) return 0;
    for (int k = 1; k <= a.FrameCount(); ++k) a.Decode(data, k);
    a.SetMirror(3, true);
    for (int k = 1; k <= a.FrameCount(); ++k) {
        a.ComposeFrame(k);
        a.AfterDisplay(k);
    }
    if (!encode) return a.FrameCount();
    const gif::GifFrame& f = a.Frame(a.FrameCount());
    gif::EncodeFrameGif(a.Indices(a.FrameCount()), f.width, f.height, a.PaletteOf(a.FrameCount()),
                        f.transparent ? f.transparentIndex : -1);
    return a.FrameCount();
}

}  // namespace

TEST(GifBadInputTest, EveryPrefixAndBitFlipsOfTheCorpus) {
    std::mt19937 rng(7);
    for (const gifref::CorpusFile& file : gifref::Corpus()) {
        SCOPED_TRACE(file.name);
        int previous = 0;
        for (size_t n = 0; n <= file.bytes.size(); ++n) {
            const int frames = exercise(
                std::vector<uint8_t>(file.bytes.begin(), file.bytes.begin() + n), n % 64 == 0);
            // A longer prefix never loses a frame a shorter one had.
            ASSERT_GE(frames, previous) << "prefix " << n;
            previous = frames;
        }
        for (int i = 0; i < 250; ++i) {
            std::vector<uint8_t> b = file.bytes;
            for (int flips = 1 + static_cast<int>(rng() % 4); flips > 0; --flips)
                b[rng() % b.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
            exercise(b);
        }
    }
}

TEST(GifBadInputTest, HostileImageData) {
    // Codes never defined, a code past the next free one, a minimum code size of 12.
    const std::vector<std::vector<uint8_t>> lzw = {
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // 9-bit codes of 511 right away
        {0x00, 0x01, 0xFE, 0xFF, 0x01},  // clear, then a code far beyond the table
    };
    for (const auto& codes : lzw) {
        std::vector<uint8_t> out(64, 0xAA);
        EXPECT_LE(gif::LzwDecode(codes, 8, out), 1u);
    }
    std::vector<uint8_t> out(16, 0xAA);
    EXPECT_EQ(gif::LzwDecode(lzw[0], 12, out), 0u);

    Bytes b = header("GIF89a", 4, 4, 2);
    image(b, 0, 0, 4, 4, 0, 3);
    b[13 + 12 + 10] = 12;  // minimum code size
    ASSERT_EQ(exercise(b), 1);
    gif::Animation a;
    ASSERT_TRUE(a.Setup(gif::ParseGifStream(b)));
    a.Decode(b, 1);
    EXPECT_EQ(a.Indices(1), std::vector<uint8_t>(16, 0)) << "an unreadable frame shows index 0";
}

TEST(GifBadInputTest, SizesBeyondTheLimitsGiveNoPicture) {
    platform::ManualClock clock;
    widgets::ucAniGIF ctl(nullptr, "Ani1", clock);
    struct Case {
        const char* name;
        int w, h, frames;
    };
    const Case cases[] = {
        {"0 x 0", 0, 0, 1},
        {"65535 x 65535", 65535, 65535, 1},
        {"wider than 16384", 16385, 1, 1},
        {"more than 2^28 pixels in all", 16384, 16384, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes b = header("GIF89a", 1, 1, 1);
        for (int i = 0; i < c.frames; ++i) {
            b.push_back(0x2C);
            put16(b, 0), put16(b, 0), put16(b, c.w), put16(b, c.h);
            b.insert(b.end(), {0, 2, 2, 0x4C, 0x01, 0});  // a few codes, far too few pixels
        }
        trailer(b);
        gif::Animation a;
        EXPECT_FALSE(a.Setup(gif::ParseGifStream(b)));
        EXPECT_FALSE(ctl.LoadAnimatedGIF_Array(b));
        EXPECT_EQ(ctl.FrameCount(), 0);
        EXPECT_EQ(ctl.LoopsRemaining(), -1);
        EXPECT_EQ(ctl.Action(), 0);
    }
}

TEST(GifBadInputTest, RefusedAndCutOffStreamsInTheControl) {
    platform::ManualClock clock;
    widgets::ucAniGIF ctl(nullptr, "Ani1", clock);
    ctl.SetDelayAnimation(0);

    Bytes noTable = header("GIF89a", 4, 4, 0);
    image(noTable, 0, 0, 4, 4);
    trailer(noTable);
    EXPECT_FALSE(ctl.LoadAnimatedGIF_Array(noTable));
    EXPECT_FALSE(ctl.LoadAnimatedGIF_Array(std::span<const uint8_t>()));
    EXPECT_EQ(ctl.LoopsRemaining(), -1);

    // The second frame is cut inside its data: kept, with the pixels its data does not
    // reach at index 0.
    Bytes cut = header("GIF89a", 4, 4, 2);
    image(cut, 0, 0, 4, 4, 0, 1);
    std::vector<uint8_t> noise(40 * 40);
    std::mt19937 rng(1);
    for (auto& p : noise) p = static_cast<uint8_t>(rng() % 4);
    const size_t at = cut.size();
    image(cut, 0, 0, 40, 40, 0, 0, noise);
    cut.resize(at + (cut.size() - at) / 2);
    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(cut));
    EXPECT_EQ(ctl.FrameCount(), 2);
    gif::Animation a;
    ASSERT_TRUE(a.Setup(gif::ParseGifStream(cut)));
    a.Decode(cut, 2);
    const auto& px = a.Indices(2);
    EXPECT_EQ(px.front(), noise.front());
    EXPECT_EQ(px.back(), 0);
}

namespace {

// Peak resident memory (VmHWM) above what was resident when this was made, in MiB.
class PeakResident {
  public:
    PeakResident() {
        // Writing 5 resets the process's peak to its current resident size.
        std::ofstream("/proc/self/clear_refs") << "5";
        base_ = status("VmRSS:");
    }
    double growthMiB() const { return static_cast<double>(status("VmHWM:") - base_) / 1024; }

  private:
    static int64_t status(const std::string& key) {
        std::ifstream in("/proc/self/status");
        for (std::string line; std::getline(in, line);)
            if (line.rfind(key, 0) == 0) return std::stoll(line.substr(key.size()));
        return 0;
    }
    int64_t base_ = 0;
};

}  // namespace

TEST(GifBadInputTest, FramesThatBuildAHugeCanvasGiveNoPictureAndAllocateLittle) {
    // A 1 x 1 screen with a 1 x 1 frame, then a frame far out that stretches the canvas to
    // 16384 x 16384: 1 GiB of canvas, while every size stays within the per-side limit.
    struct Case {
        const char* name;
        int w, h;  // the far frame's size; it ends at 16384 x 16384
    };
    const Case cases[] = {
        {"two 1 x 1 frames in opposite corners", 1, 1},
        {"a frame of 2^28 - 16384 pixels after a 1 x 1 one", 16384, 16383},
    };
    platform::ManualClock clock;
    widgets::ucAniGIF ctl(nullptr, "Ani1", clock);
    ctl.SetDelayAnimation(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes b = header("GIF89a", 1, 1, 1);
        image(b, 0, 0, 1, 1);
        b.push_back(0x2C);
        put16(b, 16384 - c.w), put16(b, 16384 - c.h), put16(b, c.w), put16(b, c.h);
        b.insert(b.end(), {0, 2, 2, 0x4C, 0x01, 0});
        trailer(b);
        ASSERT_LT(b.size(), 100u);
        ASSERT_EQ(gif::ParseGifStream(b).canvasWidth, 16384);

        const PeakResident peak;
        EXPECT_FALSE(ctl.LoadAnimatedGIF_Array(b));
        EXPECT_LT(peak.growthMiB(), 100);
        EXPECT_EQ(ctl.FrameCount(), 0);
    }

    // Within the bound, a picture of a whole table still loads.
    Bytes table = header("GIF89a", 1024, 768, 1);
    image(table, 0, 0, 1, 1);
    image(table, 1023, 767, 1, 1);
    trailer(table);
    EXPECT_TRUE(ctl.LoadAnimatedGIF_Array(table));
    EXPECT_EQ(ctl.FrameCount(), 2);
}
