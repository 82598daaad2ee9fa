/*
 * Drives an inode_pic picture button through Qt mouse events and direct calls, then checks which
 * picture its canvas shows, which handlers ran and its state number. The fixture owns a parent
 * widget and one 100 x 80 button whose MouseMove, MouseDown, MouseUp, ItemSelected and DblClick
 * handlers each append their name to log, so a test reads the order of events from log. Each
 * picture is a coloured rectangle in a white 10-pixel frame. centre() samples the canvas at (50,
 * 40) to tell which one is on show: state 0 shows MouseOriPic, 1 MouseInPic and 2 iSelectPic.
 */
#include "widgets/inode_pic.h"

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
using widgets::inode_pic;

namespace {

// One distinct colour per picture, so a single pixel tells which one is drawn; kCaption is the
// magenta set with setiColor(0xFF00FF).
const QColor kWhiteColour(255, 255, 255), kOri(200, 0, 0), kIn(0, 160, 0), kSel(0, 0, 200),
    kNot(90, 90, 90), kCaption(255, 0, 255);

// A w x h picture: a filled rectangle of colour c inside a white (transparent) frame.
Picture framed(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(kWhiteColour);
    // The 10-pixel border left white is what the button leaves out of its mask.
    QPainter(&img).fillRect(10, 10, w - 20, h - 20, c);
    return Picture(img);
}

struct InodePicTest : ::testing::Test {
    QWidget parent;
    inode_pic btn{&parent, "imgGoods"};
    std::vector<std::string> log;

    void SetUp() override {
        parent.resize(300, 200);
        btn.setGeometry(20, 20, 100, 80);
        btn.MouseMove = [this](platform::ui::MouseArgs&) { log.push_back("MouseMove"); };
        btn.MouseDown = [this](platform::ui::MouseArgs&) { log.push_back("MouseDown"); };
        btn.MouseUp = [this](platform::ui::MouseArgs&) { log.push_back("MouseUp"); };
        btn.ItemSelected = [this] { log.push_back("ItemSelected"); };
        btn.DblClick = [this] { log.push_back("DblClick"); };
    }
    // A press carries the left button both as the event's button and as the held buttons; a
    // release carries it as the button only, with nothing held; a move carries none.
    void send(QEvent::Type type, QPointF p = {50, 40}) {
        const bool release = type == QEvent::MouseButtonRelease;
        const Qt::MouseButton b = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, p, btn.mapToGlobal(p), b,
                      release || type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&btn, &e);
    }
    void press() {
        send(QEvent::MouseButtonPress);
        send(QEvent::MouseButtonRelease);
    }
    // The picture colour at the button's centre.
    QColor centre() { return btn.canvas().pixelColor(50, 40); }
};

}  // namespace

TEST_F(InodePicTest, PressRaisesMouseDownThenItemSelectedAndShowsTheSelection) {
    btn.setMouseOriPic(framed(100, 80, kOri));
    btn.setiSelectPic(framed(100, 80, kSel));
    EXPECT_EQ(centre(), kOri);
    press();
    EXPECT_EQ(log, (std::vector<std::string>{"MouseDown", "ItemSelected", "MouseUp"}));
    EXPECT_EQ(btn.iState(), 2);
    EXPECT_EQ(centre(), kSel);
}

