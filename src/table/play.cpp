#include "table/play.h"

#include "state/checked.h"
#include "table/tile_pictures.h"

namespace table {

Play::Play(PlayLinks links) : l_(links) {}

void Play::setFace(int16_t index, int16_t face) {
    SetMJImage(l_.form, l_.ids, index, face);
}

void Play::toCentre(int16_t index, int view) {
    const auto& h = l_.shared.hand;
    auto& sprite = l_.form.MJ_Image(index);
    const double w = sprite.width(), ht = sprite.height();
    sprite.move((l_.form.Pic1.width() - w) / 2, (l_.form.Pic1.height() - ht) / 2, state::at(h.TileW, view),
                state::at(h.TileH, view));
}

void Play::repaint() {
    l_.form.Pic1.repaint();
}

state::TileSlot& Play::slot(int view, long long i) {
    return state::at(state::at(l_.shared.custom, view).mj, i);
}

}  // namespace table
