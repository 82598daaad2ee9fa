#pragma once
// The number rules of the program's XML files and server texts: the number a text starts
// with, and a text that is a number as a whole. Both read an optional sign, digits and an
// optional decimal fraction (no exponent, no separators), independent of the locale.

#include <QStringView>
#include <cstdint>
#include <optional>

namespace common {

// The number at the start of the text (blanks before it skipped), 0 when there is none,
// rounded to the nearest integer with ties to even. Empty when the value does not fit
// [lo, hi].
std::optional<int64_t> leadingNumber(QStringView text, int64_t lo, int64_t hi);

// The number at the start of the text (blanks before it skipped) unrounded, 0 when there
// is none; empty when it does not fit a double.
std::optional<double> leadingValue(QStringView text);

// The whole text as a number (blanks around it allowed, at least one digit), unrounded.
// Empty for anything else: "", "2x", "1e3", "-".
std::optional<double> numberValue(QStringView text);

// numberValue rounded to the nearest integer with ties to even; empty when the text is
// no number or the value does not fit [lo, hi].
std::optional<int64_t> wholeNumber(QStringView text, int64_t lo, int64_t hi);

}  // namespace common
