// The GBK stand-in: encoding, the "?" for characters GBK lacks, and the one-byte test.

#include "platform/gbk.h"

#include <gtest/gtest.h>

namespace {

TEST(GbkTest, EncodeDecodeAndSingleByte) {
    EXPECT_EQ(platform::gbk::encode(QString::fromUtf8("你说道")), "\xC4\xE3\xCB\xB5\xB5\xC0");
    EXPECT_EQ(platform::gbk::encode(QString::fromUtf8("a中文")), "a\xD6\xD0\xCE\xC4");
    // Characters without a GBK code become one "?" each, surrogate pairs included.
    EXPECT_EQ(platform::gbk::encode(QString::fromUtf8("x\xF0\x9F\x98\x80y")), "x?y");
    // A lone half of a pair is one "?" too, and what follows an unrepresentable character
    // (in the same text or the next) encodes as it would alone.
    EXPECT_EQ(platform::gbk::encode(QString::fromUtf16(u"\xD83D" "a\x4E2D\xDE00")), "?a\xD6\xD0?");
    EXPECT_EQ(platform::gbk::encode(QString::fromUtf16(u"\x4E2D\xD83D")), "\xD6\xD0?");
    EXPECT_EQ(platform::gbk::encode(QString::fromUtf8("中")), "\xD6\xD0");
    // Every ASCII character is its own byte, controls included.
    QString ascii;
    QByteArray asciiBytes;
    for (char16_t c = 0; c < 0x80; ++c) {
        ascii.append(QChar(c));
        asciiBytes.append(char(c));
    }
    EXPECT_EQ(platform::gbk::encode(ascii), asciiBytes);
    EXPECT_EQ(platform::gbk::encode(ascii + QChar(0x4E2D)), asciiBytes + "\xD6\xD0");
    EXPECT_EQ(platform::gbk::decode("\xB9\xE6\xD4\xF2"), QString::fromUtf8("规则"));
    EXPECT_TRUE(platform::gbk::isSingleByte(QChar('A')));
    EXPECT_TRUE(platform::gbk::isSingleByte(QChar(0)));
    EXPECT_FALSE(platform::gbk::isSingleByte(QChar(0x4E2D)));
}

}  // namespace
