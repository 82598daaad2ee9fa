/*
 * Converts 272-byte frames between their key=value text form and bytes, and compares two frames
 * byte by byte. parseFrame splits the text with splitWords and writes cmd, seat, seq, v and echo
 * straight into a zeroed frame. It collects the bOFFSET and tOFFSET runs, decoded by parseHex or
 * gbkText, and copies them over the frame only after every word has been read. formatFrame goes
 * the other way: it writes the named fields first, then each stretch of nonzero bytes outside them
 * as a bOFFSET run. Errors pass through fail, which fills the optional message.
 */
#include "scenario/frame_syntax.h"

#include <QString>
#include <QStringEncoder>
#include <charconv>
#include <cstdio>

namespace scenario {

namespace {

// Fills *error only when the caller passed one, and always returns false, so callers can write
// return fail(...).
bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Value of one hex digit in either case; -1 for anything else, which parseHex reports as a
// non-digit.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The blanks that separate words, and that parseHex allows between byte pairs.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Offsets that the named fields carry; bOFFSET runs in formatFrame skip them.
bool isFieldOffset(size_t i) {
    // Byte 3 is cmd, 6 is seat, 7 is seq, 8..15 hold the four v values and 260..261 hold echo;
    // formatFrame prints these through their keys.
    return i == 3 || i == 6 || i == 7 || (i >= 8 && i <= 15) || i == 260 || i == 261;
}

// Uses parseInteger and keeps the number only inside [lo, hi]. For example, seat=300 fails with
// "seat=300: expected a whole number from 0 to 255".
bool parseByteField(std::string_view key, std::string_view value, long long lo, long long hi,
                    long long* out, std::string* error) {
    auto n = parseInteger(value);
    if (!n || *n < lo || *n > hi)
        return fail(error, std::string(key) + "=" + std::string(value) +
                               ": expected a whole number from " + std::to_string(lo) + " to " +
                               std::to_string(hi));
    *out = *n;
    return true;
}

}  // namespace

// A double quote toggles quoted, and a blank inside quotes does not end the word, so t5="a b"
// stays one word with its quotes. An unclosed quote carries the word to the end of the text. The i
// > start test keeps trailing blanks from adding an empty word.
std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i])) i++;
        size_t start = i;
        bool quoted = false;
        while (i < text.size() && (quoted || !isBlank(text[i]))) quoted ^= text[i++] == '"';
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

// The test runs before the quote toggles, so the # in t5="a#b" is passed over, while a # after the
// closing quote is found.
size_t findOutsideQuotes(std::string_view text, char c) {
    bool quoted = false;
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == c && !quoted) return i;
        quoted ^= text[i] == '"';
    }
    return std::string_view::npos;
}

// The value must be one pair of quotes with no quote between them. The empty text "" gives no
// bytes, and parseFrame then refuses that run.
std::optional<std::vector<uint8_t>> gbkText(std::string_view quoted, std::string* error) {
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"' ||
        quoted.substr(1, quoted.size() - 2).find('"') != std::string_view::npos) {
        fail(error, "text: expected one text in double quotes");
        return std::nullopt;
    }
    const auto utf8 = quoted.substr(1, quoted.size() - 2);
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    const QString text = fromUtf8(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    QStringEncoder toGbk("GBK");
    const QByteArray gbk = toGbk(text);
    // Checked after both steps have run. Bad UTF-8, a missing GBK codec and a character GBK cannot
    // encode all give the same message.
    if (fromUtf8.hasError() || !toGbk.isValid() || toGbk.hasError()) {
        fail(error, "text: not UTF-8, or a character GBK does not have");
        return std::nullopt;
    }
    return std::vector<uint8_t>(gbk.begin(), gbk.end());
}

// from_chars takes a leading '-' but not a '+', so a '+' is skipped here by hand. A lone "+" fails
// at the first == last test. Trailing text such as "12x", or a number that overflows long long,
// also fails.
std::optional<long long> parseInteger(std::string_view text) {
    if (text.empty()) return std::nullopt;
    size_t skip = text[0] == '+' ? 1 : 0;
    long long v = 0;
    const char* first = text.data() + skip;
    const char* last = text.data() + text.size();
    if (first == last) return std::nullopt;
    auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    // After a skipped '+', from_chars would accept "-5" in "+-5", so a sign right after the plus
    // is refused.
    if (skip && text.size() > 1 && text[1] == '-') return std::nullopt;
    return v;
}

