#pragma once
// Writing GIF89a files from colour indices: the variable-width LZW coder (codes of
// min+1 to 12 bits, with clear and end codes) and a file writer for one or many frames.
// Plain C++: the picture generator and the animated-GIF control's frame export share it.

#include <cstdint>
#include <span>
#include <vector>

namespace gif {

// How a collision probe in the coder's hash table ends: at an empty slot, or (the
// classic rule) at an empty slot or one whose key is 0, which is then reused.
enum class ProbeEnd { AtEmpty, AtEmptyOrZeroKey };

// Compresses indices (each below 2^minCodeSize, minCodeSize 2..8) and appends the
// image data as sub-blocks of at most 254 bytes, without the block terminator.
void lzwEncode(std::span<const uint8_t> indices, int minCodeSize, std::vector<uint8_t>& out,
               ProbeEnd probeEnd = ProbeEnd::AtEmpty);

struct WriterFrame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> indices;   // width * height, row by row
    std::vector<uint32_t> palette;  // 0xRRGGBB; empty: the global table
    int delayCs = 0;                // hundredths of a second
    int disposal = 0;               // 0..3
    int transparentIndex = -1;      // -1: opaque
};

struct WriterOptions {
    int width = 0, height = 0;
    std::vector<uint32_t> palette;  // global table, 0xRRGGBB; may be empty
    int background = 0;
    int loopCount = -1;  // -1: no looping extension; 0: forever
};

// A complete GIF89a file. A graphic control extension is written for a frame with a
// delay, a disposal or a transparent index.
std::vector<uint8_t> writeGif(const WriterOptions& opt, const std::vector<WriterFrame>& frames);

}  // namespace gif
