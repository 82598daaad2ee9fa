#pragma once
// Waiting in tests for things that happen on other threads or in other processes, while
// Qt delivers this thread's events (sockets, the window bus).

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>

class QProcess;

namespace testsupport {

// The cap of a wait for something that is due to happen: long enough for a sanitizer
// build of the client on a machine three to ten times slower than a quiet one (its
// start-up up to the first frame takes half a second on a quiet machine and has taken 15 s
// on a busy one; a reading of its screen up to 13 s). A wait ends as soon as its condition
// holds, so the cap costs nothing unless the test is failing anyway.
inline constexpr int kWaitCapMs = 120000;

// How long a wait goes on after a watched process (ProcessWatch) has ended: time for this
// process's other threads (the fake lobby, the fake game server) to take in what the
// process sent just before it ended.
inline constexpr int kAfterEndMs = 5000;

// Milliseconds of the steady clock.
inline int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Lets Qt deliver the events pending on this thread.
void pumpEvents();
// Pumps events until pred holds or timeoutMs of real time have passed; returns pred().
// A wait that began while a watched process ran also ends kAfterEndMs after that process
// has ended.
bool waitUntil(const std::function<bool()>& pred, int timeoutMs = kWaitCapMs);
// Pumps events for ms of real time, for a check that something does NOT happen; the
// caller says why that time is enough. Like any wait, it ends early once a watched
// process has ended.
void pumpFor(int ms);

// While it lives, the waits of this thread that begin while the process runs end soon
// after it ends (see waitUntil): a test that waits for what the process does stops
// waiting once it can do nothing more. A wait that ends so without its condition writes
// the process's end and what it printed (as `printed` returns it: everything so far) to
// standard error at once, so that the failure that follows says why.
class ProcessWatch {
  public:
    ProcessWatch(const QProcess& child, std::function<QByteArray()> printed);
    // A process started by another one (a lobby's client), known by its id; it counts as
    // ended once it is gone or a zombie.
    ProcessWatch(QString name, int64_t pid, std::function<QByteArray()> printed);
    ~ProcessWatch();
    ProcessWatch(const ProcessWatch&) = delete;
    ProcessWatch& operator=(const ProcessWatch&) = delete;

    bool running() const;
    // Writes the process's end and what it printed to standard error.
    void tellEnd() const;

  private:
    const QProcess* child_ = nullptr;
    QString name_;
    int64_t pid_ = 0;
    std::function<QByteArray()> printed_;
};

// Whether the process of this id runs (is neither gone nor a zombie).
bool processAlive(int64_t pid);

}  // namespace testsupport
