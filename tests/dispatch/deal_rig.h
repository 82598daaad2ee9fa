#pragma once
// A dispatch test of the deal: a full-size table whose own seat is mask 1 (so views 1, 2
// and 3 are masks 8, 4 and 2), with a hand opened by the own seat: the QX tile 7 条, the
// tile turned up after the deal 5 万, WallHead 96 and WallTail 94.

#include <map>
#include <string>
#include <vector>

#include "dispatch_rig.h"

namespace dealtest {

class Deal : public dispatch_rig::TableDispatchTest {
  protected:
    static constexpr int kQx = 0x27;
    static constexpr int kWallTile = 0x45;

    void SetUp() override;
    // A fresh table at full size or on the small layout, with the hand opened.
    void start(bool small);

    int mask(int v) { return seat(v).seat; }
    platform::ui::Image& sprite(int i) { return form().MJ_Image[i]; }
    // The resource number of sprite i's picture, 0 without one.
    int resOf(int i);
    // Where sprite i stands from view v's hand origin.
    QPointF offset(int v, int i);
    // The tile codes of view v's slots from..from + n - 1.
    std::vector<int16_t> tiles(int v, int from, size_t n);
    // The picture elements of Pic1 from the front, by name.
    QStringList frontToBack();
    // The names of the sprites given (name -> sprite), from the front.
    std::vector<std::string> order(const std::map<std::string, int>& named);
    // Every sprite hidden and without a picture, so that what the deal's end shows stands
    // out.
    void emptyWall();
};

}  // namespace dealtest
