/*
 * Implements timer bookkeeping and both clocks. A Timer adds itself to its clock's list when made
 * and leaves it when destroyed. Every change to its interval or enabled state goes through rearm,
 * which asks the clock to arm or disarm it. RealClock keeps one QTimer per Timer in engineData,
 * made on first arming, whose timeout calls tick. ManualClock keeps a schedule of due times and
 * arming order in a 64-bit absolute time that never wraps, while its tick count is a 32-bit number
 * that does.
 */
#include "platform/clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include "platform/event_guard.h"

namespace platform {

// The timer joins the list before setEnabled, so it is already listed when first armed; a timer
// made disabled is never armed, since setEnabled(false) returns early.
Timer::Timer(Clock& clock, QString name, QString window, uint32_t interval, bool enabled)
    : clock_(clock), name_(std::move(name)), window_(std::move(window)), interval_(interval) {
    clock_.timers_.push_back(this);
    setEnabled(enabled);
}

// Disarming before leaving the list means neither engine fires this timer after it is gone.
Timer::~Timer() {
    clock_.disarm(*this);
    std::erase(clock_.timers_, this);
}

// This re-arms even when nothing else changed, which restarts the period; an interval of 0 disarms
// instead.
void Timer::setInterval(uint32_t ms) {
    interval_ = ms;
    rearm();
}

// An unchanged value returns early, so enabling an enabled timer keeps its running period.
void Timer::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    rearm();
}

void Timer::rearm() {
    if (enabled_ && interval_ > 0)
        clock_.arm(*this);
    else
        clock_.disarm(*this);
}

bool Timer::tick() {
    if (!enabled_ || interval_ == 0) return false;
    // Without a handler the tick still counts as delivered.
    if (!onTick) return true;
    // Copies of the names: the handler may destroy its timer.
    runEvent([name = name_, window = window_] {
        return QStringLiteral("the tick of %1 in %2").arg(name, window);
    }, onTick);
    return true;
}

namespace {
// One elapsed timer, started on the first call, is shared by every RealClock in the process.
int64_t monotonicMs() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}
}  // namespace

RealClock::RealClock() : startMs_(monotonicMs()) {}

uint32_t RealClock::tickCount() {
    // Start well away from zero so that callers computing differences see plain numbers.
    return static_cast<uint32_t>(monotonicMs() - startMs_ + 100000);
}

QTime RealClock::timeOfDay() { return QTime::currentTime(); }

void RealClock::sleep(uint32_t ms) { QThread::msleep(ms); }

// Each pass handles events for at most the time left, then sleeps 1 ms if time remains, so an
// empty event queue does not spin the processor.
void RealClock::wait(uint32_t ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents,
                                        static_cast<int>(ms - t.elapsed()));
        if (t.elapsed() < ms) QThread::msleep(1);
    }
}

void RealClock::doEvents() { QCoreApplication::processEvents(); }

// The QTimer is made once and reused, and start() restarts it with the current interval. Its
// connection captures the Timer's address, and the QTimer lives in that Timer's engineData, so it
// is destroyed along with the Timer.
void RealClock::arm(Timer& t) {
    auto qt = std::static_pointer_cast<QTimer>(t.engineData);
    if (!qt) {
        qt = std::make_shared<QTimer>();
        Timer* owner = &t;
        QObject::connect(qt.get(), &QTimer::timeout, [owner] { owner->tick(); });
        t.engineData = qt;
    }
    qt->setTimerType(t.precise() ? Qt::PreciseTimer : Qt::CoarseTimer);
    qt->start(static_cast<int>(t.interval()));
}

void RealClock::disarm(Timer& t) {
    if (auto qt = std::static_pointer_cast<QTimer>(t.engineData)) qt->stop();
}

// The timer falls due one interval from now; order_ grows on every arm and breaks ties between
// equal due times.
void ManualClock::arm(Timer& t) { schedule_[&t] = Entry{abs_ + t.interval(), order_++}; }

void ManualClock::disarm(Timer& t) { schedule_.erase(&t); }

void ManualClock::sleep(uint32_t ms) {
    if (onSleep) onSleep(ms);
    moveTo(abs_ + ms);
}

void ManualClock::wait(uint32_t ms) {
    const uint64_t before = hookRuns_;
    advance(ms);
    // When no timer fired, the hook has not run yet, so it runs once here.
    if (hookRuns_ == before && eventHook) eventHook();
}

QTime ManualClock::timeOfDay() {
    // Adds the time moved since the base was set, modulo one day: a base of 23:00 and two hours
    // moved gives 01:00.
    return dayBase_.addMSecs(static_cast<int>((abs_ - dayBaseAbs_) % 86400000));
}

void ManualClock::setTimeOfDay(QTime t) {
    dayBase_ = t;
    dayBaseAbs_ = abs_;
}

// Repeatedly picks the earliest entry due no later than the target, moves time to it and fires it,
// so a timer can fire more than once per call. For example, with an interval of 100 armed at 0,
// advance(250) fires it at 100 and at 200, then stops at 250.
void ManualClock::advance(uint32_t ms) {
    const uint64_t target = abs_ + ms;
    for (;;) {
        Timer* next = nullptr;
        Entry best{};
        for (auto& [timer, e] : schedule_) {
            if (e.due > target) continue;
            if (!next || e.due < best.due || (e.due == best.due && e.order < best.order)) {
                next = timer;
                best = e;
            }
        }
        if (!next) break;
        moveTo(best.due);
        if (eventHook) {
            // Outside events may have switched timers; pick the next one again.
            ++hookRuns_;
            eventHook();
            auto it = schedule_.find(next);
            // If the hook disarmed, re-armed or rescheduled the picked timer, the pick is stale
            // and the search starts over.
            if (it == schedule_.end() || it->second.due != best.due || it->second.order != best.order)
                continue;
        }
        // Reschedule before firing so that a handler that re-arms or disarms wins.
        schedule_[next] = Entry{best.due + next->interval(), order_++};
        next->tick();
    }
    moveTo(target);
}

std::optional<uint32_t> ManualClock::nextDueIn() const {
    std::optional<uint32_t> best;
    for (auto& [timer, e] : schedule_) {
        // Overdue entries count as 0.
        const uint32_t in = e.due > abs_ ? static_cast<uint32_t>(e.due - abs_) : 0;
        if (!best || in < *best) best = in;
    }
    return best;
}

std::optional<uint32_t> ManualClock::dueIn(const Timer& t) const {
    auto it = schedule_.find(const_cast<Timer*>(&t));
    if (it == schedule_.end()) return std::nullopt;
    return it->second.due > abs_ ? static_cast<uint32_t>(it->second.due - abs_) : 0;
}

void ManualClock::moveTo(uint64_t t) {
    // A handler that waited has already moved time past t; time never goes back.
    if (t <= abs_) return;
    // now_ moves by the same step and wraps at 2^32, while abs_ does not wrap.
    now_ += static_cast<uint32_t>(t - abs_);
    abs_ = t;
}

}  // namespace platform