// high holds the first digit of a pair, and is -1 between pairs. "0a 1B" gives {0x0A, 0x1B}; "0 a"
// fails because a blank splits a pair; empty text succeeds with no bytes.
std::optional<std::vector<uint8_t>> parseHex(std::string_view text, std::string* error) {
    std::vector<uint8_t> out;
    int high = -1;
    for (char c : text) {
        if (isBlank(c)) {
            if (high >= 0) {
                fail(error, "hex: odd number of digits before a blank");
                return std::nullopt;
            }
            continue;
        }
        int d = hexDigit(c);
        if (d < 0) {
            fail(error, std::string("hex: '") + c + "' is not a hex digit");
            return std::nullopt;
        }
        if (high < 0) {
            high = d;
        } else {
            // The first digit is the high nibble: '4' then 'f' gives 0x4F.
            out.push_back(static_cast<uint8_t>(high << 4 | d));
            high = -1;
        }
    }
    if (high >= 0) {
        fail(error, "hex: odd number of digits");
        return std::nullopt;
    }
    return out;
}

// Two uppercase digits per byte with no separators, e.g. {0x0A, 0xFF} gives "0AFF", which parseHex
// reads back.
std::string toHex(std::span<const uint8_t> bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    s.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        s.push_back(digits[b >> 4]);
        s.push_back(digits[b & 15]);
    }
    return s;
}

std::optional<Frame> parseFrame(std::string_view text, std::string* error) {
    Frame f{};
    auto words = splitWords(text);
    if (words.empty()) {
        fail(error, "empty frame");
        return std::nullopt;
    }
    // The hex= form must be the only word and sets every byte, so it needs exactly 272 bytes,
    // which is 544 digits.
    if (words.size() == 1 && words[0].substr(0, 4) == "hex=") {
        auto bytes = parseHex(words[0].substr(4), error);
        if (!bytes) return std::nullopt;
        if (bytes->size() != kFrameSize) {
            fail(error, "hex=: expected 544 digits, got " + std::to_string(bytes->size() * 2));
            return std::nullopt;
        }
        std::copy(bytes->begin(), bytes->end(), f.begin());
        return f;
    }
    bool seen[5] = {};  // cmd seat seq v echo
    // bOFFSET runs are applied last so that they may set any byte.
    std::vector<std::pair<size_t, std::vector<uint8_t>>> runs;
    for (auto w : words) {
        auto eq = w.find('=');
        if (eq == std::string_view::npos || eq == 0) {
            fail(error, "'" + std::string(w) + "': expected key=value");
            return std::nullopt;
        }
        auto key = w.substr(0, eq);
        auto value = w.substr(eq + 1);
        // Each of the five named keys may appear only once, so a second cmd= fails even with the
        // same value. Runs get no such check.
        auto once = [&](int k) {
            if (seen[k]) return fail(error, std::string(key) + " given twice");
            seen[k] = true;
            return true;
        };
        long long n = 0;
        if (key == "cmd" || key == "seat" || key == "seq") {
            int k = key == "cmd" ? 0 : key == "seat" ? 1 : 2;
            if (!once(k) || !parseByteField(key, value, 0, 255, &n, error)) return std::nullopt;
            // k selects the byte: cmd goes to 3, seat to 6 and seq to 7.
            f[k == 0 ? 3 : k == 1 ? 6 : 7] = static_cast<uint8_t>(n);
        } else if (key == "v") {
            if (!once(3)) return std::nullopt;
            std::vector<std::string_view> parts;
            size_t start = 0;
            // Running i up to value.size() pushes the last part too. "1,2,,4" gives an empty part,
            // which parseInteger refuses; "1,2,3" gives three parts and fails below.
            for (size_t i = 0; i <= value.size(); i++) {
                if (i == value.size() || value[i] == ',') {
                    parts.push_back(value.substr(start, i - start));
                    start = i + 1;
                }
            }
            if (parts.size() != 4) {
                fail(error, "v=" + std::string(value) + ": expected four values a,b,c,d");
                return std::nullopt;
            }
            for (size_t i = 0; i < 4; i++) {
                // Both signed and unsigned 16-bit values are accepted. Casting to uint16_t wraps
                // negatives: -1 becomes FF FF, and 300 becomes 01 2C, high byte first.
                if (!parseByteField("v", parts[i], -32768, 65535, &n, error)) return std::nullopt;
                const auto u = static_cast<uint16_t>(n);
                f[8 + 2 * i] = static_cast<uint8_t>(u >> 8);
                f[9 + 2 * i] = static_cast<uint8_t>(u & 0xFF);
            }
        } else if (key == "echo") {
            if (!once(4)) return std::nullopt;
            // Exactly two bytes: echo=12AB sets byte 260 to 0x12 and byte 261 to 0xAB.
            auto bytes = parseHex(value, error);
            if (!bytes || bytes->size() != 2) {
                fail(error, "echo=" + std::string(value) + ": expected four hex digits");
                return std::nullopt;
            }
            f[260] = (*bytes)[0];
            f[261] = (*bytes)[1];
        } else if (key.size() > 1 && (key[0] == 'b' || key[0] == 't')) {
            auto off = parseInteger(key.substr(1));
            if (!off || *off < 0 || *off >= static_cast<long long>(kFrameSize) || key[1] == '+' ||
                key[1] == '-') {
                fail(error, std::string(key) + ": offset must be 0..271");
                return std::nullopt;
            }
            auto bytes = key[0] == 'b' ? parseHex(value, error) : gbkText(value, error);
            if (!bytes) return std::nullopt;
            // Empty runs are refused, and a run must end by byte 271: b270=AABBCC needs 270 + 3 =
            // 273 bytes of frame and fails. The message shows at most 24 characters of the word.
            if (bytes->empty() || static_cast<size_t>(*off) + bytes->size() > kFrameSize) {
                fail(error, std::string(w.substr(0, 24)) + ": bytes must lie within 0..271");
                return std::nullopt;
            }
            runs.emplace_back(static_cast<size_t>(*off), std::move(*bytes));
        } else {
            fail(error, "unknown key '" + std::string(key) + "'");
            return std::nullopt;
        }
    }
    // Runs are copied in the order written, after every named field, so b3=07 overrides cmd=5, and
    // a later run wins where two overlap.
    if (!seen[0]) {
        fail(error, "cmd= is required");
        return std::nullopt;
    }
    for (auto& [off, bytes] : runs)
        std::copy(bytes.begin(), bytes.end(), f.begin() + static_cast<long>(off));
    return f;
}

