/*
 * Implements the shared helpers: a forgiving number reader, a bounded power of two, blocking and
 * event-running waits built on one tick-count loop, the GBK one-byte test, padding, and the
 * reading of GBK text out of a wire frame.
 */
#include "common/utils.h"

#include <cmath>

#include "platform/gbk.h"
#include "state/checked.h"

namespace common {

double Val(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
    const qsizetype start = i;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
    bool point = false;
    while (i < s.size() && ((s[i] >= u'0' && s[i] <= u'9') || (s[i] == u'.' && !point))) {
        if (s[i] == u'.') point = true;
        ++i;
    }
    bool ok = false;
    const double v = s.mid(start, i - start).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

int32_t Pow2(int n) {
    if (n <= 0) return 1;
    if (n > 30) return 0;
    return int32_t{1} << n;
}

void SleepSec(platform::Clock& clock, float s) {
    // Rounds to the nearest millisecond, so 0.0004 s gives 0 and no sleep at all.
    const long ms = std::lround(static_cast<double>(s) * 1000.0);
    if (ms > 0) clock.sleep(static_cast<uint32_t>(ms));
}

namespace {
// Waits until at least `ms` milliseconds have passed since `start` on the tick count.
void waitUntilElapsed(platform::Clock& clock, uint32_t start, uint64_t ms) {
    for (;;) {
        const uint32_t elapsed = clock.tickCount() - start;
        if (elapsed >= ms) return;
        // Waits only for the remainder and then checks again, so a wait that returns early is
        // topped up.
        clock.wait(static_cast<uint32_t>(ms - elapsed));
    }
}
}  // namespace

void WaitSec(platform::Clock& clock, float s) {
    if (s < 0 || std::isnan(s)) return;
    // Strictly more than s seconds: the first whole millisecond past s * 1000.
    const double limit = std::floor(static_cast<double>(s) * 1000.0) + 1.0;
    // No wait spans more than the tick counter's range.
    const uint64_t ms = limit > 4.0e9 ? 4000000000ULL : static_cast<uint64_t>(limit);
    // For s = 0.5 this waits 501 ms; for s = 0.0004 it still waits 1 ms.
    waitUntilElapsed(clock, clock.tickCount(), ms);
}

void WaitMs(platform::Clock& clock, int16_t ms) {
    if (ms <= 0) return;
    waitUntilElapsed(clock, clock.tickCount(), static_cast<uint64_t>(ms));
}

bool IsSingleByte(const QString& s) {
    return s.isEmpty() || platform::gbk::isSingleByte(s.at(0));
}

QString PadLeft(const QString& s, int n) {
    if (s.size() >= n) return s;
    return QString(n - s.size(), QChar(' ')) + s;
}

QString FrameGbkText(const state::WireFrame& frame, int from, int end) {
    QString text;
    for (int p = from; p < end;) {
        const uint8_t b = state::frameByte(frame, p);
        if (b == 0) break;
        // Bytes below 0x80 are ASCII and map to the same code point.
        if (b < 0x80) {
            text.append(QChar(b));
            ++p;
            continue;
        }
        const uint8_t trail = state::frameByte(frame, p + 1);
        if (trail == 0) {
            text.append(QChar::ReplacementCharacter);
            break;
        }
        const char pair[2] = {static_cast<char>(b), static_cast<char>(trail)};
        const QString c = platform::gbk::decode(QByteArray(pair, 2));
        // A decode that yields no character or more than one shows as a single U+FFFD, and both
        // bytes are still consumed.
        text.append(c.size() == 1 ? c : QString(QChar::ReplacementCharacter));
        p += 2;
    }
    return text;
}

}  // namespace common
