/*
 * Builds a GIF89a file in a growing byte vector: header, screen descriptor, optional global table
 * and looping extension, then per frame an optional graphic control extension, an image descriptor
 * with optional local table, and its LZW data. lzwEncode looks up each prefix-plus-index string in
 * an open-addressing table keyed by (index << 12) + prefix and sends codes through CodeWriter,
 * which packs them low bit first and cuts the bytes into length-prefixed sub-blocks. When all 4096
 * codes are used, a clear code restarts the table.
 */
#include "widgets/gif/gif_writer.h"

#include <algorithm>
#include <array>

namespace gif {

namespace {

// More slots than the 4096 codes, so the table never fills and a probe can reach an empty slot.
constexpr int kHashSize = 5003;

class CodeWriter {
  public:
    explicit CodeWriter(std::vector<uint8_t>& out) : out_(out) {}
    void put(int code, int codeSize) {
        // Codes stack up from the low bit: code 4 in 3 bits then 1 in 3 bits gives 12 in 6 bits,
        // no byte yet; at most 7 leftover plus 12 new bits fit.
        acc_ |= static_cast<uint32_t>(code) << bits_;
        bits_ += codeSize;
        while (bits_ >= 8) {
            push(static_cast<uint8_t>(acc_ & 0xFF));
            acc_ >>= 8;
            bits_ -= 8;
        }
    }
    // Must follow the last code: it writes the partial byte, zero-padded, and the open block, or
    // those bits are lost.
    void flush() {
        if (bits_ > 0) push(static_cast<uint8_t>(acc_ & 0xFF));
        acc_ = 0;
        bits_ = 0;
        if (!block_.empty()) writeBlock();
    }

