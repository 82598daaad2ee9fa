#pragma once
// Driving the manual clock together with Qt's events: every timer fires in due order,
// and socket and window-bus events are delivered before each firing, as they would be
// between two ticks of the real program.

#include <cstdint>

#include "platform/clock.h"

namespace testsupport {

// Moves the clock by ms; Qt events run before every due timer and at the end.
void advanceWithEvents(platform::ManualClock& clock, uint32_t ms);
// Moves the clock until t has fired n more times (other timers fire on the way, in
// order). Returns how many times t fired: fewer when it was switched off.
int runTicks(platform::ManualClock& clock, platform::Timer& t, int n);

}  // namespace testsupport
