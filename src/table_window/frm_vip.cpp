/*
 * A VIP card window whose two buttons swap between normal and hover pictures through the Tag mark
 * of hover_marks.h. Each button's own mouse move sets the mark, the window's mouse move clears it,
 * and Form_Load starts both buttons at the normal picture with mark "0". A mouse press on the
 * window drags it, and close hides it. The open-VIP click does nothing until the client binds
 * ImgOpenvip_Click.
 */
#include "table_window/frm_vip.h"

#include "table_window/hover_marks.h"
#include "table_window/owner_centre.h"

namespace table_window {

namespace {

namespace ui = platform::ui;

constexpr int kWidthTw = 4695, kHeightTw = 4395;

}  // namespace

FrmVip::FrmVip(ui::Forms* forms) : Form(forms, QStringLiteral("FrmVip")) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setShowInTaskbar(false);
    onMouseMove = [this](const ui::MouseArgs&) { Form_MouseMove(); };
    onMouseDown = [this](const ui::MouseArgs&) { Form_MouseDown(); };
    ImgOpenvip.onMouseMove = [this](const ui::MouseArgs&) { ImgOpenvip_MouseMove(); };
    ImgOpenvip.onClick = [this] {
        if (ImgOpenvip_Click) ImgOpenvip_Click();
    };
    ImgClose.onMouseMove = [this](const ui::MouseArgs&) { ImgClose_MouseMove(); };
    ImgClose.onClick = [this] { ImgClose_Click(); };
    Form_Load();
}

void FrmVip::Form_Load() {
    // The size is in twips at the current place; the buttons are then placed in pixels.
    moveTw(leftTw(), topTw(), kWidthTw, kHeightTw);
    ImgOpenvip.move(45, 250);
    ImgClose.move(280, 12);
    hover::putNormal(ImgOpenvip, kOpenVip);
    hover::putNormal(ImgClose, kClose);
}

// A button's own move marks it whenever its mark is "0", as the window's move clears it.
void FrmVip::ImgOpenvip_MouseMove() {
    if (ImgOpenvip.tag == QLatin1String("0")) hover::putHover(ImgOpenvip, kOpenVipHover);
}

void FrmVip::ImgClose_MouseMove() {
    if (ImgClose.tag == QLatin1String("0")) hover::putHover(ImgClose, kCloseHover);
}

void FrmVip::Form_MouseMove() {
    if (ImgOpenvip.tag == QLatin1String("1")) hover::putNormal(ImgOpenvip, kOpenVip);
    if (ImgClose.tag == QLatin1String("1")) hover::putNormal(ImgClose, kClose);
}

void FrmVip::showEvent(QShowEvent* e) {
    // placed_ records that the first centring happened, so later showings keep the window where it
    // is.
    centreOverOwnerOnce(*this, placed_, e);
    Form::showEvent(e);
}

}  // namespace table_window
