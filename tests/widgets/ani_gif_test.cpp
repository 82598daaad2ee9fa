// The animated-GIF control: what it paints, how it steps, and what it keeps.
#include "widgets/ani_gif.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <set>

#include "common/picture_loaders.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "widgets/gif/gif_writer.h"

namespace {

using gif::WriterFrame;
using Frames = std::vector<WriterFrame>;

// Pixels are compared as ARGB, while setBackColor and SetBackColor take red in the low byte:
// 0x0000FF there is this kRed, and 0xFF0000 is blue.
constexpr QRgb kRed = 0xFFFF0000;
// Palette: 0 black, 1 green, 2 blue, 3 yellow, 4 white, 5 magenta.
const std::vector<uint32_t> kPalette = {0x000000, 0x00FF00, 0x0000FF, 0xFFFF00,
                                        0xFFFFFF, 0xFF00FF, 0x00FFFF, 0x808080};
// Opaque ARGB for a palette index, as a drawn pixel of that index paints.
QRgb colour(int index) {
    return 0xFF000000u | kPalette[index];
}

// Builds one frame filled with a single palette index. delayCs is in hundredths of a second and
// becomes 10 ms each, so a delay of 10 gives an interval of 100. A transparent index of -1 marks
// none.
WriterFrame solid(int left, int top, int w, int h, int index, int disposal = 0,
                  int transparent = -1, int delayCs = 0) {
    WriterFrame f;
    f.left = left;
    f.top = top;
    f.width = w;
    f.height = h;
    f.indices.assign(static_cast<size_t>(w) * h, static_cast<uint8_t>(index));
    f.disposal = disposal;
    f.transparentIndex = transparent;
    f.delayCs = delayCs;
    return f;
}

// Writes a GIF with the eight-entry palette and the given loop count, as bytes the control can
// load.
QByteArray makeGif(int w, int h, const Frames& frames, int loopCount = -1) {
    gif::WriterOptions o;
    o.width = w;
    o.height = h;
    o.palette = kPalette;
    o.loopCount = loopCount;
    const auto bytes = gif::writeGif(o, frames);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

class AniGifTest : public ::testing::Test {
  protected:
    // The ManualClock drives the control's timer, so time passes only through advance and each
    // step is exact. The control sits at the top left of its 64 by 64 container.
    AniGifTest() : surface(nullptr, "Pic1"), ctl(&surface, "Ani1", clock) {
        surface.resize(64, 64);
        surface.setBackColor(0x0000FF);  // red behind the control
        ctl.setGeometry(0, 0, 16, 16);
    }
    // One paint of the control over its red container.
    QImage paint() { return surface.grab().toImage().convertToFormat(QImage::Format_ARGB32); }
    // Advances time to the next step of the animation timer.
    void step() { clock.advance(ctl.AnimationTimer().interval()); }

    platform::ManualClock clock;
    platform::ui::Surface surface;
    widgets::ucAniGIF ctl;
};

// ---------------------------------------------------------------- pixels

TEST_F(AniGifTest, TransparentPixelsShowWhatIsBehind) {
    WriterFrame f = solid(0, 0, 4, 4, 1);
    // Pixel y * 4 is the first of each row of 4, so the whole left column gets index 2.
    for (int y = 0; y < 4; ++y) f.indices[y * 4] = 2;  // left column transparent
    f.transparentIndex = 2;
    // Mode 4 keeps the control's size and draws the 4 by 4 image at scale 1.
    ctl.SetStretch(4);
    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(makeGif(4, 4, {f})));
    const QImage img = paint();
    EXPECT_EQ(img.pixel(0, 2), kRed);
    EXPECT_EQ(img.pixel(3, 2), colour(1));
    EXPECT_EQ(img.pixel(5, 2), kRed) << "outside the control";

    ctl.SetBackColor(0xFF0000);  // a background colour of its own: blue
    // With a background of its own, the control paints that colour under transparent pixels
    // instead of letting the container through.
    EXPECT_EQ(paint().pixel(0, 2), 0xFF0000FFu);
}

TEST_F(AniGifTest, DisposalMethods) {
    ctl.SetStretch(4);
    // Delay mode 0 decodes at load, so each step moves exactly one frame with no decoding tick in
    // between.
    ctl.SetDelayAnimation(0);
    // Frame 2 is restored to the background after it has been shown.
    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(
        makeGif(8, 8, {solid(0, 0, 8, 8, 1), solid(2, 2, 4, 4, 3, 2), solid(0, 0, 1, 1, 5)})));
    // Frame 2 is a yellow 4 by 4 square at (2,2) with disposal 2, and frame 3 is one magenta pixel
    // at (0,0).
    EXPECT_EQ(paint().pixel(3, 3), colour(1));
    step();
    EXPECT_EQ(paint().pixel(3, 3), colour(3));
    step();
    QImage img = paint();
    // Disposing frame 2 to the background clears its square to transparent, so the container shows
    // at (3,3) while the rest of frame 1 stays.
    EXPECT_EQ(img.pixel(3, 3), kRed);
    EXPECT_EQ(img.pixel(0, 0), colour(5));
    EXPECT_EQ(img.pixel(7, 7), colour(1));

