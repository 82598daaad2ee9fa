// The one-frame GIF written for the current frame.
#include <gtest/gtest.h>

#include <random>

#include "widgets/gif/frame_encoder.h"
#include "widgets/gif/gif_decode.h"
#include "widgets/gif/gif_stream.h"
#include "widgets/gif_corpus.h"

namespace {

gif::Palette paletteOf(int n) {
    gif::Palette p{};
    // Entries are multiples of 0x010203 kept to 24 bits, and index 256 holds the count: n 2 gives
    // 0x010203, 0x020406 and a count of 2.
    for (int i = 0; i < n; ++i) p[i] = 0x010203u * static_cast<uint32_t>(i + 1) & 0xFFFFFF;
    p[256] = static_cast<uint32_t>(n);
    return p;
}

// Positions of the clear code (256) in the LZW codes of a file written with 8-bit
// literals, following the code-size changes as a decoder does.
std::vector<size_t> clearCodePositions(const std::vector<uint8_t>& file, size_t dataStart) {
    std::vector<uint8_t> data;
    size_t p = dataStart;
    // Joins the sub-blocks up to the zero-length one; each sub-block starts with its length byte.
    while (p < file.size() && file[p] != 0) {
        const size_t n = file[p++];
        data.insert(data.end(), file.begin() + p, file.begin() + p + n);
        p += n;
    }
    std::vector<size_t> at;
    size_t bit = 0, index = 0;
    int size = 9, next = 258;
    bool first = true;
    while (bit + size <= data.size() * 8) {
        int code = 0;
        // Codes are read low bit first, across byte boundaries.
        for (int i = 0; i < size; ++i, ++bit) code |= ((data[bit / 8] >> (bit % 8)) & 1) << i;
        if (code == 256) {
            at.push_back(index);
            size = 9;
            next = 258;
            first = true;
        } else if (code == 257) {
            break;
        } else {
            // The first code after a clear adds no table entry and each later code adds one. The
            // width grows when the next entry reaches 1 << size, up to 12 bits, and the table
            // stays fixed at 4096 entries.
            if (!first && next < 4096 && ++next == (1 << size) && size < 12) ++size;
            first = false;
        }
        // index counts codes, so the result holds code positions, not bit offsets.
        ++index;
    }
    return at;
}

}  // namespace

TEST(GifFrameEncoderTest, OnePixelFrameIsExact) {
    const std::vector<uint8_t> px = {0};
    const auto file = gif::EncodeFrameGif(px, 1, 1, paletteOf(2), -1);
    // 13 bytes of header, a 256-entry global table of 768 bytes, then 18 bytes of image block and
    // trailer.
    ASSERT_EQ(file.size(), 13u + 768u + 18u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "GIF89a");
    // Global table present, with size field 7, which means 256 entries.
    EXPECT_EQ(file[10], 0x87);
    const std::vector<uint8_t> tail(file.begin() + 781, file.end());
    EXPECT_EQ(tail, (std::vector<uint8_t>{0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 8, 4, 0x00, 0x01, 0x04,
                                          0x04, 0, 0x3B}));
}

TEST(GifFrameEncoderTest, PaletteAndTransparency) {
    const std::vector<uint8_t> px(12, 5);
    const auto opaque = gif::EncodeFrameGif(px, 4, 3, paletteOf(16), -1);
    for (int i = 0; i < 256; ++i) {
        // Entries beyond the palette's count must read as zero up to entry 255.
        const uint32_t c = i < 16 ? paletteOf(16)[i] : 0;
        const uint32_t got = (uint32_t{opaque[13 + 3 * i]} << 16) |
                             (uint32_t{opaque[14 + 3 * i]} << 8) | opaque[15 + 3 * i];
        ASSERT_EQ(got, c) << i;
    }
    EXPECT_EQ(opaque[781], 0x2C) << "an opaque frame has no control extension";

    const auto transparent = gif::EncodeFrameGif(px, 4, 3, paletteOf(16), 7);
    EXPECT_EQ(std::vector<uint8_t>(transparent.begin() + 781, transparent.begin() + 789),
              (std::vector<uint8_t>{0x21, 0xF9, 4, 1, 0, 0, 7, 0}));
    const auto ref = gifref::DecodeWithGiflib(transparent);
    ASSERT_TRUE(ref.has_value());
    EXPECT_EQ(ref->frames[0].transparentIndex, 7);
    EXPECT_EQ(ref->frames[0].delayMs, 0);
}

TEST(GifFrameEncoderTest, LargeFrameRoundTripsWithClearCodesMidway) {
    std::vector<uint8_t> px(256 * 256);
    std::mt19937 rng(3);
    // 200 colours of noise over 65536 pixels fill the 4096-entry table, so the encoder has to
    // clear it more than once.
    for (auto& p : px) p = static_cast<uint8_t>(rng() % 200);
    const auto file = gif::EncodeFrameGif(px, 256, 256, paletteOf(200), -1);
    const auto ref = gifref::DecodeWithGiflib(file);
    ASSERT_TRUE(ref.has_value());
    ASSERT_EQ(ref->frames.size(), 1u);
    EXPECT_EQ(ref->frames[0].indices, px);
    // Our decoder reads it back too, across the clear codes.
    const gif::ParsedGif parsed = gif::ParseGifStream(file);
    ASSERT_EQ(parsed.frameCount(), 1);
    std::vector<uint8_t> ours(px.size(), 0xEE);
    gif::DecodeFrameIndices(file, parsed.ranges[0], parsed.frames[0], ours);
    EXPECT_EQ(ours, px);
    // Sub-blocks of 254 bytes but the last.
    EXPECT_EQ(file[781 + 11], 254);
    const auto clears = clearCodePositions(file, 781 + 11);
    ASSERT_GE(clears.size(), 3u);
    // The stream opens with a clear code, and the next clear comes only after more than 3000
    // codes.
    EXPECT_EQ(clears[0], 0u);
    EXPECT_GT(clears[1], 3000u);
}
