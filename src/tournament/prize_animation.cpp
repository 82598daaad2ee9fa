// The pump's step that shows a hand's score window once the result has waited its two
// seconds and no jade or prize animation is left to play, starting a waiting own prize's
// display first when no jade animation plays; and the two hand-overs the jade step shares.

#include "tournament/tournament.h"

namespace tournament {

namespace {
// The result's window waits more than this long after the result.
constexpr uint32_t kResultWaitMs = 2000;
// The frame time of the prize box's animation.
constexpr int kPrizeBoxFrameMs = 200;
}  // namespace

void Tournament::PrizeAniTimer() {
    auto& t = links_.table;
    auto& f = links_.form;
    // An unsigned difference of two readings: right across the clock's wrap.
    if (links_.clock.tickCount() - t.JadeTick <= kResultWaitMs) return;
    if (f.APNG_prize.isHidden() && t.PrizeAniOn && !t.JadeAniOn) {
        // The result keeps waiting: the own prize's display hands the window over.
        startOwnPrize();
        stopJadeAni();
        return;
    }
    if (t.JadeAniOn || t.PrizeAniOn) return;
    auto& digit = f.APNG_prizenum(0);
    if (!digit.isHidden()) {
        digit.Pause();
        digit.hide();
    }
    f.APNG_prize.Pause();
    f.APNG_prize.hide();
    t.MyPrizeAniOn = false;
    showScore();
}

void Tournament::startOwnPrize() {
    auto& t = links_.table;
    t.MyPrizeAniTick = 0;
    t.MyPrizeAniStep = 0;
    t.MyPrizeAniState = 0;
    t.MyPrizeAniOn = true;
    auto& box = links_.form.APNG_prize;
    box.show();
    box.raise();
    box.Start(-1, kPrizeBoxFrameMs);
}

void Tournament::showScore() {
    auto& score = links_.window.score();
    links_.window.centre(score);
    score.show();
    links_.table.JadePending = false;
}

}  // namespace tournament
