// Small controls around the table that react to the pointer: the multiplier badges'
// tooltips, the warehouse button and its goods window, the location strip's resets, the
// seat labels' player tip, the koupai buttons and the treasure-box pictures.

#include <cmath>

#include "common/utils.h"
#include "state/checked.h"
#include "table_window/button_pictures.h"
#include "table_window/hover_marks.h"
#include "table_window/table_window.h"

namespace table_window {

namespace ui = platform::ui;

namespace {

using pictures::kBankHover;
using pictures::kBankNormal;

// A badge pair's tooltip: the literal, a blank, the multiplication sign and the value
// label's caption.
void pairTip(ui::Element& badge, ui::Label& value, const char* literal) {
    // The tip reads the value label's caption at each call, so it shows the current value. For
    // example, a caption of 3 gives the literal followed by " ×3".
    const QString tip = QString::fromUtf8(literal) + QStringLiteral(" \u00D7") + value.caption();
    badge.setToolTipText(tip);
    // Badge and label get the same tip, so pointing at either shows it.
    value.setToolTipText(tip);
}

}  // namespace

// Wires the pointer and click handlers for the badges, the warehouse, the location strip, the seat
// labels, the koupai buttons and the prop boxes. Each array member's handler captures its own
// index, so Cash[2] calls Cash_MouseMove(2).
void TableWindow::bindTips() {
    auto& f = links_.form;
    f.imgBeishu.onMouseMove = [this](const ui::MouseArgs&) { imgBeishu_MouseMove(); };
    f.lblDifen.onMouseMove = [this](const ui::MouseArgs&) { lblDifen_MouseMove(); };
    f.Imgwealth.onMouseMove = [this](const ui::MouseArgs&) { Imgwealth_MouseMove(); };
    f.lbwealth.onMouseMove = [this](const ui::MouseArgs&) { lbwealth_MouseMove(); };
    f.Bank.onMouseMove = [this](const ui::MouseArgs&) { Bank_MouseMove(); };
    f.Bank.onClick = [this] { Bank_Click(); };
    f.imgLocation.onMouseMove = [this](const ui::MouseArgs&) { imgLocation_MouseMove(); };
    f.Cash.bindMembers([this](ui::Label& l, int i) { l.onMouseMove = [this, i](const ui::MouseArgs&) { Cash_MouseMove(i); }; });
    f.Level.bindMembers([this](ui::Label& l, int i) { l.onMouseMove = [this, i](const ui::MouseArgs&) { Level_MouseMove(i); }; });
    f.Nid.bindMembers([this](ui::Label& l, int i) { l.onMouseMove = [this, i](const ui::MouseArgs&) { Nid_MouseMove(i); }; });
    f.imgKoupai.bindMembers(
        [this](ui::Image& b, int i) { b.onMouseMove = [this, i](const ui::MouseArgs&) { imgKoupai_MouseMove(i); }; });
    f.ImgProp.bindMembers([this](ui::Image& b, int i) { b.onClick = [this, i] { ImgProp_Click(i); }; });
}

// ---------------------------------------------------------------- multiplier badges

void TableWindow::imgBeishu_MouseMove() {
    // The tip is set only while dice doubling is nonzero; otherwise the badge keeps whatever tip
    // it had before.
    if (links_.conn.shared.hand.DiceDouble != 0) pairTip(links_.form.imgBeishu, links_.form.lblDifen, "骰子加倍");
}
// The value label forwards to the badge's handler, so both react the same way.
void TableWindow::lblDifen_MouseMove() { imgBeishu_MouseMove(); }

void TableWindow::Imgwealth_MouseMove() {
    if (links_.conn.shared.hand.WealthMultiple != 0) pairTip(links_.form.Imgwealth, links_.form.lbwealth, "财富加倍");
}
void TableWindow::lbwealth_MouseMove() { Imgwealth_MouseMove(); }

// ---------------------------------------------------------------- warehouse and location strip

void TableWindow::Bank_MouseMove() {
    // BankHover makes the hover picture load once per entry. Pic1_MouseMove and
    // imgLocation_MouseMove clear it and load the normal picture back.
    if (BankHover) return;
    common::LoadResToControl(kBankHover, QStringLiteral("GIF"), links_.form.Bank);
    BankHover = true;
}

void TableWindow::Bank_Click() {
    auto& goods = links_.port.frmGoods();
    if (goods.isVisible()) {
        goods.hide();
        return;
    }
    // The goods window's tag is read as a number and turned into the 16-bit page that is shown.
    int16_t page = state::nearest(common::Val(goods.tag));
    links_.port.ShowGoodsPage(page);
    goods.showOwned(&links_.form);
}

void TableWindow::imgLocation_MouseMove() {
    auto& f = links_.form;
    // The warehouse button gets no leave event, so the location strip next to it restores the
    // button's normal picture.
    if (BankHover) {
        BankHover = false;
        common::LoadResToControl(kBankNormal, QStringLiteral("GIF"), f.Bank);
    }
    for (auto [button, normal] : {std::pair{&f.imgword1, pictures::kEmoticonNormal},
                                  {&f.imgword2, pictures::kPhraseNormalFromLocation}}) {
        // A tag of 1 marks a chat-bar button that is showing its hover picture.
        if (common::Val(button->tag) == 1) hover::putNormal(*button, normal);
    }
}

// ---------------------------------------------------------------- seats, koupai, boxes

void TableWindow::Cash_MouseMove(int index) { Tou_MouseMove(index); }
void TableWindow::Level_MouseMove(int index) { Tou_MouseMove(index); }
void TableWindow::Nid_MouseMove(int index) { Tou_MouseMove(index); }

void TableWindow::imgKoupai_MouseMove(int index) {
    // Any index other than 0 uses slot 1. The hover picture entries are 1 and 3; koupaiNormal
    // loads 0 and 2.
    const size_t k = index == 0 ? 0 : 1;
    if (KoupaiHover[k]) return;
    common::LoadResToControl(links_.ids.KoupaiPicIds(index == 0 ? 1 : 3), QStringLiteral("GIF"), links_.form.imgKoupai[static_cast<int>(k)]);
    KoupaiHover[k] = true;
}

void TableWindow::ImgProp_Click(int index) {
    auto& t = links_.conn.table;
    auto& boxes = links_.form.ImgProp;
    // In prop state 2 a click shows the prop step for that box. A second click is ignored while
    // PropBusy is set.
    if (links_.prop.Prop_GameDllState == 2) {
        if (t.PropBusy) return;
        t.PropBusy = true;
        links_.port.PropShowStep(state::toInt16(index));
        return;
    }
    // In any other state, every box above 0 is unloaded, highest first, and box 0 is kept but
    // hidden and disabled.
    for (int i = boxes.ubound(); i >= 1; --i) boxes.unload(i);
    boxes[0].setVisible(false);
    boxes[0].setEnabled(false);
}

}  // namespace table_window