    // Frame 2 restores what lay under it.
    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(
        makeGif(8, 8, {solid(0, 0, 8, 8, 1), solid(2, 2, 4, 4, 3, 3), solid(0, 0, 1, 1, 5)})));
    // With disposal 3 instead, frame 1's green comes back under the square once frame 3 is shown.
    paint();
    step();
    EXPECT_EQ(paint().pixel(3, 3), colour(3));
    step();
    img = paint();
    EXPECT_EQ(img.pixel(3, 3), colour(1));
    EXPECT_EQ(img.pixel(0, 0), colour(5));
}

TEST_F(AniGifTest, EachPassStartsFromAnEmptyCanvas) {
    ctl.SetStretch(4);
    ctl.SetDelayAnimation(0);
    // Frame 1 is transparent, so the canvas keeps transparency; frame 2 fills a corner.
    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(
        makeGif(8, 8, {solid(0, 0, 4, 4, 1, 0, 7), solid(4, 4, 4, 4, 3)})));
    // Frame 1 covers only the top-left quarter and declares a transparent index, so the untouched
    // corner shows the container.
    EXPECT_EQ(paint().pixel(6, 6), kRed);
    step();
    EXPECT_EQ(paint().pixel(6, 6), colour(3));
    // After the last frame the animation wraps to frame 1 and the canvas is emptied, so frame 2's
    // corner is gone.
    step();
    ASSERT_EQ(ctl.CurrentFrame(), 1);
    EXPECT_EQ(paint().pixel(6, 6), kRed);
}

TEST_F(AniGifTest, CanvasNeverDrawnIsBlackUnlessSomeFrameIsTransparent) {
    ctl.SetStretch(4);
    ASSERT_TRUE(
        ctl.LoadAnimatedGIF_Array(makeGif(10, 10, {solid(0, 0, 5, 5, 1), solid(0, 0, 10, 10, 3)})));
    // Only frame 1, 5 by 5, has been drawn, so (8,8) is canvas no frame has touched; it is black
    // when no frame declares a transparent index.
    EXPECT_EQ(paint().pixel(8, 8), 0xFF000000u);
    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(
        makeGif(10, 10, {solid(0, 0, 5, 5, 1), solid(0, 0, 10, 10, 3, 0, 4)})));
    // Frame 2 declares index 4 transparent though it uses only index 3, and that alone makes the
    // undrawn canvas show the container.
    EXPECT_EQ(paint().pixel(8, 8), kRed);
}

