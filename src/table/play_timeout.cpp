// Automatic play when the own turn's countdown runs out: every choice on screen is
// withdrawn, whatever the server offered is declined with a pass, and a hand that holds
// a tile too many discards its last concealed tile, shown at once at the table's centre.

#include "common/tiles.h"
#include "state/checked.h"
#include "table/play.h"
#include "table/tile_sizes.h"

namespace table {

void Play::Fool() {
    try {
        auto& f = l_.form;
        auto& s = l_.shared;
        auto& h = s.hand;
        auto& t = l_.table;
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
        SetTileSize(h, 0, kLyingTile[0], t.ScaleX, t.ScaleY);
        state::MsgRecord rec;
        rec.cmd = state::CmdDiscard;
        rec.seat = c.seat;
        rec.Value[3] = common::DiscardWire(code);
        l_.codec.SendMsg(rec);

        h.isMyClickMJ = static_cast<int16_t>(code & 0xFF);
        t.LastDiscardImg = last.ind;
        h.LastDiscarder = 0;
        const int16_t index = last.ind;
        setFace(index, common::TileFace(code, 0));
        toCentre(index, 0);
        // Pictures shown later at the centre draw over it.
        auto& sprite = f.MJ_Image(index);
        sprite.zOrder(1);
        sprite.setVisible(true);
    } catch (...) {
        l_.lobby.RestoreLobbyAndEnd();
    }
}

}  // namespace table
