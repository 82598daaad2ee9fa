#pragma once
// Small routines every subsystem uses: the bit index of a one-bit mask, a power of two,
// the waits, the word wrap of double-byte text into a list, the one-byte character test
// and left padding.

#include <QString>
#include <cstdint>

#include "platform/clock.h"
#include "state/wire.h"

namespace common {

// The seat-mask bit index lives with the frame layout, which the frame layer below this
// library uses too.
using state::BitIndex;

// The view of a seat seen from the own seat: 0 the own seat, then 1 left, 2 top, 3 right.
// A mask above 8 can give a negative number, which no view has.
constexpr int ViewPos(uint8_t ownSeat, uint8_t seatMask) {
    return (BitIndex(ownSeat) + 4 - BitIndex(seatMask)) % 4;
}

// The dealer's wind caption of a seat mask: 1 南, 2 西, 4 北, 8 东 (the bit index into
// "南西北东南西北").
inline QString DealerWind(uint8_t seatMask) {
    return QStringLiteral("南西北东南西北").mid(BitIndex(seatMask), 1);
}

// x mod n in 0 .. n - 1 (n > 0), also for a negative x.
constexpr int NonNegativeMod(int x, int n) {
    return ((x % n) + n) % n;
}

// 2 to the power n; n <= 0 gives 1. Values of n above 30 do not fit and give 0.
int32_t Pow2(int n);

// Blocks for s seconds (rounded to whole milliseconds); no event runs meanwhile.
void SleepSec(platform::Clock& clock, float s);
// Returns once strictly more than s seconds have passed; events run meanwhile. A
// negative s returns at once.
void WaitSec(platform::Clock& clock, float s);
// Returns once ms milliseconds have passed; events run meanwhile. 0 or less returns at
// once without running any event. Elapsed time is measured on the monotonic tick count
// as an unsigned difference, so the counter's wrap does not matter.
void WaitMs(platform::Clock& clock, int16_t ms);

// The GBK text of a frame's bytes from `from` up to the first zero byte, beginning no
// character at or past `end` (a lead byte at end - 1 takes its trail at end). A lead byte
// right before the zero, or a pair that is no GBK character, gives U+FFFD; the zero
// always ends the text.
QString FrameGbkText(const state::WireFrame& frame, int from, int end);

// True when the first character of s takes one byte in GBK (also for an empty s).
bool IsSingleByte(const QString& s);

// Cuts text into lines of about width display columns (one per single-byte character,
// two per double-byte character) and appends each as " " + line. A line ends at the first
// character that makes it reach or pass width, so a double-byte character crossing the
// limit gives width + 1 columns. Text after the first NUL is ignored. List is anything
// with AddItem(QString): the ui list box, or a string list in tests.
template <class List>
void WrapToList(List& list, const QString& text, int width) {
    qsizetype n = text.indexOf(QChar(0));
    if (n < 0) n = text.size();
    int w = 0;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < n; ++i) {
        w += IsSingleByte(QString(text.at(i))) ? 1 : 2;
        if (i == n - 1 || w >= width) {
            list.AddItem(QStringLiteral(" ") + text.mid(lineStart, i - lineStart + 1));
            lineStart = i + 1;
            w = 0;
        }
    }
}

// The number s starts with, as the hover marks in Tag texts are read: leading blanks
// skipped, an optional sign, digits with an optional decimal point; 0 when s starts with
// no number ("" and "abc" give 0, "1" and " 1x" give 1).
double Val(const QString& s);

// Puts blanks in front of s until it has n characters; a longer s comes back unchanged.
QString PadLeft(const QString& s, int n);

}  // namespace common
