/*
 * Turns server seconds into the tournament's texts: a start's time of day, a span in days, hours,
 * minutes and seconds, and a countdown. setStartTime writes a start's text and its seconds
 * together.
 */
#include "tournament/time_text.h"


namespace tournament {

namespace {
constexpr int64_t kDay = 86400;
constexpr int64_t kHour = 3600;
constexpr int64_t kMinute = 60;

QString twoDigits(int64_t v) {
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// "hh:mm:ss" of a non-negative number of seconds, the hours with all their digits.
QString hoursMinutesSeconds(int64_t s) {
    return twoDigits(s / kHour) + QLatin1Char(':') + twoDigits(s % kHour / kMinute) + QLatin1Char(':') +
           twoDigits(s % kMinute);
}
}  // namespace

QString GetTimeText(int64_t seconds, bool clockForm) {
    if (clockForm) {
        // The double remainder also maps negative seconds into the day: -1 gives 86399, shown as
        // "23:59:59".
        return hoursMinutesSeconds(((seconds % kDay) + kDay) % kDay);
    }
    const int64_t days = seconds / kDay;
    // For 90061 seconds, 1 day with 3661 left gives "1天1小时1分1秒". A negative span gives days of 0
    // or less and r of 0 or less, so it gives "0秒".
    const int64_t r = seconds - days * kDay;
    QString text;
    if (r <= 0) {
        text = QStringLiteral("0秒");
    } else {
        int64_t m = r;
        if (r >= kHour) {
            text = QString::number(r / kHour) + QStringLiteral("小时");
            m = r % kHour;
        }
        if (m >= kMinute) text += QString::number(m / kMinute) + QStringLiteral("分");
        if (m % kMinute > 0) text += QString::number(m % kMinute) + QStringLiteral("秒");
    }
    if (days > 0) text = QString::number(days) + QStringLiteral("天") + text;
    return text;
}

QString GetLeftTimeText(int64_t seconds) {
    if (seconds < 1) return QStringLiteral("00:00:00");
    return hoursMinutesSeconds(seconds);
}

void setStartTime(QString& text, std::optional<int32_t>& secs, std::optional<int32_t> serverSecs) {
    secs = serverSecs;
    text = serverSecs ? GetTimeText(*serverSecs, true) : QString();
}

}  // namespace tournament
