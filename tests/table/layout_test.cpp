// The one-time table layout on both screen sizes: places, sizes, pictures, fonts, the
// created control-array members, the drawing order, and the start-up notice about the
// missing video device.

#include <gtest/gtest.h>

#include "support/grab.h"
#include "table_rig.h"

namespace {

using tabletest::TableTest;
namespace ui = platform::ui;

// Left and top are compared exactly, with the element's name attached to any failure.
void expectAt(const ui::Element& e, double left, double top) {
    EXPECT_DOUBLE_EQ(e.left(), left) << e.name().toStdString();
    EXPECT_DOUBLE_EQ(e.top(), top) << e.name().toStdString();
}

// On the normal layout, the six Operation buttons sit 50 apart from left 358 and take every third
// picture from 141; button 5, for example, sits at left 608 with picture 156. They start hidden
// and disabled, and member 6 is never created.
TEST_F(TableTest, NormalLayout) {
    layOutNormal();
    auto& f = form();
    expectAt(f.Time_Img, 880, 227);
    EXPECT_DOUBLE_EQ(f.Time_Img.width(), 81);
    EXPECT_DOUBLE_EQ(f.Time_Img.height(), 38);
    expectAt(f.Number, 928, 232);
    for (int i = 0; i <= 5; ++i) {
        SCOPED_TRACE(i);
        expectAt(f.Operation[i], 358 + 50 * i, 461);
        EXPECT_EQ(f.Operation[i].pictureSource(), ui::resourceSource(141 + 3 * i));
        EXPECT_FALSE(f.Operation[i].visible());
        EXPECT_FALSE(f.Operation[i].enabled());
    }
    EXPECT_FALSE(f.Operation.isLoaded(6));
    EXPECT_DOUBLE_EQ(f.Sysmsg(0).Top(), 696);
    EXPECT_DOUBLE_EQ(f.Sysmsg(1).Top(), f.Sysmsg(0).Top() + f.Sysmsg(0).Height());
    EXPECT_DOUBLE_EQ(f.Sysmsg(1).Left(), f.Sysmsg(0).Left());
    expectAt(f.huMouYiXiao, 336, 328);
    expectAt(f.ImgJadeTask, 3, 450);
    EXPECT_EQ(f.ImgJadeTask.width(), 85);
    EXPECT_EQ(f.ImgJadeTask.height(), 85);
    EXPECT_FALSE(f.ImgJadeTask.visible());
    EXPECT_EQ(f.ImgJadeExch.pictureSource(), ui::resourceSource(560));
    expectAt(f.imgKoupai[1], 577, 500);
    EXPECT_EQ(f.Bank.pictureSource(), ui::designSource("MainForm", "Bank"));
    EXPECT_TRUE(f.Bank.visible());
    // Laying out also sets the hand's JingLayout flag and a room base of 200.
    EXPECT_TRUE(client->shared().hand.JingLayout);
    EXPECT_DOUBLE_EQ(client->shared().hand.RoomBase, 200);
}

// The small layout scales by 800 / 1024 = 0.78125, but not everything follows it. The jing tiles
// sit 20 and 70 right of the panel's left 695.3125 and keep their 30 x 46 size. Fonts are 8 or 9
// by control and index. huMouYiXiao stays at 336, 328 as in the normal layout.
TEST_F(TableTest, SmallLayoutOfSeatsPortraitsAndButtons) {
    layOutSmall();
    auto& f = form();
    // The jing tiles sit at unscaled offsets from the panel and keep their unscaled size.
    EXPECT_DOUBLE_EQ(f.Pelko.left(), 695.3125);
    expectAt(f.ZJ_image, 715.3125, 128.125);
    EXPECT_DOUBLE_EQ(f.ZJ_image.width(), 30);
    EXPECT_DOUBLE_EQ(f.ZJ_image.height(), 46);
    expectAt(f.FJ_image, 765.3125, 128.125);
    expectAt(f.img_vip[2], 307.8125, 46.875);
    expectAt(f.OK[1], 93.75, 257.8125);
    expectAt(f.Nid[3], 665.625, 11.71875);
    expectAt(f.Tou[2], 273.4375, 11.71875);
    EXPECT_DOUBLE_EQ(f.Level[0].fontSize(), 8);
    EXPECT_DOUBLE_EQ(f.Level[3].fontSize(), 8);
    EXPECT_DOUBLE_EQ(f.Cash[3].fontSize(), 8);
    EXPECT_DOUBLE_EQ(f.Cash[0].fontSize(), 9);
    EXPECT_DOUBLE_EQ(f.Nid[1].fontSize(), 9);
    // No koupai picture loads: the second button is placed from the first's design width.
    EXPECT_TRUE(f.imgKoupai[0].picture().isNull());
    EXPECT_DOUBLE_EQ(f.imgKoupai[1].left(), 469.8125);
    // The warehouse button shrinks with the table; the chat-bar buttons take their pictures.
    EXPECT_DOUBLE_EQ(f.Bank.width(), 54 * 0.78125);
    EXPECT_EQ(f.imgword1.width(), 21);
    EXPECT_EQ(f.imgword2.height(), 24);
    expectAt(f.huMouYiXiao, 336, 328);
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(f.Nid[k].visible() && f.lbl_sort[k].visible()) << k;
    EXPECT_FALSE(f.OK[3].visible());
}

// The Operation buttons' start is scaled, 358 * 0.78125 = 279.6875, but their 50 spacing is not.
// The clock picture is aligned to the panel's left.
TEST_F(TableTest, SmallLayoutOfClockButtonsAndMessageLines) {
    layOutSmall();
    auto& f = form();
    EXPECT_DOUBLE_EQ(f.Sysmsg(0).Height(), 12.15625);
    EXPECT_DOUBLE_EQ(f.Sysmsg(0).Top(), 541.75);
    EXPECT_DOUBLE_EQ(f.Sysmsg(1).Height(), 12.15625);
    EXPECT_DOUBLE_EQ(f.Sysmsg(1).Top(), 541.75 + 12.15625);
    EXPECT_DOUBLE_EQ(f.Time_Img.left(), 695.3125);
    EXPECT_DOUBLE_EQ(f.Time_Img.left(), f.Pelko.left());
    EXPECT_DOUBLE_EQ(f.Number.left(), 734.8125);
    EXPECT_DOUBLE_EQ(f.Number.fontSize(), 12);
    for (int i = 0; i <= 5; ++i) EXPECT_DOUBLE_EQ(f.Operation[i].left(), 279.6875 + 50 * i) << i;

    // The lines and the chat line lie inside the 800 x 600 table and show in a grab of it:
    // black, where the table around them is not.
    const QImage shot = testsupport::grabToPng(f.Pic1, "table-layout-800x600");
    ASSERT_EQ(shot.size(), QSize(800, 600));
    const QRectF table(0, 0, 800, 600);
    for (const QWidget* w : {static_cast<QWidget*>(&f.Sysmsg(0)), static_cast<QWidget*>(&f.Sysmsg(1)),
                             static_cast<QWidget*>(&f.Chat)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(table.contains(QRectF(w->geometry())));
        const QPoint inside = w->geometry().topLeft() + QPoint(w->width() - 3, w->height() / 2);
        EXPECT_EQ(shot.pixelColor(inside), QColor(Qt::black));
    }
    EXPECT_NE(shot.pixelColor(200, 300), QColor(Qt::black));
}

// On both screens, exactly 136 sprites and 16 dice pictures exist, using pictures 161 to 176, and
// the listed elements head the drawing order. The order has sprite 0 frontmost and the rest from
// 135 down to 1.
TEST_F(TableTest, SpritesDiceStoreAndDrawingOrder) {
    for (QSize screen : {QSize(1280, 1024), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        layOut(screen);
        auto& f = form();
        for (int i = 0; i <= 135; ++i) ASSERT_FALSE(f.MJ_Image[i].visible()) << i;
        EXPECT_FALSE(f.MJ_Image.isLoaded(136));
        EXPECT_EQ(f.MJ_Image.count(), 136u);
        EXPECT_EQ(f.SZ_Image.count(), 16u);
        for (int k = 0; k <= 15; ++k) EXPECT_EQ(f.SZ_Image[k].pictureSource(), ui::resourceSource(161 + k)) << k;

        QStringList front = {"imgsezi(1)", "imgsezi(0)", "lbwealth", "Imgwealth", "lblDifen", "imgBeishu",
                             "Bird", "MJ_Image(0)"};
        for (int k = 135; k >= 1; --k) front << ui::indexedName("MJ_Image", k);
        // The prize-list button, brought to the front by the prize layout at start-up.
        front << "bt_prizesort"
              << "Bank";
        for (int k = 8; k >= 1; --k) front << ui::indexedName("AnNiu", k);
        front << "ImgJadeTask";
        for (int v = 3; v >= 0; --v) front << ui::indexedName("img_vip", v);
        front << "FJ_image"
              << "ZJ_image";
        const QStringList order = frontToBack();
        EXPECT_EQ(order.mid(0, front.size()), front);
        // Every other element lies behind them, each once.
        EXPECT_EQ(order.size(), QSet<QString>(order.begin(), order.end()).size());
    }
}

TEST_F(TableTest, VideoNoticeTakesTheFreeLineOrMovesTheOlderUp) {
    const QString notice = QStringLiteral("您没有视频设备或您的视频源正在使用。");
    const QString connecting = QStringLiteral("正在连接服务器...");
    struct Case {
        QStringList before0, before1, after0, after1;
    };
    const Case cases[] = {
        {{connecting}, {}, {connecting}, {notice}},
        {{}, {}, {notice}, {}},
        {{"older"}, {"newer"}, {"newer"}, {notice}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before0.join('|').toStdString() + " / " + c.before1.join('|').toStdString());
        // Each case restarts the fixture so its messages are in place before LayoutDeskControls
        // runs on a fresh client; the screen must be set before start.
        TearDown();
        SetUp();
        client->screenOverride = QSize(1280, 1024);
        client->start();
        for (const QString& s : c.before0) form().Sysmsg(0).AddItem(s);
        for (const QString& s : c.before1) form().Sysmsg(1).AddItem(s);
        setup().LayoutDeskControls();
        // Each pair couples a message line's index with the items expected in it.
        for (auto [line, want] : {std::pair{0, &c.after0}, {1, &c.after1}}) {
            QStringList got;
            for (int k = 0; k < form().Sysmsg(line).ListCount(); ++k) got << form().Sysmsg(line).List(k);
            EXPECT_EQ(got, *want) << line;
        }
    }
}

}  // namespace