// Three frames, each with its own colour at its left edge: mirrored left to right the
// colour must be at the right edge of every frame, through deferred decoding and a loop.
TEST_F(AniGifTest, MirroringFlipsEachFrameOnce) {
    Frames frames;
    for (int i = 0; i < 3; ++i) {
        WriterFrame f = solid(0, 0, 4, 2, 0);
        // Indices 0 and 4 are column 0 of the two rows of 4, so frame i has colour i+1 down its
        // left edge. With a 1-based CurrentFrame, frame k shows colour(k).
        f.indices[0] = f.indices[4] = static_cast<uint8_t>(i + 1);
        frames.push_back(f);
    }
    const QByteArray gifBytes = makeGif(4, 2, frames);
    for (bool changeWhilePending : {false, true}) {
        SCOPED_TRACE(changeWhilePending ? "set while decoding waits" : "set before the load");
        ctl.SetAnimatedGIF({});
        // When the change comes while decoding waits, mirroring starts at 0 and is switched on
        // only after the load.
        ctl.SetMirrored(changeWhilePending ? 0 : 1);
        ctl.SetStretch(4);
        ASSERT_EQ(ctl.DelayAnimation(), 1);
        ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(gifBytes));
        if (changeWhilePending) ctl.SetMirrored(1);
        // Four frames are shown out of three, so the wrap back to frame 1 is checked as well.
        for (int shown = 0; shown < 4; ++shown) {
            const int k = ctl.CurrentFrame();
            const QImage img = paint();
            EXPECT_EQ(img.pixel(3, 1), colour(k)) << "frame " << k;
            EXPECT_EQ(img.pixel(0, 1), colour(0)) << "frame " << k;
            step();
            // An interval of 20 means the next shot decodes rather than shows, so a second step is
            // needed to reach the next frame.
            if (ctl.AnimationTimer().interval() == 20) step();  // deferred decoding
        }
        EXPECT_EQ(ctl.Mirrored(), 1);
    }
}

// ---------------------------------------------------------------- stretch

TEST(FitToStretchTest, Modes) {
    struct Case {
        int mode, w, h, cw, ch;
        float sx, sy;
        int rw, rh;
    };
    // Fields are mode, available width and height, image width and height, then the expected
    // scales and size. Mode 0 keeps scale 1 and clips to the space; mode 1 takes the smaller ratio
    // (100/50 = 2 over 200/50 = 4); mode 2 scales each axis on its own; mode 3 only shrinks (25/50
    // = 0.5); mode 4 keeps the space's size.
    const Case cases[] = {
        {3, 200, 100, 50, 50, 1, 1, 50, 50},
        {1, 200, 100, 50, 50, 2, 2, 100, 100},
        {2, 200, 100, 50, 50, 4, 2, 200, 100},
        {0, 200, 100, 50, 50, 1, 1, 50, 50},
        {0, 20, 100, 50, 50, 1, 1, 20, 50},
        {4, 20, 10, 50, 50, 1, 1, 50, 50},
        {3, 25, 100, 50, 50, 0.5, 0.5, 25, 25},
        // 0.625 * 4 = 2.5 rounds to the even 2.
        {1, 100, 5, 4, 8, 0.625f, 0.625f, 2, 5},
    };
    for (const Case& c : cases) {
        const gif::StretchFit r = gif::FitToStretch(c.mode, c.w, c.h, c.cw, c.ch);
        EXPECT_FLOAT_EQ(r.scaleX, c.sx) << c.mode;
        EXPECT_FLOAT_EQ(r.scaleY, c.sy) << c.mode;
        EXPECT_EQ(r.width, c.rw) << c.mode;
        EXPECT_EQ(r.height, c.rh) << c.mode;
    }
}

TEST_F(AniGifTest, LoadFitsTheControlAndDrawsScaled) {
    ctl.setGeometry(0, 0, 40, 20);
    ASSERT_EQ(ctl.Stretch(), 1);
    ASSERT_TRUE(
        ctl.LoadAnimatedGIF_Array(makeGif(10, 10, {solid(0, 0, 10, 10, 1), solid(0, 0, 5, 5, 3)})));
    // Mode 1 fits the 10 by 10 image into 40 by 20 at scale 2 and resizes the control to 20 by 20.
    EXPECT_EQ(ctl.size(), QSize(20, 20));
    const QImage img = paint();
    EXPECT_EQ(img.pixel(19, 19), colour(1));
    // (21,5) lies past the resized control, so the container shows there.
    EXPECT_EQ(img.pixel(21, 5), kRed);
    ctl.SetStretch(2);
    // In mode 2 the control keeps the size it is given and the image stretches to fill it, so the
    // bottom-right pixel is green.
    ctl.resize(30, 10);
    EXPECT_EQ(ctl.size(), QSize(30, 10));
    EXPECT_EQ(paint().pixel(29, 9), colour(1));
}

