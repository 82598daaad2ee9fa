#pragma once
// The play displays on a laid-out table: the own seat is mask 1, so views 1, 2 and 3 are
// masks 8, 4 and 2; the walls stand laid out, the per-hand reset is done, and game sounds
// are on.

#include <array>
#include <vector>

#include "table_rig.h"

namespace playtest {

class PlayTest : public tabletest::RunningTableTest {
  protected:
    void SetUp() override;
    // A fresh table at full size or on the small layout.
    void open(bool small);

    table::Play& play() { return client->play(); }
    platform::ui::Image& sprite(int i) { return form().MJ_Image[i]; }
    uint8_t mask(int v) { return seat(v).seat; }
    // The resource number of sprite i's picture, 0 without one.
    int resOf(int i);
    // The resource numbers of the sprites of view v's slots from..from + n - 1.
    std::vector<int> pictures(int v, int from, int n);
    // Deal steps of four tiles to view v (the codes count only for the own seat).
    void dealSteps(int v, const std::vector<int16_t>& codes);
    // A discard pending at the centre: sprite `index` showing `tile`, from view v.
    void pending(int v, int16_t index, int16_t tile = 0x11);
    // Every sprite's place, size, picture and visibility, to see that nothing changed.
    std::vector<QString> snapshot();
};

}  // namespace playtest
