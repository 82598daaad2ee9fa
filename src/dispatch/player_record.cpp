/*
 * Turns the player-information frame's fields into text and numbers, and derives values from the
 * filled player records. The text readers stop at the first 0 and read bytes in one of three ways:
 * by byte code, by GBK where each character sets how far to step, or two bytes at a time. GBK
 * pieces that do not decode to exactly one character become U+FFFD. The number readers build
 * little-endian fields from the highest byte down. ReadDetail applies these readers at fixed
 * offsets, and PortraitIndex, AssignVoices and IsWatchedPlayer then work on the records it fills.
 */
#include "dispatch/player_record.h"

#include <QByteArray>
#include <limits>
#include <optional>

#include "platform/gbk.h"
#include "state/checked.h"

namespace dispatch {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The GBK character of the bytes, or U+FFFD when they are not exactly one character.
QString gbkCharacter(const QByteArray& bytes) {
    const QString s = platform::gbk::decode(bytes);
    // A character outside the basic plane decodes to a surrogate pair of size 2 and still counts
    // as one character.
    const bool one = s.size() == 1 || (s.size() == 2 && s.at(0).isHighSurrogate() && s.at(1).isLowSurrogate());
    // The short-circuit means s.at(0) is read only when s is known to hold one or two units.
    if (!one || s.at(0) == QChar(kReplacement)) return QString(QChar(kReplacement));
    return s;
}

QString gbkPair(uint8_t a, uint8_t b) {
    const char bytes[2] = {static_cast<char>(a), static_cast<char>(b)};
    return gbkCharacter(QByteArray(bytes, 2));
}

// A byte alone: ASCII below &H80, else the code page's character or U+FFFD.
QString gbkLone(uint8_t b) {
    if (b < 0x80) return QString(QChar(b));
    return gbkCharacter(QByteArray(1, static_cast<char>(b)));
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Digits alone that fit 64 bits.
std::optional<uint64_t> parseUnsigned(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    uint64_t v = 0;
    for (QChar c : text) {
        if (!isDigit(c)) return std::nullopt;
        const uint64_t d = c.unicode() - u'0';
        // Rejects any v where v*10+d would pass the 64-bit maximum; e.g. v = 1844674407370955161
        // accepts d = 5, which gives exactly the maximum, but rejects d = 6.
        if (v > (std::numeric_limits<uint64_t>::max() - d) / 10) return std::nullopt;
        v = v * 10 + d;
    }
    return v;
}

}  // namespace

QString byteText(const state::WireFrame& f, int from, int length) {
    QString out;
    for (int i = from; i < from + length; ++i) {
        const uint8_t b = state::frameByte(f, i);
        if (b == 0) break;
        // QChar(b) takes the byte as a Latin-1 code, so bytes of 0x80 and up are not GBK-decoded
        // here.
        out += QChar(b);
    }
    return out;
}

QString nameText(const state::WireFrame& f, int from, int length) {
    QString out;
    int i = 0;
    while (i < length) {
        const uint8_t b = state::frameByte(f, from + i);
        if (b == 0) break;
        // At the field's last byte a lead byte has no trail inside the field, so it goes to
        // gbkLone.
        if (b >= 0x80 && i < length - 1) {
            out += gbkPair(b, state::frameByte(f, from + i + 1));
            i += 2;
        } else {
            out += gbkLone(b);
            ++i;
        }
    }
    return out;
}

QString pairText(const state::WireFrame& f, int from, int length) {
    QString out;
    // With an odd length the last byte is never read.
    for (int i = 0; i + 1 < length; i += 2) {
        const uint8_t a = state::frameByte(f, from + i);
        const uint8_t b = state::frameByte(f, from + i + 1);
        if (a == 0) break;
        if (b == 0)
            out += gbkLone(a);
        else if (a >= 0x80)
            out += gbkPair(a, b);
        else
            out += QChar(a) + gbkLone(b);
    }
    return out;
}

double number64(const state::WireFrame& f, int from) {
    double v = 0;
    // Example: bytes 01 02 then six zeros give 2*256+1 = 513.
    for (int i = from + 7; i >= from; --i) v = v * 256 + state::frameByte(f, i);
    return v;
}

uint64_t unsigned64(const state::WireFrame& f, int from) {
    uint64_t v = 0;
    for (int i = from + 7; i >= from; --i) v = (v << 8) | state::frameByte(f, i);
    return v;
}

int32_t counter32(const state::WireFrame& f, int from) {
    int32_t v = 0;
    for (int i = from + 3; i >= from; --i) v = state::add32(state::mul32(v, 256), state::frameByte(f, i));
    return v;
}

void ReadDetail(state::PlayerDetail& d, const state::WireFrame& f) {
    d.uid = byteText(f, 168, 16);
    d.username = nameText(f, 16, 32);
    d.face = byteText(f, 48, 16);
    // The default "m1" maps to portrait 0 in PortraitIndex.
    if (d.face.isEmpty()) d.face = QStringLiteral("m1");
    d.sex = state::frameByte(f, 64);
    d.location = pairText(f, 72, 8);
    d.points = number64(f, 80);
    d.memberLevel = number64(f, 88);
    d.money = number64(f, 96);
    d.roomInfo = number64(f, 144);
    d.roomByte = state::frameByte(f, 146);
    d.levelTitle = pairText(f, 112, 16);
    // Zeroed first, so a failing counter read leaves that counter and the ones after it at 0
    // rather than at the previous player's values.
    d.loginCount = d.dropCount = d.winCount = d.loseCount = 0;
    d.loginCount = counter32(f, 152);
    d.dropCount = counter32(f, 156);
    d.winCount = counter32(f, 160);
    d.loseCount = counter32(f, 164);
    d.nameTag = pairText(f, 184, 24);
    d.voiceDialect = byteText(f, 210, 8);
    d.voiceSpeaker = byteText(f, 218, 8);
    d.userId = number64(f, 226);
    // The double in userId can round above 2^53, so the exact value and its digits are kept for
    // IsWatchedPlayer.
    d.userId64 = unsigned64(f, 226);
    d.userIdText = QString::number(d.userId64);
    d.vip = state::frameByte(f, 209);
}

int PortraitIndex(const QString& face) {
    // Examples: "m3" gives 2, "w10" gives 19, and "w12" is out of range, so it gives 10.
    const int set = face.startsWith(QLatin1Char('w')) ? 10 : 0;
    int n = 0;
    if (face.size() == 2 && isDigit(face.at(1)))
        n = face.at(1).unicode() - u'0';
    else if (face.size() == 3 && isDigit(face.at(1)) && isDigit(face.at(2)))
        n = 10 * (face.at(1).unicode() - u'0') + face.at(2).unicode() - u'0';
    // Outside 1..10 the set's first portrait.
    if (n < 1 || n > 10) return set;
    return set + n - 1;
}

void AssignVoices(std::array<state::PlayerDetail, 4>& players, platform::Random& random) {
    std::array<bool, 4> women{}, men{};
    for (auto& d : players) {
        if (d.sex == 0 || d.sex == 1) {
            auto& taken = d.sex == 0 ? women : men;
            size_t j = static_cast<size_t>(random.between(0, 3));
            // A clash takes the lowest free slot without drawing again: with slots 0 and 2 taken
            // and a draw of 2, slot 1 is used.
            if (taken[j]) {
                j = 0;
                while (taken[j]) ++j;  // a slot is always free: four players at most
            }
            taken[j] = true;
            d.voiceDialect = QStringLiteral("27");
            d.voiceSpeaker = j % 2 == 0 ? QStringLiteral("10") : QStringLiteral("30");
        }
        // Runs for every player, so any sex other than 0 gets set 3.
        d.voiceSet = d.sex == 0 ? 2 : 3;
    }
}

bool IsWatchedPlayer(const state::PlayerDetail& record, const state::PlayerDetail& own) {
    // When the own id text is not plain digits, the possibly rounded doubles are compared instead.
    if (auto id = parseUnsigned(own.userIdText)) return record.userId64 == *id;
    return record.userId == own.userId;
}

}  // namespace dispatch
