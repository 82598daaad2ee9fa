#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "platform/ui.h"
#include "support/grab.h"

using namespace platform::ui;

namespace {

Picture solid(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(c);
    return Picture(img);
}

void mouse(QWidget& w, QEvent::Type type, QPointF p, Qt::MouseButton b = Qt::LeftButton) {
    Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b);
    QMouseEvent e(type, p, w.mapToGlobal(p), b, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

void click(QWidget& w, QPointF p) {
    mouse(w, QEvent::MouseButtonPress, p);
    mouse(w, QEvent::MouseButtonRelease, p);
}

QColor pixel(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

struct ZFixture : ::testing::Test {
    Surface s;
    ListBox list{&s};
    Image a{&s}, b{&s}, c{&s};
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

    a.zOrder(0);
    img = testsupport::grabToPng(s, "zorder-a-front");
    EXPECT_EQ(pixel(img, 50, 10), QColor(Qt::red));
    c.zOrder(0);
    img = s.grab().toImage();
    EXPECT_EQ(pixel(img, 110, 10), listColour);
}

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

TEST_F(ZFixture, MouseDownReportsElementRelativePosition) {
    MouseArgs got;
    c.onMouseDown = [&](const MouseArgs& m) { got = m; };
    mouse(s, QEvent::MouseButtonPress, {55, 12}, Qt::RightButton);
    EXPECT_EQ(got.button, 2);
    EXPECT_DOUBLE_EQ(got.x, 15);
    EXPECT_DOUBLE_EQ(got.y, 12);
}

TEST(ImageTest, StretchOffTakesPictureSizeStretchOnScales) {
    Surface s;
    s.resize(200, 100);
    s.setBackColor(0xFFFFFF);
    QImage pic(40, 58, QImage::Format_ARGB32);
    pic.fill(Qt::white);
    QPainter(&pic).fillRect(0, 0, 20, 58, Qt::black);  // left half black

    Image off(&s);
    off.move(0, 0, 10, 10);
    off.setPicture(Picture(pic));
    EXPECT_EQ(off.width(), 40);
    EXPECT_EQ(off.height(), 58);

    Image on(&s);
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
    EXPECT_EQ(img.pixelColor(100 + 45, 25), QColor(Qt::white));  // below the element
}

TEST(ControlArrayTest, LoadedMemberCopiesMemberZeroAndStartsHidden) {
    Surface s;
    s.resize(100, 100);
    ControlArray<Image> arr(&s);
    arr[0].setPicture(solid(12, 34, Qt::red));
    arr[0].setToolTipText("tip");
    ControlArray<Label> labels(&s);
    labels[0].setFontName("Noto Serif CJK SC");
    labels[0].setFontSize(14);
    labels[0].setForeColor(0x0000FF);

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
    EXPECT_EQ(s.elementAt({55, 55}), &m5);
    arr.unload(5);
    EXPECT_FALSE(arr.isLoaded(5));
    EXPECT_EQ(s.elementAt({55, 55}), nullptr);
    EXPECT_EQ(std::count(s.elements().begin(), s.elements().end(), nullptr), 0);
    EXPECT_EQ(s.elements().size(), 3u);  // image 0, label 0, label 5
}

TEST(LabelTest, CaptionIsPlainText) {
    Surface s;
    s.resize(200, 40);
    s.setBackColor(0xFFFFFF);
    Label l(&s);
    l.setAutoSize(true);
    l.setCaption("<b>x</b>");
    EXPECT_EQ(l.caption(), "<b>x</b>");
    // The width of eight literal characters, not of one bold x.
    QFontMetricsF fm(l.font());
    EXPECT_NEAR(l.width(), fm.horizontalAdvance("<b>x</b>"), 1.0);
    EXPECT_GT(l.width(), 3 * fm.horizontalAdvance("x"));
    s.show();
    testsupport::grabToPng(s, "label-plain");
    EXPECT_TRUE(plainToolTip("<b>x</b>").contains("&lt;b&gt;"));
}

TEST(SurfaceTest, ElementAndSurfaceTooltipsAreBothPlainText) {
    Surface s;
    s.resize(100, 100);
    s.setToolTip("<b>surface</b>");
    Image el(&s);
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
        QHelpEvent e(QEvent::ToolTip, at, s.mapToGlobal(at));
        QApplication::sendEvent(&s, &e);
        EXPECT_EQ(QToolTip::text(), plainToolTip(raw));
        QToolTip::hideText();
    }
}

TEST(FormTest, TwipsAndWindowState) {
    Forms forms;
    Form f(&forms, "caption one");
    f.resize(100, 80);
    f.moveTw(120, 300);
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
    EXPECT_EQ(states, (std::vector<Form::State>{Form::Minimized, Form::Normal}));
    EXPECT_EQ(f.formState(), Form::Normal);
}

TEST(FormTest, ShapeFromMaskCutsMaskColour) {
    Form f(nullptr);
    f.resize(20, 10);
    QImage mask(20, 10, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter(&mask).fillRect(0, 0, 10, 10, Qt::red);
    f.setShapeFromMask(mask, 0x0000FF);
    EXPECT_FALSE(f.mask().contains(QPoint(5, 5)));
    EXPECT_TRUE(f.mask().contains(QPoint(15, 5)));
}

TEST(SurfaceTest, ElementsOutlivingTheirSurfaceAreOrphaned) {
    auto s = std::make_unique<Surface>();
    Image a(s.get()), b(s.get());
    s.reset();
    EXPECT_EQ(a.container(), nullptr);
    EXPECT_EQ(b.container(), nullptr);
    a.setVisible(false);  // no container to repaint: must not touch freed memory
}