// value reads big-endian int16, so FF FF prints as -1, which parseFrame maps back to the same
// bytes.
std::string formatFrame(const Frame& f) {
    auto value = [&](int i) {
        return static_cast<int16_t>(static_cast<uint16_t>(f[8 + 2 * i] << 8 | f[9 + 2 * i]));
    };
    char head[96];
    std::snprintf(head, sizeof head, "cmd=%d seat=%d seq=%d v=%d,%d,%d,%d", f[3], f[6], f[7],
                  value(0), value(1), value(2), value(3));
    std::string s = head;
    size_t i = 0;
    // Each run is a maximal stretch of nonzero bytes, ended by a zero or a field offset: bytes 4
    // and 5 holding 01 02 print as b4=0102. Zero bytes are left out because parseFrame zero-fills.
    while (i < kFrameSize) {
        if (isFieldOffset(i) || f[i] == 0) {
            i++;
            continue;
        }
        size_t start = i;
        while (i < kFrameSize && !isFieldOffset(i) && f[i] != 0) i++;
        s += " b" + std::to_string(start) + "=" + toHex(std::span(f).subspan(start, i - start));
    }
    // echo is printed only when either of its bytes is nonzero.
    if (f[260] || f[261]) s += " echo=" + toHex(std::span(f).subspan(260, 2));
    return s;
}

// Scans every offset in order and skips the masked ones, adding one Difference for each unequal
// byte; an empty result means the frames match.
std::vector<Difference> compare(const Frame& expected, const Frame& received, const Mask& ignore) {
    std::vector<Difference> out;
    for (size_t i = 0; i < kFrameSize; i++)
        if (!ignore[i] && expected[i] != received[i]) out.push_back({i, expected[i], received[i]});
    return out;
}

}  // namespace scenario
