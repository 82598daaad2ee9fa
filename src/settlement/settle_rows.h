#pragma once
// Reading the hand's settlement rows (SettleData, one row of fields per view) and
// writing amounts as text, for the breakdown and the result display.

#include <QString>
#include <array>
#include <cstdint>

#include "state/hand_state.h"

namespace settlement {

using SettleRows = std::array<std::array<int16_t, 101>, 4>;

// Field k of column (view) c.
inline int field(const SettleRows& rows, int c, int k) {
    return rows[static_cast<size_t>(c)][static_cast<size_t>(k)];
}

// Four fields from k, least significant first, as a 64-bit number: a most significant
// field of 128 or more stays a positive amount.
inline int64_t fourByteAmount(const SettleRows& rows, int c, int k) {
    int64_t a = 0;
    for (int i = 3; i >= 0; --i) a = a * 256 + (field(rows, c, k + i) & 0xFF);
    return a;
}

// The amount negated when its sign field holds 1.
inline int64_t signedBy(int64_t amount, const SettleRows& rows, int c, int sign) {
    return field(rows, c, sign) == 1 ? -amount : amount;
}

// An amount as plain decimal text: a leading "-" when negative, no separator, no
// exponent, no fraction for a whole number.
QString plainNumber(double x);

// The first column whose field 3 (the hand type) is positive; -1 for a drawn hand.
int winnerColumn(const SettleRows& rows);

}  // namespace settlement
