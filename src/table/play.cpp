/*
 * Wires the table's input events to Play's handlers and holds the small helpers the display
 * routines share: face setting, centring, tile sizing, the own discard's close-up, voice playback
 * and checked access to slots and sprite indices. Every handler bound here runs inside a wrapper
 * that turns any exception into the lobby restore, so none leaves the event. Slot and sprite
 * lookups go through checked accessors, so a bad index raises rather than reading outside the
 * arrays.
 */
#include "table/play.h"

#include "common/tiles.h"
#include "state/checked.h"
#include "table/tile_pictures.h"
#include "table/tile_sizes.h"

namespace table {

Play::Play(PlayLinks links) : links_(links) {}

void Play::bindInput() {
    namespace ui = platform::ui;
    auto& f = links_.form;
    // A run-time error inside an input handler takes the dispatcher's path: the lobby
    // window restored, the client ended. Nothing leaves the event.
    auto guarded = [this](auto&& handler) {
        return [this, handler](auto&&... args) {
            try {
                handler(args...);
            } catch (...) {
                links_.lobby.RestoreLobbyAndEnd();
            }
        };
    };
    // Sprites the layout has not loaded get no handlers; the index is narrowed once so each
    // handler receives the sprite it was bound to.
    for (int i = 0; i <= 135; ++i) {
        if (!f.MJ_Image.isLoaded(i)) continue;
        auto& sprite = f.MJ_Image[i];
        const auto index = static_cast<int16_t>(i);
        sprite.onMouseDown = guarded([this, index](const ui::MouseArgs& a) { MJ_Image_MouseDown(index, a.button); });
        sprite.onMouseMove = guarded([this, index](const ui::MouseArgs&) { MJ_Image_MouseMove(index); });
    }
    // Only loaded operation buttons are bound, while the Chi and Gang pictures are bound by fixed
    // ranges.
    for (int k = 0; k <= 5; ++k)
        if (f.Operation.isLoaded(k)) f.Operation[k].onClick = guarded([this, k] { Operation_Click(k); });
    for (int i = 0; i <= 5; ++i) f.Chi[i].onClick = guarded([this, i] { Chi_Click(i); });
    for (int i = 0; i <= 4; ++i) f.Gang[i].onClick = guarded([this, i] { Gang_Click(i); });
    f.Pic1.onMouseUp = guarded([this](const ui::MouseArgs& a) { Pic1_MouseUp(a.button); });
}

void Play::setFace(int16_t index, int16_t face) {
    SetMJImage(links_.form, links_.ids, index, face);
}

void Play::toCentre(int16_t index, int view) {
    const auto& h = links_.shared.hand;
    auto& sprite = links_.form.MJ_Image(index);
    const double w = sprite.width(), ht = sprite.height();
    // The centre is reckoned from the sprite's old size and the new size is applied in the same
    // move: with Pic1 800 wide and a sprite 40 wide, the left becomes 380 whatever TileW(view) is.
    sprite.move((links_.form.Pic1.width() - w) / 2, (links_.form.Pic1.height() - ht) / 2, state::at(h.TileW, view),
                state::at(h.TileH, view));
}

void Play::ownStandingSize() {
    SetTileSize(links_.shared.hand, 0, kStandingTile[0], links_.table.ScaleX, links_.table.ScaleY);
}

void Play::lieAtCentre(int16_t index, int16_t tile) {
    SetTileSize(links_.shared.hand, 0, kLyingTile[0], links_.table.ScaleX, links_.table.ScaleY);
    setFace(index, common::TileFace(tile, 0));
    toCentre(index, 0);
    // Pictures shown later at the centre draw over it.
    links_.form.MJ_Image(index).zOrder(1);
}

void Play::discardToCentre(int16_t index, int16_t tile, int h, bool resize) {
    auto& c = links_.shared.custom[0];
    auto& hs = links_.shared.hand;
    lieAtCentre(index, tile);
    ownStandingSize();
    const double tw = hs.TileW[0], th = hs.TileH[0];
    // Each later slot takes the next one's record: with first 0, sum 14 and h 5, slots 5..12 take
    // 6..13 and their sprites move to handX + i * tw.
    for (int i = h; i <= c.first + c.sum - 2; ++i) {
        auto& s = slot(0, i);
        s = slot(0, i + 1);
        auto& sprite = links_.form.MJ_Image(s.ind);
        sprite.move(c.handX + i * tw, c.handY, resize ? tw : sprite.width(), resize ? th : sprite.height());
    }
    ArrangeHand(0, state::sub16(c.sum, 1));
}

void Play::playVoice(int view, const QString& tail) {
    if (!links_.sound.SoundOn) return;
    const QString clip = links_.sound.VoiceFile(view, tail);
    // An empty name means no clip could be built for this view, so nothing plays.
    if (!clip.isEmpty()) links_.sound.PlayWav(clip, false);
}

void Play::repaint() {
    links_.form.Pic1.repaint();
}

state::TileSlot& Play::slot(int view, long long i) {
    return state::at(state::at(links_.shared.custom, view).mj, i);
}

int16_t Play::spriteIndex(long long i) {
    constexpr int kSprites = 136;
    if (i < 0 || i >= kSprites) state::failIndex(i, kSprites);
    return static_cast<int16_t>(i);
}

}  // namespace table
