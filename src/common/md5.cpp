/*
 * Computes MD5 digests incrementally. update gathers input into 64-byte blocks for the compression
 * routine, and finish appends the padding and bit length and returns the 16-byte digest. The
 * helpers hash byte spans, GBK-encoded strings or whole files into lowercase hex. An Md5 object
 * holds the state words, the byte count and a partial block, so update runs any number of times,
 * then finish once; reuse needs reset.
 */
#include "common/md5.h"

#include <QFile>
#include <algorithm>
#include <cstring>

#include "platform/gbk.h"

namespace common {

namespace {

// s is 4 to 23 in every step, so neither shift reaches 32, which would be undefined.
inline uint32_t rotl(uint32_t x, int s) {
    return (x << s) | (x >> (32 - s));
}

// Words are read least significant byte first, as MD5 requires, whatever the host's byte order.
inline uint32_t load32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// The four auxiliary functions in forms that need fewer operations.
#define MD5_F(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
// Equivalent to (x & z) | (y & ~z).
#define MD5_G(x, y, z) ((y) ^ ((z) & ((x) ^ (y))))
#define MD5_H(x, y, z) ((x) ^ (y) ^ (z))
#define MD5_I(x, y, z) ((y) ^ ((x) | ~(z)))
// Expands to two statements with no braces, so it must stand alone as statements, never as the
// body of an unbraced if or loop.
#define MD5_STEP(f, a, b, c, d, x, t, s) \
    a += f(b, c, d) + (x) + (t);         \
    a = rotl(a, s) + b;

}  // namespace

Md5::Md5() {
    reset();
}

void Md5::reset() {
    // The standard MD5 initial state; zeroing the byte count also makes any bytes left in buffer_
    // irrelevant.
    state_ = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};
    count_ = 0;
}

