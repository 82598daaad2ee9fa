// Automatic play when the own turn's countdown runs out: every choice on screen is
// withdrawn, whatever the server offered is declined with a pass, and a hand that holds
// a tile too many discards its last concealed tile, shown at once at the table's centre.

#include "common/tiles.h"
#include "state/checked.h"
#include "table/play.h"

namespace table {

void Play::Fool() {
    try {
        auto& f = links_.form;
        auto& s = links_.shared;
        auto& h = s.hand;
        auto& t = links_.table;
        const auto& c = s.custom[0];

        resetOperationButtons(true);
        for (int i = 0; i <= 4; ++i) {
            f.Gang[i].setEnabled(false);
            f.Gang[i].setVisible(false);
        }
        for (int i = 0; i <= 5; ++i) {
            f.Chi[i].setEnabled(false);
            f.Chi[i].setVisible(false);
        }
        sendPassOnce();
        if (!discardDue() || h.HuSent) return;

        const auto& last = slot(0, c.first + c.sum - 1);
        const int16_t code = last.tile;
        h.Click_MJ = false;
        state::MsgRecord rec;
        rec.cmd = state::CmdDiscard;
        rec.seat = c.seat;
        rec.Value[3] = common::DiscardWire(code);
        links_.connection.SendMsg(rec);

        h.isMyClickMJ = static_cast<int16_t>(code & 0xFF);
        t.LastDiscardImg = last.ind;
        h.LastDiscarder = 0;
        lieAtCentre(last.ind, code);
        f.MJ_Image(last.ind).setVisible(true);
    } catch (...) {
        links_.lobby.RestoreLobbyAndEnd();
    }
}

}  // namespace table
