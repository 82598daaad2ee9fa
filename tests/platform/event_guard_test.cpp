// The event guard on its own: a failure that a handler lets out of its event reaches the
// ending handed over last, once, with the event named; a failure while that ending runs
// does not start another; without an ending, or with one that fails, the process writes
// the line and ends with status 1.

#include "platform/event_guard.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <stdexcept>

#include "platform/clock.h"
#include "platform/runtime_error.h"
#include "support/failure_lines.h"

using platform::EventEndingScope;
using platform::ManualClock;
using platform::RuntimeError;
using platform::Timer;
using testsupport::FailureLines;

namespace {

[[noreturn]] void subscriptOutOfRange() {
    throw RuntimeError(RuntimeError::SubscriptOutOfRange, "index 5 outside 0..3");
}

}  // namespace

TEST(EventGuard, AFailingTickReachesTheLastEndingHandedOverAndTheClockGoesOn) {
    ManualClock clock;
    Timer failing(clock, "TimerBong", "MainForm", 50, true);
    Timer other(clock, "TimerChat", "MainForm", 50, true);
    failing.onTick = subscriptOutOfRange;
    int otherTicks = 0;
    other.onTick = [&] { ++otherTicks; };

    QStringList outer, inner;
    EventEndingScope outerScope([&](const QString& cause) { outer << cause; });
    {
        EventEndingScope innerScope([&](const QString& cause) { inner << cause; });
        clock.advance(50);
        EXPECT_EQ(inner, QStringList{"run-time error 9: index 5 outside 0..3, in the tick of "
                                     "TimerBong in MainForm"});
        EXPECT_TRUE(outer.isEmpty());
        // The ending returned (a test's process records its end): the other timer, due at
        // the same moment, still ticked.
        EXPECT_EQ(otherTicks, 1);
    }
    // The inner scope ended: the ending before it is back.
    EXPECT_TRUE(failing.tick());
    EXPECT_EQ(inner.size(), 1);
    ASSERT_EQ(outer.size(), 1);
    EXPECT_TRUE(outer[0].endsWith(", in the tick of TimerBong in MainForm"));
}

// The ending may let events in (a nested event loop, a wait); a handler that fails there
// must not start a second ending inside the first. Its failure goes on the record as
// ignored; a failure after the ending has returned ends again.
TEST(EventGuard, AFailureWhileTheEndingRunsDoesNotStartAnother) {
    ManualClock clock;
    Timer t(clock, "Timer1", "FrmGoods", 100, true);
    t.onTick = [] { throw std::out_of_range("slot 40"); };
    int endings = 0;
    EventEndingScope scope([&](const QString&) {
        ++endings;
        clock.advance(100);  // the timer fails again inside the ending
    });
    FailureLines record;
    clock.advance(100);
    EXPECT_EQ(endings, 1);
    const QStringList ignored = record.of(QtDebugMsg);
    ASSERT_EQ(ignored.size(), 1) << record.all().toStdString();
    EXPECT_TRUE(ignored[0].startsWith("ignored in ")) << ignored[0].toStdString();
    EXPECT_TRUE(ignored[0].endsWith("exception: slot 40")) << ignored[0].toStdString();

    clock.advance(100);
    EXPECT_EQ(endings, 2);
}

TEST(EventGuard, WithoutAWorkingEndingTheProcessEndsWithStatusOneAndTheLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* const line =
        "ends with status 1: run-time error 9: index 5 outside 0\\.\\.3, in the tick of Timer_ani "
        "in MainForm";
    auto tickFailing = [] {
        ManualClock clock;
        Timer t(clock, "Timer_ani", "MainForm", 50, true);
        t.onTick = subscriptOutOfRange;
        clock.advance(50);
    };
    // No Client has handed the guard its ending.
    EXPECT_EXIT(tickFailing(), ::testing::ExitedWithCode(1), line);
    // An ending that fails itself still ends, with the first failure as the cause.
    EXPECT_EXIT(
        {
            EventEndingScope scope([](const QString&) { throw std::runtime_error("ending"); });
            tickFailing();
        },
        ::testing::ExitedWithCode(1), line);
}
