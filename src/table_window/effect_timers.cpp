// The table window's presentation timers: the countdown flip-book, the plug-in label's
// countdown with the treasure boxes' movement, and the seat-change caption.

#include "common/utils.h"
#include "state/checked.h"
#include "table_window/table_window.h"
#include "widgets/animation.h"

namespace table_window {

void TableWindow::Timer_ani_Timer() {
    auto& ani = ensureAniObj();
    // Once a run without looping is over, its last digit leaves the table and the timer
    // stops, as the stoppers do; CountdownAnim stays set for them (the exit dialog's
    // message follows it).
    if (ani.Render() == 2) ani.Play(false, 1000, false);
}

void TableWindow::TimerShuffle_Timer() {
    auto& t = links_.conn.table;
    // Whatever started the display, the index names one of the four captions.
    const int index = common::NonNegativeMod(t.ShuffleIndex, 4);
    links_.form.LblShuffle.setCaption(t.ShuffleText[static_cast<size_t>(index)]);
    t.ShuffleIndex = (index + 1) % 4;
}

void TableWindow::TimerProp_Timer() {
    auto& f = links_.form;
    auto& t = links_.conn.table;
    auto& timer = f.TimerProp;
    timer.setEnabled(false);
    // A phase ends once its counter reaches its count, so a count below 1 ends at the
    // first tick instead of never.
    if (t.BaoOpening && !t.BaoMoving) {
        t.BaoOpenStep = state::add16(t.BaoOpenStep, 1);
        if (t.BaoOpenStep < t.BaoOpenSteps) {
            timer.setEnabled(true);
            return;
        }
        f.LbProp.setCaption({});
        f.LbProp.setVisible(false);
        t.BaoOpenStep = 0;
        t.BaoOpening = false;
        return;
    }
    if (t.BaoMoving) {
        t.BaoMoveStep = state::add16(t.BaoMoveStep, 1);
        if (t.BaoMoveStep < t.BaoMoveSteps) {
            links_.port.ShowBaoResult(t.BaoMoveStep);
            timer.setEnabled(true);
            return;
        }
        endBoxMovement();
        return;
    }
    timer.setEnabled(true);
}

void TableWindow::endBoxMovement() {
    auto& t = links_.conn.table;
    auto& prop = links_.prop;
    t.BaoMoving = false;
    t.BaoMoveStep = 0;
    links_.port.ShowBaoResult(t.BaoMoveSteps);
    // Only the plug-in's own calls depend on it still running (a failing call, or a pump
    // tick during a box's flight, may shut it down): the boxes that are still loaded
    // move, and the pause and the hand's result follow in every case.
    prop.call([](platform::PropPlugin& p) { p.ShowGif(1, false); });
    const auto& chosen = t.Prop_BaoChs;
    if (chosen[0] != -1) {
        links_.port.MoveBao(chosen[0], 0, 0);
    } else {
        for (int16_t view = 1; view <= 3; ++view)
            if (chosen[static_cast<size_t>(view)] != -1) links_.port.MoveBao(chosen[static_cast<size_t>(view)], 0, view);
    }
    pauseShown(1);
    // The result display keeps its own once-per-hand guard.
    links_.port.ShowResult();
    if (!prop.call([](platform::PropPlugin& p) { p.InitShowNext(false); })) return;
    pauseShown(1);
    links_.form.LbProp.setVisible(false);
}

void TableWindow::pauseShown(float s) {
    links_.form.Pic1.repaint();
    common::SleepSec(links_.conn.clock, s);
}

}  // namespace table_window
