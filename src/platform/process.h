#pragma once
// Ending the process at once: no unload handler runs and nothing more is sent; sockets
// close with the process. Injectable, so that tests observe the end instead of exiting.

#include <QString>
#include <functional>
#include <vector>

namespace platform {

// Exit statuses. 0 is an orderly end; every ending that is a failure has a status of its
// own, so that the lobby, or whoever started the client, can tell them apart.
enum ExitStatus : int {
    ExitOk = 0,
    ExitFailure = 1,            // a run-time error took an error path
    ExitNoLaunchLine = 2,       // started without a launch line
    ExitBadLaunchLine = 3,      // a launch line the client cannot start with
    ExitNoLobby = 4,            // the lobby window is not on the window bus
    ExitBusFolderUnusable = 5,  // the window bus folder is not the user's alone
    ExitAlreadyRunning = 6,     // another copy of the client runs
    ExitNoGoodsCatalogue = 7,   // the lobby's goods catalogue is missing or unreadable
};

class Process {
public:
    virtual ~Process() = default;
    // Callers return right after end(): the fake returns, the real one never does.
    virtual void end(int code = 0) = 0;
    virtual bool ended() const = 0;
    // Ends the process as a failure: one line on the failure record names the cause (on
    // standard error unless the logging rules turn it off), then end(status). Nothing
    // happens when the process has ended already. The cause never holds a secret.
    void fail(int status, const QString& cause);
    // Run just before the real process exits (closes the sockets).
    void onEnd(std::function<void()> f) { hooks_.push_back(std::move(f)); }

protected:
    void runHooks();

private:
    std::vector<std::function<void()>> hooks_;
};

class RealProcess : public Process {
public:
    [[noreturn]] void end(int code = 0) override;
    bool ended() const override { return false; }
};

class FakeProcess : public Process {
public:
    void end(int code = 0) override {
        if (!ended_) runHooks();
        ended_ = true;
        endCount++;
        exitCode = code;
    }
    bool ended() const override { return ended_; }
    // The process runs again: tests go on with a client whose start-up ended it, and the
    // dispatcher's fuzzing starts each input afresh. The count of ends is kept.
    void restart() { ended_ = false; }
    int endCount = 0;
    int exitCode = 0;

private:
    bool ended_ = false;
};

}  // namespace platform
