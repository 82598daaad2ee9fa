#include "platform/event_guard.h"

#include <vector>

#include "platform/failure_record.h"
#include "platform/process.h"

namespace platform {

namespace {

// The endings handed over by the live scopes, oldest first: the last one runs. With the
// flag below, the one mutable state of the guard; both are used on the GUI thread only.
std::vector<const EventEnding*>& endings() {
    static std::vector<const EventEnding*> handed;
    return handed;
}

// An ending runs: a failure meanwhile must not start another.
bool endingNow = false;

// No Client to restore the lobby: the line, then status 1.
void endWithoutClient(const QString& cause) {
    RealProcess process;
    process.fail(ExitFailure, cause);
}

}  // namespace

EventEndingScope::EventEndingScope(EventEnding ending) : ending_(std::move(ending)) {
    endings().push_back(&ending_);
}

EventEndingScope::~EventEndingScope() {
    std::erase(endings(), &ending_);
}

void endForEventFailure(const QString& event) noexcept {
    if (endingNow) {
        noteIgnoredFailure();
        return;
    }
    endingNow = true;
    QString cause;
    try {
        cause = currentFailure() + QStringLiteral(", in ") +
                (event.isEmpty() ? QStringLiteral("an event") : event);
        // A copy: the ending may take its scope back while it runs.
        const EventEnding ending = endings().empty() ? EventEnding() : *endings().back();
        if (ending)
            ending(cause);
        else
            endWithoutClient(cause);
    } catch (...) {
        // An ending that fails still ends the process, with the cause of the first failure.
        endWithoutClient(cause.isEmpty() ? QStringLiteral("a failure in an event") : cause);
    }
    endingNow = false;
}

}  // namespace platform
