/*
 * Tests widgets::APNG, which reads a picture through an injected loader, cuts it into a grid of
 * equal frames and paints one of them on its parent, stepping on a timer driven by a manual clock.
 * The fixture serves test sheets from a map and logs every loader call. Frames are checked by
 * grabbing the parent and comparing pixels with a fresh copy of the sheet, against a known
 * background colour.
 */
#include "widgets/apng.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QEvent>
#include <map>

#include "common/picture_loaders.h"
#include "platform/clock.h"
#include "platform/runtime_error.h"
#include "support/grab.h"

using widgets::APNG;

namespace {

const QColor kGround(10, 20, 30);

// A sheet whose every pixel differs from its neighbours: red = x, green = y * 8.
QImage makeSheet(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixelColor(x, y, QColor(x % 256, (y * 8) % 256, 200));
    return img;
}

QByteArray png(const QImage& img) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        // Returning false lets the paint go through; the filter only counts.
        return false;
    }
};

struct ApngTest : ::testing::Test {
    platform::ManualClock clock;
    std::map<int, QByteArray> resources;
    std::vector<std::pair<int, QString>> reads;
    QWidget parent;
    APNG apng{&parent, "Apng1", clock,
              [this](int id, const QString& type) -> std::optional<QByteArray> {
                  reads.emplace_back(id, type);
                  auto it = resources.find(id);
                  if (it == resources.end()) return std::nullopt;
                  return it->second;
              }};

    void SetUp() override {
        parent.resize(200, 100);
        parent.setAutoFillBackground(true);
        QPalette pal;
        pal.setColor(QPalette::Window, kGround);
        parent.setPalette(pal);
        apng.setGeometry(0, 0, 150, 60);
        parent.show();
        QCoreApplication::processEvents();  // exposed: repaints happen at once
        resources[1] = png(makeSheet(100, 20));
        resources[2] = png(makeSheet(103, 20));
        resources[3] = png(makeSheet(40, 40));
        resources[9] = "not a picture";
    }
    QImage shot() { return parent.grab().toImage(); }
    // Whether the control shows source rectangle src of sheet at (left, top).
    void expectFrame(const QImage& sheet, QRect src, QPoint at) {
        QImage img = shot();
        for (int y = 0; y < src.height(); ++y)
            for (int x = 0; x < src.width(); ++x)
                ASSERT_EQ(img.pixelColor(at.x() + x, at.y() + y),
                          sheet.pixelColor(src.x() + x, src.y() + y))
                    << x << "," << y;
        // Nothing beside the frame: the ground shows through.
        EXPECT_EQ(img.pixelColor(at.x() + src.width(), at.y()), kGround);
        EXPECT_EQ(img.pixelColor(at.x(), at.y() + src.height()), kGround);
    }
};

}  // namespace

TEST_F(ApngTest, FrameIndexIsReducedAndSelectsItsSourceRectangle) {
    struct Case {
        int id, sheetWidth;
        int index;
        int reduced;
        int sourceX;
    };
    // Frame width is the sheet width divided by CountX with the remainder dropped, so 100 / 5 and
    // 103 / 5 both give 20. Index 7 reduces mod 5 to 2, whose source x is 2 * 20 = 40. Index 4
    // stays 4, at x 80.
    for (const Case& c : {Case{1, 100, 7, 2, 40}, Case{2, 103, 7, 2, 40}, Case{2, 103, 4, 4, 80}}) {
        SCOPED_TRACE(c.sheetWidth);
        EXPECT_EQ(apng.LoadAnimation(c.id, 12, 5, 5, 1), 0);
        EXPECT_EQ(apng.frameSize(), QSize(20, 20));
        apng.Pause(c.index);
        EXPECT_EQ(apng.frameIndex(), c.reduced);
        expectFrame(makeSheet(c.sheetWidth, 20), QRect(c.sourceX, 0, 20, 20), QPoint(12, 5));
    }
    // The loader is asked for type GIF even though the bytes are PNG.
    EXPECT_EQ(reads.front(), (std::pair<int, QString>{1, "GIF"}));

    // Rows: frame n is in column n mod CountX, row n \ CountX.
    apng.LoadAnimation(3, 0, 0, 2, 2);
    apng.Pause(3);
    expectFrame(makeSheet(40, 40), QRect(20, 20, 20, 20), QPoint(0, 0));
    testsupport::grabToPng(parent, "apng-frame");
}

