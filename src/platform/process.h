#pragma once
// Ending the process at once: no unload handler runs and nothing more is sent; sockets
// close with the process. Injectable, so that tests observe the end instead of exiting.

#include <functional>
#include <vector>

namespace platform {

class Process {
public:
    virtual ~Process() = default;
    // Callers return right after end(): the fake returns, the real one never does.
    virtual void end(int code = 0) = 0;
    virtual bool ended() const = 0;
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
