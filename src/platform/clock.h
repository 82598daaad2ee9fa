#pragma once
// Time services: the millisecond tick count, sleeps that run no events, waits that let
// events run, and the engine behind every `Timer`. `RealClock` runs on Qt; `ManualClock`
// lets tests move time by hand and fires due timers in order. Every clock knows the live
// timers it drives.

#include <QString>
#include <QTime>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class Timer;

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start; wraps at 2^32 like the system tick count.
    virtual uint32_t tickCount() = 0;
    // Blocks for ms milliseconds; no events run meanwhile.
    virtual void sleep(uint32_t ms) = 0;
    // Returns after ms milliseconds; pending events and timers run meanwhile.
    virtual void wait(uint32_t ms) = 0;
    // Lets pending events run once (the DoEvents of a busy loop).
    virtual void doEvents() = 0;
    // The local time of day.
    virtual QTime timeOfDay() = 0;

    // Timer engine: arm restarts the period of t; disarm stops it.
    virtual void arm(Timer& t) = 0;
    virtual void disarm(Timer& t) = 0;

    // Every live timer on this clock, in the order they were made.
    const std::vector<Timer*>& timers() const { return timers_; }

private:
    friend class Timer;
    std::vector<Timer*> timers_;
};

// A periodic timer. Enabling an enabled timer does not restart its period; setting the
// interval does. An interval of 0 never fires, even while enabled. A disabled timer
// delivers no pending tick. A timer carries its name and the name of the window that
// owns it.
class Timer {
public:
    Timer(Clock& clock, QString name, QString window, uint32_t interval = 0, bool enabled = false);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const QString& name() const { return name_; }
    const QString& window() const { return window_; }
    uint32_t interval() const { return interval_; }
    void setInterval(uint32_t ms);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Qt::PreciseTimer for the real clock (the pump wants an even beat).
    bool precise() const { return precise_; }
    void setPrecise(bool on) { precise_ = on; }

    std::function<void()> onTick;

    // Delivers one tick as the engine would: runs onTick only while the timer is enabled
    // with a non-zero interval, through the event guard (event_guard.h), so a failure it
    // lets out ends the client. Returns whether it ran. Tests call it by hand.
    bool tick();

    // Engine-private slot (the real clock keeps its QTimer here).
    std::shared_ptr<void> engineData;

private:
    void rearm();
    Clock& clock_;
    QString name_;
    QString window_;
    uint32_t interval_ = 0;
    bool enabled_ = false;
    bool precise_ = false;
};

class RealClock : public Clock {
public:
    RealClock();
    uint32_t tickCount() override;
    void sleep(uint32_t ms) override;
    void wait(uint32_t ms) override;
    void doEvents() override;
    QTime timeOfDay() override;
    void arm(Timer& t) override;
    void disarm(Timer& t) override;

private:
    int64_t startMs_;
};

// Time moves only when a test says so. advance() fires every due timer in order of due
// time (ties in the order they were armed); wait() does the same from inside a handler
// and lets outside events in at least once, as a real wait does; sleep() runs nothing.
class ManualClock : public Clock {
public:
    explicit ManualClock(uint32_t start = 1000) : now_(start) {}
    uint32_t tickCount() override { return now_; }
    void sleep(uint32_t ms) override;
    void wait(uint32_t ms) override;
    void doEvents() override {
        if (eventHook) eventHook();
    }
    // The time of day set by hand, moving on with the clock (midnight until set).
    QTime timeOfDay() override;
    void setTimeOfDay(QTime t);
    void arm(Timer& t) override;
    void disarm(Timer& t) override;

    // Moves time forward by ms, firing due timers on the way.
    void advance(uint32_t ms);
    // Number of armed timers.
    size_t armedCount() const { return schedule_.size(); }
    // Milliseconds until the next armed timer is due (0 when overdue), if any is armed.
    std::optional<uint32_t> nextDueIn() const;
    // Milliseconds until t is due, if it is armed.
    std::optional<uint32_t> dueIn(const Timer& t) const;

    // Runs outside events (sockets, the window bus): called by doEvents(), while time
    // moves before each due timer fires, and once in a wait in which no timer fires.
    // Tests set it to let Qt deliver its events.
    std::function<void()> eventHook;
    // Told of each sleep, with its length, before time moves: tests look at what the
    // screen holds during the pause. It must run no events.
    std::function<void(uint32_t ms)> onSleep;

private:
    struct Entry {
        uint64_t due;
        uint64_t order;
    };
    void moveTo(uint64_t t);
    uint32_t now_;
    uint64_t abs_ = 0;  // absolute time, no wrap
    QTime dayBase_{0, 0};
    uint64_t dayBaseAbs_ = 0;
    uint64_t order_ = 0;
    uint64_t hookRuns_ = 0;
    std::map<Timer*, Entry> schedule_;
};

}  // namespace platform
