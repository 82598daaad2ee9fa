// MD5: known digests, the padding boundary, files, and agreement with the reference
// implementation over every short length and a large random input.

#include "common/md5.h"

#include <gtest/gtest.h>
#include <openssl/md5.h>

#include <QFile>
#include <QTemporaryDir>
#include <random>
#include <vector>

namespace {

// Hashes with the library's one-shot MD5 and formats the result with the same toHex, so a mismatch
// can only come from the hashing.
std::string reference(const std::vector<uint8_t>& b) {
    unsigned char d[MD5_DIGEST_LENGTH];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    MD5(b.data(), b.size(), d);
#pragma GCC diagnostic pop
    std::array<uint8_t, 16> a;
    std::copy(d, d + 16, a.begin());
    return common::Md5::toHex(a);
}

TEST(Md5Test, KnownDigests) {
    // Empty text gives an empty string, unlike Md5OfBytes with a count of 0, which gives the
    // digest of no bytes.
    EXPECT_EQ(common::Md5OfString(""), "");
    EXPECT_EQ(common::Md5OfString("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(common::Md5OfString(QString::fromUtf8("中文")), "bcce109775e8e1972e9f5fcda3e12895");
    // With 56 bytes, the padding byte and the 8-byte length need 65 bytes, which forces a second
    // 64-byte block.
    EXPECT_EQ(common::Md5OfString(QString(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
    EXPECT_EQ(
        common::Md5OfString(
            "12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
        "57edf4a22be3c955ac49da2e2107b67a");
    const uint8_t bytes[] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(common::Md5OfBytes(3, bytes), "900150983cd24fb0d6963f7d28e17f72");
    // A count of 99 over a 4-byte array hashes the same as a count of 4.
    EXPECT_EQ(common::Md5OfBytes(99, bytes), common::Md5OfBytes(4, bytes));
    EXPECT_EQ(common::Md5OfBytes(0, bytes), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Md5Test, Files) {
    QTemporaryDir dir;
    const QString empty = dir.filePath("empty");
    {
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(common::Md5OfFile(empty), "d41d8cd98f00b204e9800998ecf8427e");
    const QString abc = dir.filePath("abc");
    {
        QFile f(abc);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("abc");
    }
    EXPECT_EQ(common::Md5OfFile(abc), "900150983cd24fb0d6963f7d28e17f72");
    // A missing path gives an empty string, not the digest of empty input.
    EXPECT_EQ(common::Md5OfFile(dir.filePath("missing")), "");
    EXPECT_EQ(common::Md5OfFile(dir.path()), "");  // a folder cannot be read as a file
}

TEST(Md5Test, MatchesTheReference) {
    // The fixed seed gives the same inputs on every run.
    std::mt19937 rng(7);
    std::vector<uint8_t> b;
    // Lengths 0 through 300 cover every padding case around several 64-byte boundaries. b grows by
    // one random byte per pass.
    for (int n = 0; n <= 300; ++n) {
        EXPECT_EQ(common::Md5Hex(b), reference(b)) << n;
        b.push_back(static_cast<uint8_t>(rng()));
    }
    std::vector<uint8_t> big(1 << 20);
    for (auto& x : big) x = static_cast<uint8_t>(rng());
    EXPECT_EQ(common::Md5Hex(big), reference(big));
    // Fed in uneven pieces, the digest is the same.
    common::Md5 m;
    // The piece sizes run 1, 4, 13, 40, 121, 364, 94 and so on, crossing block boundaries at
    // varied offsets. std::min clips the last piece to the bytes that remain.
    for (size_t at = 0, step = 1; at < big.size(); at += step, step = step * 3 % 1000 + 1)
        m.update(std::span<const uint8_t>(big).subspan(at, std::min(step, big.size() - at)));
    EXPECT_EQ(common::Md5::toHex(m.finish()), reference(big));
}

}  // namespace
