// The table window's paths that prepare or reset the table: the start / continue button,
// the exit dialog's confirm, and minimising the window.

#include <gtest/gtest.h>

#include "common/picture_loaders.h"
#include "support/wait.h"
#include "table_rig.h"

namespace {

using tabletest::TableTest;

// As a played hand leaves the table: sprites shown with pictures out of their walls, and
// the seats' slots in use.
void playAHand(table_window::MainForm& f, std::array<state::SeatRecord, 4>& seats) {
    const auto back = common::LoadResPicture(209, "GIF").value();
    for (int i = 0; i <= 135; ++i) {
        f.MJ_Image[i].setPicture(back);
        f.MJ_Image[i].setVisible(true);
        f.MJ_Image[i].move(500, 300);
    }
    for (auto& s : seats) {
        s.meldEnd = 12;
        s.sum = 5;
        s.mj[5] = {state::TilePeng, 0x23, 17};
    }
}

void expectTableReset(table_window::MainForm& f, std::array<state::SeatRecord, 4>& seats) {
    EXPECT_DOUBLE_EQ(f.MJ_Image[0].left(), 809);
    EXPECT_DOUBLE_EQ(f.MJ_Image[135].top(), 452);
    for (int i = 0; i <= 135; ++i) ASSERT_FALSE(f.MJ_Image[i].visible()) << i;
    for (auto& s : seats) {
        EXPECT_EQ(s.sum, 0);
        EXPECT_EQ(s.mj[5].kind, state::TileEmpty);
        EXPECT_EQ(s.mj[5].ind, -1);
    }
}

TEST_F(TableTest, StartButtonPreparesTheDeskOnceAndShowsTheOwnReadyMark) {
    layOutNormal();
    auto& f = form();
    auto& t = client->tableState();
    auto& seats = client->shared().custom;
    playAHand(f, seats);
    t.AnNiuPressed[2] = false;
    t.DeskCleared = false;
    client->tableWindow().AnNiu_Click(2);

    EXPECT_TRUE(f.OK[0].visible());
    // Put in front; only the wall layout that follows puts the warehouse button and some
    // sprites before it.
    const QStringList order = frontToBack();
    for (const QString& name : order.mid(0, order.indexOf("OK(0)")))
        EXPECT_TRUE(name == "Bank" || name.startsWith("MJ_Image(")) << name.toStdString();
    EXPECT_LT(order.indexOf("OK(0)"), order.indexOf("imgsezi(1)"));
    for (int i = 0; i <= 135; ++i) ASSERT_TRUE(f.MJ_Image[i].picture().isNull()) << i;
    expectTableReset(f, seats);
    EXPECT_EQ(seats[0].meldEnd, 3);
    EXPECT_EQ(seats[0].mj[5].tile, 0);
    EXPECT_TRUE(t.DeskCleared);
    EXPECT_TRUE(t.AnNiuPressed[2]);

    // With the desk already cleared the next press leaves it as it is.
    playAHand(f, seats);
    t.AnNiuPressed[2] = false;
    client->tableWindow().AnNiu_Click(2);
    EXPECT_DOUBLE_EQ(f.MJ_Image[0].left(), 500);
    EXPECT_TRUE(f.MJ_Image[7].visible());
    EXPECT_FALSE(f.MJ_Image[7].picture().isNull());
    EXPECT_EQ(seats[2].sum, 5);
}

TEST_F(TableTest, ExitConfirmResetsTheRecordsAndStandsTheWalls) {
    layOutNormal();
    auto& f = form();
    auto& seats = client->shared().custom;
    playAHand(f, seats);
    client->tableState().DeskCleared = true;
    client->tableWindow().AnNiu_Click(8);
    client->tableWindow().pbCloseMe_Click();
    expectTableReset(f, seats);
    EXPECT_EQ(seats[1].mj[5].tile, 0x23) << "leaving does not clear the desk";
    EXPECT_FALSE(client->tableState().DeskCleared);
}

TEST_F(TableTest, MinimisingHidesTheEffectPictures) {
    layOutNormal();
    auto& f = form();
    f.bombPlayer.show();
    f.Img_bg.setVisible(true);
    f.setFormState(platform::ui::Form::Minimized);
    testsupport::waitUntil([&] { return f.bombPlayer.isHidden(); });
    EXPECT_TRUE(f.bombPlayer.isHidden());
    EXPECT_FALSE(f.Img_bg.visible());
}

}  // namespace