// ---------------------------------------------------------------- timing

TEST_F(AniGifTest, LoopsThenStops) {
    int ended = 0;
    ctl.LoopsEnded = [&] { ++ended; };
    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(
        makeGif(4, 4,
                {solid(0, 0, 4, 4, 1, 0, -1, 10), solid(0, 0, 4, 4, 2, 0, -1, 20),
                 solid(0, 0, 4, 4, 3, 0, -1, 30)},
                2)));
    EXPECT_EQ(ctl.loops(), 2);
    EXPECT_EQ(ctl.AnimationTimer().interval(), 20u) << "deferred decoding first";
    step();
    std::vector<int> shown{ctl.CurrentFrame()};
    std::vector<int> remaining{ctl.LoopsRemaining()};
    std::vector<uint32_t> intervals{ctl.AnimationTimer().interval()};
    while (ctl.Action() == 1 && shown.size() < 20) {
        step();
        shown.push_back(ctl.CurrentFrame());
        remaining.push_back(ctl.LoopsRemaining());
        intervals.push_back(ctl.AnimationTimer().interval());
    }
    // CurrentFrame is 1-based while playing and 0 after the end: two passes of three frames, then
    // a stop.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 1, 2, 3, 0}));
    // LoopsRemaining drops from 2 to 1 as the second pass starts and reads -1 once the passes are
    // used up.
    EXPECT_EQ(remaining, (std::vector<int>{2, 2, 2, 1, 1, 1, -1}));
    EXPECT_EQ(std::vector<uint32_t>(intervals.begin(), intervals.begin() + 3),
              (std::vector<uint32_t>{100, 200, 300}));
    EXPECT_EQ(ctl.Action(), 0);
    EXPECT_EQ(ended, 1);
    // After the end no timer is armed, so five seconds later nothing has changed and LoopsEnded is
    // not raised again.
    EXPECT_EQ(clock.armedCount(), 0u);
    clock.advance(5000);
    EXPECT_EQ(ctl.CurrentFrame(), 0);
    EXPECT_EQ(ended, 1);

    ctl.SetAction(4);  // restart after the end
    // Action 4 starts again at frame 1 and plays.
    EXPECT_EQ(ctl.CurrentFrame(), 1);
    EXPECT_EQ(ctl.Action(), 1);
}

TEST_F(AniGifTest, PlayControl) {
    ctl.SetDelayAnimation(0);
    ASSERT_TRUE(
        ctl.LoadAnimatedGIF_Array(makeGif(4, 4, {solid(0, 0, 4, 4, 1), solid(0, 0, 4, 4, 2)})));
    EXPECT_EQ(ctl.Action(), 1);
    EXPECT_EQ(ctl.AnimationTimer().interval(), 50u) << "a delay of 0 shows for the minimum";
    ctl.SetMinFrameDelay(70);
    // The new minimum already applies to the interval armed by this step.
    step();
    EXPECT_EQ(ctl.CurrentFrame(), 2);
    EXPECT_EQ(ctl.AnimationTimer().interval(), 70u);

    ctl.SetAction(3);  // step past the last frame
    // From frame 2 of 2, the step wraps to frame 1 and leaves the control paused, with Action 2.
    EXPECT_EQ(ctl.CurrentFrame(), 1);
    EXPECT_EQ(ctl.Action(), 2);
    clock.advance(1000);
    EXPECT_EQ(ctl.CurrentFrame(), 1) << "paused";
    ctl.SetAction(1);
    EXPECT_EQ(ctl.Action(), 1);
    ctl.SetAction(0);
    EXPECT_EQ(ctl.Action(), 0);
    // Stopping also drops the frames, so FrameCount falls to 0.
    EXPECT_EQ(ctl.CurrentFrame(), 0);
    EXPECT_EQ(ctl.FrameCount(), 0);
    ctl.SetAction(2);
    EXPECT_EQ(ctl.Action(), 0) << "pausing a stopped control";
    ctl.SetAction(1);
    EXPECT_EQ(ctl.Action(), 0) << "no frame to play from";

    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(makeGif(4, 4, {solid(0, 0, 4, 4, 1)})));
    EXPECT_EQ(ctl.FrameCount(), 1);
    ctl.SetAction(1);
    ctl.show();
    // Neither play nor showing the control starts a one-frame GIF.
    EXPECT_EQ(ctl.Action(), 0);
    EXPECT_EQ(clock.armedCount(), 0u) << "one frame never arms the timer";
}

