#include "widgets/gif/gif_decode.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace gif {

namespace {

constexpr int kMaxCodes = 4096;

// Reads little-endian bit fields from a byte span; reading past the end fails.
class BitReader {
  public:
    explicit BitReader(std::span<const uint8_t> d) : d_(d) {}
    bool read(int n, int& code) {
        if (bits_ < n) {
            if (pos_ + 8 <= d_.size()) {
                // Top up to at least 56 bits with one unaligned load.
                uint64_t v;
                std::memcpy(&v, d_.data() + pos_, 8);
                acc_ |= v << bits_;
                const int bytes = (63 - bits_) >> 3;
                pos_ += static_cast<size_t>(bytes);
                bits_ += bytes * 8;
            } else {
                while (bits_ < n) {
                    if (pos_ >= d_.size()) return false;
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
    std::span<const uint8_t> d_;
    size_t pos_ = 0;
    uint64_t acc_ = 0;
    int bits_ = 0;
};

}  // namespace

size_t LzwDecode(std::span<const uint8_t> codes, int minCodeSize, std::span<uint8_t> out) {
    if (minCodeSize < 1 || minCodeSize > 8 || out.empty()) return 0;
    // Every string lies somewhere in the output already written: a code stands for
    // `len` indices starting at output offset `start`.
    std::array<uint32_t, kMaxCodes> start;
    std::array<uint32_t, kMaxCodes> len;
    const int clear = 1 << minCodeSize;
    const int endCode = clear + 1;
    int codeSize = minCodeSize + 1;
    int next = clear + 2;
    size_t pos = 0;
    const size_t total = out.size();
    bool havePrev = false;
    size_t prevStart = 0, prevLen = 0;
    BitReader bits(codes);
    uint8_t* o = out.data();
    int code = 0;
    while (pos < total && bits.read(codeSize, code)) {
        if (code == clear) {
            codeSize = minCodeSize + 1;
            next = clear + 2;
            havePrev = false;
            continue;
        }
        if (code == endCode) break;
        size_t curLen;
        if (code < clear) {
            o[pos] = static_cast<uint8_t>(code);
            curLen = 1;
        } else if (havePrev && code < next) {
            curLen = len[code];
            const size_t n = std::min(curLen, total - pos);
            const uint8_t* from = o + start[code];
            if (n <= 16) {
                for (size_t i = 0; i < n; ++i) o[pos + i] = from[i];
            } else {
                std::memcpy(o + pos, from, n);
            }
        } else if (havePrev && code == next) {
            // The code being defined: the previous string and its own first index.
            curLen = prevLen + 1;
            const size_t n = std::min(prevLen, total - pos);
            std::memcpy(o + pos, o + prevStart, n);
            if (pos + prevLen < total) o[pos + prevLen] = o[prevStart];
        } else {
            break;  // a code not defined yet: the rest of the frame stays as it is
        }
        if (havePrev && next < kMaxCodes) {
            start[next] = static_cast<uint32_t>(prevStart);
            len[next] = static_cast<uint32_t>(prevLen + 1);
            ++next;
            if (next == (1 << codeSize) && codeSize < 12) ++codeSize;
        }
        havePrev = true;
        prevStart = pos;
        prevLen = curLen;
        pos += curLen;
    }
    return std::min(pos, total);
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
    std::vector<uint8_t> codes;
    codes.reserve(end - p);
    while (p < end) {
        const size_t n = data[p++];
        if (n == 0) break;
        const size_t take = std::min(n, end - p);
        codes.insert(codes.end(), data.begin() + static_cast<std::ptrdiff_t>(p),
                     data.begin() + static_cast<std::ptrdiff_t>(p + take));
        p += take;
    }
    if (!(packed & 0x40)) {
        blank(LzwDecode(codes, minCodeSize, out.first(w * h)));
        return;
    }
    // Interlaced: rows arrive in four passes; decode in stream order, then put each in place.
    std::vector<uint8_t> linear(w * h, 0);
    LzwDecode(codes, minCodeSize, linear);
    static constexpr int kFirst[4] = {0, 4, 2, 1};
    static constexpr int kStep[4] = {8, 8, 4, 2};
    size_t row = 0;
    for (int pass = 0; pass < 4; ++pass)
        for (size_t y = kFirst[pass]; y < h; y += kStep[pass], ++row)
            std::memcpy(out.data() + y * w, linear.data() + row * w, w);
    blank(w * h);
}

}  // namespace gif
