/*
 * Checks the moveWord marquee, which scrolls queued lines of text from right to left over a red
 * see-through background. A ManualClock drives Timer1, so clock.advance(100) is one tick at the
 * default speed. Add queues a line and returns its number, or 0 when refused, and EndShow reports
 * that number once the line has left the view. The fixture sizes the marquee 200 x 32 and collects
 * the ended numbers. runUntilEnded ticks in 100 ms steps until n lines have ended or the limit is
 * hit.
 */
#include "widgets/move_word.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "controls_util.h"
#include "platform/clock.h"
#include "support/grab.h"

using controls_test::boundsOf;
using controls_test::is;
using controls_test::isNot;
using widgets::moveWord;

namespace {

// The background colour that the marquee treats as transparent; any other pixel is ink.
const QColor kRedColour(255, 0, 0);
const QColor kCyan(128, 255, 255);  // &HFFFF80

struct MoveWordTest : ::testing::Test {
    platform::ManualClock clock;
    QWidget parent;
    moveWord mw{&parent, "moveWord1", clock};
    std::vector<double> ended;

    void SetUp() override {
        parent.resize(400, 100);
        mw.setGeometry(10, 10, 200, 32);
        mw.EndShow = [this](double& n) { ended.push_back(n); };
    }
    QImage ink() { return mw.canvas(); }
    // Ticks until n messages have ended; returns the ticks run.
    int runUntilEnded(size_t n, int limit = 2000) {
        int ticks = 0;
        while (ended.size() < n && ticks < limit) {
            clock.advance(100);
            ++ticks;
        }
        return ticks;
    }
};

}  // namespace

TEST_F(MoveWordTest, AddNumbersRealTextsOnly) {
    // Empty or blank text is refused with 0 and does not start the timer; real text is numbered
    // from 1.
    EXPECT_EQ(mw.Add("   "), 0);
    EXPECT_EQ(mw.Add(""), 0);
    EXPECT_FALSE(mw.Timer1.enabled());
    EXPECT_EQ(mw.Add("  first  "), 1);
    EXPECT_EQ(mw.Add("second"), 2);
    EXPECT_EQ(mw.waiting(), 2);
}

TEST_F(MoveWordTest, DefaultTextIsLightCyanMovingSixPixelsEveryHundredMs) {
    mw.setSpeed(100);
    ASSERT_EQ(mw.Add("滚动abc"), 1);
    EXPECT_TRUE(mw.Timer1.enabled());
    EXPECT_EQ(mw.Timer1.interval(), 100u);

    // After the first tick the text has only just entered at the right: either nothing is drawn
    // yet or the ink starts in the last column.
    clock.advance(100);  // first frame: the text starts at the right edge
    const int W = mw.width();
    QRect r = boundsOf(ink(), isNot(kRedColour));
    EXPECT_TRUE(r.isNull() || r.left() >= W - 1) << r.left();

    std::vector<int> lefts;
    for (int i = 0; i < 12; ++i) {
        clock.advance(100);
        QRect b = boundsOf(ink(), isNot(kRedColour));
        ASSERT_FALSE(b.isNull());
        lefts.push_back(b.left());
    }
    // At speed 100 each tick moves the text 6 pixels left.
    for (size_t i = 1; i < lefts.size(); ++i) EXPECT_EQ(lefts[i - 1] - lefts[i], 6);
    // Only the text colour is drawn: no shadow without FontBold.
    QImage img = ink();
    EXPECT_EQ(controls_test::count(img, isNot(kRedColour)), controls_test::count(img, is(kCyan)));
    EXPECT_GT(controls_test::count(img, is(kCyan)), 20);
    testsupport::grabToPng(parent, "marquee-default");
}

