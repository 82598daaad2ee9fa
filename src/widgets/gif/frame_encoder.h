#pragma once
// Writes one frame as a complete one-frame GIF89a file: a 256-entry global colour table
// holding the frame's palette, a graphic control extension only for a transparent frame,
// and the frame's indices LZW-coded with 8-bit literals (codes of 9 to 12 bits, a clear
// code when the table is full, sub-blocks of 254 bytes).

#include <cstdint>
#include <span>
#include <vector>

#include "widgets/gif/gif_stream.h"

namespace gif {

// indices: width * height, top line first. transparentIndex < 0: an opaque frame.
std::vector<uint8_t> EncodeFrameGif(std::span<const uint8_t> indices, int width, int height,
                                    const Palette& palette, int transparentIndex);

}  // namespace gif