TEST_F(InodePicTest, StatesMoveOnlyToPicturesThatAreSet) {
    struct Case {
        const char* what;
        bool inPic, selPic;
        std::function<void(InodePicTest&)> act;
        uint8_t state;
        QColor shown;
        int selections;
    };
    // Without MouseInPic a move leaves state 0. Without iSelectPic each press still raises
    // ItemSelected, but the state stays 0. MouseOut leaves state 2 alone but takes state 1 back to
    // 0. State 3, set directly, leaves the centre white.
    const Case cases[] = {
        {"move without MouseInPic", false, true, [](InodePicTest& t) { t.send(QEvent::MouseMove); },
         0, kOri, 0},
        {"move with MouseInPic", true, true, [](InodePicTest& t) { t.send(QEvent::MouseMove); }, 1,
         kIn, 0},
        {"presses without iSelectPic", true, false,
         [](InodePicTest& t) {
             t.press();
             t.press();
         },
         0, kOri, 2},
        {"MouseOut in state 2", true, true,
         [](InodePicTest& t) {
             t.press();
             t.btn.MouseOut();
         },
         2, kSel, 1},
        {"MouseOut in state 1", true, true,
         [](InodePicTest& t) {
             t.btn.MouseIn();
             t.btn.MouseOut();
         },
         0, kOri, 0},
        {"state 3", true, true, [](InodePicTest& t) { t.btn.setiState(3); }, 3, kWhiteColour, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture button is reused, so each case resets it with init(), returns it to state 0
        // and clears the log before setting only the pictures the case asks for.
        btn.init();
        btn.setiState(0);
        log.clear();
        btn.setMouseOriPic(framed(100, 80, kOri));
        if (c.inPic) btn.setMouseInPic(framed(100, 80, kIn));
        if (c.selPic) btn.setiSelectPic(framed(100, 80, kSel));
        c.act(*this);
        EXPECT_EQ(btn.iState(), c.state);
        EXPECT_EQ(centre(), c.shown);
        EXPECT_EQ(std::count(log.begin(), log.end(), "ItemSelected"), c.selections);
    }
}

TEST_F(InodePicTest, CaptionNeedsAFontAndIsCentred) {
    btn.setMouseOriPic(framed(100, 80, kOri));
    // Defaults are caption "1" and an empty font name; with these the caption draws no magenta
    // pixel at all.
    EXPECT_EQ(btn.iCaption(), "1");
    EXPECT_EQ(btn.iFont(), "");
    btn.setiColor(0xFF00FF);
    btn.refresh();
    EXPECT_EQ(count(btn.canvas(), is(kCaption)), 0);

    // After init() the same steps do draw the caption.
    btn.init();
    btn.setMouseOriPic(framed(100, 80, kOri));
    btn.setiColor(0xFF00FF);
    btn.setiCaption("比赛");
    QRect ink = boundsOf(btn.canvas(), is(kCaption));
    ASSERT_FALSE(ink.isNull());
    // 99 - right is the right margin: the left and right margins differ by at most 2 pixels, and
    // the top and bottom (79 - bottom) margins by at most 4.
    EXPECT_LE(std::abs(ink.left() - (99 - ink.right())), 2);
    EXPECT_LE(std::abs(ink.top() - (79 - ink.bottom())), 4);
    testsupport::grabToPng(btn, "inode-caption");
}

TEST_F(InodePicTest, DisabledWithoutNotPicShowsTheCaptionKeepsTheShapeAndIsDeaf) {
    btn.init();
    btn.setMouseOriPic(framed(100, 80, kOri));
    btn.setMouseInPic(framed(100, 80, kIn));
    btn.setiColor(0xFF00FF);
    btn.setiCaption("X");
    // The mask leaves out the white frame, and childAt follows it: a point in the frame finds no
    // child.
    const QRegion shape = btn.mask();
    EXPECT_FALSE(shape.contains(QPoint(3, 3)));  // white takes no mouse
    EXPECT_TRUE(shape.contains(QPoint(50, 40)));
    EXPECT_EQ(parent.childAt(btn.pos() + QPoint(3, 3)), nullptr);
    EXPECT_EQ(parent.childAt(btn.pos() + QPoint(50, 40)), &btn);

    // Disabled with no iNotPic, the original picture is gone and the caption stays. The mask is
    // unchanged, and no mouse event or MouseIn call reaches a handler or changes the state.
    btn.setEnabledFlag(false);
    EXPECT_EQ(count(btn.canvas(), is(kOri)), 0);
    EXPECT_GT(count(btn.canvas(), is(kCaption)), 0);
    EXPECT_EQ(btn.mask(), shape);
    send(QEvent::MouseMove);
    press();
    send(QEvent::MouseButtonDblClick);
    btn.MouseIn();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(btn.iState(), 0);

    // Once iNotPic is set, the disabled button shows it after refresh().
    btn.setiNotPic(framed(100, 80, kNot));
    btn.refresh();
    EXPECT_EQ(centre(), kNot);
}

TEST_F(InodePicTest, MouseOriPicWritesDrawAtOnceAndTheReferenceWriteSizesFirst) {
    // setMouseOriPic, the reference write, resizes the button to the 60 x 50 picture, while
    // letMouseOriPic keeps 100 x 80. Both draw the picture at once, even in state 2, and leave the
    // state as it was.
    for (bool byReference : {false, true}) {
        SCOPED_TRACE(byReference);
        inode_pic b(&parent, "imgGoods");
        b.setGeometry(0, 0, 100, 80);
        b.setiSelectPic(framed(100, 80, kSel));
        b.setiState(2);
        const Picture ori = framed(60, 50, kOri);
        if (byReference)
            b.setMouseOriPic(ori);
        else
            b.letMouseOriPic(ori);
        EXPECT_EQ(b.size(), byReference ? QSize(60, 50) : QSize(100, 80));
        EXPECT_EQ(b.canvas().pixelColor(30, 25), kOri);  // drawn whatever the state
        EXPECT_EQ(b.iState(), 2);
        // A null Picture changes nothing; the earlier drawing stays.
        b.letMouseOriPic(Picture());  // no picture: nothing changes on the surface
        EXPECT_EQ(b.canvas().pixelColor(30, 25), kOri);
    }
}

TEST_F(InodePicTest, PersistedPropertiesAndTheirDefaults) {
    EXPECT_EQ(btn.iColor(), 0xFFFFFFu);
    EXPECT_EQ(btn.iFontSize(), 10);
    EXPECT_EQ(btn.iCaption(), "1");
    EXPECT_TRUE(btn.MouseOriPic().isNull());

    widgets::PropertyBag bag;
    // Property names as stored: outPic for MouseOriPic, Selectpic for iSelectPic (given here as a
    // plain QImage), wColor, wFontSize, and Word for the caption.
    bag.WriteProperty("outPic", QVariant::fromValue(framed(100, 80, kOri)));
    bag.WriteProperty("Selectpic", QVariant::fromValue(framed(100, 80, kSel).image()));
    bag.WriteProperty("wColor", 0x123456);
    bag.WriteProperty("wFontSize", "not a number");
    bag.WriteProperty("Word", "比赛");
    btn.ReadProperties(bag);
    EXPECT_EQ(centre(), kOri);
    EXPECT_FALSE(btn.iSelectPic().isNull());
    EXPECT_EQ(btn.iColor(), 0x123456u);
    // A value that does not read as a number leaves the default 10.
    EXPECT_EQ(btn.iFontSize(), 10);  // the bad value is skipped
    EXPECT_EQ(btn.iCaption(), "比赛");
}
