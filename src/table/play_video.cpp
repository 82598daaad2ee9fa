// The latches of the table-mate video request: which steps of a hand have passed (the
// hand start or first draw, a discard, the settlement). Nothing reads them outside these
// operations and no frame goes out; their one visible effect is the own portrait, shown
// in front at the first hand start or draw of each hand.

#include "table/play.h"

namespace table {

void Play::VideoOnStart() {
    auto& step = links_.table.VideoStep;
    if (step[1]) return;
    step[1] = true;
    step[3] = false;
    ShowOwnTou();
}

void Play::VideoOnDiscard() {
    auto& step = links_.table.VideoStep;
    if (step[2]) return;
    step[2] = true;
    step[3] = false;
}

void Play::VideoOnSettle() {
    auto& step = links_.table.VideoStep;
    if (step[3]) return;
    step[3] = true;
    step[0] = step[1] = step[2] = false;
}

void Play::ShowOwnTou() {
    platform::ignoringFailure([&] { links_.form.Tou[0].setVisible(true); });
    platform::ignoringFailure([&] { links_.form.Tou[0].zOrder(0); });
}

}  // namespace table