TEST_F(ApngTest, StartContinuesAtFortyMsAndPauseStopsWithOrWithoutAFrame) {
    PaintCounter counter;
    apng.installEventFilter(&counter);
    apng.LoadAnimation(1, 0, 0, 5, 1);
    apng.Pause(3);
    // Start keeps the paused frame; the first step comes only after a full 40 ms.
    apng.Start();
    EXPECT_TRUE(apng.Timer1.enabled());
    EXPECT_EQ(apng.Timer1.interval(), 40u);
    EXPECT_EQ(apng.frameIndex(), 3);
    clock.advance(40);
    EXPECT_EQ(apng.frameIndex(), 4);
    clock.advance(40);
    // Frame 4 is the last of five, so the next tick wraps to 0.
    EXPECT_EQ(apng.frameIndex(), 0);
    expectFrame(makeSheet(100, 20), QRect(0, 0, 20, 20), QPoint(0, 0));

    counter.paints = 0;
    apng.Pause();
    EXPECT_FALSE(apng.Timer1.enabled());
    // A bare Pause stops the timer without a repaint and keeps the current frame.
    EXPECT_EQ(counter.paints, 0);
    clock.advance(400);
    EXPECT_EQ(apng.frameIndex(), 0);

    apng.Start(2, 100);
    EXPECT_EQ(apng.Timer1.interval(), 100u);
    apng.Start(-1, 0);  // no interval: the previous one stays
    EXPECT_EQ(apng.Timer1.interval(), 100u);
    apng.Pause(3);
    EXPECT_FALSE(apng.Timer1.enabled());
    EXPECT_EQ(apng.frameIndex(), 3);
    // The calls that give a frame repaint, unlike the bare Pause above, which left the count at
    // zero.
    EXPECT_GE(counter.paints, 2);
    expectFrame(makeSheet(100, 20), QRect(60, 0, 20, 20), QPoint(0, 0));
}

TEST_F(ApngTest, FailedLoadsKeepThePreviousSheet) {
    apng.LoadAnimation(1, 0, 0, 5, 1);
    apng.Pause(1);
    const QImage before = apng.sheet();
    struct Case {
        const char* what;
        int id, countX, countY;
        bool raises;
    };
    // A zero count is refused without raising, even for a missing id. Only a valid grid with a
    // missing id throws ResourceNotFound.
    for (const Case& c : {Case{"CountX 0", 3, 0, 1, false}, Case{"CountY 0", 3, 1, 0, false},
                          Case{"undecodable", 9, 2, 2, false}, Case{"missing", 404, 1, 1, true},
                          Case{"missing with CountX 0", 404, 0, 1, false}}) {
        SCOPED_TRACE(c.what);
        try {
            EXPECT_EQ(apng.LoadAnimation(c.id, 30, 30, c.countX, c.countY), 0);
            EXPECT_FALSE(c.raises);
        } catch (const platform::RuntimeError& e) {
            EXPECT_TRUE(c.raises);
            EXPECT_EQ(e.number(), platform::RuntimeError::ResourceNotFound);
        }
        EXPECT_EQ(apng.sheet(), before);
        EXPECT_EQ(apng.frameSize(), QSize(20, 20));
        // The frame stays at (0, 0), so a failed load also keeps the old position rather than
        // moving to (30, 30).
        expectFrame(makeSheet(100, 20), QRect(20, 0, 20, 20), QPoint(0, 0));
    }
}

TEST_F(ApngTest, WholeAreaTakesTheMouse) {
    apng.LoadAnimation(1, 0, 0, 5, 1);
    // The mouse is taken over the whole 150 x 60 control, not only the 20 x 20 frame; x = 160 is
    // past its right edge.
    EXPECT_EQ(parent.childAt(140, 50), &apng);  // far from the frame
    EXPECT_EQ(parent.childAt(160, 50), nullptr);
}

// The program's own sheets load with the grids their users give them.
TEST(ApngSheetsTest, ResourceSheetsLoadWithTheirGrids) {
    platform::ManualClock clock;
    QWidget parent;
    APNG apng(&parent, "Apng1", clock, common::LoadResData);
    struct Sheet {
        int id, countX, countY;
        QSize frame;
    };
    for (const Sheet& s : {Sheet{803, 4, 4, {350, 350}}, Sheet{804, 1, 10, {22, 29}},
                           Sheet{801, 1, 10, {38, 53}}, Sheet{802, 1, 3, {603, 115}}}) {
        SCOPED_TRACE(s.id);
        // Each frame size is the sheet size divided by the grid counts.
        EXPECT_EQ(apng.LoadAnimation(s.id, 0, 0, s.countX, s.countY), 0);
        EXPECT_EQ(apng.frameSize(), s.frame);
    }
}