  private:
    void push(uint8_t b) {
        block_.push_back(b);
        // Each full block of 254 bytes goes out at once with its length byte.
        if (block_.size() == 254) writeBlock();
    }
    void writeBlock() {
        out_.push_back(static_cast<uint8_t>(block_.size()));
        out_.insert(out_.end(), block_.begin(), block_.end());
        block_.clear();
    }
    std::vector<uint8_t>& out_;
    std::vector<uint8_t> block_;
    uint32_t acc_ = 0;
    int bits_ = 0;
};

void putText(std::vector<uint8_t>& o, const char* text) {
    while (*text) o.push_back(static_cast<uint8_t>(*text++));
}

void put16(std::vector<uint8_t>& o, int v) {
    o.push_back(static_cast<uint8_t>(v & 0xFF));
    o.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// Bits of a colour table holding n entries: the table has 2^(bits) entries.
int tableBits(size_t n) {
    int bits = 1;
    while ((size_t{1} << bits) < n && bits < 8) bits++;
    return bits;
}

void putTable(std::vector<uint8_t>& o, const std::vector<uint32_t>& pal, int bits) {
    for (size_t i = 0; i < (size_t{1} << bits); ++i) {
        // Entries past the palette fill the table with zero colours.
        uint32_t c = i < pal.size() ? pal[i] : 0;
        o.push_back(static_cast<uint8_t>((c >> 16) & 0xFF));
        o.push_back(static_cast<uint8_t>((c >> 8) & 0xFF));
        o.push_back(static_cast<uint8_t>(c & 0xFF));
    }
}

}  // namespace

void lzwEncode(std::span<const uint8_t> indices, int minCodeSize, std::vector<uint8_t>& out,
               ProbeEnd probeEnd) {
    // The probe goes on while a slot's key is at least this floor: a floor of 0 stops only at -1
    // (empty), a floor of 1 also stops at key 0, which only index 0 after prefix 0 makes.
    const int32_t probeFloor = probeEnd == ProbeEnd::AtEmpty ? 0 : 1;
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    int codeSize = minCodeSize + 1;
    int maxCode = (1 << codeSize) - 1;
    int nextCode = clear + 2;
    std::array<int32_t, kHashSize> keys;
    std::array<int32_t, kHashSize> codes{};
    keys.fill(-1);
    CodeWriter w(out);
    w.put(clear, codeSize);
    if (indices.empty()) {
        w.put(end, codeSize);
        w.flush();
        return;
    }
    // prefix is the code of the longest string matched so far, starting with the first index's
    // literal code.
    int prefix = indices[0];
    for (size_t i = 1; i < indices.size(); ++i) {
        const int c = indices[i];
        // Codes stay below 4096, so the 12-bit prefix and the index above it never overlap.
        const int32_t key = (c << 12) + prefix;
        // For example index 3 after prefix 5 hashes to 48 ^ 5 = 53.
        int slot = (c << 4) ^ prefix;
        if (slot >= kHashSize) slot = 0;
        bool found = false;
        if (keys[slot] == key) {
            found = true;
        } else if (keys[slot] >= 0) {
            // The step moves down by the slot's distance from the table's end, wrapping at 0.
            const int step = slot == 0 ? 1 : kHashSize - slot;
            do {
                slot -= step;
                if (slot < 0) slot += kHashSize;
                if (keys[slot] == key) {
                    found = true;
                    break;
                }
            } while (keys[slot] >= probeFloor);
        }
        if (found) {
            prefix = codes[slot];
            continue;
        }
        // No match: the matched string's code goes out and matching restarts at this index; on a
        // miss, slot is where the probe ended, and the new string is stored there.
        w.put(prefix, codeSize);
        prefix = c;
        if (nextCode < 4096) {
            keys[slot] = key;
            codes[slot] = nextCode;
            // With minimum size 2, codes 6 and 7 fit 3 bits; assigning 8 raises the size to 4 for
            // the codes written after it.
            if (nextCode > maxCode) {
                codeSize++;
                maxCode = (1 << codeSize) - 1;
            }
            nextCode++;
        } else {
            // Table full: start again with the smallest code size.
            w.put(clear, codeSize);
            keys.fill(-1);
            codeSize = minCodeSize + 1;
            maxCode = (1 << codeSize) - 1;
            nextCode = clear + 2;
        }
    }
    // The last matched string, then the end code, then the partial byte and block.
    w.put(prefix, codeSize);
    w.put(end, codeSize);
    w.flush();
}

std::vector<uint8_t> writeGif(const WriterOptions& opt, const std::vector<WriterFrame>& frames) {
    std::vector<uint8_t> o;
    putText(o, "GIF89a");
    put16(o, opt.width);
    put16(o, opt.height);
    const int gBits = opt.palette.empty() ? 0 : tableBits(opt.palette.size());
    // Flag, colour resolution 7 and size: a 16-colour palette gives 4 bits and 0xF3.
    o.push_back(static_cast<uint8_t>(opt.palette.empty() ? 0 : (0x80 | 0x70 | (gBits - 1))));
    o.push_back(static_cast<uint8_t>(opt.background));
    // Pixel aspect ratio 0.
    o.push_back(0);
    if (gBits) putTable(o, opt.palette, gBits);
    if (opt.loopCount >= 0) {
        // 11 is the identifier's length; 3 and 1 below are the sub-block length and id before the
        // count.
        o.insert(o.end(), {0x21, 0xFF, 11});
        putText(o, "NETSCAPE2.0");
        o.insert(o.end(), {3, 1});
        put16(o, opt.loopCount);
        o.push_back(0);
    }
    for (const WriterFrame& f : frames) {
        // A frame with no delay, disposal or transparency gets no extension.
        if (f.delayCs || f.disposal || f.transparentIndex >= 0) {
            o.insert(o.end(), {0x21, 0xF9, 4});
            o.push_back(
                static_cast<uint8_t>(((f.disposal & 7) << 2) | (f.transparentIndex >= 0 ? 1 : 0)));
            put16(o, f.delayCs);
            // Index byte 0 when the frame is opaque.
            o.push_back(static_cast<uint8_t>(std::max(0, f.transparentIndex)));
            o.push_back(0);
        }
        o.push_back(0x2C);
        put16(o, f.left);
        put16(o, f.top);
        put16(o, f.width);
        put16(o, f.height);
        const std::vector<uint32_t>& pal = f.palette.empty() ? opt.palette : f.palette;
        // A frame without its own table takes the global size, at least 1 when the global table is
        // empty.
        const int bits = f.palette.empty() ? std::max(gBits, 1) : tableBits(f.palette.size());
        o.push_back(static_cast<uint8_t>(f.palette.empty() ? 0 : (0x80 | (bits - 1))));
        if (!f.palette.empty()) putTable(o, pal, bits);
        // The minimum code size is never below 2, even for 2-colour tables.
        const int minCode = std::max(2, bits);
        o.push_back(static_cast<uint8_t>(minCode));
        lzwEncode(f.indices, minCode, o);
        // lzwEncode leaves out the block terminator, so it is written here.
        o.push_back(0);
    }
    // The trailer byte ends the file.
    o.push_back(0x3B);
    return o;
}

}  // namespace gif
