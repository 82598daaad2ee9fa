#pragma once
// The timers of a harness's client as they ran when the harness started: before each input
// the timers an input started are stopped and the ones that ran run again, so that no
// input pays for (or is steered by) the countdowns and animations of the inputs before it.

#include <QString>
#include <vector>

#include "platform/clock.h"

namespace fuzzsupport {

class TimerSnapshot {
  public:
    explicit TimerSnapshot(const platform::Clock& clock) : clock_(clock) {
        for (platform::Timer* t : clock.timers())
            if (t->enabled()) running_.push_back({t, t->name(), t->interval()});
    }

    void restore() const {
        for (platform::Timer* t : clock_.timers()) {
            const Running* was = find(t);
            if (!was) {
                t->setEnabled(false);
            } else if (!t->enabled() || t->interval() != was->interval) {
                t->setInterval(was->interval);
                t->setEnabled(true);
            }
        }
    }

  private:
    struct Running {
        const platform::Timer* timer;
        QString name;  // a timer made since at the address of one gone is another timer
        uint32_t interval;
    };
    const Running* find(const platform::Timer* t) const {
        for (const Running& r : running_)
            if (r.timer == t && r.name == t->name()) return &r;
        return nullptr;
    }

    const platform::Clock& clock_;
    std::vector<Running> running_;
};

}  // namespace fuzzsupport
