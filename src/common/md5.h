#pragma once
// MD5 digests (RFC 1321) as 32 lower-case hexadecimal digits. The core is plain C++ with a
// 64-bit byte count, so any length digests correctly.

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace common {

class Md5 {
  public:
    Md5();
    void update(std::span<const uint8_t> bytes);
    // The digest of everything fed so far; the object must be reset before reuse.
    std::array<uint8_t, 16> finish();
    void reset();

    static std::string toHex(const std::array<uint8_t, 16>& digest);

  private:
    void blocks(const uint8_t* p, size_t n);
    std::array<uint32_t, 4> state_;
    uint64_t count_ = 0;  // bytes digested
    std::array<uint8_t, 64> buffer_{};
};

// The digest of the bytes, as hex.
std::string Md5Hex(std::span<const uint8_t> bytes);

// The digest of bytes 0 .. length - 1 (never past the end of bytes).
QString Md5OfBytes(int32_t length, std::span<const uint8_t> bytes);
// "" for an empty text, else the digest of its GBK bytes.
QString Md5OfString(const QString& s);
// The digest of the whole file; "" when it cannot be read.
QString Md5OfFile(const QString& path);

}  // namespace common