// n counts 64-byte blocks, not bytes; p must hold 64 * n readable bytes, and n == 0 leaves the
// state unchanged.
void Md5::blocks(const uint8_t* p, size_t n) {
    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (; n > 0; --n, p += 64) {
        uint32_t x[16];
        for (int i = 0; i < 16; ++i) x[i] = load32(p + 4 * i);
        const uint32_t aa = a, bb = b, cc = c, dd = d;

        // Four rounds of sixteen steps each, with the standard message-word orders, constants and
        // shift amounts.
        MD5_STEP(MD5_F, a, b, c, d, x[0], 0xd76aa478, 7)
        MD5_STEP(MD5_F, d, a, b, c, x[1], 0xe8c7b756, 12)
        MD5_STEP(MD5_F, c, d, a, b, x[2], 0x242070db, 17)
        MD5_STEP(MD5_F, b, c, d, a, x[3], 0xc1bdceee, 22)
        MD5_STEP(MD5_F, a, b, c, d, x[4], 0xf57c0faf, 7)
        MD5_STEP(MD5_F, d, a, b, c, x[5], 0x4787c62a, 12)
        MD5_STEP(MD5_F, c, d, a, b, x[6], 0xa8304613, 17)
        MD5_STEP(MD5_F, b, c, d, a, x[7], 0xfd469501, 22)
        MD5_STEP(MD5_F, a, b, c, d, x[8], 0x698098d8, 7)
        MD5_STEP(MD5_F, d, a, b, c, x[9], 0x8b44f7af, 12)
        MD5_STEP(MD5_F, c, d, a, b, x[10], 0xffff5bb1, 17)
        MD5_STEP(MD5_F, b, c, d, a, x[11], 0x895cd7be, 22)
        MD5_STEP(MD5_F, a, b, c, d, x[12], 0x6b901122, 7)
        MD5_STEP(MD5_F, d, a, b, c, x[13], 0xfd987193, 12)
        MD5_STEP(MD5_F, c, d, a, b, x[14], 0xa679438e, 17)
        MD5_STEP(MD5_F, b, c, d, a, x[15], 0x49b40821, 22)

        MD5_STEP(MD5_G, a, b, c, d, x[1], 0xf61e2562, 5)
        MD5_STEP(MD5_G, d, a, b, c, x[6], 0xc040b340, 9)
        MD5_STEP(MD5_G, c, d, a, b, x[11], 0x265e5a51, 14)
        MD5_STEP(MD5_G, b, c, d, a, x[0], 0xe9b6c7aa, 20)
        MD5_STEP(MD5_G, a, b, c, d, x[5], 0xd62f105d, 5)
        MD5_STEP(MD5_G, d, a, b, c, x[10], 0x02441453, 9)
        MD5_STEP(MD5_G, c, d, a, b, x[15], 0xd8a1e681, 14)
        MD5_STEP(MD5_G, b, c, d, a, x[4], 0xe7d3fbc8, 20)
        MD5_STEP(MD5_G, a, b, c, d, x[9], 0x21e1cde6, 5)
        MD5_STEP(MD5_G, d, a, b, c, x[14], 0xc33707d6, 9)
        MD5_STEP(MD5_G, c, d, a, b, x[3], 0xf4d50d87, 14)
        MD5_STEP(MD5_G, b, c, d, a, x[8], 0x455a14ed, 20)
        MD5_STEP(MD5_G, a, b, c, d, x[13], 0xa9e3e905, 5)
        MD5_STEP(MD5_G, d, a, b, c, x[2], 0xfcefa3f8, 9)
        MD5_STEP(MD5_G, c, d, a, b, x[7], 0x676f02d9, 14)
        MD5_STEP(MD5_G, b, c, d, a, x[12], 0x8d2a4c8a, 20)

        MD5_STEP(MD5_H, a, b, c, d, x[5], 0xfffa3942, 4)
        MD5_STEP(MD5_H, d, a, b, c, x[8], 0x8771f681, 11)
        MD5_STEP(MD5_H, c, d, a, b, x[11], 0x6d9d6122, 16)
        MD5_STEP(MD5_H, b, c, d, a, x[14], 0xfde5380c, 23)
        MD5_STEP(MD5_H, a, b, c, d, x[1], 0xa4beea44, 4)
        MD5_STEP(MD5_H, d, a, b, c, x[4], 0x4bdecfa9, 11)
        MD5_STEP(MD5_H, c, d, a, b, x[7], 0xf6bb4b60, 16)
        MD5_STEP(MD5_H, b, c, d, a, x[10], 0xbebfbc70, 23)
        MD5_STEP(MD5_H, a, b, c, d, x[13], 0x289b7ec6, 4)
        MD5_STEP(MD5_H, d, a, b, c, x[0], 0xeaa127fa, 11)
        MD5_STEP(MD5_H, c, d, a, b, x[3], 0xd4ef3085, 16)
        MD5_STEP(MD5_H, b, c, d, a, x[6], 0x04881d05, 23)
        MD5_STEP(MD5_H, a, b, c, d, x[9], 0xd9d4d039, 4)
        MD5_STEP(MD5_H, d, a, b, c, x[12], 0xe6db99e5, 11)
        MD5_STEP(MD5_H, c, d, a, b, x[15], 0x1fa27cf8, 16)
        MD5_STEP(MD5_H, b, c, d, a, x[2], 0xc4ac5665, 23)

        MD5_STEP(MD5_I, a, b, c, d, x[0], 0xf4292244, 6)
        MD5_STEP(MD5_I, d, a, b, c, x[7], 0x432aff97, 10)
        MD5_STEP(MD5_I, c, d, a, b, x[14], 0xab9423a7, 15)
        MD5_STEP(MD5_I, b, c, d, a, x[5], 0xfc93a039, 21)
        MD5_STEP(MD5_I, a, b, c, d, x[12], 0x655b59c3, 6)
        MD5_STEP(MD5_I, d, a, b, c, x[3], 0x8f0ccc92, 10)
        MD5_STEP(MD5_I, c, d, a, b, x[10], 0xffeff47d, 15)
        MD5_STEP(MD5_I, b, c, d, a, x[1], 0x85845dd1, 21)
        MD5_STEP(MD5_I, a, b, c, d, x[8], 0x6fa87e4f, 6)
        MD5_STEP(MD5_I, d, a, b, c, x[15], 0xfe2ce6e0, 10)
        MD5_STEP(MD5_I, c, d, a, b, x[6], 0xa3014314, 15)
        MD5_STEP(MD5_I, b, c, d, a, x[13], 0x4e0811a1, 21)
        MD5_STEP(MD5_I, a, b, c, d, x[4], 0xf7537e82, 6)
        MD5_STEP(MD5_I, d, a, b, c, x[11], 0xbd3af235, 10)
        MD5_STEP(MD5_I, c, d, a, b, x[2], 0x2ad7d2bb, 15)
        MD5_STEP(MD5_I, b, c, d, a, x[9], 0xeb86d391, 21)

        a += aa;
        b += bb;
        c += cc;
        d += dd;
    }
    state_ = {a, b, c, d};
}