TEST_F(MoveWordTest, FontBoldAddsShadowOnePixelRightAndBelow) {
    moveWord shaded(&parent, "moveWord2", clock);
    shaded.setGeometry(10, 50, 200, 32);
    shaded.setFontBold(true);
    const QColor fore(0, 255, 0), shade(0, 0, 0);
    mw.Add("影子Ab", 0x00FF00, 0x000000);
    shaded.Add("影子Ab", 0x00FF00, 0x000000);
    // 15 ticks put text in view in both marquees; the same text and colours at the same spot make
    // the two canvases comparable pixel by pixel.
    clock.advance(100 * 15);

    QImage plain = ink(), withShade = shaded.canvas();
    int checked = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            const bool text = plain.pixelColor(x, y) == fore;
            EXPECT_EQ(withShade.pixelColor(x, y) == fore, text);
            // A shadow pixel is one whose upper-left neighbour is plain text and that is not text
            // itself.
            const bool under = x >= 1 && y >= 1 && plain.pixelColor(x - 1, y - 1) == fore;
            const bool shadow = under && !text;
            EXPECT_EQ(withShade.pixelColor(x, y) == shade, shadow) << x << "," << y;
            checked += shadow;
        }
    EXPECT_GT(checked, 10);
}

TEST_F(MoveWordTest, MessageIsDrawnUntilGoneThenEndShowThenNextStarts) {
    const QString text = QStringLiteral("奖品一号");
    ASSERT_EQ(mw.Add(text), 1);
    ASSERT_EQ(mw.Add("next"), 2);
    const int W = mw.width();
    const double w = QFontMetricsF(mw.font()).horizontalAdvance(QStringLiteral("  ") + text);
    // The line travels its own width plus the view's. With w + W = 260, 260 / 6 = 43, plus 2 gives
    // 45 draws, and EndShow comes on tick 46.
    const int draws = static_cast<int>(std::nearbyint(w + W)) / 6 + 2;

    int ticks = 0;
    QImage last;
    while (ended.empty() && ticks < 1000) {
        last = ink();
        clock.advance(100);
        ++ticks;
    }
    EXPECT_EQ(ticks, draws + 1);  // every draw is a tick, then the tick of EndShow
    EXPECT_EQ(ended, std::vector<double>{1});
    // last is the canvas from before the EndShow tick, already empty.
    EXPECT_TRUE(boundsOf(last, isNot(kRedColour)).isNull());  // it had left before EndShow
    clock.advance(100);
    EXPECT_EQ(mw.current().number, 2);
    // One tick later the next line is current, with its tick count at 1.
    EXPECT_EQ(mw.tickCount(), 1);
}

TEST_F(MoveWordTest, FontSizeIsLimitedAndSpeedIsTakenOnlyWhenTheTimerStarts) {
    // Sizes are limited to 8..24. The pixel size follows at 96 / 72 per point, so 9 becomes 12
    // pixels.
    for (auto [in, out] : {std::pair{5, 8}, {8, 8}, {9, 9}, {24, 24}, {30, 24}}) {
        mw.setFontSize(in);
        EXPECT_EQ(mw.fontSize(), out) << in;
        EXPECT_EQ(mw.font().pixelSize(), qRound(out * 96.0 / 72.0));
    }
    EXPECT_EQ(QFontInfo(mw.font()).family(), "Noto Serif CJK SC");  // the Song face
    mw.setSpeed(50);
    mw.Add("a");
    mw.setSpeed(300);
    mw.Add("b");
    // The interval is read when the first Add starts the timer; the later setSpeed(300) does not
    // change it.
    EXPECT_EQ(mw.Timer1.interval(), 50u);
}

TEST_F(MoveWordTest, RedPixelsAreOutsideTheShape) {
    // Nothing drawn yet: nothing is visible or takes the mouse.
    EXPECT_EQ(parent.childAt(mw.geometry().center()), nullptr);
    QImage back(120, 24, QImage::Format_ARGB32);
    back.fill(kRedColour);
    QPainter(&back).fillRect(60, 0, 60, 24, Qt::blue);
    mw.setBackPic(platform::ui::Picture(back));
    // The marquee takes the back picture's size, and the picture's red half is outside the mask.
    EXPECT_EQ(mw.size(), QSize(120, 24));
    EXPECT_FALSE(mw.mask().contains(QPoint(10, 10)));
    EXPECT_TRUE(mw.mask().contains(QPoint(100, 10)));

    mw.Add("文字文字");
    clock.advance(100 * 16);
    QImage img = ink();
    int inside = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const bool red = img.pixelColor(x, y) == kRedColour;
            ASSERT_EQ(mw.mask().contains(QPoint(x, y)), !red) << x << "," << y;
            // Text over the red half joins the shape, so the mask equals the set of non-red
            // pixels.
            inside += !red && x < 60;  // text over the red half joins the shape
        }
    EXPECT_GT(inside, 10);
}

