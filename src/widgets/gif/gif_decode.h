#pragma once
// Turning a frame's compressed data into colour indices: our own bounds-checked LZW
// decoder (codes of min+1 to 12 bits with clear and end codes), with interlaced rows put
// in place. Plain C++.

#include <cstdint>
#include <span>

#include "widgets/gif/gif_stream.h"

namespace gif {

// Decodes LZW data already taken out of its sub-blocks into out (row order of the stream).
// Stops at the end code, at an invalid code, when the data runs out or out is full.
// Returns the number of indices written; what follows them in out is unspecified.
// A minimum code size outside 1..8 decodes nothing.
size_t LzwDecode(std::span<const uint8_t> codes, int minCodeSize, std::span<uint8_t> out);

// Decodes the frame whose descriptor starts at range.start into out (width * height,
// top line first). The range is clipped to the data; pixels the data does not reach are 0.
void DecodeFrameIndices(std::span<const uint8_t> data, const GifFrameRange& range,
                        const GifFrame& frame, std::span<uint8_t> out);

}  // namespace gif
