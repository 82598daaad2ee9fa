// Our parse, decoder and compositor against giflib on the generated corpus.
#include <gtest/gtest.h>

#include "common/picture_loaders.h"
#include "widgets/gif/gif_animation.h"
#include "widgets/gif/gif_decode.h"
#include "widgets/gif/gif_stream.h"
#include "widgets/gif_corpus.h"

namespace {

// The canvas-sized picture of a view (frames drawn alone sit at their place).
std::vector<uint32_t> placed(const gif::Animation::View& v, int cw, int ch) {
    // Pixels outside the view stay 0, and each source row starts stride pixels after the previous
    // one.
    std::vector<uint32_t> img(static_cast<size_t>(cw) * ch, 0);
    for (int y = 0; y < v.height; ++y)
        for (int x = 0; x < v.width; ++x)
            img[static_cast<size_t>(v.top + y) * cw + v.left + x] =
                v.pixels[static_cast<size_t>(y) * v.stride + x];
    return img;
}

void expectMatchesGiflib(const std::vector<uint8_t>& bytes) {
    const auto ref = gifref::DecodeWithGiflib(bytes);
    ASSERT_TRUE(ref.has_value());
    const gif::ParsedGif parsed = gif::ParseGifStream(bytes);
    // The frame counts must agree before the loop indexes both lists.
    ASSERT_EQ(parsed.frameCount(), static_cast<int>(ref->frames.size()));
    EXPECT_EQ(parsed.loopCount, ref->loopCount);
    EXPECT_EQ(parsed.canvasWidth, ref->canvasWidth);
    EXPECT_EQ(parsed.canvasHeight, ref->canvasHeight);
    for (int i = 0; i < parsed.frameCount(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        const gif::GifFrame& f = parsed.frames[i];
        const gifref::RefFrame& r = ref->frames[i];
        EXPECT_EQ(f.left, r.left);
        EXPECT_EQ(f.top, r.top);
        EXPECT_EQ(f.width, r.width);
        EXPECT_EQ(f.height, r.height);
        EXPECT_EQ(f.delay, r.delayMs);
        EXPECT_EQ(f.disposal, r.disposal);
        EXPECT_EQ(f.transparent != 0, r.transparent);
        // RefFrame sets the index to 0 when there is none, so the index is compared only for
        // transparent frames.
        if (r.transparent) {
            EXPECT_EQ(f.transparentIndex, r.transparentIndex);
        }
        const gif::Palette& p = parsed.palettes.at(f.palette);
        // Index 256 of a Palette holds its entry count.
        ASSERT_EQ(p[256], r.palette.size());
        EXPECT_TRUE(std::equal(r.palette.begin(), r.palette.end(), p.begin()));
        // Prefilled with 0xEE, so any pixel the decoder leaves untouched shows up as a mismatch.
        std::vector<uint8_t> indices(static_cast<size_t>(f.width) * f.height, 0xEE);
        gif::DecodeFrameIndices(bytes, parsed.ranges[i], f, indices);
        EXPECT_EQ(indices, r.indices);
    }
}

}  // namespace

TEST(GifReferenceTest, FramesMatchGiflib) {
    for (const gifref::CorpusFile& file : gifref::Corpus()) {
        SCOPED_TRACE(file.name);
        expectMatchesGiflib(file.bytes);
    }
}

// The emoticons among the program's own pictures.
TEST(GifReferenceTest, EmoticonsMatchGiflib) {
    for (int id = 668; id <= 685; ++id) {
        SCOPED_TRACE(id);
        const auto bytes = common::LoadResData(id, "GIF");
        // A resource that fails to load stops the test at that id.
        ASSERT_TRUE(bytes.has_value());
        expectMatchesGiflib(std::vector<uint8_t>(bytes->begin(), bytes->end()));
    }
}

// giflib's reading of its own interlaced file gives back the rows as written.
TEST(GifReferenceTest, InterlacedReferenceIsInPlace) {
    for (const gifref::CorpusFile& file : gifref::Corpus())
        if (file.name == "giflib_single_interlaced") {
            const auto ref = gifref::DecodeWithGiflib(file.bytes);
            ASSERT_TRUE(ref.has_value());
            // EncodeWithGiflib wrote the rows in interlaced order, so equal indices mean giflib
            // put them back in place.
            EXPECT_EQ(ref->frames[0].indices, gifref::Pattern(37, 23, 128, 61));
        }
}

namespace {

void expectComposition(const std::vector<uint8_t>& bytes) {
    const auto ref = gifref::DecodeWithGiflib(bytes);
    ASSERT_TRUE(ref.has_value());
    const auto expected = gifref::ReferenceComposition(*ref);
    gif::Animation a;
    ASSERT_TRUE(a.Setup(gif::ParseGifStream(bytes)));
    // Every frame is decoded before any frame is composed.
    for (int k = 1; k <= a.FrameCount(); ++k) a.Decode(bytes, k);
    // Two passes share one expected list, so the second pass, which starts from whatever the last
    // frame left behind, must show the same pictures as the first.
    for (int pass = 0; pass < 2; ++pass)
        for (int k = 1; k <= a.FrameCount(); ++k) {
            // Each frame is composed before AfterDisplay is called for it, matching the reference,
            // which takes its picture before disposal.
            const auto shown = placed(a.ComposeFrame(k), a.canvasWidth(), a.canvasHeight());
            a.AfterDisplay(k);
            ASSERT_EQ(shown, expected[k - 1]) << "pass " << pass << " frame " << k;
        }
}

}  // namespace

TEST(GifReferenceTest, CompositionMatchesReferenceOverTwoPasses) {
    for (const gifref::CorpusFile& file : gifref::Corpus()) {
        SCOPED_TRACE(file.name);
        expectComposition(file.bytes);
    }
    for (int id = 668; id <= 685; ++id) {
        SCOPED_TRACE(id);
        const auto bytes = common::LoadResData(id, "GIF");
        ASSERT_TRUE(bytes.has_value());
        expectComposition(std::vector<uint8_t>(bytes->begin(), bytes->end()));
    }
}

// Which kind of canvas the frames get: the corpus files cover each decision.
TEST(GifReferenceTest, CanvasDecision) {
    // The expected modes follow the same conditions that ReferenceComposition uses for frames
    // alone, a canvas starting transparent and a canvas starting black.
    const std::vector<std::pair<std::string, gif::CanvasMode>> cases = {
        {"writer_offsets_loop0", gif::CanvasMode::Masked},      // disposal 2 among others
        {"writer_all_background", gif::CanvasMode::None},       // every frame disposal 2
        {"writer_small_first", gif::CanvasMode::Masked},        // transparent, frame 1 small
        {"writer_opaque_canvas", gif::CanvasMode::Opaque},      // frame 1 full and opaque
        {"giflib_transparent_first", gif::CanvasMode::Masked},  // frame 1 transparent
        {"giflib_single_interlaced", gif::CanvasMode::None},    // one frame
    };
    const auto corpus = gifref::Corpus();
    for (const auto& [name, mode] : cases) {
        SCOPED_TRACE(name);
        auto it = std::find_if(corpus.begin(), corpus.end(),
                               [&](const auto& f) { return f.name == name; });
        // A renamed corpus file fails here instead of being skipped.
        ASSERT_NE(it, corpus.end());
        gif::Animation a;
        ASSERT_TRUE(a.Setup(gif::ParseGifStream(it->bytes)));
        EXPECT_EQ(a.canvasMode(), mode);
    }
}