TEST_F(MoveWordTest, FullQueueRefusesNewLinesAndKeepsTheWaitingOnes) {
    mw.setGeometry(0, 0, 30, 20);
    // 199 lines fill the queue; the 30-pixel view makes each line end quickly.
    for (int i = 1; i <= 199; ++i) ASSERT_EQ(mw.Add(QString::number(i)), i);
    EXPECT_EQ(mw.Add("one too many"), 0);
    EXPECT_EQ(mw.waiting(), 199);
    runUntilEnded(2);
    EXPECT_EQ(ended, (std::vector<double>{1, 2}));
    // The refused line used no number, so the next accepted one is 200.
    EXPECT_EQ(mw.Add("room again"), 200);
}

TEST_F(MoveWordTest, PriorityLineIsShownNextAndNothingIsShownTwice) {
    mw.setGeometry(0, 0, 30, 20);
    // While a line is on show: the new line follows it, before the waiting ones.
    mw.Add("a");
    mw.Add("b");
    mw.Add("c");
    clock.advance(300);
    ASSERT_EQ(mw.current().number, 1);
    // The last argument 1 puts the line straight after the one on show, ahead of the waiting 2 and
    // 3.
    EXPECT_EQ(mw.Add("urgent", moveWord::kDefaultColor, moveWord::kDefaultColor, 1), 4);
    runUntilEnded(4);
    EXPECT_EQ(ended, (std::vector<double>{1, 4, 2, 3}));

    // Idle: the new line is shown once, and the last one is not repeated.
    clock.advance(1000);
    // With nothing on show, the priority line is shown once and nothing replays afterwards.
    EXPECT_EQ(mw.Add("late", moveWord::kDefaultColor, moveWord::kDefaultColor, 1), 5);
    runUntilEnded(5);
    clock.advance(5000);
    EXPECT_EQ(ended, (std::vector<double>{1, 4, 2, 3, 5}));
}

TEST_F(MoveWordTest, AddRightAfterAnEndWaitsForTheNextTick) {
    mw.setGeometry(0, 0, 30, 20);
    mw.Add("x");
    runUntilEnded(1);
    const uint32_t before = clock.tickCount();
    // Add itself runs the timer for one 100 ms tick, so the finished line is cleared before the
    // new one is queued.
    EXPECT_EQ(mw.Add("y"), 2);  // lets the timer run until the finished line is cleared
    EXPECT_EQ(clock.tickCount() - before, 100u);
}

TEST_F(MoveWordTest, ClearLeavesTheMarqueeAsMade) {
    QImage back(120, 24, QImage::Format_ARGB32);
    back.fill(kRedColour);
    QPainter(&back).fillRect(60, 0, 60, 24, Qt::blue);
    for (const bool withPicture : {false, true}) {
        SCOPED_TRACE(withPicture);
        moveWord fresh{&parent, "moveWord2", clock};
        fresh.setGeometry(mw.geometry());
        if (withPicture) {
            mw.setBackPic(platform::ui::Picture(back));
            fresh.setBackPic(platform::ui::Picture(back));
        }
        mw.Add("one");
        mw.Add("two");
        clock.advance(300);
        ASSERT_EQ(mw.current().number, 1);
        // Clear stops the timer, empties the queue and resets the tick count. It also restores the
        // mask of a fresh marquee and leaves a canvas of pure red.
        mw.Clear();
        EXPECT_FALSE(mw.Timer1.enabled());
        EXPECT_EQ(mw.waiting(), 0);
        EXPECT_EQ(mw.tickCount(), 0);
        EXPECT_EQ(mw.mask(), fresh.mask());
        // No ink left: the drawing is all the transparent red.
        QImage cleared(ink().size(), ink().format());
        cleared.fill(kRedColour);
        EXPECT_EQ(ink(), cleared);
        // Nothing of before is shown again; numbering starts over.
        ended.clear();
        // Numbering starts over at 1, and nothing from before Clear is shown again.
        EXPECT_EQ(mw.Add("three"), 1);
        runUntilEnded(1);
        clock.advance(5000);
        EXPECT_EQ(ended, (std::vector<double>{1}));
        // Clears again so the next pass starts from the same empty marquee.
        mw.Clear();
    }
}
