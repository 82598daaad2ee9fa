// The GBK stand-in: encoding, the "?" for characters GBK lacks, and the one-byte test.

#include "platform/gbk.h"

#include <gtest/gtest.h>

#include <QStringEncoder>
#include <vector>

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

// A text converts as its characters would one by one, over every character of the basic
// plane outside the surrogates: in runs of 64, and twice with a character GBK lacks
// between. (Converted whole, the code page drops the characters it may ignore, such as
// the soft hyphen, where one by one each becomes a "?".)
TEST(GbkTest, TextEncodesAsItsCharacters) {
    // Each character alone, by the code page itself: "?" where it reports an error or
    // gives no bytes.
    std::vector<QByteArray> alone(0x10000);
    QStringEncoder page("GBK");
    for (char32_t u = 0; u < 0x10000; ++u) {
        if (u >= 0xD800 && u <= 0xDFFF) continue;
        const char16_t c = char16_t(u);
        const QByteArray b = page.encode(QStringView(&c, 1));
        alone[u] = page.hasError() || b.isEmpty() ? QByteArray("?") : b;
        if (page.hasError()) page = QStringEncoder("GBK");
    }
    EXPECT_EQ(alone[0x0E01], "?");  // a Thai letter: not in GBK
    for (char32_t from = 0; from < 0x10000; from += 64) {
        QString text;
        QByteArray want;
        for (char32_t u = from; u < from + 64; ++u) {
            if (u >= 0xD800 && u <= 0xDFFF) continue;
            text.append(QChar(char16_t(u)));
            want.append(alone[u]);
        }
        const auto hex = [](const QByteArray& b) { return b.toHex(' ').toStdString(); };
        ASSERT_EQ(hex(platform::gbk::encode(text)), hex(want)) << "from " << uint32_t(from);
        ASSERT_EQ(hex(platform::gbk::encode(text + QChar(0x0E01) + text)), hex(want + '?' + want))
            << "from " << uint32_t(from);
    }
}

}  // namespace
