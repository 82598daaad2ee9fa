#pragma once
// The watching-mode displays on a laid-out table: the bottom seat is mask 1, so views 1,
// 2 and 3 are masks 8, 4 and 2; the walls stand laid out, the per-hand reset is done,
// game sounds are on, and the blocking sleeps are recorded.

#include <QRectF>
#include <array>
#include <vector>

#include "play_rig.h"

namespace watchtest {

class WatchTest : public playtest::PlayTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // A fresh table at full size or on the small layout, as SetUp leaves it.
    void open(bool small);
    state::TableState& table() { return client->tableState(); }

    // A draw of n tiles (4 or 1) by view v; `tile` is value 3 of a single draw.
    void draw(int v, int n, int16_t tile = 0);
    void draw4(int v, std::array<int16_t, 4> tiles) { setup().LayoutSideHand(mask(v), 4, tiles); }
    // View v holds `n` concealed tiles drawn from the wall's head (four at a time, then
    // singles), all of code `tile` at the bottom.
    void hold(int v, int n, int16_t tile = 0x41);
    void discard(int v, int16_t tile) { setup().ShowDiscard(mask(v), tile, 0); }
    void claim(int v, int16_t op, std::array<int16_t, 3> tiles) { setup().ShowMeld(op, mask(v), tiles); }
    // The sprite of view v's slot k and its place.
    int16_t spriteOf(int v, int k) { return seat(v).mj.at(static_cast<size_t>(k)).ind; }
    QRectF rectOf(int v, int k) { return sprite(spriteOf(v, k)).rect(); }
    // The file names of the clips started since the last call ("" for an empty name).
    std::vector<QString> clips();
    // The volumes set since the last clips() call.
    int volumeCalls();

    // The blocking sleeps, in milliseconds, and what `onPause` saw during each.
    std::vector<uint32_t> sleeps;
    std::function<void()> onPause;

  private:
    void watchState();
};

}  // namespace watchtest
