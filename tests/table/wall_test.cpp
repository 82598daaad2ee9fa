// The wall layout: the sprites' places, sizes and stacking, the seat origins, and what the
// layout hides, resets and shows.

#include <gtest/gtest.h>

#include "platform/runtime_error.h"
#include "table_rig.h"

namespace {

using tabletest::TableTest;

TEST_F(TableTest, WallAtFullSize) {
    // One sprite per wall (3, 40, 77 and 120 fall in walls 0 to 3 at 34 sprites each) is shown,
    // disabled and moved, so the reset must restore visibility, enabled state and place.
    layOutNormal();
    auto& mj = form().MJ_Image;
    for (int i : {3, 40, 77, 120}) {
        mj[i].setVisible(true);
        mj[i].setEnabled(false);
        mj[i].move(1, 2, 3, 4);
    }
    setup().ResetWall();

    struct Case {
        int sprite;
        double left, top, width, height;
    };
    // Both ends of wall 0 and the last sprite of walls 1 to 3, in design pixels because the
    // full-size layout has a scale of 1.
    const Case cases[] = {
        {0, 809, 476, 36, 50}, {33, 233, 498, 36, 50},  {67, 228, 256, 48, 35},
        {101, 716, 208, 30, 36}, {135, 812, 452, 48, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        EXPECT_DOUBLE_EQ(mj[c.sprite].left(), c.left);
        EXPECT_DOUBLE_EQ(mj[c.sprite].top(), c.top);
        EXPECT_DOUBLE_EQ(mj[c.sprite].width(), c.width);
        EXPECT_DOUBLE_EQ(mj[c.sprite].height(), c.height);
    }
    std::vector<QRectF> first;
    for (int i = 0; i <= 135; ++i) {
        EXPECT_FALSE(mj[i].visible()) << i;
        EXPECT_TRUE(mj[i].enabled()) << i;
        first.push_back(mj[i].rect());
    }
    // A second reset must give the very same rectangles, so the layout depends on nothing the
    // first reset changed.
    setup().ResetWall();
    for (int i = 0; i <= 135; ++i) EXPECT_EQ(mj[i].rect(), first[static_cast<size_t>(i)]) << i;

    // Within every stack the upper tile stands in front of the lower one.
    const QStringList order = frontToBack();
    // Sprites p and p + 1 share a stack, and the even sprite must come earlier in front-to-back
    // order.
    for (int p = 0; p < 136; p += 2)
        EXPECT_LT(order.indexOf(platform::ui::indexedName("MJ_Image", p)),
                  order.indexOf(platform::ui::indexedName("MJ_Image", p + 1)))
            << p;

    // At full size the seat origins equal these design coordinates, and the river starts are
    // copied into riverX0 and riverY0.
    const int hand[4][2] = {{19, 564}, {163, 192}, {842, 122}, {942, 560}};
    const int river[4][2] = {{358, 438}, {287, 238}, {635, 238}, {758, 438}};
    for (int v = 0; v < 4; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(seat(v).handX, hand[v][0]);
        EXPECT_EQ(seat(v).handY, hand[v][1]);
        EXPECT_EQ(seat(v).riverX, river[v][0]);
        EXPECT_EQ(seat(v).riverY, river[v][1]);
        EXPECT_EQ(seat(v).riverX0, seat(v).riverX);
        EXPECT_EQ(seat(v).riverY0, seat(v).riverY);
    }
}

TEST_F(TableTest, WallOnTheSmallLayout) {
    layOutSmall();
    // As a hand moves them: the river has advanced.
    seat(2).riverX = 100;
    // Runs after seat 2's riverX was moved to 100, so the check against riverX0 below proves the
    // reset puts the river back.
    setup().ResetWall();
    auto& mj = form().MJ_Image;
    // Each wall's sprites share one size. These sizes are also stored per seat in TileW and TileH.
    const QSize lying[4] = {{28, 39}, {38, 27}, {23, 28}, {38, 27}};
    for (int w = 0; w < 4; ++w)
        for (int p = 34 * w; p < 34 * w + 34; ++p) {
            ASSERT_EQ(mj[p].width(), lying[w].width()) << p;
            ASSERT_EQ(mj[p].height(), lying[w].height()) << p;
        }
    EXPECT_EQ(hand().TileW, (std::array<int16_t, 4>{28, 38, 23, 38}));
    EXPECT_EQ(hand().TileH, (std::array<int16_t, 4>{39, 27, 28, 27}));
    // Stack s - 1 lies exactly 28 px to the right of stack s along wall 0. The even sprites 0 to
    // 32 are compared.
    for (int s = 1; s <= 16; ++s) EXPECT_DOUBLE_EQ(mj[2 * s - 2].left() - mj[2 * s].left(), 28) << s;
    // Left is 809 × 0.78125 = 632.03125, kept unrounded. The lower tile of stack 0 starts (476 +
    // 22) × 0.78125 = 389.0625 down.
    EXPECT_DOUBLE_EQ(mj[0].left(), 809 * 0.78125);
    EXPECT_DOUBLE_EQ(mj[1].top(), 476 * 0.78125 + 22 * 0.78125);
    // Origins stored as nearest integers: 758 x 0.78125 = 592.1875, 560 x 0.78125 = 437.5.
    EXPECT_EQ(seat(3).riverX, 592);
    EXPECT_EQ(seat(3).handY, 438);
    EXPECT_EQ(seat(2).riverX, seat(2).riverX0);
    // 203.125 and 175.78125 are 260 and 225 scaled by 0.78125.
    EXPECT_DOUBLE_EQ(form().bombPlayer.Left(), 203.125);
    EXPECT_DOUBLE_EQ(form().bombPlayer.Width(), 175.78125);
}

TEST_F(TableTest, WallLayoutHidesTheHandsMarksAndShowsTheWarehouse) {
    layOutNormal();
    auto& f = form();
    auto& h = hand();
    const std::vector<platform::ui::Element*> marks = {&f.Time_Img, &f.Number, &f.Host, &f.Zhuang, &f.Words,
                                                       &f.Img_bg, &f.imgBeishu, &f.lblDifen, &f.Speak[2],
                                                       &f.tsSpeak[1], &f.Chi[5], &f.Gang[4], &f.imgTing[3],
                                                       &f.lbfont[1]};
    for (auto* e : marks) e->setVisible(true);
    f.bombPlayer.show();
    f.lblDifen.setCaption("4");
    // Bank starts hidden and is sent back in the stacking, so the reset must both show it and
    // bring it to the front.
    f.Bank.setVisible(false);
    f.Bank.zOrder(1);
    h.OfferBits = 3;
    h.TingShown = true;
    h.ResultPending = true;
    h.BaoShown = true;
    h.DrawnTileIndex = 7;

    struct Case {
        int32_t wealthMultiple;
        QString caption;
        bool shown;
    };
    // The caption is set to "5" before each run. A multiple of 0 therefore shows that the layout
    // itself writes "1" and hides both wealth elements.
    for (const Case& c : {Case{5, "5", true}, Case{0, "1", false}}) {
        SCOPED_TRACE(c.wealthMultiple);
        h.WealthMultiple = c.wealthMultiple;
        f.lbwealth.setCaption("5");
        f.lbwealth.setVisible(true);
        f.Imgwealth.setVisible(true);
        setup().ResetWall();
        EXPECT_EQ(f.lbwealth.caption(), c.caption);
        EXPECT_EQ(f.lbwealth.visible(), c.shown);
        EXPECT_EQ(f.Imgwealth.visible(), c.shown);
    }
    for (auto* e : marks) EXPECT_FALSE(e->visible()) << e->name().toStdString();
    EXPECT_TRUE(f.bombPlayer.isHidden());
    EXPECT_EQ(f.lblDifen.caption(), "1");
    EXPECT_TRUE(f.Bank.visible());
    EXPECT_EQ(frontToBack().front(), "Bank");
    // The reset clears the hand's offer bits and flags, and sets DrawnTileIndex to -1, meaning no
    // drawn tile.
    EXPECT_EQ(h.OfferBits, 0);
    EXPECT_FALSE(h.TingShown || h.ResultPending || h.BaoShown);
    EXPECT_EQ(h.DrawnTileIndex, -1);
    // The chat history window was loaded to be hidden.
    auto* talk = client->tableWindow().windowIfLoaded(table_window::Side::Talk);
    ASSERT_NE(talk, nullptr);
    EXPECT_FALSE(talk->isVisible());
}

// Before the second half of the layout the sprites 1 to 135 do not exist: the wall layout
// is the run-time error, not an access outside the array.
TEST_F(TableTest, WallBeforeTheSpritesExistIsTheRunTimeError) {
    client->screenOverride = QSize(1280, 1024);
    client->start();
    // start() alone, without LayoutDeskControls, leaves sprites 1 to 135 missing. The wall reset
    // must then throw.
    EXPECT_THROW(setup().ResetWall(), platform::RuntimeError);
}

}  // namespace
