/*
 * Builds the warehouse goods window. Member 0 of each slot array is styled as the selected goods'
 * picture and name. Form_Load then loads twelve slots in a four-by-three grid with a count label
 * under each, places the paging, close and exchange buttons, hides the window and starts the
 * download timer. Hover handlers put hover pictures, and the window's own mouse-move puts marked
 * buttons back to normal. Clicks on slots, counts, paging and exchange go to client-bound
 * std::function members.
 */
#include "table_window/frm_goods.h"
#include "common/palette.h"

#include "common/design_pictures.h"
#include "common/picture_loaders.h"
#include "table_window/hover_marks.h"
#include "table_window/owner_centre.h"

namespace table_window {

namespace {

namespace ui = platform::ui;

constexpr int kWidthTw = 6525, kHeightTw = 4650;
constexpr int kDownloadTickMs = 50;
// Slot columns and rows, and the count label's place below its picture.
constexpr int kSlotLefts[] = {32, 94, 156, 217};
constexpr int kSlotTops[] = {51, 123, 194};
constexpr int kCountBelow = 48, kCountWidth = 49, kCountHeight = 14;
constexpr int kEmptyPicture = 48;
// The counts' colour: a fixed grey for the inactive border's system colour.
constexpr uint32_t kCountColour = 0xB4B4B4;
using common::kWhite;
// The description's text colour, (254, 255, 255).
const QColor kDescriptionColour(254, 255, 255);

}  // namespace

FrmGoods::FrmGoods(ui::Forms* forms, platform::Clock& clock)
    : Form(forms, QStringLiteral("FrmGoods")),
      Timer1(clock, QStringLiteral("Timer1"), QStringLiteral("FrmGoods"), kDownloadTickMs),
      Inetdownpic(this) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setShowInTaskbar(false);
    setPicture(common::LoadDesignPicture(QStringLiteral("FrmGoods"), QStringLiteral("Picture")));
    ImgSelected.setPicture(common::LoadDesignPicture(QStringLiteral("FrmGoods"), QStringLiteral("ImgSelected")));

    // Member 0 of each array, as designed; the loaded members copy it.
    iPic1[0].move(334, 63, kEmptyPicture, kEmptyPicture);
    auto& name = LblNum[0];
    name.setFontSize(8.25);
    name.setAlignment(ui::Label::Center);
    name.setBackTransparent(true);
    name.setForeColor(kCountColour);
    name.move(293, 42, 130, 24);
    LblshowPage.setFontSize(9.75);
    LblshowPage.setForeColor(kWhite);
    LblshowPage.setBackTransparent(true);
    LblshowPage.setAlignment(ui::Label::Center);
    LblshowPage.setAutoSize(true);
    // ImgPage gets member 1 here; Form_Load later places it and gives it the next-page picture.
    ImgPage.load(1);

    RTBGoodsDes.setReadOnly(true);
    RTBGoodsDes.setFrameStyle(QFrame::NoFrame);
    RTBGoodsDes.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RTBGoodsDes.viewport()->setAutoFillBackground(false);
    QPalette pal = RTBGoodsDes.palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, kDescriptionColour);
    RTBGoodsDes.setPalette(pal);
    RTBGoodsDes.setGeometry(296, 112, 121, 133);

    onMouseMove = [this](const ui::MouseArgs&) { Form_MouseMove(); };
    onMouseDown = [this](const ui::MouseArgs& a) { Form_MouseDown(a.button); };
    auto slotClick = [this](int i) {
        if (iPic1_Click) iPic1_Click(i);
    };
    // A slot and its count label both call iPic1_Click with the same index k.
    iPic1.bindMembers([slotClick](ui::Image& p, int i) { p.onClick = [slotClick, i] { slotClick(i); }; });
    LblNum.bindMembers([slotClick](ui::Label& l, int i) { l.onClick = [slotClick, i] { slotClick(i); }; });
    ImgPage.bindMembers([this](ui::Image& b, int i) {
        b.onMouseMove = [this, i](const ui::MouseArgs&) { ImgPage_MouseMove(i); };
        b.onClick = [this, i] {
            if (ImgPage_Click) ImgPage_Click(i);
        };
    });
    ImgClose.onMouseMove = [this](const ui::MouseArgs&) { ImgClose_MouseMove(); };
    ImgClose.onClick = [this] { ImgClose_Click(); };
    imgExchange.onMouseMove = [this](const ui::MouseArgs&) { imgExchange_MouseMove(); };
    imgExchange.onClick = [this] {
        if (imgExchange_Click) imgExchange_Click();
    };
    Form_Load();
}

