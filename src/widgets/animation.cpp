/*
 * Drives the flip-book: SetControl places and hides the three pictures, Play switches the supplied
 * timer, and each Render on a tick shows the frame at the index and moves the index on.
 */
#include "widgets/animation.h"

#include <algorithm>

namespace widgets {

void Animation::SetControl(const AnimationControls& p, int top, int left, int width, int height,
                           bool pAuto) {
    controls_ = p;
    for (platform::ui::Image* frame : p.frames) {
        frame->move(left, top, width, height);
        frame->setVisible(false);
        frame->setStretch(pAuto);
    }
    frameIndex_ = 0;
}

void Animation::Play(bool p, int interval, bool q) {
    // Before SetControl there are no controls, so Play does nothing; a negative interval is set as
    // 0.
    if (!controls_) return;
    controls_->timer->setEnabled(p);
    controls_->timer->setInterval(static_cast<uint32_t>(std::max(0, interval)));
    loop_ = q;
    if (!p)
        for (platform::ui::Image* frame : controls_->frames) frame->setVisible(false);
}

int Animation::Render() {
    if (!controls_) return 1;
    if (frameIndex_ < 3) {
        for (platform::ui::Image* frame : controls_->frames) frame->setVisible(false);
        controls_->frames[static_cast<size_t>(frameIndex_)]->setVisible(true);
    }
    if (loop_) {
        frameIndex_ = static_cast<int16_t>((frameIndex_ + 1) % 3);
        return 1;
    }
    // A finished run holds its index instead of counting on with every tick.
    if (frameIndex_ < 4) ++frameIndex_;
    // Without looping the index runs 0, 1, 2, 3, 4. The fourth call after a rewind shows nothing
    // new, leaves frame 2 visible and returns 2, and so does every later call.
    return frameIndex_ >= 4 ? 2 : 1;
}

}  // namespace widgets
