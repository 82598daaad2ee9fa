#pragma once
// GIF test material: a corpus written by our GIF writer and by giflib's encoder (frames at
// offsets, every disposal, transparency, interlace, local palettes of 2 to 256 colours,
// loop counts present and absent), giflib as the reference decoder, and a reference
// compositor built on giflib's output.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "widgets/gif/gif_writer.h"

namespace gifref {

struct CorpusFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

// Every file of the corpus, the same on every run.
std::vector<CorpusFile> Corpus();

// A frame as giflib's encoder writes it.
struct GiflibFrame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> indices;   // width * height, top line first
    std::vector<uint32_t> palette;  // local table 0xRRGGBB (size a power of two); empty: global
    bool interlace = false;
    int delayCs = 0;
    int disposal = -1;  // -1: no graphic control block
    int transparentIndex = -1;
};
struct GiflibSpec {
    int width = 0, height = 0;
    std::vector<uint32_t> palette;  // global table; empty: none
    int loopCount = -1;             // -1: no looping extension
    std::vector<GiflibFrame> frames;
};
std::vector<uint8_t> EncodeWithGiflib(const GiflibSpec& spec);

// Indices of a frame: a seeded pattern of colours below `colours`.
std::vector<uint8_t> Pattern(int width, int height, int colours, unsigned seed);
// A palette of n distinct colours.
std::vector<uint32_t> MakePalette(int n, unsigned seed);

// What giflib reads from a file.
struct RefFrame {
    int left, top, width, height;
    int delayMs;
    int disposal;  // as the control keeps it: the field's two low bits, 3 on frame 1 becomes 0
    bool transparent;
    int transparentIndex;
    std::vector<uint32_t> palette;  // 0xRRGGBB, ColorCount entries
    std::vector<uint8_t> indices;   // top line first
};
struct RefGif {
    int loopCount = 0;  // 0 when absent
    std::vector<RefFrame> frames;
    int canvasWidth = 0, canvasHeight = 0;  // union of the frames
};
std::optional<RefGif> DecodeWithGiflib(const std::vector<uint8_t>& bytes);

// The pictures one pass shows, canvas-sized ARGB (0 = transparent), from giflib's frames:
// one frame or all restoring to background: each frame alone; disposal 2 or 3 among
// others, or a transparent first frame, or a transparent frame while frame 1 does not cover
// the canvas: a canvas with transparency; otherwise a canvas starting black.
std::vector<std::vector<uint32_t>> ReferenceComposition(const RefGif& g);

}  // namespace gifref