FrmGoods::~FrmGoods() {
    // The tick is unbound before the transfer is cancelled, so no tick runs into a window being
    // destroyed.
    Timer1.onTick = nullptr;
    Form_Unload();
}

void FrmGoods::Form_Load() {
    moveTw(leftTw(), topTw(), kWidthTw, kHeightTw);
    ImgSelected.setVisible(true);
    ImgSelected.tag.clear();
    RTBGoodsDes.clear();
    imgExchange.setVisible(true);

    for (int k = 1; k <= kSlots; ++k) {
        // For k = 6, column (6 - 1) % 4 = 1 gives left 94 and row 5 / 4 = 1 gives top 123. The
        // count then sits at top 123 + 48 = 171.
        const int left = kSlotLefts[(k - 1) % 4], top = kSlotTops[(k - 1) / 4];
        iPic1.load(k).move(left, top, kEmptyPicture, kEmptyPicture);
        auto& count = LblNum.load(k);
        count.setFontBold(false);
        count.move(left, top + kCountBelow, kCountWidth, kCountHeight);
    }
    // Each loaded count is set non-bold, and member 0 is made bold only after the loop, so only
    // the selected name is bold.
    LblNum[0].setFontBold(true);
    // Starts from 0, so member 0 is shown and cleared along with the twelve slots.
    for (int k = 0; k <= kSlots; ++k) {
        iPic1[k].setVisible(true);
        LblNum[k].setVisible(true);
        LblNum[k].setCaption({});
        iPic1[k].zOrder(0);
        LblNum[k].zOrder(0);
    }

    const struct {
        ui::Image& button;
        int left, top, picture;
    } buttons[] = {{ImgPage[0], 72, 274, kPagePrevious},
                   {ImgPage[1], 176, 274, kPageNext},
                   {ImgClose, 410, 9, kClose},
                   {imgExchange, 368, 244, kExchange}};
    for (const auto& b : buttons) {
        b.button.move(b.left, b.top);
        hover::putNormal(b.button, b.picture);
    }
    LblshowPage.move(135, 274);
    LblshowPage.setCaption({});
    LblshowPage.setVisible(true);

    // The window is loaded hidden, yet the timer is enabled and keeps ticking while it is hidden.
    hide();
    tag = QStringLiteral("1");
    Timer1.setEnabled(true);
    setTopmost(true);
}

void FrmGoods::ImgPage_MouseMove(int index) {
    hover::putHover(ImgPage[index], index == 0 ? kPagePreviousHover : kPageNextHover);
}

void FrmGoods::ImgClose_MouseMove() { hover::putHover(ImgClose, kCloseHover); }

void FrmGoods::imgExchange_MouseMove() { hover::putHover(imgExchange, kExchangeHover); }

void FrmGoods::Form_MouseMove() {
    const struct {
        ui::Image& button;
        int normal;
    } buttons[] = {{ImgPage[0], kPagePrevious}, {ImgPage[1], kPageNext}, {ImgClose, kClose}, {imgExchange, kExchange}};
    for (const auto& b : buttons)
        if (hover::markedText(b.button)) hover::putNormal(b.button, b.normal);
}

void FrmGoods::Form_MouseDown(int button) {
    // A left press on the bare window hands the move to the window system; other buttons do
    // nothing.
    if (button == ui::kLeftButton) startSystemMove();
}

void FrmGoods::showEvent(QShowEvent* e) {
    // placed_ is passed by reference so the helper can record the first showing; later showings
    // leave the window where it was.
    centreOverOwnerOnce(*this, placed_, e);
    Form::showEvent(e);
}

}  // namespace table_window
