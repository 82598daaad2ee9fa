// The jing rows: in front of each seat a row of lying tiles, first as many copies of the
// jing tile JingTile3 as a jing score counts, then as many of JingTile4. The row's tiles
// are copies of the hidden anchor (member 0 of the view's array), loaded on demand and
// unloaded together for all four seats.

#include "common/picture_loaders.h"
#include "common/tiles.h"
#include "state/checked.h"
#include "table/play.h"

namespace table {

namespace {

// Per view: the tile's size, the step from the tile before it, and whether each new
// tile comes to the front (the side views' tiles overlap, each lower one in front).
struct RowLayout {
    double w, h;
    double dx, dy;
    bool toFront;
};
constexpr RowLayout kRows[4] = {
    {40, 58, 41, 0, false},
    {48, 35, -6, 20, true},
    {34, 37, 35, 0, false},
    {48, 35, 6, 20, true},
};

}  // namespace

void Play::ShowJingTiles(uint8_t view, uint8_t first, uint8_t second) {
    if (view > 3) return;
    auto& f = links_.form;
    const auto& h = links_.shared.hand;
    auto& row = f.jingRow(view);
    // The tiles are numbered in a byte.
    const int n = state::toByte(first + second);
    const double W = f.Pic1.width(), H = f.Pic1.height();

    // The anchor is centred by 40 (view 0) or 34 (view 2) pixels a tile; the first tile
    // stands one step beyond it.
    auto& anchor = row[0];
    switch (view) {
        case 0:
            anchor.move((W - 40 * n) / 2, 430);
            break;
        case 1:
            anchor.move(300, (H - 20 * n) / 2);
            break;
        case 2:
            anchor.move((W - 34 * n) / 2, 250);
            break;
        default:
            anchor.setTop((H - 20 * n) / 2);
            break;
    }

    const RowLayout& layout = kRows[view];
    for (int k = 1; k <= n; ++k) {
        if (row.isLoaded(k)) continue;
        const auto& before = row[k - 1];
        auto& tile = row.load(k);
        tile.setLeft(before.left() + layout.dx);
        tile.setTop(before.top() + layout.dy);
        if (layout.toFront) tile.zOrder(0);
        tile.setWidth(layout.w);
        tile.setHeight(layout.h);
    }

    for (int k = 1; k <= n; ++k) {
        const int16_t jing = k <= first ? h.JingTile3 : h.JingTile4;
        const int16_t face = common::TileFace(jing, view);
        // A code that is no tile (0 before the hand's reveal) gives a face outside the
        // view's own set: that tile stays hidden and keeps its picture.
        if (face < common::kFacesPerSet * view || face >= common::kFacesPerSet * (view + 1))
            continue;
        auto& tile = row[k];
        common::LoadResToControl(links_.ids.TilePicIds(face), QStringLiteral("GIF"), tile);
        tile.setVisible(true);
    }
}

void Play::ClearJingTiles() {
    for (int v = 0; v <= 3; ++v) {
        auto& row = links_.form.jingRow(v);
        const int last = static_cast<int>(row.count()) - 1;
        for (int k = 1; k <= last; ++k) row.unload(k);
    }
}

}  // namespace table
