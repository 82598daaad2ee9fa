#pragma once
// Walking a GIF87a/GIF89a stream: records every image's geometry, delay, disposal,
// transparency, colour table and the byte range of its descriptor and data, and the loop
// count of the looping application extension. Nothing is decompressed here.
// Plain C++ over a byte span; positions are 0-based offsets into the span.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace gif {

// Entries 0..255: colours as 0x00RRGGBB; entry 256: the number of colours (2..256).
// Colours past the count are 0.
using Palette = std::array<uint32_t, 257>;

struct GifFrame {
    int32_t left = 0, top = 0, width = 0, height = 0;
    int32_t delay = 0;     // milliseconds
    int32_t palette = 0;   // 0: global table; n: the n-th local table
    int32_t dataPos = -1;  // offset of its graphic control extension, else of its descriptor
    uint8_t transparentIndex = 0;
    uint8_t transparent = 0;
    uint8_t disposal = 0;  // 0..3
};

struct GifFrameRange {
    int64_t length = 0;  // from the image separator up to and including the data terminator;
                         // may reach past the data for the last frame of a cut-off stream
    int64_t start = 0;   // offset of the image separator
};

struct ParsedGif {
    std::vector<GifFrame> frames;
    std::vector<GifFrameRange> ranges;
    std::vector<Palette> palettes;  // index = palette number
    bool hasGlobalTable = false;
    int32_t canvasWidth = 0, canvasHeight = 0;
    int32_t loopCount = 0;  // 0: endless, also when the stream gives none
    int frameCount() const { return static_cast<int>(frames.size()); }
};

constexpr int kMaxFrames = 32767;

// The readers over the stream. The byte and word readers throw EndOfFile when the bytes
// are not there, without moving.
class GifStreamReader {
  public:
    struct EndOfFile {};

    explicit GifStreamReader(std::span<const uint8_t> data) : data_(data) {}

    uint8_t ReadGifByte();
    uint16_t ReadGifWord();
    // n bytes, or n zeros (and no move) when fewer than n remain.
    std::vector<uint8_t> ReadGifBytes(size_t n);
    // 2^bits triplets into palettes[palette]; the table must be followed by at least one
    // more byte, else EndOfFile and nothing is stored.
    void ReadColourTable(std::vector<Palette>& palettes, int palette, int bits);
    // Skips data sub-blocks up to and past their terminator; stops at the data's end.
    void SkipSubBlocks();

    int64_t pos = 0;

  private:
    std::span<const uint8_t> data_;
};

// Frame count 0: not a usable GIF (wrong signature, no complete image, or an image with
// no colour table at all). A stream that ends early keeps the frames recorded so far.
ParsedGif ParseGifStream(std::span<const uint8_t> data);

}  // namespace gif
