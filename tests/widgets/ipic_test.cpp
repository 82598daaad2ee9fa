/*
 * Checks the iPic widget, which shows a back picture with red as its see-through colour and draws
 * its text in white bold at the bottom right. Text set before any picture waits and appears only
 * on the next redraw, whether that comes from refresh(), setText or setFontSize. The mask covers
 * every non-red pixel, text included.
 */
#include "widgets/ipic.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "controls_util.h"
#include "support/grab.h"

using controls_test::boundsOf;
using controls_test::count;
using controls_test::is;
using platform::ui::Picture;
using widgets::iPic;

namespace {

const QColor kWhite(255, 255, 255), kRed(255, 0, 0), kBlue(0, 0, 255);

// A blue picture whose bottom-right quarter is red (the transparent colour).
Picture bluePicture(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(kBlue);
    // The red quarter starts at (w / 2, h / 2) and runs to the far edges, so odd sizes are covered
    // too.
    QPainter(&img).fillRect(w / 2, h / 2, w - w / 2, h - h / 2, kRed);
    return Picture(img);
}

int whitePixels(iPic& p) {
    return count(p.canvas(), is(kWhite));
}

}  // namespace

TEST(iPicTest, FontSizeIsLimitedAndRedraws) {
    // Sizes are limited to 8..12: 20 becomes 12, 4 becomes 8, and 10 stays.
    for (auto [in, out] : {std::pair{20, 12}, {4, 8}, {10, 10}}) {
        iPic p(nullptr, "iPic1");
        p.setText("12");
        p.setBackPic(bluePicture(60, 40));
        // No white yet, because the text set before the picture has not been drawn.
        ASSERT_EQ(whitePixels(p), 0);  // the picture alone
        p.setFontSize(in);
        EXPECT_EQ(p.FontSize(), out);
        EXPECT_GT(whitePixels(p), 0) << in;
    }
}

TEST(iPicTest, TextWaitsForAPictureAndAppearsOnTheNextRedraw) {
    const std::vector<std::pair<const char*, std::function<void(iPic&)>>> redraws = {
        {"refresh", [](iPic& p) { p.refresh(); }},
        {"text", [](iPic& p) { p.setText("34"); }},
        {"FontSize", [](iPic& p) { p.setFontSize(11); }},
    };
    for (const auto& [name, redraw] : redraws) {
        SCOPED_TRACE(name);
        QWidget parent;
        parent.resize(200, 200);
        iPic p(&parent, "iPic1");
        p.setText("34");
        // Without a picture the canvas is all red and nothing is in the mask.
        EXPECT_EQ(count(p.canvas(), controls_test::isNot(kRed)), 0);
        EXPECT_FALSE(p.mask().contains(QPoint(5, 5)));  // nothing on show
        p.setBackPic(bluePicture(60, 40));
        // The widget takes the picture's size.
        EXPECT_EQ(p.size(), QSize(60, 40));
        EXPECT_EQ(p.canvas().pixelColor(5, 5), kBlue);
        EXPECT_EQ(whitePixels(p), 0);
        redraw(p);
        EXPECT_GT(whitePixels(p), 0);
    }
}

TEST(iPicTest, TextIsWhiteBoldAtTheBottomRightAndPartOfTheShape) {
    iPic p(nullptr, "iPic1");
    p.setBackPic(bluePicture(80, 50));
    p.setFontSize(12);
    p.setText("99");
    EXPECT_TRUE(p.font().bold());
    QImage img = p.canvas();
    QRect text = boundsOf(img, is(kWhite));
    ASSERT_FALSE(text.isNull());
    // In the 80 x 50 picture the red quarter starts at (40, 25); the text ends within 4 pixels of
    // the right edge and stays inside that quarter.
    EXPECT_GE(text.right(), 80 - 4);
    EXPECT_GE(text.left(), 40);  // in the red quarter, away from the left
    EXPECT_GE(text.top(), 25);
    // The red quarter is cut away except where the text covers it.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 80; ++x)
            ASSERT_EQ(p.mask().contains(QPoint(x, y)), img.pixelColor(x, y) != kRed)
                << x << "," << y;

    // A text wider than the picture is cut at the left edge.
    p.setText("88888888888888");
    // The long text runs off the left, so its ink reaches within 4 pixels of the left edge while
    // still ending at the right.
    QRect wide = boundsOf(p.canvas(), is(kWhite));
    EXPECT_LE(wide.left(), 4);
    EXPECT_GE(wide.right(), 80 - 4);
    testsupport::grabToPng(p, "ipic-text");
}

TEST(iPicTest, PersistedPictureAndMouseMoveEvent) {
    widgets::PropertyBag bag;
    bag.WriteProperty("inPic", QVariant::fromValue(bluePicture(30, 20)));
    iPic p(nullptr, "iPic1");
    EXPECT_TRUE(p.BackPic().isNull());
    // The size is 320 x 240 until a picture is read; ReadProperties takes the inPic entry and
    // resizes to it.
    EXPECT_EQ(p.size(), QSize(320, 240));
    p.ReadProperties(bag);
    EXPECT_EQ(p.size(), QSize(30, 20));
    EXPECT_EQ(p.canvas().pixelColor(2, 2), kBlue);

    platform::ui::MouseArgs got;
    int moves = 0;
    p.MouseMove = [&](platform::ui::MouseArgs& a) {
        got = a;
        ++moves;
        throw std::runtime_error("handler error");  // ignored by the control
    };
    QMouseEvent e(QEvent::MouseMove, QPointF(7, 9), p.mapToGlobal(QPointF(7, 9)), Qt::NoButton,
                  Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(&p, &e);
    EXPECT_EQ(moves, 1);
    // The button comes from the held buttons, not the event's own NoButton: left held reads as 1.
    EXPECT_EQ(got.button, 1);
    EXPECT_EQ(got.shift, 1);
    EXPECT_DOUBLE_EQ(got.x, 7);
    EXPECT_DOUBLE_EQ(got.y, 9);
}