TEST_F(AniGifTest, ShowPlaysAndHidePauses) {
    ctl.SetDelayAnimation(2);  // decodes later, does not start by itself
    ASSERT_TRUE(
        ctl.LoadAnimatedGIF_Array(makeGif(4, 4, {solid(0, 0, 4, 4, 1), solid(0, 0, 4, 4, 2)})));
    step();
    EXPECT_EQ(ctl.Action(), 0);
    surface.show();
    // Showing the container plays an animation that was loaded but not started; hiding it pauses
    // with frame 1 still current.
    EXPECT_EQ(ctl.Action(), 1);
    surface.hide();
    EXPECT_EQ(ctl.Action(), 2);
    clock.advance(1000);
    EXPECT_EQ(ctl.CurrentFrame(), 1);
}

// An emoticon of the program's own pictures plays as the received-chat path loads it.
TEST_F(AniGifTest, EmoticonFromTheResources) {
    const auto bytes = common::LoadResData(672, "GIF");
    ASSERT_TRUE(bytes.has_value());
    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(*bytes));
    EXPECT_GT(ctl.FrameCount(), 1);
    std::set<int> shown{ctl.CurrentFrame()};
    const QImage first = paint();
    bool changed = false;
    // Twice the frame count plus two steps leaves room for decoding ticks and still passes through
    // every frame.
    for (int i = 0; i < 2 * ctl.FrameCount() + 2; ++i) {
        step();
        shown.insert(ctl.CurrentFrame());
        changed = changed || paint() != first;
    }
    // Every frame was shown, and with no loop limit Action stays 1.
    EXPECT_EQ(static_cast<int>(shown.size()), ctl.FrameCount());
    EXPECT_TRUE(changed) << "the frames differ on screen";
    EXPECT_EQ(ctl.Action(), 1) << "endless loop";
}

TEST_F(AniGifTest, NoPictureStopsAndReportOverFollowsPaints) {
    std::vector<int> over;
    ctl.reportOver = [&](int k) { over.push_back(k); };
    ctl.SetDelayAnimation(0);
    ASSERT_TRUE(
        ctl.LoadAnimatedGIF_Array(makeGif(4, 4, {solid(0, 0, 4, 4, 1), solid(0, 0, 4, 4, 2)})));
    paint();
    // Painting the first frame reports nothing; once frame 2 is current, each paint reports it.
    EXPECT_TRUE(over.empty());
    step();
    paint();
    paint();
    EXPECT_EQ(over, (std::vector<int>{2, 2}));

    // An empty picture stops playback and disarms the timer. The control then paints nothing of
    // its own, so the container shows and no further reports arrive.
    ctl.SetAnimatedGIF({});
    EXPECT_EQ(ctl.Action(), 0);
    EXPECT_EQ(clock.armedCount(), 0u);
    EXPECT_EQ(paint().pixel(1, 1), kRed);
    EXPECT_EQ(over.size(), 2u);
}

// A new load counts passes from zero, and frames left undecoded by a pause are decoded
// before they are shown.
TEST_F(AniGifTest, LoadsStartAfreshAndPausesDoNotLoseFrames) {
    const QByteArray twoLoops = makeGif(4, 4, {solid(0, 0, 4, 4, 1), solid(0, 0, 4, 4, 2)}, 2);
    ctl.SetDelayAnimation(0);
    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(twoLoops));
    step();
    step();  // one pass done
    ASSERT_EQ(ctl.LoopsRemaining(), 1);
    // A reload brings LoopsRemaining back to the full two passes.
    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(twoLoops));
    EXPECT_EQ(ctl.LoopsRemaining(), 2);

    ctl.SetDelayAnimation(1);
    ctl.SetStretch(4);
    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(twoLoops));
    ctl.SetAction(2);  // stops the deferred decoding too
    ctl.SetAction(1);
    step();
    // After play and one step, frame 2 is decoded before it is painted, so it shows its colour
    // rather than nothing.
    ASSERT_EQ(ctl.CurrentFrame(), 2);
    EXPECT_EQ(paint().pixel(1, 1), colour(2));
}

