/*
 * Builds the GIF byte by byte: header and screen size, then a colour table from the palette and an
 * optional transparency extension. After those come one image descriptor covering the whole frame,
 * the LZW data and the trailer.
 */
#include "widgets/gif/frame_encoder.h"

#include <algorithm>

#include "widgets/gif/gif_writer.h"

namespace gif {

std::vector<uint8_t> EncodeFrameGif(std::span<const uint8_t> indices, int width, int height,
                                    const Palette& palette, int transparentIndex) {
    std::vector<uint8_t> o;
    o.reserve(static_cast<size_t>(std::max(0, width)) * std::max(0, height) + 800);
    // Writes a 16-bit value low byte first, as GIF stores its sizes; bits above 16 are dropped.
    const auto put16 = [&o](int v) {
        o.push_back(static_cast<uint8_t>(v & 0xFF));
        o.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    };
    for (char c : {'G', 'I', 'F', '8', '9', 'a'}) o.push_back(static_cast<uint8_t>(c));
    put16(width);
    put16(height);
    o.push_back(0x87);  // global table of 256 entries
    o.push_back(0);     // background index
    o.push_back(0);     // aspect ratio
    // Entry 256 of the palette holds its colour count; entries at or beyond that count, up to 256,
    // are written as black.
    const uint32_t count = std::min<uint32_t>(palette[256], 256);
    for (uint32_t i = 0; i < 256; ++i) {
        const uint32_t c = i < count ? palette[i] : 0;
        o.push_back(static_cast<uint8_t>((c >> 16) & 0xFF));
        o.push_back(static_cast<uint8_t>((c >> 8) & 0xFF));
        o.push_back(static_cast<uint8_t>(c & 0xFF));
    }
    if (transparentIndex >= 0)
        o.insert(o.end(), {0x21, 0xF9, 4, 1, 0, 0, static_cast<uint8_t>(transparentIndex), 0});
    o.push_back(0x2C);
    put16(0);
    put16(0);
    put16(width);
    put16(height);
    o.push_back(0);
    o.push_back(8);
    // The code stream goes straight into o in sub-blocks; the zero byte after it ends the image
    // data.
    lzwEncode(indices, 8, o, ProbeEnd::AtEmptyOrZeroKey);
    o.push_back(0);
    o.push_back(0x3B);
    return o;
}

}  // namespace gif
