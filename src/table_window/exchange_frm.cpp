/*
 * Builds the borderless, topmost prize-exchange window and keeps its hover pictures and drag in
 * step with the pointer. The constructor styles member 0 of each control array and binds every
 * event. It then calls InitExchangeForm, which loads the eight slots from those templates and
 * places each slot, its two title lines, the page strip and the buttons, all in twips. Hovering a
 * button marks its tag "1" and loads its hover picture. The window's own mouse-move puts every
 * marked button back to its normal picture, so moving onto the bare window restores it. Clicks
 * that need data go to std::function members the client binds.
 */
#include "table_window/exchange_frm.h"
#include "common/palette.h"

#include <QFontMetricsF>

#include "common/design_pictures.h"
#include "common/picture_loaders.h"
#include "table_window/hover_marks.h"

namespace table_window {

namespace {

namespace ui = platform::ui;

constexpr double kTwips = ui::kTwipsPerPixel;
// The slots: four pictures a row, 1740 twips apart; two rows, 2325 twips apart.
constexpr int kSlotLeftTw = 675, kSlotTopTw = 1200, kSlotColumnTw = 1740;
// Slot i (0..7) sits at column i % 4 and row i / 4. For i = 5 that gives left 675 + 1740 = 2415
// and top 1200 + 2325 = 3525 twips.
constexpr int kSlotRowTw = 2325;
// The first gap runs from a picture's bottom to its name line. The second runs from the name
// line's bottom to the price line.
constexpr int kTitleGapTw = 160, kPriceGapTw = 30;
constexpr int kStripLeftTw = 2840, kStripTopTw = 5580;
constexpr int kPageUpLeftTw = 2850, kPageDownLeftTw = 4430, kPageButtonTopTw = 5650;
constexpr int kPageButtonWidthTw = 570, kPageButtonHeightTw = 540;
constexpr int kButtonWidthTw = 1300, kButtonHeightTw = 450;
constexpr int kCloseLeftTw = 7260, kCloseTopTw = 225;
using common::kWhite;
using common::kGreen;

// An element placed in twips of the window.
void placeTw(ui::Element& e, double left, double top) { e.move(left / kTwips, top / kTwips); }
void placeTw(ui::Element& e, double left, double top, double width, double height) {
    e.move(left / kTwips, top / kTwips, width / kTwips, height / kTwips);
}

using common::LoadGif;

// Auto-size matters here: placeTitles centres a title by its current width, and that width follows
// the caption.
void styleLabel(ui::Label& l, double points, uint32_t colour) {
    l.setFontSize(points);
    l.setForeColor(colour);
    l.setBackTransparent(true);
    l.setAutoSize(true);
    l.setAlignment(ui::Label::Center);
}

}  // namespace

ExchangeFrm::ExchangeFrm(ui::Forms* forms) : Form(forms, QStringLiteral("exchangeFrm")) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setShowInTaskbar(false);
    setMouseScale(1);
    setPicture(common::LoadDesignPicture(QStringLiteral("exchangeFrm"), QStringLiteral("Picture")));

    // The templates, as designed.
    auto& picture = exchangelist[0];
    picture.setStretch(true);
    placeTw(picture, kSlotLeftTw, kSlotTopTw, kPictureTw, kPictureTw);
    picture.setVisible(false);
    styleLabel(title1[0], 10, kWhite);
    styleLabel(title2[0], 9, kGreen);
    title1[0].setVisible(false);
    title2[0].setVisible(false);
    styleLabel(page, 15, kWhite);
    page.setFontName(QStringLiteral("宋体"));
    page.setFontBold(true);
    exchange.setStretch(true);
    img_buyvip.setStretch(true);

    onMouseDown = [this](const ui::MouseArgs& a) { Form_MouseDown(a.x, a.y); };
    onMouseMove = [this](const ui::MouseArgs& a) { Form_MouseMove(a.x, a.y); };
    onMouseUp = [this](const ui::MouseArgs&) { Form_MouseUp(); };
    exchange.onMouseMove = [this](const ui::MouseArgs&) { exchange_MouseMove(); };
    img_buyvip.onMouseMove = [this](const ui::MouseArgs&) { img_buyvip_MouseMove(); };
    Image_close.onMouseMove = [this](const ui::MouseArgs&) { Image_close_MouseMove(); };
    scroll.onMouseMove = [this](const ui::MouseArgs&) { scroll_MouseMove(); };
    pageDown.onMouseMove = [this](const ui::MouseArgs&) { pageDown_MouseMove(); };
    pageUp.onMouseMove = [this](const ui::MouseArgs&) { pageUp_MouseMove(); };
    Image_close.onClick = [this] { Image_close_Click(); };
    // Paging and the two bottom buttons call client-bound handlers; until the client binds them, a
    // click does nothing.
    pageUp.onClick = [this] {
        if (pageUp_Click) pageUp_Click();
    };
    pageDown.onClick = [this] {
        if (pageDown_Click) pageDown_Click();
    };
    exchange.onMouseDown = [this](const ui::MouseArgs&) {
        if (exchange_MouseDown) exchange_MouseDown();
    };
    img_buyvip.onMouseDown = [this](const ui::MouseArgs&) {
        if (img_buyvip_MouseDown) img_buyvip_MouseDown();
    };
    // Runs last, so every slot it loads starts from the templates styled above.
    InitExchangeForm();
}

