/*
 * Checks the platform::ui controls on screen and through their events. A Surface holds windowless
 * elements (Image, Label), hit-tests them and paints them in z order beneath its windowed children
 * (ListBox, TextBox). A ControlArray loads and unloads members by index and names them from its
 * own name. A Form carries a caption, a state and positions in twips. The control tree lists a
 * window's controls in paint order and can unbind every handler they hold. Picture keeps a display
 * form and stretched copies that must paint exactly as the painter's own drawing does. The helpers
 * send synthetic mouse events straight to a widget and read back grabbed pixels.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include "platform/control_tree.h"
#include "platform/http_get.h"
#include "platform/ui.h"
#include "support/fake_web_panel.h"
#include "support/grab.h"

using namespace platform::ui;

namespace {

Picture solid(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(c);
    return Picture(img);
}

// A press or move holds the button given; a release holds none, as a real release does. The global
// position is mapped from the widget so both coordinates agree.
void mouse(QWidget& w, QEvent::Type type, QPointF p, Qt::MouseButton b = Qt::LeftButton) {
    Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b);
    QMouseEvent e(type, p, w.mapToGlobal(p), b, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// A click is a press and a release at the same point.
void click(QWidget& w, QPointF p) {
    mouse(w, QEvent::MouseButtonPress, p);
    mouse(w, QEvent::MouseButtonRelease, p);
}

QColor pixel(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

// Three 60-pixel images, created in the order A, B, C, overlap at x 20 and 40 on a 200 by 100
// white surface that also holds a list at x 100 to 150. Each image's click and the surface's click
// append a name to the log, so a test can read which one got the event.
struct ZFixture : ::testing::Test {
    Surface s{nullptr, "Pic1"};
    ListBox list{&s, "List1"};
    Image a{&s, "A"}, b{&s, "B"}, c{&s, "C"};
    std::vector<std::string> log;

    void SetUp() override {
        s.resize(200, 100);
        s.setBackColor(0xFFFFFF);
        list.setGeometry(100, 0, 50, 50);
        a.setPicture(solid(60, 60, Qt::red));
        b.setPicture(solid(60, 60, Qt::green));
        c.setPicture(solid(60, 60, Qt::blue));
        a.move(0, 0);
        b.move(20, 0);
        c.move(40, 0);  // A and C overlap at x 40..60; C covers the list at x 100
        c.setWidth(80);
        // With stretch on, the 60-pixel picture is scaled to the 80 set by hand, so C spans x 40
        // to 120 and reaches over the list's left part.
        c.setStretch(true);
        for (auto [img, name] : {std::pair{&a, "A"}, {&b, "B"}, {&c, "C"}}) {
            std::string n = name;
            img->onClick = [this, n] { log.push_back(n); };
        }
        s.onClick = [this] { log.push_back("surface"); };
        s.show();
    }
};

}  // namespace

TEST_F(ZFixture, ElementsPaintInZOrderBeneathWindowedChildren) {
    QImage img = testsupport::grabToPng(s, "zorder-initial");
    EXPECT_EQ(pixel(img, 10, 10), QColor(Qt::red));
    EXPECT_EQ(pixel(img, 30, 10), QColor(Qt::green));
    EXPECT_EQ(pixel(img, 50, 10), QColor(Qt::blue));  // C over B over A
    QColor listColour = pixel(img, 110, 10);
    EXPECT_NE(listColour, QColor(Qt::blue));  // the list is never covered

    // Position 0 brings the element to the front, so at x 50 A now lies over C and B.
    a.zOrder(0);
    img = testsupport::grabToPng(s, "zorder-a-front");
    EXPECT_EQ(pixel(img, 50, 10), QColor(Qt::red));
    // Even brought to the front, C does not cover the windowed list.
    c.zOrder(0);
    img = s.grab().toImage();
    EXPECT_EQ(pixel(img, 110, 10), listColour);
}

// At x 50 all three images lie under the point. The log reads C first (frontmost), then A once
// brought to the front, then C again when A is hidden. A disabled C sends the click to the
// surface, not on to B, and the bare corner goes to the surface too.
TEST_F(ZFixture, ClickReachesFrontmostVisibleOrSurfaceWhenDisabled) {
    click(s, {50, 10});
    a.zOrder(0);
    click(s, {50, 10});
    a.setVisible(false);  // hidden elements are looked through
    click(s, {50, 10});
    c.setEnabled(false);  // disabled: the surface gets it, not B beneath
    click(s, {50, 10});
    click(s, {190, 90});  // bare surface
    EXPECT_EQ(log, (std::vector<std::string>{"C", "A", "C", "surface", "surface"}));
}

// The right button is reported as 2, and the position is relative to C's corner: 55 - 40 = 15
// across and 12 down.
TEST_F(ZFixture, MouseDownReportsElementRelativePosition) {
    MouseArgs got;
    c.onMouseDown = [&](const MouseArgs& m) { got = m; };
    mouse(s, QEvent::MouseButtonPress, {55, 12}, Qt::RightButton);
    EXPECT_EQ(got.button, 2);
    EXPECT_DOUBLE_EQ(got.x, 15);
    EXPECT_DOUBLE_EQ(got.y, 12);
}

TEST_F(ZFixture, PointerShowsTheCursorItsElementSetsWhileTheMoveIsHandled) {
    // A move over C whose handler gives C a hand cursor shows it at once; the bare surface
    // shows the arrow again.
    c.onMouseMove = [&](const MouseArgs&) { c.setCursor(QCursor(Qt::PointingHandCursor)); };
    mouse(s, QEvent::MouseMove, {55, 12}, Qt::NoButton);
    EXPECT_EQ(s.cursor().shape(), Qt::PointingHandCursor);
    mouse(s, QEvent::MouseMove, {190, 90}, Qt::NoButton);
    EXPECT_EQ(s.cursor().shape(), Qt::ArrowCursor);
}

// Without stretch the picture sets the size: the 10 by 10 from move becomes 40 by 58. With stretch
// the size given stands and the picture is scaled into it, so its black left half ends near x 40
// within the 80-wide element.
TEST(ImageTest, StretchOffTakesPictureSizeStretchOnScales) {
    Surface s(nullptr, "Pic1");
    s.resize(200, 100);
    s.setBackColor(0xFFFFFF);
    QImage pic(40, 58, QImage::Format_ARGB32);
    pic.fill(Qt::white);
    QPainter(&pic).fillRect(0, 0, 20, 58, Qt::black);  // left half black

    Image off(&s, "off");
    off.move(0, 0, 10, 10);
    off.setPicture(Picture(pic));
    EXPECT_EQ(off.width(), 40);
    EXPECT_EQ(off.height(), 58);

    Image on(&s, "on");
    on.setStretch(true);
    on.move(100, 0, 80, 20);
    on.setPicture(Picture(pic));
    EXPECT_EQ(on.width(), 80);
    EXPECT_EQ(on.height(), 20);

    s.show();
    QImage img = testsupport::grabToPng(s, "image-stretch");
    EXPECT_EQ(img.pixelColor(19, 57), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(21, 57), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(100 + 35, 15), QColor(Qt::black));  // scaled: half of 80
    EXPECT_EQ(img.pixelColor(100 + 45, 15), QColor(Qt::white));
    // At y 25 the point is below the 20-high element, so it shows the surface's white back colour.
    EXPECT_EQ(img.pixelColor(100 + 45, 25), QColor(Qt::white));  // below the element
}

// Each picture is shown at its own size at (2, 2) and stretched into the top-left 2 by 2; the grab
// must match, pixel for pixel, the same two draws made by QPainter over blue.
TEST(ImageTest, PicturesPaintAsTheirOwnPixelsWhateverTheirFormat) {
    // The painter is handed a converted copy of each picture; what shows must be the
    // picture itself over the back colour: opaque pictures cover it, transparent and
    // half-transparent pixels let it through.
    QImage opaque(4, 4, QImage::Format_ARGB32);
    opaque.fill(QColor(10, 200, 30));
    QImage holed = opaque;
    holed.setPixelColor(1, 1, QColor(0, 0, 0, 0));
    holed.setPixelColor(2, 1, QColor(255, 0, 0, 128));
    QImage indexed = opaque.convertToFormat(QImage::Format_Indexed8);
    QImage rgb888 = opaque.convertToFormat(QImage::Format_RGB888);
    for (const QImage& pic : {opaque, holed, indexed, rgb888}) {
        SCOPED_TRACE(pic.format());
        Surface s(nullptr, "Pic1");
        s.resize(8, 8);
        // Colours are given as &HBBGGRR, so 0xFF0000 is blue.
        s.setBackColor(0xFF0000);  // blue
        Image img(&s, "img");
        img.move(2, 2, 4, 4);
        img.setPicture(Picture(pic));
        img.setVisible(true);
        Image small(&s, "small");
        small.setStretch(true);
        small.move(0, 0, 2, 2);
        small.setPicture(Picture(pic));
        small.setVisible(true);
        QImage grabbed = s.grab().toImage();

        // The expected image is blue with the same two pictures drawn by QPainter straight from
        // the source image.
        QImage expected(8, 8, QImage::Format_ARGB32_Premultiplied);
        expected.fill(QColor(0, 0, 255));
        QPainter p(&expected);
        p.drawImage(QPointF(2, 2), pic);
        p.drawImage(QRectF(0, 0, 2, 2), pic);
        p.end();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(grabbed.pixelColor(x, y), expected.pixelColor(x, y)) << x << "," << y;
    }
    // A picture box whose own picture is opaque and covers it shows no back colour; one
    // with a hole shows it through the hole.
    for (const QImage& pic : {opaque.scaled(8, 8), holed.scaled(8, 8)}) {
        Surface s(nullptr, "Pic1");
        s.resize(8, 8);
        s.setBackColor(0xFF0000);
        s.setPicture(Picture(pic));
        QImage grabbed = s.grab().toImage();
        EXPECT_EQ(grabbed.pixelColor(0, 0), QColor(10, 200, 30));
        EXPECT_EQ(grabbed.pixelColor(2, 2), pic.pixelColor(2, 2).alpha() == 0 ? QColor(0, 0, 255)
                                                                               : QColor(10, 200, 30));
    }
}

TEST(ControlArrayTest, LoadedMemberCopiesMemberZeroAndStartsHidden) {
    Surface s(nullptr, "Pic1");
    s.resize(100, 100);
    ControlArray<Image> arr(&s, "Tou");
    arr[0].setPicture(solid(12, 34, Qt::red));
    arr[0].setToolTipText("tip");
    ControlArray<Label> labels(&s, "Inf");
    labels[0].setFontName("Noto Serif CJK SC");
    labels[0].setFontSize(14);
    labels[0].setForeColor(0x0000FF);

    // A loaded member copies member zero's picture, size, tooltip and container, and a label
    // copies font and colour; both start hidden.
    Image& m5 = arr.load(5);
    EXPECT_FALSE(m5.visible());
    EXPECT_EQ(m5.width(), 12);
    EXPECT_EQ(m5.height(), 34);
    EXPECT_EQ(m5.picture().image(), arr[0].picture().image());
    EXPECT_EQ(m5.toolTipText(), "tip");
    EXPECT_EQ(m5.container(), &s);
    Label& l5 = labels.load(5);
    EXPECT_EQ(l5.fontName(), "Noto Serif CJK SC");
    EXPECT_EQ(l5.fontSize(), 14);
    EXPECT_EQ(l5.foreColor(), 0x0000FFu);
    EXPECT_FALSE(l5.visible());

    m5.setVisible(true);
    m5.move(50, 50);
    // A loaded member shown and moved is hit-tested like any element.
    EXPECT_EQ(s.elementAt({55, 55}), &m5);
    arr.unload(5);
    EXPECT_FALSE(arr.isLoaded(5));
    EXPECT_EQ(s.elementAt({55, 55}), nullptr);
    // Unloading removes the member from the surface's list and leaves no empty slot in it.
    EXPECT_EQ(std::count(s.elements().begin(), s.elements().end(), nullptr), 0);
    EXPECT_EQ(s.elements().size(), 3u);  // image 0, label 0, label 5
}

TEST(ControlArrayTest, MembersAreNamedByTheirIndex) {
    Surface s(nullptr, "Pic1");
    ControlArray<Image> arr(&s, "AnNiu");
    arr.load(4);
    arr.load(7);
    arr.unload(7);
    std::vector<QString> names;
    for (const Element* e : s.elements()) names.push_back(e->name());
    // Members are named by the array's name and index; the unloaded member 7 is gone from the
    // list.
    EXPECT_EQ(names, (std::vector<QString>{"AnNiu(0)", "AnNiu(4)"}));
    EXPECT_EQ(arr.name(), "AnNiu");
}

TEST(ControlArrayTest, LoadedMemberStandsDirectlyInFrontOfMemberZero) {
    Surface s(nullptr, "Pic1");
    ControlArray<Image> ok(&s, "OK");
    Image back(&s, "Back"), front(&s, "Front");
    front.zOrder(0);  // put to the front before the loads
    ok.load(1);
    ok.load(2);
    std::vector<QString> names;
    for (const Element* e : s.elements()) names.push_back(e->name());
    // The list runs from back to front: each load goes just in front of member 0, so member 2,
    // loaded last, sits between member 0 and member 1, while the elements made after the array and
    // Front, brought forward earlier, stay in front.
    EXPECT_EQ(names, (std::vector<QString>{"OK(0)", "OK(2)", "OK(1)", "Back", "Front"}));
}

// Raising and lowering move the one element to an end and keep the order of the others,
// from any place (front, back, middle) and when the element is at that end already.
TEST(ZOrderTest, RaiseAndLowerMoveOnlyTheElementGiven) {
    Surface s(nullptr, "Pic1");
    std::vector<std::unique_ptr<Image>> images;
    // The model list mirrors the expected order from back to front.
    std::vector<QString> model;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        images.push_back(std::make_unique<Image>(&s, name));
        model.push_back(name);
    }
    // Each step is an element index and a position: 0 sends it to the front, 1 to the back.
    // Repeated steps such as {2, 0} twice move an element that is already at that end.
    const std::pair<int, int> steps[] = {{2, 0}, {2, 0}, {0, 0}, {4, 1}, {4, 1}, {3, 1},
                                         {1, 0}, {0, 1}, {2, 1}, {4, 0}, {3, 0}, {1, 1}};
    for (auto [index, position] : steps) {
        Image& e = *images[size_t(index)];
        e.zOrder(position);
        // The element is taken out of the model and put back at the end it moves to, front being
        // the list's end.
        std::erase(model, e.name());
        if (position == 0)
            model.push_back(e.name());
        else
            model.insert(model.begin(), e.name());
        std::vector<QString> names;
        for (const Element* x : s.elements()) names.push_back(x->name());
        EXPECT_EQ(names, model) << index << " to " << (position == 0 ? "front" : "back");
    }
}

TEST(ControlArrayTest, MembersUnloadedAndLoadedAgainAreFoundByIndex) {
    Surface s(nullptr, "Pic1");
    ControlArray<Image> arr(&s, "Tile");
    // Indexes are loaded out of order and far apart, and each member is tagged with its index.
    for (int i : {3, 1, 2000, 2}) arr.load(i).tag = QString::number(i);
    arr.unload(1);
    arr.unload(2000);
    EXPECT_FALSE(arr.isLoaded(1));
    EXPECT_FALSE(arr.isLoaded(2000));
    EXPECT_TRUE(arr.isLoaded(3));
    arr.load(1).tag = QStringLiteral("again");
    arr.load(2000).tag = QStringLiteral("far");
    EXPECT_EQ(arr[1].tag, "again");
    EXPECT_EQ(arr[1].name(), "Tile(1)");
    EXPECT_EQ(arr[2].tag, "2");
    EXPECT_EQ(arr(2000).tag, "far");
    // ubound is the highest loaded index, 2000, and count is the five loaded: 0, 1, 2, 3 and 2000.
    EXPECT_EQ(arr.ubound(), 2000);
    EXPECT_EQ(arr.count(), 5u);
    EXPECT_FALSE(arr.isLoaded(4));
    EXPECT_FALSE(arr.isLoaded(-3));
}

TEST(ControlArrayTest, AMemberThatIsNotLoadedIsTheRunTimeError) {
    Surface s(nullptr, "Pic1");
    ControlArray<Image> arr(&s, "MJ_Image");
    const auto& constArr = arr;
    arr.load(2);
    arr.unload(2);
    // Reading an unloaded member by either operator, reading a negative index through a const
    // array, and loading a negative index all throw.
    const std::pair<const char*, std::function<void()>> reads[] = {
        {"[2]", [&] { arr[2]; }},
        {"(1)", [&] { arr(1); }},
        {"const [-1]", [&] { constArr[-1]; }},
        {"load(-1)", [&] { arr.load(-1); }},
    };
    for (const auto& [what, read] : reads) {
        SCOPED_TRACE(what);
        try {
            read();
            ADD_FAILURE() << "no error";
        } catch (const platform::RuntimeError& e) {
            EXPECT_EQ(e.number(), platform::RuntimeError::NoSuchMember);
        }
    }
    // None of the failed reads or loads added a member; only member 0 is left.
    EXPECT_EQ(arr.count(), 1u);
}

TEST(PlacedTest, WindowedControlsReportTheValuesGivenAndStandRounded) {
    Surface s(nullptr, "Pic1");
    ListBox list(&s, "Sysmsg(0)");
    list.Move(243.75, 541.75, 219.53125, 12.15625);
    EXPECT_DOUBLE_EQ(list.Top(), 541.75);
    EXPECT_DOUBLE_EQ(list.Height(), 12.15625);
    // Each value given is rounded on its own: 243.75 to 244, 541.75 to 542, 219.53125 to 220 and
    // 12.15625 to 12.
    EXPECT_EQ(list.geometry(), QRect(244, 542, 220, 12));
    list.SetTop(553.90625);
    // SetTop changes only the top; the other values given are reported unchanged.
    EXPECT_DOUBLE_EQ(list.Top(), 553.90625);
    EXPECT_DOUBLE_EQ(list.Height(), 12.15625);
    EXPECT_DOUBLE_EQ(list.Left(), 243.75);
    // Moved by other means, it reports where it stands.
    list.setGeometry(5, 6, 70, 80);
    EXPECT_DOUBLE_EQ(list.Top(), 6);
    EXPECT_DOUBLE_EQ(list.Height(), 80);
}

// z counts from 0 within each container. On Pic1, bringing Tou(0) to the front leaves Tou(2) and
// Host behind it; the windowed children come after every element, and lowering Chat puts it below
// Sysmsg(0). The plain widget and the other window are not listed.
TEST(ControlTreeTest, ListsTheControlsOfAWindowInPaintOrder) {
    Forms forms;
    Form f(&forms, "MainForm", "Dunmarra");
    Surface pic1(&f, "Pic1");
    Label lcaption(&f, "lcaption");
    ControlArray<Image> tou(&pic1, "Tou");
    tou.load(2);
    Image host(&pic1, "Host");
    ListBox sysmsg(&pic1, "Sysmsg(0)");
    TextBox chat(&pic1, "Chat");
    QWidget plain(&pic1);  // not a control: left out
    Form other(&forms, "frmExit");
    tou[0].zOrder(0);
    chat.lower();

    std::vector<QString> got;
    for (const PaintedControl& c : controlsInPaintOrder(f)) {
        got.push_back(QStringLiteral("%1 %2 %3 %4")
                          .arg(c.control->name(), c.control->kind(), c.container->name())
                          .arg(c.z));
        // Each entry is exactly one of an element or a widget.
        EXPECT_NE(c.element == nullptr, c.widget == nullptr);
    }
    EXPECT_EQ(got, (std::vector<QString>{
                       "lcaption Label MainForm 0",
                       "Pic1 PictureBox MainForm 1",
                       "Tou(2) Image Pic1 0",
                       "Host Image Pic1 1",
                       "Tou(0) Image Pic1 2",
                       "Chat TextBox Pic1 3",
                       "Sysmsg(0) ListBox Pic1 4",
                   }));
    EXPECT_EQ(f.name(), "MainForm");
    EXPECT_EQ(f.caption(), "Dunmarra");
    EXPECT_EQ(sysmsg.objectName(), "Sysmsg(0)");
}

// Every kind of handler a window's controls hold, each reached by a real event: all
// reach their handlers while bound, and none once the window is unbound.
TEST(ControlTreeTest, UnbindingAWindowLeavesNoHandlerAnEventReaches) {
    Forms forms;
    Form f(&forms, "W");
    f.resize(200, 100);
    Label caption(&f, "Caption");
    caption.move(0, 0, 20, 20);
    Surface pic(&f, "Pic");
    pic.setGeometry(50, 0, 100, 100);
    ControlArray<Label> badge(&pic, "Badge");
    Label& loaded = badge.load(1);
    loaded.move(0, 0, 20, 20);
    loaded.setVisible(true);
    Surface inner(&pic, "Inner");
    inner.setGeometry(50, 50, 40, 40);
    Label deep(&inner, "Deep");
    deep.move(0, 0, 20, 20);
    ListBox list(&pic, "List");
    TextBox text(&pic, "Text");
    testsupport::FakeWebPanel web(&pic, "Web");
    platform::HttpGet transfer(&f);
    f.show();

    auto key = [](QWidget& w, Qt::Key k, const QString& t = {}) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, t);
        QApplication::sendEvent(&w, &e);
    };
    struct Case {
        const char* what;
        // bind installs the counting handler in the slot of that control's event, wrapped to take
        // whatever arguments the event passes.
        std::function<void(EventHandler hit)> bind;
        std::function<void()> fire;
    };
    const std::vector<Case> cases = {
        {"a label's click", [&](EventHandler h) { caption.onClick = h; }, [&] { click(f, {5, 5}); }},
        {"a loaded array member's mouse down",
         [&](EventHandler h) { loaded.onMouseDown = [h](const MouseArgs&) { h(); }; },
         [&] { mouse(pic, QEvent::MouseButtonPress, {5, 5}); }},
        {"a picture box's mouse up", [&](EventHandler h) { pic.onMouseUp = [h](const MouseArgs&) { h(); }; },
         [&] { click(pic, {40, 40}); }},
        {"an element two boxes deep", [&](EventHandler h) { deep.onDblClick = h; },
         [&] { mouse(inner, QEvent::MouseButtonDblClick, {5, 5}); }},
        {"a picture box's drawing", [&](EventHandler h) { pic.paintOver = [h](QPainter&) { h(); }; },
         [&] { pic.grab(); }},
        {"a window's key down", [&](EventHandler h) { f.onKeyDown = [h](int, int) { h(); }; },
         [&] { key(f, Qt::Key_F1); }},
        {"a list's key down", [&](EventHandler h) { list.onKeyDown = [h](int, int) { h(); }; },
         [&] { key(list, Qt::Key_F2); }},
        {"a text box's key press",
         [&](EventHandler h) {
             text.onKeyPress = [h](int& keyAscii) {
                 h();
                 keyAscii = 0;
             };
         },
         [&] { key(text, Qt::Key_A, "a"); }},
        {"a text box's change", [&](EventHandler h) { text.onChange = h; },
         [&] { text.setText(text.text() + "b"); }},
        {"a text box's focus", [&](EventHandler h) { text.onGotFocus = h; },
         [&] {
             QFocusEvent e(QEvent::FocusIn);
             QApplication::sendEvent(&text, &e);
         }},
        {"a web panel's notice", [&](EventHandler h) { web.onNavigateComplete = [h](const QString&) { h(); }; },
         [&] { web.Navigate("http://example.com/"); }},
        {"a transfer of the window", [&](EventHandler h) { transfer.StateChanged = [h](int) { h(); }; },
         [&] {
             // Starting a transfer to port 9 on the loopback address and cancelling it is what
             // brings the state change here.
             transfer.Execute("http://127.0.0.1:9/");
             transfer.Cancel();
         }},
        {"the window's state change", [&](EventHandler h) { f.onStateChange = [h](Form::State) { h(); }; },
         [&] {
             QWindowStateChangeEvent e(Qt::WindowNoState);
             QApplication::sendEvent(&f, &e);
         }},
        {"the window's close", [&](EventHandler h) { f.onCloseRequest = h; },
         [&] {
             QCloseEvent e;
             QApplication::sendEvent(&f, &e);
         }},
    };
    std::vector<int> hits(cases.size(), 0);
    // Each case gets a handler that counts into its own slot, since the index is captured by
    // value.
    for (size_t i = 0; i < cases.size(); ++i) cases[i].bind([&hits, i] { ++hits[i]; });
    for (const Case& c : cases) c.fire();
    // A count above zero is asked for, not one, since a single fire can raise an event more than
    // once.
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_GT(hits[i], 0) << cases[i].what << " while bound";

    // The counts while bound are kept, so after unbinding any further rise shows a handler an
    // event still reached.
    const std::vector<int> bound = hits;
    unbindAllEvents(f);
    for (const Case& c : cases) c.fire();
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(hits[i], bound[i]) << cases[i].what << " once unbound";
}

TEST(LabelTest, CaptionIsPlainText) {
    Surface s(nullptr, "Pic1");
    s.resize(200, 40);
    s.setBackColor(0xFFFFFF);
    Label l(&s, "Label1");
    l.setAutoSize(true);
    l.setCaption("<b>x</b>");
    EXPECT_EQ(l.caption(), "<b>x</b>");
    // The width of eight literal characters, not of one bold x.
    QFontMetricsF fm(l.font());
    // The autosized width is that of the eight literal characters, within a pixel.
    EXPECT_NEAR(l.width(), fm.horizontalAdvance("<b>x</b>"), 1.0);
    EXPECT_GT(l.width(), 3 * fm.horizontalAdvance("x"));
    s.show();
    testsupport::grabToPng(s, "label-plain");
    // plainToolTip escapes the markup, so the brackets show as text.
    EXPECT_TRUE(plainToolTip("<b>x</b>").contains("&lt;b&gt;"));
}

// An autosized label takes the size of its caption again after every change that can
// alter it: the caption, the font, and (when it wraps) its width.
TEST(LabelTest, AutoSizeFollowsCaptionFontAndWrappingWidth) {
    Surface s(nullptr, "Pic1");
    Label l(&s, "Label1");
    l.setAutoSize(true);
    const auto measured = [&](const QString& text) {
        return QFontMetricsF(l.font()).boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft, text);
    };
    l.setCaption(QStringLiteral("1"));
    const double one = l.width();
    // The autosized width is the measured text width rounded up to a whole pixel.
    EXPECT_DOUBLE_EQ(one, std::ceil(measured("1").width()));
    l.setCaption(QStringLiteral("12345"));
    EXPECT_DOUBLE_EQ(l.width(), std::ceil(measured("12345").width()));
    // Setting the same caption again measures it again, so a width set by hand in between does not
    // stay.
    l.setWidth(3);  // set by hand, then the same caption again: measured to fit again
    l.setCaption(QStringLiteral("12345"));
    EXPECT_DOUBLE_EQ(l.width(), std::ceil(measured("12345").width()));
    // A larger font measures the caption again without a new caption being set.
    l.setFontSize(30);
    EXPECT_DOUBLE_EQ(l.width(), std::ceil(measured("12345").width()));
    EXPECT_GT(l.width(), 3 * one);
    l.setCaption(QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(l.width(), std::ceil(measured("1").width()));

    l.setWordWrap(true);
    l.setWidth(1e4);
    l.setCaption(QStringLiteral("one two three four"));
    const double wide = l.height();
    // A width just wider than "one" forces the caption onto several lines, so the height grows;
    // back at the wide width the height returns to that of one line.
    l.setWidth(std::ceil(measured("one").width()) + 1);
    l.setCaption(QStringLiteral("one two three four"));
    EXPECT_GT(l.height(), wide);
    l.setWidth(1e4);
    l.setCaption(QStringLiteral("one two three four"));
    EXPECT_DOUBLE_EQ(l.height(), wide);
}

TEST(ListBoxTest, OneTextColourPaintsEveryItemAndTheInspectionReadsIt) {
    Forms forms;
    Form f(&forms, "Score", "Score");
    f.resize(120, 60);
    ListBox list(&f, "State(0)");
    list.Move(0, 0, 120, 60);
    list.setBackColor(0xFFFFFF);
    // The font is bold and each item is a run of full blocks, so each row gives plenty of text
    // pixels to count.
    list.setFont(makeFont(QStringLiteral("宋体"), 14, true));
    list.AddItem(QStringLiteral("███"));
    list.AddItem(QStringLiteral("███"));
    list.setForeColor(0xFF0000);  // &HBBGGRR: blue
    f.show();
    const QImage img = list.grab().toImage();
    // Both rows show blue text and no other ink colour.
    std::array<int, 2> blue{};
    bool other = false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // Rows above the middle count for the first item and the rest for the second.
            if (c.blue() > 200 && c.red() < 60 && c.green() < 60) ++blue.at(y < img.height() / 2 ? 0 : 1);
            // Strong red would mean the colour was read as RGB instead of &HBBGGRR.
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) other = true;
        }
    EXPECT_GT(blue[0], 20);
    EXPECT_GT(blue[1], 20);
    EXPECT_FALSE(other);
    EXPECT_EQ(list.foreColor(), 0xFF0000u);
    EXPECT_EQ(list.backColor(), 0xFFFFFFu);
    // The inspection of the list in the control tree reports the same colours as the list itself.
    for (const PaintedControl& c : controlsInPaintOrder(f)) {
        if (c.control != &list) continue;
        const ControlProperties p = propertiesOf(c);
        EXPECT_EQ(p.foreColor, 0xFF0000u);
        EXPECT_EQ(p.backColor, 0xFFFFFFu);
    }
}

TEST(SurfaceTest, ElementAndSurfaceTooltipsAreBothPlainText) {
    Surface s(nullptr, "Pic1");
    s.resize(100, 100);
    s.setToolTip("<b>surface</b>");
    Image el(&s, "Image1");
    el.move(0, 0, 20, 20);
    el.setPicture(solid(20, 20, Qt::red));
    el.setToolTipText("<i>element</i>");
    s.show();
    const std::pair<QPoint, QString> cases[] = {
        {{10, 10}, "<i>element</i>"},
        {{60, 60}, "<b>surface</b>"},
    };
    for (const auto& [at, raw] : cases) {
        SCOPED_TRACE(raw.toStdString());
        // The help event at an element's point must show the element's tooltip, and elsewhere the
        // surface's, both escaped by plainToolTip.
        QHelpEvent e(QEvent::ToolTip, at, s.mapToGlobal(at));
        QApplication::sendEvent(&s, &e);
        EXPECT_EQ(QToolTip::text(), plainToolTip(raw));
        QToolTip::hideText();
    }
}

TEST(FormTest, TwipsAndWindowState) {
    Forms forms;
    Form f(&forms, "MainForm", "caption one");
    f.resize(100, 80);
    f.moveTw(120, 300);
    // 120 and 300 twips become 8 and 20 pixels, 15 twips to a pixel, and the width of 100 pixels
    // reads as 1500 twips.
    EXPECT_EQ(f.pos(), QPoint(8, 20));
    EXPECT_EQ(f.leftTw(), 120);
    EXPECT_EQ(f.widthTw(), 1500);
    EXPECT_EQ(forms.findByCaption("caption one"), &f);
    EXPECT_EQ(forms.findByCaption("other"), nullptr);

    std::vector<Form::State> states;
    f.onStateChange = [&](Form::State s) { states.push_back(s); };
    f.show();
    f.setFormState(Form::Minimized);
    f.setFormState(Form::Normal);
    // Each state set is reported once, in order.
    EXPECT_EQ(states, (std::vector<Form::State>{Form::Minimized, Form::Normal}));
    EXPECT_EQ(f.formState(), Form::Normal);
}

TEST(FormTest, ShapeFromMaskCutsMaskColour) {
    Form f(nullptr, "frmExit");
    f.resize(20, 10);
    QImage mask(20, 10, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter(&mask).fillRect(0, 0, 10, 10, Qt::red);
    // 0x0000FF is red in &HBBGGRR, so the red left half is cut out of the window's shape and the
    // white right half is kept.
    f.setShapeFromMask(mask, 0x0000FF);
    EXPECT_FALSE(f.mask().contains(QPoint(5, 5)));
    EXPECT_TRUE(f.mask().contains(QPoint(15, 5)));
}

TEST(SurfaceTest, ElementsOutlivingTheirSurfaceAreOrphaned) {
    auto s = std::make_unique<Surface>(nullptr, "Pic1");
    Image a(s.get(), "A"), b(s.get(), "B");
    s.reset();
    EXPECT_EQ(a.container(), nullptr);
    EXPECT_EQ(b.container(), nullptr);
    // With no container the element must not try to repaint one.
    a.setVisible(false);  // no container to repaint: must not touch freed memory
}

// A stretched picture drawn from its kept copy has exactly the pixels the painter's own
// stretch gives, at whole and fractional places, shrunk and grown, opaque or with alpha,
// under a translated or clipped painter; the copy is made once per size.
TEST(PictureTest, StretchedCopiesPaintLikeTheDirectStretch) {
    // Colours vary with position and every third pixel has a varying alpha, so scaling errors and
    // alpha handling both show in the compare.
    QImage alpha(41, 57, QImage::Format_ARGB32);
    for (int y = 0; y < alpha.height(); ++y)
        for (int x = 0; x < alpha.width(); ++x)
            alpha.setPixelColor(x, y, QColor((x * 6) % 256, (y * 4) % 256, 90, (x + y) % 3 ? 255 : (x * 7) % 256));
    // The same pixels without an alpha channel.
    QImage opaque = alpha.convertToFormat(QImage::Format_RGB32);
    const struct {
        const char* what;
        QRectF target;
        QPoint translate;
        QRect clip;
    } cases[] = {
        {"shrunk, whole pixels", {10, 12, 32, 45}, {}, {}},
        {"grown, whole pixels", {3, 4, 60, 80}, {}, {}},
        {"fractional place and size", {10.4375, 12.78125, 32.03, 44.53}, {}, {}},
        {"fractional size at a whole place", {10, 12, 32.03, 44.53}, {}, {}},
        {"translated painter", {7, 2, 33, 40}, {5, 9}, {}},
        {"translated painter, fractional place", {7.5, 2.25, 33, 40}, {5, 9}, {}},
        {"clipped", {10, 10, 50, 50}, {}, {20, 15, 13, 30}},
        {"the picture's own size", {6.5, 6.5, 41, 57}, {}, {}},
        {"left of the device", {-10.5, 4, 30, 30}, {}, {}},
    };
    for (const QImage& source : {alpha, opaque}) {
        const Picture picture(source);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            // The first draw makes the copy, the second paints from it.
            QImage direct(100, 100, QImage::Format_ARGB32_Premultiplied), first = direct, copied = direct;
            for (QImage* img : {&direct, &first, &copied}) {
                img->fill(QColor(20, 160, 40));
                QPainter p(img);
                p.translate(c.translate);
                if (!c.clip.isNull()) p.setClipRect(c.clip);
                if (img == &direct)
                    p.drawImage(c.target, picture.displayImage());
                else
                    picture.drawStretched(p, c.target);
            }
            EXPECT_EQ(first, direct);
            EXPECT_EQ(copied, direct);
        }
        // One per size and fraction; an opaque picture only where the copy covers whole pixels.
        EXPECT_EQ(picture.stretchedCopies(), source.hasAlphaChannel() ? 7 : 4);
    }
}

// The display form paints as the premultiplied picture does, whatever the decoded form;
// an opaque 32-bit picture is shown from its decoded pixels, not from a second copy, and
// a display form kept stays valid after every copy of the picture has gone.
TEST(PictureTest, DisplayFormPaintsLikeThePictureAndSharesOpaquePixels) {
    QImage withAlpha(23, 17, QImage::Format_ARGB32);
    for (int y = 0; y < withAlpha.height(); ++y)
        for (int x = 0; x < withAlpha.width(); ++x)
            withAlpha.setPixelColor(x, y, QColor((x * 11) % 256, (y * 15) % 256, 70, (x + y) % 4 ? 255 : (x * 9) % 256));
    // The same ARGB32 format as withAlpha, but every pixel is opaque.
    QImage opaque = withAlpha;
    opaque.fill(QColor(200, 30, 90));
    QImage indexed = withAlpha.convertToFormat(QImage::Format_Indexed8);
    const struct {
        const char* what;
        QImage image;
        bool opaque;
        bool shared;
    } cases[] = {
        {"32-bit with alpha", withAlpha, false, false},
        {"32-bit, every pixel opaque", opaque, true, true},
        {"premultiplied, every pixel opaque", opaque.convertToFormat(QImage::Format_ARGB32_Premultiplied), true, true},
        {"without alpha", opaque.convertToFormat(QImage::Format_RGB32), true, true},
        {"palette", indexed, !indexed.hasAlphaChannel(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<Picture> first(std::in_place, c.image);
        std::optional<Picture> copy(std::in_place, *first);
        const QImage expected = c.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(first->isOpaque(), c.opaque);
        // Equal pixel addresses show the display form shares the decoded pixels and is not a
        // second copy.
        EXPECT_EQ(first->displayImage().constBits() == first->image().constBits(), c.shared);
        first.reset();
        // A display form kept outlives every copy of its picture.
        const QImage held = copy->displayImage();
        copy.reset();
        QImage painted(expected.size(), QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        {
            QPainter p(&painted);
            // Source mode copies the pixels as they are, alpha included, so the result can be
            // compared with the premultiplied conversion.
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, held);
        }
        EXPECT_EQ(painted, expected);
    }
}
