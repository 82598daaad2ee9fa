/*
 * Builds the table window and handles the caption, the nine-button bar, keys, chat addressing, the
 * portrait tip and the web panels. The constructor loads the caption pictures and wires the form's
 * events to TableWindow's handlers; the destructor clears the painter and timer callbacks, which
 * capture this. DrawSkin draws the frame once into four edge strips that the form paints over
 * itself. Side windows, the exit dialogs, the information tip and the animation are made on first
 * use, and the hide helpers leave them unmade if they were never made. All handlers read and write
 * the shared table and connection state in links_.conn.
 */
#include "table_window/table_window.h"

#include <QDir>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <cmath>

#include "common/design_pictures.h"
#include "common/picture_loaders.h"
#include "platform/key_codes.h"
#include "widgets/animation.h"

namespace table_window {

namespace ui = platform::ui;
namespace keys = platform::keys;

namespace {

using ui::kTwipsPerPixel;

// Indexed by bar button 0 to 8; AnNiu_MouseMove reads it only after checking that range.
const char* const kTooltips[9] = {
    "发送信息，快捷键为回车键", "点击打开聊天窗口", "点击开始新一局游戏",
    "游戏的基本设置",           "最小化窗口，快捷键为F1", "可以查看当前牌局详细结果",
    "可以查看本次游戏的所有牌局详细结果", "点击这里了解游戏规则", "退出游戏"};

// Indexed by the whole membership levels 0 to 6; Tou_MouseMove checks both the range and that the
// level is whole before reading.
const char* const kMembership[7] = {"非会员",   "初级会员", "高级会员", "白银会员",
                                    "黄金会员", "铂金会员", "钻石会员"};

// A null pointer means the form was never made, so nothing is done and hiding never creates it.
void hideForm(ui::Form* f) {
    if (f) f->hide();
}

}  // namespace

// bubbles_ is built from links_ members, not from the parameter, which has already been moved
// from.
TableWindow::TableWindow(TableWindowLinks links)
    : links_(std::move(links)),
      bubbles_(std::make_unique<SpeechBubbles>(links_.forms, links_.conn.clock, links_.form, links_.conn.table)) {
    auto& f = links_.form;
    for (auto* arr : {&f.ImgClose, &f.ImgMin}) {
        const bool close = arr == &f.ImgClose;
        // Members 1 to 3 of each array hold the caption button's pictures. Handlers use 1 as
        // normal (captionNormal), 2 as hover (captionHover, MouseUp) and 3 as pressed (MouseDown).
        // Member 0 is the button the user sees, and it starts as normal.
        for (int k = 1; k <= 3; ++k) (*arr)[k].setPicture(design::captionButton(close, k));
        (*arr)[0].setPicture((*arr)[1].picture());
    }
    f.ImgClose[0].setCursor(f.handCursor());
    f.ImgMin[0].setCursor(f.handCursor());
    const ui::Picture icon = common::LoadDesignPicture(QStringLiteral("MainForm"), QStringLiteral("Icon"));
    if (!icon.isNull()) f.setWindowIcon(QIcon(QPixmap::fromImage(icon.image())));
    // The source is kept so that DrawSkin can rebuild a 16-pixel picture of the icon carrying the
    // same source.
    iconSource_ = icon.source();
    f.Timer_ani.onTick = [this] { Timer_ani_Timer(); };
    f.TimerProp.onTick = [this] { TimerProp_Timer(); };
    f.TimerShuffle.onTick = [this] { TimerShuffle_Timer(); };
    bindPanels();
    bindTips();
    f.ImgClose[0].onClick = [this] { ImgClose_Click(0); };
    f.ImgClose[0].onMouseDown = [this](const ui::MouseArgs&) { ImgClose_MouseDown(0); };
    f.ImgClose[0].onMouseMove = [this](const ui::MouseArgs&) { ImgClose_MouseMove(0); };
    f.ImgClose[0].onMouseUp = [this](const ui::MouseArgs&) { ImgClose_MouseUp(0); };
    f.ImgMin[0].onClick = [this] { ImgMin_Click(0); };
    f.ImgMin[0].onMouseDown = [this](const ui::MouseArgs&) { ImgMin_MouseDown(0); };
    f.ImgMin[0].onMouseMove = [this](const ui::MouseArgs&) { ImgMin_MouseMove(0); };
    f.ImgMin[0].onMouseUp = [this](const ui::MouseArgs&) { ImgMin_MouseUp(0); };
    f.LbMove.onMouseDown = [this](const ui::MouseArgs& a) { LbMove_MouseDown(a.button); };
    f.LbMove.onMouseMove = [this](const ui::MouseArgs&) { LbMove_MouseMove(); };
    f.onMouseMove = [this](const ui::MouseArgs&) { Form_MouseMove(); };
    f.onKeyDown = [this](int k, int s) { Form_KeyDown(k, s); };
    f.Pic1.onKeyDown = [this](int k, int s) { Pic1_KeyDown(k, s); };
    f.Pic1.onKeyPress = [this](int c) { Pic1_KeyPress(c); };
    f.Pic1.onClick = [this] { Pic1_Click(); };
    f.Pic1.onMouseMove = [this](const ui::MouseArgs& a) { Pic1_MouseMove(a.x, a.y); };
    // Strong focus lets Pic1 receive the F1 boss key, Escape and Alt+C.
    f.Pic1.setFocusPolicy(Qt::StrongFocus);
    f.imgword1.onMouseMove = [this](const ui::MouseArgs&) { imgword1_MouseMove(); };
    f.imgword2.onMouseMove = [this](const ui::MouseArgs&) { imgword2_MouseMove(); };
    f.imgword1.onClick = [this] { imgword1_Click(); };
    f.imgword2.onClick = [this] { imgword2_Click(); };
    f.Lbchat.onClick = [this] { Lbchat_Click(); };
    f.Chat.onGotFocus = [this] { Chat_GotFocus(); };
    f.Chat.onLostFocus = [this] { Chat_LostFocus(); };
    for (int i = 0; i < 2; ++i) {
        auto& list = f.Sysmsg(i);
        list.onClick = [this, i] { Sysmsg_Click(i); };
        list.onKeyDown = [this, i](int k, int s) { Sysmsg_KeyDown(i, k, s); };
    }
    // Each browser sets its own domBound_ slot when its download completes.
    f.WebBrowser1().onDownloadComplete = [this] { domBound_[0] = true; };
    f.WebBrowser2().onDownloadComplete = [this] { domBound_[1] = true; };
    f.WebBrowser1().onDocumentComplete = [this](bool top, const QString&) { WebBrowser1_DocumentComplete(top); };
    f.WebBrowser1().onNavigateError = [this](const QString&, int) { WebBrowser1_NavigateError(); };
    f.WebBrowser2().onNavigateError = [this](const QString&, int) { WebBrowser2_NavigateError(); };
}

TableWindow::~TableWindow() {
    // These callbacks capture this. Clearing them keeps the form from calling into the destroyed
    // window on a later paint or tick.
    links_.form.paintOver = nullptr;
    links_.form.Timer_ani.onTick = nullptr;
    links_.form.TimerProp.onTick = nullptr;
    links_.form.TimerShuffle.onTick = nullptr;
}

// ---------------------------------------------------------------- skin and caption

void TableWindow::DrawSkin() {
    auto& f = links_.form;
    // The frame lies in four strips along the window's edges: only they are kept (drawn as
    // onto a drawing of the whole window and cut out of it), not a drawing of the window's
    // size.
    const QImage skin = design::skinBitmap();
    const int W = f.width(), H = f.height();
    // A top strip 20 px high, a bottom strip 8 px high, and left and right strips 8 px wide
    // between them. For example, an 800×600 window gives {0,0,800,20}, {0,592,800,8}, {0,20,8,572}
    // and {792,20,8,572}.
    const QRect strips[] = {{0, 0, W, 20}, {0, H - 8, W, 8}, {0, 20, 8, H - 28}, {W - 8, 20, 8, H - 28}};
    for (const QRect& r : strips) {
        // A window shorter than 28 px gives side strips with no height, and those are skipped.
        if (r.isEmpty()) continue;
        QImage strip(r.size(), QImage::Format_ARGB32_Premultiplied);
        strip.fill(Qt::transparent);
        QPainter p(&strip);
        // Shifting by the strip's corner lets paintSkin draw in window coordinates; only the part
        // that falls inside the strip lands in the image.
        p.translate(-r.topLeft());
        paintSkin(p, skin, W, H);
        p.end();
        skinStrips_.push_back({r.topLeft(), std::move(strip)});
    }
    // The strips are painted over the form's own drawing at their window positions on each paint.
    f.paintOver = [this](QPainter& p) {
        for (const auto& [at, strip] : skinStrips_) p.drawImage(at, strip);
    };
    f.update();

    if (!f.windowIcon().isNull()) {
        f.ImgIcon.setStretch(true);
        // The icon picture is rebuilt from the window icon at 16×16 and stretched into ImgIcon.
        f.ImgIcon.setPicture(ui::Picture(f.windowIcon().pixmap(16, 16).toImage(), {}, iconSource_));
        f.ImgIcon.move(50.0 / kTwipsPerPixel, 50.0 / kTwipsPerPixel, 16, 16);
    }
    auto& close = f.ImgClose[0];
    // The close button sits 310 twips in from the form's right edge and 25 twips down, converted
    // to pixels. It starts with the normal picture, member 1.
    close.move((f.widthTw() - 240 - 70) / double(kTwipsPerPixel), 25.0 / kTwipsPerPixel);
    close.setPicture(f.ImgClose[1].picture());
    close.zOrder(0);
    auto& min = f.ImgMin[0];
    // The minimise button sits 16 px plus 30 twips to the left of the close button.
    min.move(close.left() - 16 - 30.0 / kTwipsPerPixel, 25.0 / kTwipsPerPixel);
    min.setPicture(f.ImgMin[1].picture());
    min.zOrder(0);
    // The drag strip runs from 290 twips to the minimise button's left edge. Its height is the
    // close button's height plus 50 twips.
    f.LbMove.move(290.0 / kTwipsPerPixel, 0, min.left() - 290.0 / kTwipsPerPixel, close.height() + 50.0 / kTwipsPerPixel);
    f.lcaption.move(300.0 / kTwipsPerPixel, 25.0 / kTwipsPerPixel);
    f.lcaption.setForeColor(0xFFFFFF);
}

// The skin is cut into nine pieces and the centre is left out. Source columns 0–8 make the left
// edge, 8–16 the stretched top and bottom, and 38–46 the right edge. Source rows 0–20 make the
// top, 20–212 the stretched sides, and 212–220 the bottom. The stretched pieces fill W−16 wide or
// H−28 high.
void TableWindow::paintSkin(QPainter& p, const QImage& skin, int W, int H) {
    auto piece = [&](QRect src, QRect dst) { p.drawImage(dst, skin, src); };
    piece({0, 0, 8, 20}, {0, 0, 8, 20});
    piece({8, 0, 8, 20}, {8, 0, W - 16, 20});
    piece({38, 0, 8, 20}, {W - 8, 0, 8, 20});
    piece({0, 20, 8, 192}, {0, 20, 8, H - 28});
    piece({38, 20, 8, 192}, {W - 8, 20, 8, H - 28});
    piece({0, 212, 8, 8}, {0, H - 8, 8, 8});
    piece({8, 212, 8, 8}, {8, H - 8, W - 16, 8});
    piece({38, 212, 8, 8}, {W - 8, H - 8, 8, 8});
}

// CaptionBtnsNormal is shared by both caption buttons. After one button shows its hover picture,
// hovering the other changes nothing until captionNormal runs from a form or drag-strip move.
void TableWindow::captionHover(ui::ControlArray<ui::Image>& btn) {
    if (!CaptionBtnsNormal) return;
    btn[0].setPicture(btn[2].picture());
    CaptionBtnsNormal = false;
}

// The caption buttons get no leave event, so the form and the drag strip restore both buttons when
// the pointer moves over them.
void TableWindow::captionNormal() {
    if (CaptionBtnsNormal) return;
    CaptionBtnsNormal = true;
    links_.form.ImgClose[0].setPicture(links_.form.ImgClose[1].picture());
    links_.form.ImgMin[0].setPicture(links_.form.ImgMin[1].picture());
}

void TableWindow::ImgClose_Click(int index) {
    // The close button acts as bar button 8 (exit) and the minimise button as bar button 4.
    if (index == 0) AnNiu_Click(8);
}
void TableWindow::ImgClose_MouseDown(int index) {
    if (index == 0) links_.form.ImgClose[0].setPicture(links_.form.ImgClose[3].picture());
}
void TableWindow::ImgClose_MouseMove(int index) {
    if (index == 0) captionHover(links_.form.ImgClose);
}
void TableWindow::ImgClose_MouseUp(int index) {
    // On release the hover picture comes back, because the pointer is still over the button.
    if (index == 0) links_.form.ImgClose[0].setPicture(links_.form.ImgClose[2].picture());
}
void TableWindow::ImgMin_Click(int index) {
    if (index != 0) return;
    AnNiu_Click(4);
    links_.form.setFormState(ui::Form::Minimized);
}
void TableWindow::ImgMin_MouseDown(int index) {
    if (index == 0) links_.form.ImgMin[0].setPicture(links_.form.ImgMin[3].picture());
}
void TableWindow::ImgMin_MouseMove(int index) {
    if (index == 0) captionHover(links_.form.ImgMin);
}
void TableWindow::ImgMin_MouseUp(int index) {
    if (index == 0) links_.form.ImgMin[0].setPicture(links_.form.ImgMin[2].picture());
}

void TableWindow::LbMove_MouseDown(int button) {
    // Only button 1 starts a drag. The floating windows are hidden first so they do not stay
    // behind at the old position.
    if (button != 1) return;
    hideSide(Side::Talk);
    hideSide(Side::huifu);
    hideSide(Side::Score);
    hideRule();
    hideSide(Side::Hero);
    hideVos();
    links_.form.LbMove.setCursor(QCursor(Qt::SizeAllCursor));
    links_.form.startSystemMove();
}

void TableWindow::LbMove_MouseMove() {
    links_.form.LbMove.setCursor(QCursor(Qt::ArrowCursor));
    captionNormal();
}

void TableWindow::Form_MouseMove() { captionNormal(); }

// When path is a directory, every file is listed by name and only the alphabetically first is
// compared with fileName. Otherwise the directory is filtered by path's file name and the first
// match is compared. For example, a path of dir/b.txt with fileName b.txt gives true when that
// file exists.
bool TableWindow::Is_File_Exist(const QString& path, const QString& fileName) {
    const QFileInfo info(path);
    QDir dir = info.isDir() ? QDir(path) : info.dir();
    QStringList filters;
    if (!info.isDir()) filters << info.fileName();
    const QStringList names = dir.entryList(filters, QDir::Files, QDir::Name);
    return !names.isEmpty() && names.first() == fileName;
}

// ---------------------------------------------------------------- windows

ShellWindow& TableWindow::window(Side which) {
    // A side window is made on first request and hidden, so the caller decides when to show it.
    auto& slot = side_[static_cast<size_t>(which)];
    if (!slot) {
        // The record boards; the other sides are the chat windows.
        const bool recordBoard = which == Side::Score || which == Side::Hero;
        slot = recordBoard ? makeRecordBoard(which) : makeChatWindow(which);
        slot->hide();
    }
    return *slot;
}

// Hiding a window that is not loaded leaves it unloaded.
void TableWindow::hideSide(Side which) { hideForm(windowIfLoaded(which)); }
void TableWindow::hideRule() { hideForm(links_.port.frmRuleIfLoaded()); }
void TableWindow::hideVos() { hideForm(links_.port.vosSetIfLoaded()); }
void TableWindow::hideVip() { hideForm(links_.port.frmVipIfLoaded()); }

widgets::Animation& TableWindow::ensureAniObj() {
    if (!aniObj_) aniObj_ = std::make_unique<widgets::Animation>();
    return *aniObj_;
}

FrmExit& TableWindow::frmExit() {
    if (!frmExit_) {
        // Form_Load receives InGame, WatchMode and ShufflePicClear at creation. Both exit buttons
        // reset frmExit_, so the next call builds a fresh dialog with the values current at that
        // time.
        frmExit_ = std::make_unique<FrmExit>(links_.forms);
        frmExit_->pbCloseMe.onClick = [this] { pbCloseMe_Click(); };
        frmExit_->pbCancel.onClick = [this] { pbCancel_Click(); };
        frmExit_->Form_Load(links_.conn.table.InGame, links_.conn.shared.launch.WatchMode, links_.conn.table.ShufflePicClear);
    }
    return *frmExit_;
}

FrmOtherExit& TableWindow::frmOtherExit() {
    if (!frmOtherExit_) {
        frmOtherExit_ = std::make_unique<FrmOtherExit>(links_.forms);
        frmOtherExit_->imgOK.onClick = [this] { imgOK_Click(); };
        frmOtherExit_->imgCancel.onClick = [this] { imgCancel_Click(); };
    }
    return *frmOtherExit_;
}

Information& TableWindow::information() {
    if (!information_) information_ = std::make_unique<Information>(links_.forms);
    return *information_;
}

void TableWindow::centre(ui::Form& d) {
    auto& m = links_.form;
    // Centres the dialog over the main form in twips. For example, a 9000-wide form at left 1000
    // with a 3000-wide dialog puts the dialog at 1000 + 3000 = 4000.
    d.moveTw((m.widthTw() - d.widthTw()) / 2 + m.leftTw(), (m.heightTw() - d.heightTw()) / 2 + m.topTw());
}

void TableWindow::chooseExitPicture() {
    auto& d = frmExit();
    const auto& t = links_.conn.table;
    const bool countdown = t.CountdownAnim;
    // Exactly one picture is shown: the countdown picture first, then the in-hand picture for a
    // seated player in a game, otherwise Image2.
    const bool hand = !countdown && t.InGame && !links_.conn.shared.launch.WatchMode;
    d.Image1.setVisible(countdown);
    d.Image3.setVisible(hand);
    d.Image2.setVisible(!countdown && !hand);
}

// The lobby is looked up; with it the table window is minimised and the lobby restored,
// without it the process ends.
void TableWindow::backToLobby() {
    if (links_.lobby.findLobby()) {
        links_.form.setFormState(ui::Form::Minimized);
        links_.lobby.RestoreLobby();
    } else {
        links_.conn.process.end(0);
    }
}

void TableWindow::pbCancel_Click() { frmExit_.reset(); }

void TableWindow::pbCloseMe_Click() {
    auto& t = links_.conn.table;
    t.ExitFlag = true;
    links_.port.unloadFrmRule();
    bubbles_->unloadAll();
    // The 250 ms wait runs only when the plug-in call reports true, giving the prop update time
    // before the table is left.
    if (links_.prop.call([](platform::PropPlugin& p) { p.UpdataMyProp(false); })) links_.conn.clock.wait(250);
    // The leave message goes only over a connected socket, after the login and connection-tick
    // state is reset.
    if (links_.conn.Winsock1.state() == platform::TcpSocket::StateConnected) {
        links_.conn.pump.LoginSent = false;
        links_.conn.pump.ConnTicks = 0;
        links_.release.LeaveTable();
    }
    t.ExitCancelled = true;
    links_.release.ResetAfterLeaving();
    links_.reconnectWindow.unload();
    frmExit_.reset();
    backToLobby();
    // backToLobby ends the process when no lobby is found; in that case nothing after it runs.
    if (links_.conn.process.ended()) return;
    if (t.CountdownAnim) {
        // The countdown animation is stopped only if it was made; aniObjIfMade does not create it.
        if (auto* ani = aniObjIfMade()) ani->Play(false, 1000, false);
        t.CountdownAnim = false;
    }
}

void TableWindow::imgOK_Click() {
    links_.release.ResetAfterLeaving();
    frmOtherExit_.reset();
    backToLobby();
}

void TableWindow::imgCancel_Click() {
    // Cancelling leaves the window open but sets ExitCancelled, so the start button later goes
    // back to the lobby (AnNiu_Click case 2).
    links_.conn.table.ExitCancelled = true;
    links_.conn.table.InGame = false;
    links_.conn.pump.LoginSent = false;
    links_.form.setFormState(ui::Form::Normal);
    frmOtherExit_.reset();
}

// ---------------------------------------------------------------- layout

void TableWindow::layoutPortraits() {
    auto& f = links_.form;
    // Every layout position and size is in design pixels multiplied by these scale factors.
    const double sx = links_.conn.table.ScaleX, sy = links_.conn.table.ScaleY;
    f.Tou[0].setStretch(true);
    f.Tou[0].move(10 * sx, 668 * sy, 85 * sx, 90 * sy);
    for (int k = 1; k <= 3; ++k) {
        auto& tou = f.Tou.load(k);
        // Portraits 1 to 3 are loaded, keep their loaded position and take the small size; the
        // next loop then places them along the top at a y of 15.
        tou.move(tou.left(), tou.top(), 70 * sx, 62 * sy);
        tou.setVisible(true);
    }
    const double touLeft[4] = {10, 7, 350, 693};
    for (int k = 1; k <= 3; ++k) f.Tou[k].move(touLeft[k] * sx, 15 * sy);
    for (int k = 0; k < 4; ++k) {
        // The handlers carry each portrait's index, so Tou_MouseMove and Tou_Click know the seat.
        f.Tou[k].onMouseMove = [this, k](const ui::MouseArgs&) { Tou_MouseMove(k); };
        f.Tou[k].onClick = [this, k] { Tou_Click(k); };
    }
}

void TableWindow::layoutButtonBar() {
    auto& f = links_.form;
    auto& t = links_.conn.table;
    const double sx = t.ScaleX, sy = t.ScaleY;
    for (int k = 1; k <= 8; ++k) {
        auto& b = f.AnNiu.load(k);
        b.setVisible(true);
        b.zOrder(0);
    }
    for (int k = 0; k <= 8; ++k) {
        t.AnNiuPressed[k] = false;
        t.AnNiuHover[k] = false;
        auto& b = f.AnNiu[k];
        // Design sizes, kept only when the picture does not load.
        b.move(b.left(), b.top(), (k == 0 ? 50 : 60) * sx, 30 * sy);
        // k below 3 gives entries 0, 2 and 4, and higher k gives 2k+2, so 8 to 18. This matches
        // normalEntry for a first hand.
        common::LoadResToControl(links_.ids.BtnPicIds(k < 3 ? 2 * k : 2 * k + 2), QStringLiteral("GIF"), b);
        b.setCursor(f.handCursor());
        b.onClick = [this, k] { AnNiu_Click(k); };
        b.onMouseMove = [this, k](const ui::MouseArgs&) { AnNiu_MouseMove(k); };
    }
    // Because the start button counts as pressed after layout, AnNiu_Click(2) returns early until
    // the flag is cleared.
    t.AnNiuPressed[2] = true;
    f.AnNiu[0].move(573 * sx, 730 * sy);
    f.AnNiu[1].move(648 * sx, 699 * sy);
    for (int k = 2; k <= 8; ++k) {
        // Buttons 2 to 4 run right of button 1 at 70 px steps, and button 5 starts a second row 32
        // px below button 1. For example, with sx = sy = 1: 1 at (648,699), 2 at 718, 3 at 788, 4
        // at 858, 5 at (648,731), then 6 to 8 at 718 to 858.
        const auto& prev = f.AnNiu[k == 5 ? 1 : k - 1];
        if (k == 5)
            f.AnNiu[k].move(prev.left(), prev.top() + 32 * sy);
        else
            f.AnNiu[k].move(prev.left() + 70 * sx, prev.top());
    }
}

// ---------------------------------------------------------------- button bar

int TableWindow::normalEntry(int k) const {
    // Entries come in normal/hover pairs: button 0 uses 0, button 1 uses 2, and button 8 uses 18.
    // Button 2 uses 4 before the first hand (juNum < 1 and FirstHand) and 6 after it; hoverEntry
    // adds 1.
    if (k < 2) return 2 * k;
    if (k == 2) return (links_.conn.table.juNum < 1 && links_.conn.table.FirstHand) ? 4 : 6;
    return 2 * k + 2;
}

int TableWindow::hoverEntry(int k) const { return normalEntry(k) + 1; }

void TableWindow::loadButton(int k, int entry) {
    common::LoadResToControl(links_.ids.BtnPicIds(entry), QStringLiteral("GIF"), links_.form.AnNiu[k]);
}

void TableWindow::startButtonNormal() {
    if (links_.form.AnNiu.isLoaded(2)) loadButton(2, 4);
}

void TableWindow::AnNiu_MouseMove(int index) {
    auto& hover = links_.conn.table.AnNiuHover;
    // No bar button gets a leave event, so every other hovered button is restored first. The
    // current index is excluded so it is not reloaded.
    barButtonsNormal(index);
    if (index < 0 || index > 8) return;
    if (!hover[index]) {
        hover[index] = true;
        loadButton(index, hoverEntry(index));
    }
    links_.form.AnNiu[index].setToolTipText(QString::fromUtf8(kTooltips[index]));
}

void TableWindow::showTalk() {
    auto& talk = window(Side::Talk);
    auto& m = links_.form;
    const auto& p = m.Pic1;
    talk.show();
    talk.setTopmost(true);
    const double pl = p.x() * kTwipsPerPixel, pt = p.y() * kTwipsPerPixel, pw = p.width() * kTwipsPerPixel, ph = p.height() * kTwipsPerPixel;
    // The talk window is placed 0.3 across and 0.63 down Pic1, in twips. When scaled down
    // vertically, it uses fractions of the whole form instead.
    double top = m.topTw() + pt + 0.63 * ph, left = m.leftTw() + pl + 0.3 * pw;
    if (links_.conn.table.ScaleY < 1) {
        top = m.topTw() + pt + 0.6 * m.heightTw();
        left = m.leftTw() + pl + 0.22 * m.widthTw();
    }
    talk.moveTw(qRound(left), qRound(top));
}

void TableWindow::Sysmsg_Click(int) {
    auto* talk = windowIfLoaded(Side::Talk);
    if (talk && talk->isVisible())
        talk->hide();
    else
        showTalk();
}

// Removes only the first occurrence of the prefix. With no prefix set, or no prefix in the line,
// the result is empty. For example, a prefix P: in the line xP:hi gives xhi.
std::optional<QString> TableWindow::withoutChatPrefix(const QString& line) const {
    if (ChatPrefix.isEmpty()) return std::nullopt;
    const auto at = line.indexOf(ChatPrefix);
    if (at < 0) return std::nullopt;
    return QString(line).remove(at, ChatPrefix.size());
}

bool TableWindow::sendChatLine(const QString& typed) {
    auto& shared = links_.conn.shared;
    // Nothing, only blanks, or only the addressee prefix with blanks around it: nothing to say.
    if (typed.isEmpty() || typed.trimmed() == ChatPrefix) return false;
    state::MsgRecord rec;
    rec.cmd = state::CmdChat;
    rec.seat = shared.custom[0].seat;
    if (const auto rest = withoutChatPrefix(typed)) {
        // An addressed line carries the addressee's seat in Value[1] and uses the prefix from its
        // second character onward.
        rec.Value[1] = ChatToSeat;
        shared.proto.ChatText = shared.Detail[0].username + ChatPrefix.mid(1) + *rest;
    } else {
        shared.proto.ChatText = shared.Detail[0].username + QStringLiteral("&说道: ") + typed;
    }
    // The prefix and the chat line are cleared before sending, whatever SendMsg then returns.
    ChatPrefix.clear();
    links_.form.Chat.clear();
    return links_.conn.connection.SendMsg(rec);
}

void TableWindow::propBank() {
    links_.prop.call([](platform::PropPlugin& p) { p.setbankstate(2); });
}

void TableWindow::AnNiu_Click(int index) {
    auto& t = links_.conn.table;
    auto& m = links_.form;
    hideRule();
    hideVos();
    hideVip();
    switch (index) {
        case 0:
            if (links_.conn.pump.LoggedIn) sendChatLine(m.Chat.text());
            return;
        case 1: Sysmsg_Click(0); return;
        case 2: {
            hideSide(Side::Hero);
            hideSide(Side::Score);
            hideRule();
            // After a cancelled exit, the start button resets and goes back to the lobby instead
            // of starting a hand.
            if (t.ExitCancelled) {
                links_.release.ResetAfterLeaving();
                backToLobby();
                return;
            }
            // The pressed flag allows one continue per hand.
            if (t.AnNiuPressed[2]) return;
            t.FirstHand = false;
            // Loading entry 6 and clearing FirstHand keep the picture in step with normalEntry(2),
            // which now also gives 6.
            loadButton(2, 6);
            m.OK[0].setVisible(true);
            m.OK[0].zOrder(0);
            t.ContinuePressed = true;
            t.NextHandCountdown = false;
            links_.conn.port.hideCountdownClock();
            t.AnNiuPressed[2] = true;
            continueNextHand();
            return;
        }
        case 3: {
            auto& v = links_.port.vosSet();
            v.hide();
            const auto& p = m.Pic1;
            v.moveTw(m.leftTw() + p.x() * kTwipsPerPixel + p.width() * kTwipsPerPixel - v.widthTw(),
                     qRound((m.topTw() + p.y() * kTwipsPerPixel + p.height() * kTwipsPerPixel - 1.34 * v.heightTw()) * t.ScaleX));
            v.show();
            propBank();
            return;
        }
        case 4:
            m.setFormState(ui::Form::Minimized);
            for (Side s : {Side::Hero, Side::Score}) hideSide(s);
            hideRule();
            hideSide(Side::Talk);
            hideVos();
            hideForm(frmExit_.get());
            hideSide(Side::huifu);
            hideSide(Side::frmBiaoqing);
            // After hiding the windows, the F1 path passes F1 to the plug-in and minimises the
            // lobby too.
            Form_KeyDown(keys::kF1, 0);
            return;
        case 5:
            toggleScore();
            propBank();
            return;
        case 6:
            toggleHero();
            propBank();
            return;
        case 7: {
            auto& r = links_.port.frmRule();
            r.hide();
            r.show();
            propBank();
            r.moveTw((m.widthTw() - r.widthTw()) / 2 + m.leftTw(), (m.heightTw() - r.heightTw()) / 2 + m.topTw());
            return;
        }
        case 8: {
            propBank();
            // The exit button toggles the dialog: a visible dialog is hidden, otherwise it is
            // centred, given its picture and shown.
            if (frmExit_ && frmExit_->isVisible()) {
                frmExit_->hide();
                return;
            }
            centre(frmExit());
            chooseExitPicture();
            hideRule();
            frmExit().show();
            return;
        }
        default: return;
    }
}

void TableWindow::continueNextHand() {
    auto& t = links_.conn.table;
    // DeskCleared makes the desk, wall and hand reset run once.
    if (!t.DeskCleared) {
        links_.conn.port.ClearDesk();
        links_.conn.port.ResetWall();
        links_.conn.port.ResetHandState();
        t.DeskCleared = true;
    }
    // ChipSkipOnce skips exactly one chip submit and is then cleared.
    if (t.ChipSkipOnce)
        t.ChipSkipOnce = false;
    else
        links_.port.SubmitChip(true);
    state::MsgRecord rec;
    rec.cmd = state::CmdContinue;
    rec.seat = links_.conn.shared.custom[0].seat;
    rec.Value[3] = 1;
    links_.conn.connection.SendMsg(rec);
    // The shuffle display starts only when both shuffle flags are set.
    if (t.ShuffleOn && t.SeatChangeB) startShuffleDisplay();
}

// ---------------------------------------------------------------- keys

void TableWindow::propKey(int key) {
    links_.prop.call([key](platform::PropPlugin& p) { p.SetKeyDown(static_cast<int16_t>(key)); });
}

// The callers differ in which windows closeWindows hides, whether the countdown default is zeroed
// and whether the plug-in is told of F1. The table and the lobby are always minimised.
void TableWindow::bossKey(const std::function<void()>& closeWindows, bool tableEntry, bool tellPlugin) {
    links_.conn.table.BossKey = true;
    closeWindows();
    if (tableEntry) links_.conn.table.CountdownDefault = 0;
    if (tellPlugin) propKey(keys::kF1);
    links_.form.setFormState(ui::Form::Minimized);
    links_.lobby.MinimizeLobby();
}

void TableWindow::Form_KeyDown(int keyCode, int) {
    // F1 to F6 reach a running plug-in; only F1 while the chat line has the focus.
    if (keyCode >= keys::kF1 && keyCode <= keys::kF6 && (keyCode == keys::kF1 || !ChatFocused))
        propKey(keyCode);
    if (keyCode != keys::kF1) return;
    bossKey([this] {
        // The information tip is destroyed rather than hidden, so the next portrait hover builds
        // it again.
        information_.reset();
        hideSide(Side::Talk);
        hideSide(Side::huifu);
    }, false, false);
}

void TableWindow::hideForTableBossKey() {
    hideForm(information_.get());
    hideSide(Side::Talk);
    hideVos();
    hideForm(frmExit_.get());
    hideSide(Side::Hero);
    hideSide(Side::Score);
    hideRule();
}

void TableWindow::Chat_BossKey() {
    bossKey([this] {
        hideForTableBossKey();
        hideSide(Side::frmBiaoqing);
    }, true, false);
}

void TableWindow::Sysmsg_KeyDown(int, int keyCode, int) {
    if (keyCode != keys::kF1) return;
    bossKey([this] {
        information_.reset();
        frmExit_.reset();
        hideSide(Side::Talk);
        hideSide(Side::huifu);
        hideVos();
        hideSide(Side::Hero);
        hideSide(Side::Score);
        hideRule();
        hideSide(Side::frmBiaoqing);
    }, true, true);
}

void TableWindow::Pic1_KeyDown(int keyCode, int) {
    auto& f = links_.form;
    if (keyCode == keys::kF1) bossKey([this] { hideForTableBossKey(); }, true, true);
    if (keyCode == keys::kEscape) {
        propBank();
        if (!f.Pic_matchDetail.isHidden()) f.Pic_matchDetail.hide();
        if (!f.Pic_sortDetail.isHidden()) f.Pic_sortDetail.hide();
        // Escape closes the first shown panel of these three and stops. The two detail panels
        // close together beforehand without stopping. With none of the three open, it toggles the
        // exit dialog.
        for (auto* panel : {&f.Pic_buy, &f.Pic_chipinfo, &f.Pic_prizesort}) {
            if (!panel->isHidden()) {
                panel->hide();
                return;
            }
        }
        if (frmExit_ && frmExit_->isVisible()) {
            frmExit_->hide();
            return;
        }
        centre(frmExit());
        chooseExitPicture();
        frmExit().show();
        return;
    }
    if (altC(keyCode)) showTalk();
}

// Alt sets the first slot, C sets the second, and any other key clears both. A true result clears
// them again. Alt then C gives true, but Alt, X, C gives false.
bool TableWindow::altC(int keyCode) {
    if (keyCode == keys::kAlt)
        KeyState[0] = 1;
    else if (keyCode == 'C')
        KeyState[1] = 1;
    else
        KeyState = {0, 0};
    if (KeyState[0] != 1 || KeyState[1] != 1) return false;
    KeyState = {0, 0};
    return true;
}

void TableWindow::Text1_KeyDown(int keyCode) {
    if (altC(keyCode)) hideSide(Side::Talk);
}

void TableWindow::Pic1_KeyPress(int keyAscii) {
    // Any other key sends focus to the chat line with the caret at the end, but only while the
    // window is normal and not maximised.
    if (keyAscii == keys::kEscape) return;
    auto& f = links_.form;
    if (f.formState() != ui::Form::Normal || f.isMaximized()) return;
    f.Chat.setCursorPosition(static_cast<int>(f.Chat.text().size()));
    f.Chat.setFocus(Qt::OtherFocusReason);
}

void TableWindow::Pic1_Click() {
    auto& f = links_.form;
    hideSide(Side::Talk);
    hideSide(Side::huifu);
    hideSide(Side::Score);
    hideSide(Side::Hero);
    hideVos();
    hideForm(frmExit_.get());
    hideRule();
    hideVip();
    hideSide(Side::frmBiaoqing);
    if (!f.Pic_prizesort.isHidden()) f.Pic_prizesort.hide();
    if (!f.Pic_chipinfo.isHidden()) f.Pic_chipinfo.hide();
}

// ---------------------------------------------------------------- portraits

void TableWindow::Tou_MouseMove(int index) {
    if (index < 0 || index > 3) return;
    const auto& d = links_.conn.shared.Detail[static_cast<size_t>(index)];
    // No new tip appears while one is visible or the seat is empty. The tip stays until something
    // else hides or resets it.
    if ((information_ && information_->isVisible()) || d.username.isEmpty()) return;
    auto& inf = information();
    auto& m = links_.form;
    const auto& p = m.Pic1;
    const double pl = p.x() * kTwipsPerPixel, pt = p.y() * kTwipsPerPixel, pw = p.width() * kTwipsPerPixel, ph = p.height() * kTwipsPerPixel;
    if (index == 0) {
        const double top = m.topTw() + pt + (links_.conn.table.ScaleX < 1 ? 0.3 : 0.41) * ph;
        inf.moveTw(qRound(m.leftTw() + pl), qRound(top));
    } else {
        // The other seats split Pic1's width into thirds with integer division. For example, with
        // pw = 9000, seat 1 gets 0, seat 2 gets 3000 and seat 3 gets 6000.
        const long long third = std::llround((index - 1) * pw) / 3;
        inf.moveTw(qRound(m.leftTw() + pl + third), qRound(m.topTw() + pt + 0.11 * ph));
    }
    inf.Inf(0).setCaption(d.username);
    inf.Inf(1).setCaption(d.sex == 0 ? QStringLiteral("女") : QStringLiteral("男"));
    inf.Inf(2).setCaption(d.location);
    // The 'g' format with 15 significant digits prints whole point totals of that size without an
    // exponent.
    inf.Inf(3).setCaption(QString::number(d.points, 'g', 15));
    // Only the whole levels 0 to 6 have a name; any other shows nothing rather than the
    // previous player's membership.
    const double level = d.memberLevel;
    // For example, 2.5 and 7 both give an empty caption.
    const bool named = level >= 0 && level <= 6 && level == std::floor(level);
    inf.Inf(4).setCaption(named ? QString::fromUtf8(kMembership[static_cast<int>(level)]) : QString());
    inf.Inf(5).setCaption(QString::number(d.loginCount));
    inf.Inf(6).setCaption(QString::number(d.dropCount));
    inf.Inf(7).setCaption(QString::number(d.winCount));
    inf.Inf(8).setCaption(QString::number(d.loseCount));
    inf.show();
}

void TableWindow::Tou_Click(int index) {
    // Only seats 1 to 3 can be addressed, and only while logged in.
    if (!links_.conn.pump.LoggedIn || index < 1 || index > 3) return;
    const auto& d = links_.conn.shared.Detail[static_cast<size_t>(index)];
    if (d.username.isEmpty()) return;
    auto& chat = links_.form.Chat;
    const QString prefix = QStringLiteral("你对") + d.username + QStringLiteral("说 ：");
    ChatRest = chat.text();
    ChatToSeat = links_.conn.shared.custom[static_cast<size_t>(index)].seat;
    // The previous addressee's prefix goes wherever it stands; the typed words stay.
    if (const auto rest = withoutChatPrefix(ChatRest)) ChatRest = *rest;
    ChatPrefix = prefix;
    // Clicking another seat drops the old prefix from the typed text and puts the new one in
    // front, keeping the typed words.
    chat.setText(ChatPrefix + ChatRest);
    chat.setCursorPosition(static_cast<int>(chat.text().size()));
    chat.setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- web panels

void TableWindow::WebBrowser1_DocumentComplete(bool topLevel) {
    auto& f = links_.form;
    auto& panel = f.WebBrowser1();
    auto place = [&] {
        panel.SetLeft(f.Bird.left() + 2);
        panel.SetTop(f.Bird.top() + 2);
        panel.raise();
    };
    // After a navigation error the panel is no longer shown on completion, but a top-level
    // completion still moves it beside Bird.
    if (!links_.conn.table.WebNavError) {
        place();
        panel.show();
    }
    if (topLevel) place();
}

void TableWindow::WebBrowser1_NavigateError() {
    links_.form.WebBrowser1().hide();
    links_.conn.table.WebNavError = true;
}

void TableWindow::WebBrowser2_NavigateError() { links_.form.WebBrowser2().hide(); }

}  // namespace table_window
