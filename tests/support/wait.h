#pragma once
// Waiting in tests for things that happen on other threads or in other processes, while
// Qt delivers this thread's events (sockets, the window bus).

#include <chrono>
#include <cstdint>
#include <functional>

namespace testsupport {

// The cap of a wait for something that is due to happen: long enough for a sanitizer
// build of the client on a machine three to ten times slower than a quiet one (its
// start-up up to the first frame takes half a second on a quiet machine and has taken 15 s
// on a busy one; a reading of its screen up to 13 s). A wait ends as soon as its condition
// holds, so the cap costs nothing unless the test is failing anyway.
inline constexpr int kWaitCapMs = 120000;

// Milliseconds of the steady clock.
inline int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Lets Qt deliver the events pending on this thread.
void pumpEvents();
// Pumps events until pred holds or timeoutMs of real time have passed; returns pred().
bool waitUntil(const std::function<bool()>& pred, int timeoutMs = kWaitCapMs);
// Pumps events for ms of real time, for a check that something does NOT happen; the
// caller says why that time is enough.
void pumpFor(int ms);

}  // namespace testsupport
