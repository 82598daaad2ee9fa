/*
 * Runs the manual clock with Qt event delivery between timer firings. HookScope swaps pumpEvents
 * into the clock's event hook for one call and puts back the hook it found when it leaves scope,
 * even on an exception.
 */
#include "support/clock_driver.h"

#include <utility>

#include "support/wait.h"

namespace testsupport {

namespace {
// Installs pumpEvents as the clock's event hook for the duration of a call.
struct HookScope {
    explicit HookScope(platform::ManualClock& c) : clock(c), saved(std::move(c.eventHook)) {
        clock.eventHook = [] { pumpEvents(); };
    }
    ~HookScope() { clock.eventHook = std::move(saved); }
    platform::ManualClock& clock;
    std::function<void()> saved;
};
}  // namespace

void advanceWithEvents(platform::ManualClock& clock, uint32_t ms) {
    HookScope hook(clock);
    // The advance fires each timer due within ms, and the hook pumps events before each firing.
    // The final pump delivers what the last firing caused.
    clock.advance(ms);
    pumpEvents();
}

int runTicks(platform::ManualClock& clock, platform::Timer& t, int n) {
    HookScope hook(clock);
    int fired = 0;
    auto handler = std::move(t.onTick);
    // The test's handler is wrapped to count firings and then restored. The lambda captures the
    // local fired, so the wrapper must not outlive this call.
    t.onTick = [&] {
        fired++;
        if (handler) handler();
    };
    while (fired < n) {
        pumpEvents();
        // When t has no due time, because it was switched off, the loop ends early with fewer
        // firings than n. Otherwise the clock jumps exactly to t's next firing, firing earlier
        // timers on the way.
        auto due = clock.dueIn(t);
        if (!due) break;
        clock.advance(*due);
    }
    t.onTick = std::move(handler);
    pumpEvents();
    return fired;
}

}  // namespace testsupport