// ---------------------------------------------------------------- properties

TEST_F(AniGifTest, PropertySetters) {
    QStringList notified;
    ctl.PropertyChanged = [&](const QString& n) { notified << n; };
    ctl.SetMinFrameDelay(5);
    // MinFrameDelay is clamped to the range 10 to 32700.
    EXPECT_EQ(ctl.MinFrameDelay(), 10);
    ctl.SetMinFrameDelay(40000);
    EXPECT_EQ(ctl.MinFrameDelay(), 32700);
    notified.clear();
    ctl.SetMinFrameDelay(32700);
    // Setting the value already held raises no PropertyChanged.
    EXPECT_TRUE(notified.isEmpty());
    ctl.SetLoops(-3);
    // A negative loop count is stored as its magnitude. Of the setters after the clear, only
    // SetLoops notifies.
    EXPECT_EQ(ctl.loops(), 3);
    for (int bad : {5, -1}) ctl.SetStretch(bad);
    // Stretch values 5 and -1 are refused, leaving mode 1.
    EXPECT_EQ(ctl.Stretch(), 1);
    ctl.SetMirrored(4);
    // Mirror 4 is refused, and mirroring stays at 0.
    EXPECT_EQ(ctl.Mirrored(), 0);
    ctl.SetDelayAnimation(7);
    // Delay mode 7 leaves the mode at 1.
    EXPECT_EQ(ctl.DelayAnimation(), 1);
    EXPECT_EQ(notified, QStringList{"Loops"});
}

TEST_F(AniGifTest, PropertyStore) {
    widgets::PropertyBag bag;
    // A stored DelayLoad of -1 leaves the delay mode at 1, whatever was set before the read.
    bag.WriteProperty("DelayLoad", -1);
    ctl.SetDelayAnimation(3);
    ctl.ReadProperties(bag);
    EXPECT_EQ(ctl.DelayAnimation(), 1);

    // Values written are read back; "Loops" only counts when the GIF has frames.
    const QByteArray gifBytes = makeGif(4, 4, {solid(0, 0, 4, 4, 1), solid(0, 0, 4, 4, 2)}, 9);
    widgets::PropertyBag saved;
    saved.WriteProperty("GIF", gifBytes);
    // "Delay" is read into MinFrameDelay.
    saved.WriteProperty("Delay", 120);
    saved.WriteProperty("Stretch", 2);
    saved.WriteProperty("Mirror", 3);
    // The stored Loops of 4 takes precedence over the GIF's own 9.
    saved.WriteProperty("Loops", 4);
    saved.WriteProperty("Enabled", false);
    platform::ManualClock clock2;
    widgets::ucAniGIF other(nullptr, "Ani2", clock2);
    other.ReadProperties(saved);
    EXPECT_EQ(other.MinFrameDelay(), 120);
    EXPECT_EQ(other.Stretch(), 2);
    EXPECT_EQ(other.Mirrored(), 3);
    EXPECT_EQ(other.loops(), 4);
    EXPECT_FALSE(other.Enabled());
    EXPECT_EQ(other.FrameCount(), 2);

    widgets::PropertyBag out;
    other.WriteProperties(out);
    EXPECT_EQ(out.ReadProperty("Delay").toInt(), 120);
    EXPECT_EQ(out.ReadProperty("Loops").toInt(), 4);
    EXPECT_FALSE(out.contains("DelayLoad")) << "defaults are not stored";
    EXPECT_TRUE(out.contains("GIF"));

    saved.WriteProperty("GIF", QByteArray("not a gif"));
    widgets::ucAniGIF empty(nullptr, "Ani3", clock2);
    empty.ReadProperties(saved);
    // With bytes that are not a GIF, the stored Loops of 4 is dropped and loops reads 0.
    EXPECT_EQ(empty.loops(), 0);
    EXPECT_EQ(empty.FrameCount(), 0);
}

