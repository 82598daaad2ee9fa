// The server's match list, the own sign-ups, the sign-up replies, the match panel's
// handlers and the zoom that opens a panel.

#include "tournament/tournament.h"

namespace tournament {

void Tournament::wireListHandlers() {}
void Tournament::CmdMatchSignUp(const state::WireFrame&) {}
void Tournament::CmdMatchSignOff(const state::WireFrame&) {}
void Tournament::CmdMatchMine(const state::WireFrame&) {}
void Tournament::CmdMatchList(const state::WireFrame&) {}
void Tournament::CmdMatchReschedule(const state::WireFrame&) {}
void Tournament::refreshShownDetail(int32_t) {}
void Tournament::redrawShownList(int32_t) {}

void Tournament::ShowMatchPanel(platform::ui::Surface& panel, float w, float h, float x, float y, float, float,
                                std::function<void()> done) {
    panel.Move(x, y, w, h);
    panel.show();
    panel.QWidget::raise();
    if (done) done();
}

}  // namespace tournament
