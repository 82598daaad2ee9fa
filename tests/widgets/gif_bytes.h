/*
 * Builds GIF byte streams for tests one block at a time. Each helper appends one block to a shared
 * Bytes buffer, and callers must keep the order a file needs: header first, then control,
 * application and image blocks, then the trailer. Every 16-bit field goes through put16, and image
 * data is coded by gif::lzwEncode with 8-bit literals.
 */
#pragma once
// Hand-built GIF streams for tests: each helper appends one block.

#include <cstdint>
#include <string>
#include <vector>

#include "widgets/gif/gif_writer.h"

namespace gifbytes {

using Bytes = std::vector<uint8_t>;

inline void put16(Bytes& b, int v) {
    // Little-endian, low byte first: 300 gives 0x2C then 0x01, and bits above 16 are dropped.
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// Signature and logical screen; globalBits > 0 adds a global table of 2^globalBits greys.
inline Bytes header(const std::string& sig = "GIF89a", int w = 8, int h = 8, int globalBits = 1) {
    Bytes b(sig.begin(), sig.end());
    put16(b, w);
    put16(b, h);
    // The low three bits hold globalBits - 1, so globalBits 1 gives 0x80 and a two-entry table,
    // while 0 gives no table.
    b.push_back(static_cast<uint8_t>(globalBits > 0 ? 0x80 | (globalBits - 1) : 0));
    b.push_back(0);
    b.push_back(0);
    for (int i = 0; globalBits > 0 && i < (1 << globalBits); ++i)
        for (int k = 0; k < 3; ++k)
            b.push_back(static_cast<uint8_t>(i * 255 / ((1 << globalBits) - 1)));
    return b;
}

inline void gce(Bytes& b, int packed, int delayCs = 0, int transparentIndex = 0) {
    // packed is written unchanged, so callers set the disposal and transparency bits themselves.
    b.insert(b.end(), {0x21, 0xF9, 4, static_cast<uint8_t>(packed)});
    put16(b, delayCs);
    b.push_back(static_cast<uint8_t>(transparentIndex));
    b.push_back(0);
}

// An image of the given indices (all `fill` when empty); localBits > 0 adds a local table.
inline void image(Bytes& b, int left, int top, int w, int h, int localBits = 0, int fill = 0,
                  std::vector<uint8_t> indices = {}, bool interlaced = false) {
    b.push_back(0x2C);
    put16(b, left);
    put16(b, top);
    put16(b, w);
    put16(b, h);
    b.push_back(static_cast<uint8_t>((localBits > 0 ? 0x80 | (localBits - 1) : 0) |
                                     (interlaced ? 0x40 : 0)));
    for (int i = 0; localBits > 0 && i < (1 << localBits); ++i)
        b.insert(b.end(), {uint8_t(i), uint8_t(i), 9});
    // indices is taken by value so it can be filled here, and w * h is computed in size_t.
    if (indices.empty()) indices.assign(static_cast<size_t>(w) * h, static_cast<uint8_t>(fill));
    b.push_back(8);
    gif::lzwEncode(indices, 8, b);
    // The zero-length sub-block ends the image data.
    b.push_back(0);
}

inline void appExt(Bytes& b, const std::string& ident, const Bytes& firstSubBlock) {
    b.insert(b.end(), {0x21, 0xFF, static_cast<uint8_t>(ident.size())});
    b.insert(b.end(), ident.begin(), ident.end());
    b.push_back(static_cast<uint8_t>(firstSubBlock.size()));
    b.insert(b.end(), firstSubBlock.begin(), firstSubBlock.end());
    b.push_back(0);
}

inline void loopExt(Bytes& b, int count, const std::string& ident = "NETSCAPE2.0") {
    // A count of 0x1234 gives the sub-block 1, 0x34, 0x12.
    appExt(b, ident, {1, static_cast<uint8_t>(count & 0xFF), static_cast<uint8_t>(count >> 8)});
}

inline void trailer(Bytes& b) {
    b.push_back(0x3B);
}

}  // namespace gifbytes
