// The time texts: spans, countdowns, times of day and the difference of two start times.

#include <gtest/gtest.h>

#include "tournament/time_text.h"

using tournament::GetLeftTimeText;
using tournament::GetTimeText;

// Spans name the nonzero units, though a whole day alone still ends with 0秒. Countdowns keep
// counting hours past 24: 86400 gives 24:00:00 and 360000 gives 100:00:00. Negative seconds read
// as zero. 90061 is 86400 + 3600 + 60 + 1.
TEST(TimeText, SpansCountdownsAndTimesOfDay) {
    const struct {
        int64_t seconds;
        const char* span;
        const char* countdown;
    } cases[] = {
        {0, "0秒", "00:00:00"},          {59, "59秒", "00:00:59"},
        {60, "1分", "00:01:00"},         {61, "1分1秒", "00:01:01"},
        {3600, "1小时", "01:00:00"},     {3601, "1小时1秒", "01:00:01"},
        {3660, "1小时1分", "01:01:00"},  {86400, "1天0秒", "24:00:00"},
        {90061, "1天1小时1分1秒", "25:01:01"}, {-5, "0秒", "00:00:00"},
        {360000, "4天4小时", "100:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(GetTimeText(c.seconds, false), QString::fromUtf8(c.span));
        EXPECT_EQ(GetLeftTimeText(c.seconds), QString::fromUtf8(c.countdown));
    }
    const int64_t moment = 1426742784;  // 2015-03-19 05:26:24
    // With the second argument true, the text is the time of day only, so the same moment a day
    // later gives the same text.
    EXPECT_EQ(GetTimeText(moment, true), QStringLiteral("05:26:24"));
    EXPECT_EQ(GetTimeText(moment + 86400, true), QStringLiteral("05:26:24"));
}

// Now is 23:50 and the start is 00:10 the next day. The difference comes out as +1200 seconds, 20
// minutes ahead, not a start nearly a day in the past.
TEST(TimeText, StartAfterMidnightSeenBeforeItLiesAhead) {
    const int64_t day = 1426723200;  // 2015-03-19 00:00:00
    const int64_t now = day + 23 * 3600 + 50 * 60;
    QString text;
    std::optional<int32_t> secs;
    tournament::setStartTime(text, secs, static_cast<int32_t>(day + 86400 + 10 * 60));
    EXPECT_EQ(text, QStringLiteral("00:10:00"));
    EXPECT_EQ(tournament::StartTimeDifference(now, *secs), 1200);
    // An absent start time clears both the text and the stored seconds.
    tournament::setStartTime(text, secs, std::nullopt);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(secs.has_value());
}