TEST_F(AniGifTest, CurrentFrameAsPictureAndBack) {
    ctl.SetDelayAnimation(0);
    ctl.SetStretch(4);
    WriterFrame second = solid(0, 0, 6, 3, 3);
    second.indices[0] = 5;
    second.transparentIndex = 3;
    ASSERT_TRUE(ctl.LoadAnimatedGIF_Array(makeGif(6, 3, {solid(0, 0, 6, 3, 1), second})));
    step();
    // After one step frame 2 is current. AnimatedGIF returns it at its own 6 by 3 size, with its
    // transparent pixels at alpha 0.
    const platform::ui::Picture pic = ctl.AnimatedGIF();
    ASSERT_FALSE(pic.isNull());
    EXPECT_EQ(pic.image().size(), QSize(6, 3));
    EXPECT_EQ(pic.image().pixel(0, 0), colour(5));
    EXPECT_EQ(qAlpha(pic.image().pixel(1, 0)), 0);
    EXPECT_TRUE(pic.source().isEmpty()) << "bytes from memory name no source";

    QStringList notified;
    ctl.PropertyChanged = [&](const QString& n) { notified << n; };
    // Setting the picture back loads it as a one-frame GIF and notifies AnimatedGIF.
    ctl.SetAnimatedGIF(pic);
    EXPECT_EQ(notified, QStringList{"AnimatedGIF"});
    EXPECT_EQ(ctl.FrameCount(), 1);
    const QImage img = paint();
    EXPECT_EQ(img.pixel(0, 0), colour(5));
    // Frame 2's transparent index 3 still lets the container through.
    EXPECT_EQ(img.pixel(1, 0), kRed);

    ctl.SetAction(0);
    // Once stopped there are no frames, so the picture is null.
    EXPECT_TRUE(ctl.AnimatedGIF().isNull());
}

TEST_F(AniGifTest, LoadsFromFiles) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.gif");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Frame 2 is 5 by 6 at (1,1), reaching past the 4 by 4 screen.
    f.write(makeGif(4, 4, {solid(0, 0, 4, 4, 1), solid(1, 1, 5, 6, 2)}));
    f.close();
    ctl.SetAppPath(dir.path());
    EXPECT_TRUE(ctl.LoadAnimatedGIF_File(path));
    // The actual size covers the overhanging frame: 1 + 5 = 6 wide and 1 + 6 = 7 high.
    EXPECT_EQ(ctl.ActualWidth(), 6);
    EXPECT_EQ(ctl.ActualHeight(), 7);
    // The source is recorded relative to the app path set above.
    EXPECT_EQ(ctl.pictureSource(), "file:a.gif");
    EXPECT_EQ(ctl.AnimatedGIF().source(), "file:a.gif");
    EXPECT_FALSE(ctl.LoadAnimatedGIF_File(dir.path())) << "a folder";
    EXPECT_FALSE(ctl.LoadAnimatedGIF_File(dir.filePath("missing.gif")));
    // A failed load leaves no frames, no size and no source behind.
    EXPECT_EQ(ctl.FrameCount(), 0);
    EXPECT_EQ(ctl.ActualWidth(), 0);
    EXPECT_TRUE(ctl.pictureSource().isEmpty());
}

TEST_F(AniGifTest, MouseEventsInContainerUnits) {
    std::vector<std::tuple<int, int, float, float>> downs;
    int clicks = 0;
    ctl.MouseDown = [&](int16_t b, int16_t s, float& x, float& y) {
        downs.emplace_back(b, s, x, y);
    };
    ctl.Click = [&] { ++clicks; };
    // Container scale 15 multiplies positions: 2.7 × 15 = 40.5 comes out as 40, and 3.2 × 15 = 48.
    ctl.SetContainerScale(15);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2.7, 3.2), QPointF(2.7, 3.2),
                      Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2.7, 3.2), QPointF(2.7, 3.2),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&ctl, &press);
    QCoreApplication::sendEvent(&ctl, &release);
    ASSERT_EQ(downs.size(), 1u);
    // Button 1 is the left button and shift 1 the Shift key; press and release together raise
    // Click once.
    EXPECT_EQ(downs[0], std::make_tuple(1, 1, 40.0f, 48.0f));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
