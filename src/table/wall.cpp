// The wall layout: the 136 tile sprites stand hidden as four walls of 17 stacks of two,
// sprite p at wall position p (wall p \ 34: 0 bottom, 1 left, 2 top, 3 right; stack
// (p Mod 34) \ 2; layer p Mod 2, 0 the upper tile), running clockwise around the table.
// The stacking sequence is replayed exactly, as the perspective of the walls depends on
// it. Positions are design pixels x the factor of their axis, unrounded; the integer
// stores (tile sizes, seat origins) take nearest(x), halves to even.

#include "state/checked.h"
#include "table/table_setup.h"
#include "table/tile_sizes.h"

namespace table {

namespace {

struct Origin {
    double handX, handY, riverX, riverY;
};
// Seat origins by view, in design pixels.
constexpr Origin kOrigins[4] = {
    {19, 564, 358, 438}, {163, 192, 287, 238}, {842, 122, 635, 238}, {942, 560, 758, 438}};

}  // namespace

void TableSetup::setLyingTileSizes() {
    SetTileSizes(links_.shared.hand, kLyingTile, links_.table.ScaleX, links_.table.ScaleY);
}

void TableSetup::ResetWall() {
    auto& f = links_.form;
    auto& t = links_.table;
    auto& h = links_.shared.hand;
    auto& mj = f.MJ_Image;
    const double sx = t.ScaleX, sy = t.ScaleY;

    for (int i = 0; i <= 135; ++i) mj[i].setVisible(false);
    for (int i = 0; i <= 135; ++i) mj[i].setEnabled(true);

    f.Time_Img.setVisible(false);
    f.Number.setVisible(false);
    for (int i = 0; i <= 5; ++i) f.Operation[i].setVisible(false);
    f.ZhiNan.setVisible(false);
    f.Host.setVisible(false);
    f.Zhuang.setVisible(false);

    for (int i = 0; i <= 2; ++i) {
        f.Speak[i].setVisible(false);
        f.Words.setVisible(false);
    }
    for (int i = 0; i <= 5; ++i) f.Chi[i].setVisible(false);
    for (int i = 0; i <= 4; ++i) f.Gang[i].setVisible(false);
    // Hiding the chat history window loads it when it is not loaded yet.
    links_.window.window(table_window::Side::Talk).setVisible(false);

    setLyingTileSizes();
    for (int v = 0; v < 4; ++v)
        for (int k = 0; k <= 33; ++k) {
            auto& sprite = mj[34 * v + k];
            sprite.setWidth(state::at(h.TileW, v));
            sprite.setHeight(state::at(h.TileH, v));
        }

    // Stack 0 of each wall.
    auto place = [&](int i, double left, double top) {
        mj[i].setTop(top);
        mj[i].setLeft(left);
    };
    place(0, 809 * sx, 476 * sy);
    place(1, mj[0].left(), mj[0].top() + 22 * sy);
    place(34, 164 * sx, 476 * sy);
    place(35, mj[34].left(), mj[34].top() + 20 * sy);
    place(68, 236 * sx, 192 * sy);
    place(69, mj[68].left(), mj[68].top() + 16 * sy);
    place(102, 748 * sx, 192 * sy);
    mj[102].zOrder(0);
    place(103, mj[102].left(), mj[102].top() + 20 * sy);

    // Stacks 1 to 16, the four walls in turn, each stack from the one before it.
    for (int s = 1; s <= 16; ++s) {
        int u = 2 * s;  // bottom wall, leftwards
        place(u, mj[u - 2].left() - mj[u - 2].width(), mj[u - 2].top());
        place(u + 1, mj[u].left(), mj[u].top() + 22 * sy);
        mj[u].zOrder(0);
        mj[u + 1].zOrder(1);

        u = 34 + 2 * s;  // left wall, upwards
        place(u, mj[u - 2].left() + 4 * sx, mj[u - 2].top() - 15 * sy);
        place(u + 1, mj[u].left(), mj[u].top() + 20 * sy);

        u = 68 + 2 * s;  // top wall, rightwards
        place(u, mj[u - 2].left() + mj[u - 2].width(), mj[u - 2].top());
        place(u + 1, mj[u].left(), mj[u].top() + 16 * sy);
        mj[u].zOrder(0);
        mj[u + 1].zOrder(1);

        u = 102 + 2 * s;  // right wall, downwards
        place(u, mj[u - 2].left() + 4 * sx, mj[u - 2].top() + 15 * sy);
        place(u + 1, mj[u].left(), mj[u].top() + 20 * sy);
        mj[u + 1].zOrder(0);
        mj[u].zOrder(0);
    }

    // Stacking fix-ups: the near ends of the walls over their neighbours, the left wall
    // from its far end to its near end with each upper tile over its lower one.
    mj[0].zOrder(0);
    mj[2].zOrder(0);
    for (int s = 0; s <= 16; ++s) {
        mj[67 - 2 * s].zOrder(0);
        mj[66 - 2 * s].zOrder(0);
    }
    for (auto [i, position] : {std::pair{69, 1}, {71, 1}, {1, 0}, {0, 0}, {3, 0}, {2, 0}, {35, 0},
                               {34, 0}, {73, 1}, {75, 1}})
        mj[i].zOrder(position);

    // Seat origins; the river rows start where the first discard goes.
    for (int v = 0; v < 4; ++v) {
        auto& seat = links_.shared.custom[static_cast<size_t>(v)];
        seat.handX = state::nearest(kOrigins[v].handX * sx);
        seat.handY = state::nearest(kOrigins[v].handY * sy);
    }
    for (int v = 0; v < 4; ++v) {
        auto& seat = links_.shared.custom[static_cast<size_t>(v)];
        seat.riverX = state::nearest(kOrigins[v].riverX * sx);
        seat.riverY = state::nearest(kOrigins[v].riverY * sy);
        seat.riverX0 = seat.riverX;
        seat.riverY0 = seat.riverY;
    }

    h.OfferBits = 0;
    h.OfferTile = 0;
    h.TingShown = false;
    h.OfferTile2 = 0;
    h.OfferKind = 0;

    for (int v = 0; v <= 3; ++v) f.imgTing[v].setVisible(false);

    // The effect animation and the prop-effect picture over the table, emptied.
    f.bombPlayer.hide();
    f.bombPlayer.Move(260 * sx, 400 * sy, 225 * sx, 225 * sy);
    f.bombPlayer.SetAnimatedGIF(platform::ui::Picture());
    f.Img_bg.move(260 * sx, 400 * sy, 225 * sx, 225 * sy);
    f.Img_bg.setVisible(false);

    h.ResultPending = false;

    f.hideActionBubbles();

    f.lblDifen.setCaption(QStringLiteral("1"));
    f.lblDifen.setVisible(false);
    f.imgsezi[0].setVisible(false);
    f.imgsezi[1].setVisible(false);
    f.imgBeishu.setVisible(false);
    for (int k = 0; k <= 2; ++k) f.lbfont[k].setVisible(false);

    // Without a wealth multiplier its label and badge are reset; with one they stay.
    if (h.WealthMultiple == 0) {
        f.lbwealth.setCaption(QStringLiteral("1"));
        f.lbwealth.setVisible(false);
        f.Imgwealth.setVisible(false);
    }

    h.BoxResultPending = false;
    h.BoxPhase = 0;
    h.UseBoxPanel = false;
    h.BaoShown = false;

    f.Bank.setVisible(true);
    f.Bank.zOrder(0);

    h.DrawnTileIndex = -1;
}

}  // namespace table
