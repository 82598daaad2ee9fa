// The player record: what ReadDetail makes of the frame's texts and numbers, the
// counter overflow, the portrait index of a face code and the voice assignment.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "dispatch/player_record.h"
#include "platform/runtime_error.h"

namespace {

using state::PlayerDetail;
using Bytes = std::vector<uint8_t>;

// All bytes other than the given ones are zero, so unwritten text fields read as empty and
// unwritten numbers as 0. Byte 3 is set to 20 in every frame built here.
state::WireFrame frameWith(int offset, const Bytes& bytes) {
    state::WireFrame f{};
    f[3] = 20;
    std::copy(bytes.begin(), bytes.end(), f.begin() + offset);
    return f;
}

// No terminating zero is copied; the zero bytes of the frame end the text.
Bytes ascii(const char* s) {
    return Bytes(s, s + std::strlen(s));
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Expected where the bytes do not form a character.
const QString kFffd(QChar(0xFFFD));

// Each case writes bytes at one field's offset and checks that field. The nickname occupies bytes
// 16 to 47, and the face starts at 48.
TEST(ReadDetail, TextsOfTheFrame) {
    // Sixteen GBK characters: 张三丰李四王五赵六钱七孙八周九吴.
    const Bytes sixteen = {0xD5, 0xC5, 0xC8, 0xFD, 0xB7, 0xE1, 0xC0, 0xEE, 0xCB, 0xC4, 0xCD,
                           0xF5, 0xCE, 0xE5, 0xD5, 0xD4, 0xC1, 0xF9, 0xC7, 0xAE, 0xC6, 0xDF,
                           0xCB, 0xEF, 0xB0, 0xCB, 0xD6, 0xDC, 0xBE, 0xC5, 0xCE, 0xE2};
    // 0x81 followed by 0 is not a character. It yields U+FFFD, and reading goes on with 'y'.
    const Bytes zhong = {0xD6, 0xD0};   // 中
    const Bytes beijing = {0xB1, 0xB1, 0xBE, 0xA9};  // 北京
    // Location text is read two bytes at a time. A pair with a zero second byte still counts, but
    // a pair whose first byte is 0 ends the text.
    const struct {
        const char* name;
        // The level title field is 16 bytes, so the seventeenth byte 'q' falls outside it.
        int offset;
        Bytes bytes;
        // An empty face becomes "m1". The account is widened byte by byte, so GBK bytes are not
        // decoded.
        QString PlayerDetail::*field;
        QString expected;
    } cases[] = {
        {"nickname of 16 double-byte characters", 16, sixteen, &PlayerDetail::username,
         QStringLiteral("张三丰李四王五赵六钱七孙八周九吴")},
        {"nickname ab, a GBK pair and 0", 16, ascii("ab") + zhong, &PlayerDetail::username,
         QStringLiteral("ab中")},
        {"nickname ending in a lone high byte", 16, Bytes(31, 'a') + Bytes{0xB0}, &PlayerDetail::username,
         QString(31, QLatin1Char('a')) + kFffd},
        {"nickname pair that is no character", 16, ascii("x") + Bytes{0x81, 0x00, 'y'},
         &PlayerDetail::username, QStringLiteral("x") + kFffd + QStringLiteral("y")},
        {"location ABC", 72, ascii("ABC"), &PlayerDetail::location, QStringLiteral("ABC")},
        {"location of two GBK characters", 72, beijing, &PlayerDetail::location, QStringLiteral("北京")},
        {"pair text goes on after a zero second byte", 72, Bytes{'A', 0, 'B', 0}, &PlayerDetail::location,
         QStringLiteral("AB")},
        {"pair text ends at a pair whose first byte is 0", 72, Bytes{'A', 'B', 0, 'C', 'D'},
         &PlayerDetail::location, QStringLiteral("AB")},
        {"level title fills its 16 bytes", 112, ascii("abcdefghijklmnopq"), &PlayerDetail::levelTitle,
         QStringLiteral("abcdefghijklmnop")},
        {"name tag", 184, zhong + ascii("x"), &PlayerDetail::nameTag, QStringLiteral("中x")},
        {"empty face", 48, {}, &PlayerDetail::face, QStringLiteral("m1")},
        {"face w3", 48, ascii("w3"), &PlayerDetail::face, QStringLiteral("w3")},
        {"account: one character per byte by its code", 168, Bytes{'x', 0xD6, 0xD0}, &PlayerDetail::uid,
         QStringLiteral("x") + QChar(0xD6) + QChar(0xD0)},
        {"voice codes", 210, ascii("00") + Bytes(6, 0) + ascii("30"), &PlayerDetail::voiceDialect,
         QStringLiteral("00")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerDetail d;
        dispatch::ReadDetail(d, frameWith(c.offset, c.bytes));
        EXPECT_EQ(d.*c.field, c.expected);
    }
}

// Numbers are little-endian. Points take eight bytes read as unsigned: eight FF bytes give 2⁶⁴ −
// 1, which a double rounds to 2⁶⁴.
TEST(ReadDetail, NumbersOfTheFrame) {
    const Bytes ff(8, 0xFF);
    // Three bytes 40 42 0F give 0x0F4240 = 1000000. Room bytes 00 00 07 give 7 × 65536. The user
    // id 39 30 gives 0x3039 = 12345.
    const struct {
        const char* name;
        int offset;
        Bytes bytes;
        double expected;
        double (*get)(const PlayerDetail&);
    } cases[] = {
        {"points 1", 80, {1, 0, 0, 0, 0, 0, 0, 0}, 1, [](const PlayerDetail& d) { return d.points; }},
        {"points 2^56", 80, {0, 0, 0, 0, 0, 0, 0, 1}, std::ldexp(1.0, 56),
         [](const PlayerDetail& d) { return d.points; }},
        {"points from eight FF", 80, ff, std::ldexp(1.0, 64), [](const PlayerDetail& d) { return d.points; }},
        {"membership", 88, {6}, 6, [](const PlayerDetail& d) { return d.memberLevel; }},
        {"gold 1000000", 96, {0x40, 0x42, 0x0F}, 1000000, [](const PlayerDetail& d) { return d.money; }},
        {"room information", 144, {0, 0, 7}, 7 * 65536, [](const PlayerDetail& d) { return d.roomInfo; }},
        {"logins up to 2^31 - 1", 152, {0xFF, 0xFF, 0xFF, 0x7F}, 2147483647,
         [](const PlayerDetail& d) { return double(d.loginCount); }},
        {"losses", 164, {0x10, 0x27}, 10000, [](const PlayerDetail& d) { return double(d.loseCount); }},
        {"vip 9 is kept", 209, {9}, 9, [](const PlayerDetail& d) { return double(d.vip); }},
        {"sex", 64, {5}, 5, [](const PlayerDetail& d) { return double(d.sex); }},
        {"user id", 226, {0x39, 0x30}, 12345, [](const PlayerDetail& d) { return d.userId; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerDetail d;
        dispatch::ReadDetail(d, frameWith(c.offset, c.bytes));
        EXPECT_EQ(c.get(d), c.expected);
    }
}

// Byte 6 = 0x20 is 2⁵ × 2⁴⁸ = 2⁵³; byte 0 adds 1. The 64-bit field and its text keep the odd
// value, while the double field rounds it.
TEST(ReadDetail, UserIdBeyondADoubleIsKeptExactly) {
    PlayerDetail d;
    // 2^53 + 1, which a double rounds to 2^53.
    dispatch::ReadDetail(d, frameWith(226, {1, 0, 0, 0, 0, 0, 0x20, 0}));
    EXPECT_EQ(d.userId64, (uint64_t{1} << 53) + 1);
    EXPECT_EQ(d.userIdText, QStringLiteral("9007199254740993"));
    EXPECT_EQ(d.userId, std::ldexp(1.0, 53));
}

// Each of the four counters, at 152, 156, 160 and 164, throws when byte 3 of it reaches 0x80.
TEST(ReadDetail, ACounterWithItsTopBitSetOverflows) {
    for (int offset : {152, 156, 160, 164}) {
        SCOPED_TRACE(offset);
        PlayerDetail d;
        d.voiceDialect = QStringLiteral("old");
        auto f = frameWith(offset, {0, 0, 0, 0x80});
        // Writes a one-letter nickname, which ReadDetail reads before the counters, to show that
        // earlier fields are stored before the throw.
        f[16] = 'n';
        EXPECT_THROW(dispatch::ReadDetail(d, f), platform::RuntimeError);
        // Fields before the counters were replaced, those after it were not.
        EXPECT_EQ(d.username, QStringLiteral("n"));
        EXPECT_EQ(d.voiceDialect, QStringLiteral("old"));
    }
}

// "m1" to "m10" give 0 to 9, and "w1" to "w10" give 10 to 19. Any other code gives the first index
// of its letter's set, so "m05" still gives 4.
TEST(PortraitIndex, CodesAndTheirPortraits) {
    std::map<QString, int> expected;
    for (int n = 1; n <= 10; ++n) {
        expected[QStringLiteral("m%1").arg(n)] = n - 1;
        expected[QStringLiteral("w%1").arg(n)] = 9 + n;
    }
    // Beyond the pattern: the first portrait of the set.
    for (const char* code : {"m12", "mx", "m0", "m123", "m", "", "q05x", "m-1"}) expected[QString::fromLatin1(code)] = 0;
    for (const char* code : {"w12", "w0", "wx", "w123"}) expected[QString::fromLatin1(code)] = 10;
    expected[QStringLiteral("m05")] = 4;
    for (const auto& [code, index] : expected) EXPECT_EQ(dispatch::PortraitIndex(code), index) << code.toStdString();
}

// Every player starts with the frame's codes "00" and "20", so a changed code shows that
// AssignVoices rewrote it.
std::array<PlayerDetail, 4> players(std::array<uint8_t, 4> sexes) {
    std::array<PlayerDetail, 4> p;
    for (size_t v = 0; v < 4; ++v) {
        p[v].sex = sexes[v];
        p[v].voiceDialect = QStringLiteral("00");
        p[v].voiceSpeaker = QStringLiteral("20");
    }
    return p;
}

// Across 24 seeds, four women always share the speakers two "10" and two "30". Both speakers
// appear at seat 0, so the order comes from the random draw.
TEST(AssignVoices, FourWomenTakeTheFourSlots) {
    std::set<QString> firstSpeakers;
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        platform::Random random(seed);
        auto p = players({0, 0, 0, 0});
        dispatch::AssignVoices(p, random);
        std::multiset<QString> speakers;
        for (const auto& d : p) {
            EXPECT_EQ(d.voiceDialect, QStringLiteral("27"));
            EXPECT_EQ(d.voiceSet, 2);
            speakers.insert(d.voiceSpeaker);
        }
        EXPECT_EQ(speakers, (std::multiset<QString>{"10", "10", "30", "30"}));
        firstSpeakers.insert(p[0].voiceSpeaker);
    }
    // The slots are drawn at random, not handed out in order.
    EXPECT_EQ(firstSpeakers.size(), 2u);
}

// A player with sex 5 keeps the frame's codes and gets set 3. A player with sex 1 is given dialect
// "27" and a speaker of "10" or "30", but set 3. A player with sex 0 gets set 2.
TEST(AssignVoices, OtherSexesKeepTheFramesCodes) {
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        platform::Random random(seed);
        auto p = players({1, 5, 0, 1});
        dispatch::AssignVoices(p, random);
        EXPECT_EQ(p[1].voiceDialect, QStringLiteral("00"));
        EXPECT_EQ(p[1].voiceSpeaker, QStringLiteral("20"));
        EXPECT_EQ(p[1].voiceSet, 3);
        for (size_t v : {0u, 2u, 3u}) {
            EXPECT_EQ(p[v].voiceDialect, QStringLiteral("27"));
            EXPECT_TRUE(p[v].voiceSpeaker == "10" || p[v].voiceSpeaker == "30");
        }
        EXPECT_EQ(p[0].voiceSet, 3);
        EXPECT_EQ(p[2].voiceSet, 2);
    }
}

}  // namespace
