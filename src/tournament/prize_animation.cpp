// The pump's step that shows a hand's score window once the result has waited its two
// seconds and no jade or prize animation is left to play. The own-prize animation that a
// prize request starts here comes with the prize displays.

#include "tournament/tournament.h"

namespace tournament {

namespace {
// The result's window waits more than this long after the result.
constexpr uint32_t kResultWaitMs = 2000;
}  // namespace

void Tournament::PrizeAniTimer() {
    auto& t = l_.table;
    // An unsigned difference of two readings: right across the clock's wrap.
    if (l_.clock.tickCount() - t.JadeTick <= kResultWaitMs) return;
    if (t.JadeAniOn || t.PrizeAniOn) return;
    // The prize pictures it stops and hides come with the prize displays.
    t.MyPrizeAniOn = false;
    auto& score = l_.window.score();
    l_.window.centre(score);
    score.show();
    t.JadePending = false;
}

}  // namespace tournament
