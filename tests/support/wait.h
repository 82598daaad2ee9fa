#pragma once
// Waiting in tests for things that happen on other threads or in other processes, while
// Qt delivers this thread's events (sockets, the window bus).

#include <functional>

namespace testsupport {

// Lets Qt deliver the events pending on this thread.
void pumpEvents();
// Pumps events until pred holds or timeoutMs of real time have passed; returns pred().
bool waitUntil(const std::function<bool()>& pred, int timeoutMs = 5000);

}  // namespace testsupport
