#pragma once
// The guard where events enter the client from the event loop: timer ticks, socket and
// window-bus events, control events, HTTP replies, single-shot callbacks. Qt does not
// let an exception travel through its event loop (the process aborts without a word), so
// a failure that a handler lets out goes no further than its event: the client ends the
// way its error paths end it, with one line that names the failure and the event.
//
// The ending is process-wide, as the event loop is: the Client hands its own (the lobby
// window restored, the line, status 1) to an EventEndingScope once it can restore the
// lobby, and its destructor takes it back. Without one, the guard writes the line and ends
// the process with status 1. A failure that arrives while an ending runs (a handler of an
// event that the ending lets in) is recorded as ignored: the ending under way goes on.

#include <QString>
#include <functional>
#include <type_traits>
#include <utility>

namespace platform {

// Ends the client for a failure that a handler let out of an event; the argument is the
// cause for the record: "<failure>, in <event>".
using EventEnding = std::function<void(const QString& cause)>;

// Gives the guard its ending while it lives. The ending handed over last is the one that
// runs; when its scope ends, the one before it is back.
class EventEndingScope {
  public:
    explicit EventEndingScope(EventEnding ending);
    ~EventEndingScope();
    EventEndingScope(const EventEndingScope&) = delete;
    EventEndingScope& operator=(const EventEndingScope&) = delete;

  private:
    EventEnding ending_;
};

// Takes the ending for the failure being handled, which a handler let out of the event
// named `event` ("the tick of TimerBong in MainForm"). Call it inside a catch block.
// Returns when the ending returns (a test's process records its end instead of exiting).
void endForEventFailure(const QString& event) noexcept;

// Runs the handler of one event. `event` names the event for the record: a QString, or
// something callable that gives one (made only when the handler fails, so make it from
// copies, not from what the handler may destroy). Returns whether the handler finished.
template <class Event, class Handler>
bool runEvent(const Event& event, Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (...) {
        if constexpr (std::is_invocable_r_v<QString, const Event&>) {
            QString named;
            try {
                named = event();
            } catch (...) {
                // The failure still ends the client, only without the event's name.
            }
            endForEventFailure(named);
        } else {
            endForEventFailure(event);
        }
        return false;
    }
}

}  // namespace platform
