#pragma once
// The tournament's time texts: the time of day of a moment, the text of a span and the
// countdown text. Times are server seconds from 1970-01-01 00:00:00 on the server's
// clock, taken without any time zone.

#include <QString>
#include <cstdint>
#include <optional>

namespace tournament {

// clockForm: the time of day "hh:mm:ss" of the moment (the date dropped, so moments a day
// apart give the same text). Otherwise the span as days, hours, minutes and seconds
// ("1天1小时1分1秒", "59秒"; "0秒" for 0 and below).
QString GetTimeText(int64_t seconds, bool clockForm);
// The countdown "hh:mm:ss", hours with all their digits; "00:00:00" below 1.
QString GetLeftTimeText(int64_t seconds);
// A start time: its text ("hh:mm:ss" of the server seconds) and its seconds, set together;
// none empties both.
void setStartTime(QString& text, std::optional<int32_t>& secs, std::optional<int32_t> serverSecs);
// Seconds from the start time `from` to the start time `to` (negative when `to` is
// earlier), taken from their server seconds, so a start after midnight seen before it
// lies ahead.
inline int64_t StartTimeDifference(int64_t from, int64_t to) {
    return to - from;
}

}  // namespace tournament
