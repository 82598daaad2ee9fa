#pragma once
// A three-frame flip-book: three pictures stacked at one place, shown one at a time on
// the ticks of a timer that the owning window supplies.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/clock.h"
#include "platform/ui.h"

namespace widgets {

// The controls of a flip-book: the timer (element 0) and the three frame pictures
// (elements 1 to 3). None may be null.
struct AnimationControls {
    platform::Timer* timer = nullptr;
    std::array<platform::ui::Image*, 3> frames{};
};

class Animation {
  public:
    // Keeps p, gives each picture the rectangle (note: top before left), hides it, sets
    // its stretching to pAuto and rewinds to the first frame. The timer is not touched.
    void SetControl(const AnimationControls& p, int top, int left, int width, int height,
                    bool pAuto);
    // Switches the timer to p at interval ms and keeps the loop flag q; switching off
    // also hides the pictures. The frame index is left as it is.
    void Play(bool p, int interval, bool q);
    // Shows the next frame; returns 1, or 2 once a run without looping is over.
    int Render();

    int16_t frameIndex() const { return frameIndex_; }
    bool looping() const { return loop_; }

  private:
    std::optional<AnimationControls> controls_;
    int16_t frameIndex_ = 0;
    bool loop_ = false;
};

}  // namespace widgets
