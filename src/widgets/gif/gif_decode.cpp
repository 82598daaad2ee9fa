#include "widgets/gif/gif_decode.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace gif {

namespace {

constexpr int kMaxCodes = 4096;

// Reads little-endian bit fields from plain bytes, or from a chain of sub-blocks (a length
// byte and that many bytes, up to a zero length or the end of the data); reading past the
// end fails.
class BitReader {
  public:
    explicit BitReader(std::span<const uint8_t> d) : d_(d), blockEnd_(d.size()) {}
    // Sub-blocks whose first length byte is at pos.
    BitReader(std::span<const uint8_t> d, size_t pos) : d_(d), pos_(pos), blockEnd_(pos), chained_(true) {}

    bool read(int n, int& code) {
        if (bits_ < n) {
            if (pos_ + 8 <= blockEnd_) {
                // Top up to at least 56 bits with one unaligned load inside the block.
                uint64_t v;
                std::memcpy(&v, d_.data() + pos_, 8);
                acc_ |= v << bits_;
                const int bytes = (63 - bits_) >> 3;
                pos_ += static_cast<size_t>(bytes);
                bits_ += bytes * 8;
            } else {
                while (bits_ < n) {
                    while (pos_ == blockEnd_)
                        if (!nextBlock()) return false;
                    acc_ |= uint64_t{d_[pos_++]} << bits_;
                    bits_ += 8;
                }
            }
        }
        code = static_cast<int>(acc_ & ((1u << n) - 1));
        acc_ >>= n;
        bits_ -= n;
        return true;
    }

  private:
    bool nextBlock() {
        if (!chained_ || pos_ >= d_.size()) return false;
        const size_t n = d_[pos_++];
        if (n == 0) {
            chained_ = false;
            return false;
        }
        blockEnd_ = std::min(pos_ + n, d_.size());
        return true;
    }

    std::span<const uint8_t> d_;
    size_t pos_ = 0;
    size_t blockEnd_;
    bool chained_ = false;
    uint64_t acc_ = 0;
    int bits_ = 0;
};

// Copies n bytes 16 at a time, each block read before it is written: up to 15 bytes after
// the n are overwritten, and the source may end where the destination starts.
inline void copyBlocks(uint8_t* dst, const uint8_t* src, size_t n) {
    size_t k = 0;
    do {
        uint8_t block[16];
        std::memcpy(block, src + k, 16);
        std::memcpy(dst + k, block, 16);
        k += 16;
    } while (k < n);
}

// Every colour index as a one-byte string, with room for a block copy after the last.
constexpr std::array<uint8_t, 256 + 16> kLiterals = [] {
    std::array<uint8_t, 256 + 16> a{};
    for (size_t i = 0; i < 256; ++i) a[i] = static_cast<uint8_t>(i);
    return a;
}();

size_t lzwDecode(BitReader& bits, int minCodeSize, std::span<uint8_t> out) {
    if (minCodeSize < 1 || minCodeSize > 8 || out.empty()) return 0;
    // A code stands for `len` indices at `from`: a literal's own byte, or for every other
    // code a string already in the output, which ends before the output's current end.
    std::array<const uint8_t*, kMaxCodes> from;
    std::array<uint32_t, kMaxCodes> len;
    const int clear = 1 << minCodeSize;
    const int endCode = clear + 1;
    for (int c = 0; c < clear; ++c) {
        from[static_cast<size_t>(c)] = kLiterals.data() + c;
        len[static_cast<size_t>(c)] = 1;
    }
    int codeSize = minCodeSize + 1;
    int next = clear + 2;
    size_t pos = 0;
    const size_t total = out.size();
    const uint8_t* prevFrom = nullptr;  // the previous code's string, none after a clear
    size_t prevLen = 0;
    uint8_t* const o = out.data();
    int code = 0;
    while (pos < total && bits.read(codeSize, code)) {
        if (static_cast<unsigned>(code - clear) < 2u) {
            if (code == endCode) break;
            codeSize = minCodeSize + 1;
            next = clear + 2;
            prevFrom = nullptr;
            continue;
        }
        uint8_t* const dst = o + pos;
        size_t curLen;
        if (code < next) {
            curLen = len[static_cast<size_t>(code)];
            const uint8_t* src = from[static_cast<size_t>(code)];
            if (pos + curLen + 16 <= total)
                copyBlocks(dst, src, curLen);
            else
                std::memmove(dst, src, std::min(curLen, total - pos));
        } else if (prevFrom && code == next) {
            // The code being defined: the previous string and its own first index.
            curLen = prevLen + 1;
            if (pos + curLen + 16 <= total) {
                copyBlocks(dst, prevFrom, prevLen);
                dst[prevLen] = prevFrom[0];
            } else {
                std::memmove(dst, prevFrom, std::min(prevLen, total - pos));
                if (pos + prevLen < total) dst[prevLen] = prevFrom[0];
            }
        } else {
            break;  // a code not defined yet: the rest of the frame stays as it is
        }
        if (prevFrom && next < kMaxCodes) {
            from[static_cast<size_t>(next)] = prevFrom;
            len[static_cast<size_t>(next)] = static_cast<uint32_t>(prevLen + 1);
            ++next;
            if (next == (1 << codeSize) && codeSize < 12) ++codeSize;
        }
        prevFrom = dst;
        prevLen = curLen;
        pos += curLen;
    }
    return std::min(pos, total);
}

}  // namespace

