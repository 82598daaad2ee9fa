#pragma once
// The inspection switch: with DUNMARRA_INSPECT=<folder> every SIGUSR1 makes the client
// write a reading of its screen into that folder (see platform/inspection.h) and then
// print "inspect: <n>" on standard error. The signal handler only wakes the event loop
// through a pipe; the reading is written on the GUI thread.

#include <QSocketNotifier>
#include <QString>
#include <memory>

#include "platform/clock.h"
#include "platform/ui.h"

namespace app {

class InspectOnSignal {
  public:
    // Null when DUNMARRA_INSPECT is unset or empty: SIGUSR1 keeps its default effect.
    static std::unique_ptr<InspectOnSignal> fromEnvironment(const platform::ui::Forms& forms,
                                                            platform::Clock& clock);

    // Creates the folder if needed and takes over SIGUSR1. One at a time per process.
    InspectOnSignal(QString folder, const platform::ui::Forms& forms, platform::Clock& clock);
    // Gives SIGUSR1 back its default effect.
    ~InspectOnSignal();
    InspectOnSignal(const InspectOnSignal&) = delete;
    InspectOnSignal& operator=(const InspectOnSignal&) = delete;

    // Requests answered so far (the n of the last reading).
    int requests() const { return requests_; }
    // Writes reading n + 1 now and reports it on standard error, as a signal does.
    void inspect();

  private:
    void drain();

    QString folder_;
    const platform::ui::Forms& forms_;
    platform::Clock& clock_;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    int requests_ = 0;
};

}  // namespace app