#undef MD5_F
#undef MD5_G
#undef MD5_H
#undef MD5_I
#undef MD5_STEP

void Md5::update(std::span<const uint8_t> bytes) {
    const uint8_t* p = bytes.data();
    size_t n = bytes.size();
    // Bytes already waiting in buffer_ from an earlier call.
    size_t used = count_ % 64;
    count_ += n;
    if (used > 0) {
        const size_t take = std::min(n, 64 - used);
        std::memcpy(buffer_.data() + used, p, take);
        p += take;
        n -= take;
        used += take;
        // Still short of a full block: everything stays buffered and nothing is hashed; e.g. 10
        // bytes buffered plus 20 new gives 30.
        if (used < 64) return;
        blocks(buffer_.data(), 1);
    }
    // Whole blocks are hashed straight from the caller's memory; e.g. 150 remaining bytes hash two
    // blocks and buffer 22.
    blocks(p, n / 64);
    p += (n / 64) * 64;
    n %= 64;
    if (n > 0) std::memcpy(buffer_.data(), p, n);
}

std::array<uint8_t, 16> Md5::finish() {
    const uint64_t bits = count_ * 8;
    // 0x80, zeros up to 56 mod 64, then the bit count, least significant byte first.
    uint8_t pad[72] = {0x80};
    const size_t used = count_ % 64;
    // e.g. 3 bytes used gives 53 padding bytes, ending the block at 64; 60 used gives 60, and 60 +
    // 60 + 8 = 128 ends a second block.
    const size_t padLen = used < 56 ? 56 - used : 120 - used;
    for (int i = 0; i < 8; ++i) pad[padLen + i] = static_cast<uint8_t>(bits >> (8 * i));
    // This update raises count_ too, but bits was taken before it; the final block is hashed
    // inside update.
    update(std::span<const uint8_t>(pad, padLen + 8));
    std::array<uint8_t, 16> out;
    for (int w = 0; w < 4; ++w)
        for (int i = 0; i < 4; ++i) out[4 * w + i] = static_cast<uint8_t>(state_[w] >> (8 * i));
    return out;
}

std::string Md5::toHex(const std::array<uint8_t, 16>& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string s(32, '0');
    for (int i = 0; i < 16; ++i) {
        s[2 * i] = kDigits[digest[i] >> 4];
        s[2 * i + 1] = kDigits[digest[i] & 0x0F];
    }
    return s;
}

std::string Md5Hex(std::span<const uint8_t> bytes) {
    Md5 m;
    m.update(bytes);
    return Md5::toHex(m.finish());
}

QString Md5OfBytes(int32_t length, std::span<const uint8_t> bytes) {
    // A non-positive length hashes no bytes, and a length past the span is cut to its size; e.g.
    // length 10 over 4 bytes hashes 4.
    const size_t n = length <= 0 ? 0 : std::min<size_t>(static_cast<size_t>(length), bytes.size());
    return QString::fromStdString(Md5Hex(bytes.first(n)));
}

QString Md5OfString(const QString& s) {
    // An empty string returns an empty result, not the digest of zero bytes.
    if (s.isEmpty()) return QString();
    const QByteArray b = platform::gbk::encode(s);
    return QString::fromStdString(
        Md5Hex({reinterpret_cast<const uint8_t*>(b.constData()), static_cast<size_t>(b.size())}));
}

QString Md5OfFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    Md5 m;
    // Reads in 64 KiB chunks, so a file of any size needs only this buffer.
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = f.read(chunk.data(), chunk.size());
        // A read error yields an empty result instead of a partial digest.
        if (got < 0) return QString();
        if (got == 0) break;
        m.update({reinterpret_cast<const uint8_t*>(chunk.constData()), static_cast<size_t>(got)});
    }
    if (f.error() != QFileDevice::NoError) return QString();
    return QString::fromStdString(Md5::toHex(m.finish()));
}

}  // namespace common