size_t LzwDecode(std::span<const uint8_t> codes, int minCodeSize, std::span<uint8_t> out) {
    BitReader bits(codes);
    return lzwDecode(bits, minCodeSize, out);
}

void DecodeFrameIndices(std::span<const uint8_t> data, const GifFrameRange& range,
                        const GifFrame& frame, std::span<uint8_t> out) {
    // Pixels the data does not reach are colour index 0.
    const auto blank = [&out](size_t from) {
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), uint8_t{0});
    };
    const size_t w = static_cast<size_t>(std::max(frame.width, 0));
    const size_t h = static_cast<size_t>(std::max(frame.height, 0));
    if (w == 0 || h == 0 || out.size() < w * h) return blank(0);
    if (range.start < 0 || range.start >= static_cast<int64_t>(data.size())) return blank(0);
    const size_t begin = static_cast<size_t>(range.start);
    const size_t end = static_cast<size_t>(std::min<int64_t>(
        range.start + std::max<int64_t>(range.length, 0), static_cast<int64_t>(data.size())));
    // Separator, four words, packed byte.
    size_t p = begin + 10;
    if (p > end) return blank(0);
    const uint8_t packed = data[p - 1];
    if (packed & 0x80) p += size_t{3} << ((packed & 7) + 1);
    if (p >= end) return blank(0);
    const int minCodeSize = data[p++];
    // The sub-blocks are read where they lie.
    BitReader bits(data.first(end), p);
    if (!(packed & 0x40)) {
        blank(lzwDecode(bits, minCodeSize, out.first(w * h)));
        return;
    }
    // Interlaced: rows arrive in four passes; decode in stream order, then put each in place.
    std::vector<uint8_t> linear(w * h);
    const size_t decoded = lzwDecode(bits, minCodeSize, linear);
    std::fill(linear.begin() + static_cast<std::ptrdiff_t>(decoded), linear.end(), uint8_t{0});
    static constexpr int kFirst[4] = {0, 4, 2, 1};
    static constexpr int kStep[4] = {8, 8, 4, 2};
    size_t row = 0;
    for (int pass = 0; pass < 4; ++pass)
        for (size_t y = kFirst[pass]; y < h; y += kStep[pass], ++row)
            std::memcpy(out.data() + y * w, linear.data() + row * w, w);
    blank(w * h);
}

}  // namespace gif
