#pragma once
// Reading the hand's settlement rows (SettleData, one row of fields per view) and
// writing amounts as text, for the breakdown and the result display.

#include <QString>
#include <array>
#include <cstdint>

#include "state/hand_state.h"

namespace settlement {

using SettleRows = std::array<std::array<int16_t, 101>, 4>;

// The fields of a settlement row that the breakdown and the result display read. A sign
// field of 1 makes its amount negative; a four-byte amount runs from its field, least
// significant first.
namespace fields {
constexpr int kRoomStake = 0;
// Its low byte 1: the row's money is in gold coins, else in gold bars.
constexpr int kMoneyUnit = 1;
// The winning hand's code (HuType); positive only in the winner's row.
constexpr int kHuType = 3;
// 1 marks the dealer.
constexpr int kDealer = 4;
// The manner item's code (WinManner).
constexpr int kWinManner = 5;
// 1: the 杠开 item.
constexpr int kGangKai = 6;
// The 德国 item's code.
constexpr int kDeGuo = 7;
// kLossMark marks a seat charged with the hand's loss.
constexpr int kCharged = 8;
// In the winner's row: 1 天胡, 2 地胡.
constexpr int kHeavenEarth = 9;
// Positive: the seat shows 包胡 in the 上精 霸王 row.
constexpr int kBaoHuMark = 19;
// The seat's money of the hand: eight bytes, least significant first; field kMoneyNegative
// 2 makes it negative.
constexpr int kMoneyFirst = 22;
constexpr int kMoneyLast = 29;
constexpr int kMoneyNegative = 30;
// The new level title: up to sixteen bytes of text.
constexpr int kTitleFirst = 31;
constexpr int kTitleLast = 46;
// The hand section's subtotal: two bytes, least significant first, and its sign.
constexpr int kHandSubtotal = 47;
constexpr int kHandSubtotalSign = 69;
// A jing section starts at its amount; the fields after it hold, at these offsets, the
// amount's sign, the 冲关 and 霸王 multipliers, the four-byte subtotal and its sign.
constexpr int kXiaJing = 10;
constexpr int kShangJing = 49;
constexpr int kHuiTou = 70;
constexpr int kJingSign = 1;
constexpr int kJingChongguan = 2;
constexpr int kJingBawang = 3;
constexpr int kJingSubtotal = 4;
constexpr int kJingSubtotalSign = 8;
// The kong section: amount and sign, four-byte subtotal and sign.
constexpr int kKong = 58;
constexpr int kKongSign = 59;
constexpr int kKongSubtotal = 60;
constexpr int kKongSubtotalSign = 64;
// The 包胡 or 下精杠 amount; field kBaoHuCharge 1 makes it a 包胡 charge.
constexpr int kXiaJingGang = 65;
constexpr int kBaoHuCharge = 66;
constexpr int kJingGang = 67;
constexpr int kJingGangSign = 68;
}  // namespace fields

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

// The first column whose hand type is positive; -1 for a drawn hand.
int winnerColumn(const SettleRows& rows);

}  // namespace settlement