void ExchangeFrm::InitExchangeForm() {
    moveTw(leftTw(), topTw(), kWidthTw, kHeightTw);
    setTopmost(true);
    title1[0].setCaption({});
    title2[0].setCaption({});
    for (int i = 0; i < kSlots; ++i) {
        const int k = i + 1;
        auto& picture = exchangelist.load(k);
        placeTw(picture, kSlotLeftTw + kSlotColumnTw * (i % 4), kSlotTopTw + kSlotRowTw * (i / 4), kPictureTw,
                kPictureTw);
        for (ui::Element* e : {static_cast<ui::Element*>(&picture), static_cast<ui::Element*>(&title1.load(k)),
                               static_cast<ui::Element*>(&title2.load(k))}) {
            e->setVisible(true);
            e->zOrder(0);
        }
        // Titles are centred at the widths their captions have now. After a slot's name or price
        // text changes, placeTitles(k) has to run again to centre the new text.
        placeTitles(k);
    }

    placeTw(scroll, kStripLeftTw, kStripTopTw);
    placeTw(pageUp, kPageUpLeftTw, kPageButtonTopTw, kPageButtonWidthTw, kPageButtonHeightTw);
    placeTw(pageDown, kPageDownLeftTw, kPageButtonTopTw, kPageButtonWidthTw, kPageButtonHeightTw);
    hover::putNormal(scroll, kStrip);
    const int stripWidthTw = int(scroll.width() * kTwips);
    // The label's left is the strip's middle less 220 twips. For a strip 2000 twips wide that is
    // 2840 + 1000 - 220 = 3620, with its top at 5650 + 140 = 5790.
    placeTw(page, kStripLeftTw + stripWidthTw / 2 - 220, kPageButtonTopTw + 140);
    page.setCaption(QStringLiteral("0/0"));
    for (ui::Element* e : {static_cast<ui::Element*>(&scroll), static_cast<ui::Element*>(&pageUp),
                           static_cast<ui::Element*>(&pageDown), static_cast<ui::Element*>(&page)}) {
        e->setVisible(true);
        e->zOrder(0);
    }

    // The buttons' top is 7260 - 450 - 600 = 6210. Exchange sits at 7800 - 1300 - 450 = 6050 from
    // the left, and img_buyvip at 650.
    const double buttonTopTw = kHeightTw - kButtonHeightTw - 600;
    placeTw(exchange, kWidthTw - kButtonWidthTw - 450, buttonTopTw, kButtonWidthTw, kButtonHeightTw);
    placeTw(img_buyvip, 450 + 200, buttonTopTw, kButtonWidthTw, kButtonHeightTw);
    hover::putNormal(exchange, kExchange);
    hover::putNormal(img_buyvip, kBuyVip);
    placeTw(Image_close, kCloseLeftTw, kCloseTopTw);
    hover::putNormal(Image_close, kClose);
    for (ui::Image* b : {&exchange, &img_buyvip, &Image_close}) {
        b->setVisible(true);
        b->zOrder(0);
    }
}

void ExchangeFrm::placeTitles(int k) {
    const auto& picture = exchangelist[k];
    auto& name = title1[k];
    auto& price = title2[k];
    const double pictureLeftTw = picture.left() * kTwips, pictureTopTw = picture.top() * kTwips;
    // The name's line height as the template's font gives it, whether or not it holds text.
    const double nameHeightTw =
        QFontMetricsF(ui::makeFont(title1[0].fontName(), title1[0].fontSize(), title1[0].fontBold())).height() * kTwips;
    // With the picture at left 675 and a name 1015 twips wide, the name's left is 675 + (1215 -
    // 1015) / 2 = 775. For a first-row slot its top is 1200 + 1215 + 160 = 2575.
    placeTw(name, pictureLeftTw + (kPictureTw - name.width() * kTwips) / 2, pictureTopTw + kPictureTw + kTitleGapTw);
    // The price goes one name line lower plus 30 twips. With a 240-twip line height, a first-row
    // price's top is 2575 + 240 + 30 = 2845.
    placeTw(price, pictureLeftTw + (kPictureTw - price.width() * kTwips) / 2,
            pictureTopTw + kPictureTw + nameHeightTw + kPriceGapTw + kTitleGapTw);
}

void ExchangeFrm::Form_MouseDown(double x, double y) {
    dragX_ = x;
    dragY_ = y;
    dragging = true;
}

void ExchangeFrm::Form_MouseMove(double x, double y) {
    // The window moves by the pointer's offset from the press point. Once the window has moved
    // under the pointer, that offset falls back toward zero, so the press point needs no update.
    if (dragging) moveTw(qRound(leftTw() + x - dragX_), qRound(topTw() + y - dragY_));
    const struct {
        ui::Image& button;
        int normal;
    } buttons[] = {{scroll, kStrip}, {img_buyvip, kBuyVip}, {exchange, kExchange}, {Image_close, kClose}};
    for (const auto& b : buttons)
        if (b.button.tag == QLatin1String("1")) hover::putNormal(b.button, b.normal);
}

namespace {
// The mark set and the picture loaded at every move.
void hoverAlways(ui::Image& marked, ui::Image& shown, int picture) {
    // No check for an existing mark: the picture is reloaded on every move over the control.
    marked.tag = QStringLiteral("1");
    LoadGif(picture, shown);
}
}  // namespace

void ExchangeFrm::exchange_MouseMove() { hoverAlways(exchange, exchange, kExchangeHover); }
void ExchangeFrm::img_buyvip_MouseMove() { hoverAlways(img_buyvip, img_buyvip, kBuyVipHover); }
void ExchangeFrm::Image_close_MouseMove() { hoverAlways(Image_close, Image_close, kCloseHover); }
void ExchangeFrm::scroll_MouseMove() { hoverAlways(scroll, scroll, kStrip); }
void ExchangeFrm::pageDown_MouseMove() { hoverAlways(pageDown, scroll, kStripNext); }
void ExchangeFrm::pageUp_MouseMove() { hoverAlways(pageUp, scroll, kStripPrevious); }

}  // namespace table_window
