#include "common/numbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace common {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// The number that starts at `at`: an optional sign, digits, an optional fraction.
struct Scan {
    std::optional<double> value;  // empty when it does not fit a double
    qsizetype end = 0;            // the first character after it
    bool digits = false;          // at least one digit was read
};

Scan scanNumber(QStringView text, qsizetype at) {
    Scan s;
    qsizetype i = at;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    std::string number;
    while (i < text.size() && isDigit(text[i])) number += char(text[i++].unicode());
    if (i < text.size() && text[i] == u'.') {
        number += '.';
        ++i;
        while (i < text.size() && isDigit(text[i])) number += char(text[i++].unicode());
    }
    s.end = i;
    s.digits = number != "" && number != ".";
    double value = 0.0;
    if (s.digits) {
        // Locale-independent, unlike strtod.
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (ec != std::errc()) return s;  // too large for any field
    }
    s.value = negative ? -value : value;
    return s;
}

// Rounded half to even (the default rounding), within [lo, hi].
std::optional<int64_t> rounded(double value, int64_t lo, int64_t hi) {
    value = std::nearbyint(value);
    if (!(value >= double(lo) && value <= double(hi))) return std::nullopt;
    return int64_t(value);
}

}  // namespace

std::optional<double> leadingValue(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    return scanNumber(text, i).value;
}

std::optional<int64_t> leadingNumber(QStringView text, int64_t lo, int64_t hi) {
    const auto value = leadingValue(text);
    if (!value) return std::nullopt;
    return rounded(*value, lo, hi);
}

std::optional<double> numberValue(QStringView text) {
    qsizetype a = 0, b = text.size();
    while (a < b && isBlank(text[a])) ++a;
    while (b > a && isBlank(text[b - 1])) --b;
    const Scan s = scanNumber(text.first(b), a);
    if (!s.digits || s.end != b || !s.value) return std::nullopt;
    return s.value;
}

std::optional<int64_t> wholeNumber(QStringView text, int64_t lo, int64_t hi) {
    const auto v = numberValue(text);
    if (!v) return std::nullopt;
    return rounded(*v, lo, hi);
}

}  // namespace common
