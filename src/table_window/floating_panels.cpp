// The panels that float over the table: Esc closes the one holding the keyboard, the match
// and ranking panels follow a left-button drag, and the pointer over a panel's bare
// surface puts its buttons back to their normal pictures.

#include <cmath>

#include "platform/key_codes.h"
#include "platform/runtime_error.h"
#include "table_window/button_pictures.h"
#include "table_window/hover_marks.h"
#include "table_window/table_window.h"

namespace table_window {

namespace ui = platform::ui;
namespace pic = pictures;

namespace {

// How far the pointer goes, in x or y, before a pressed panel starts to move.
constexpr double kDragThreshold = 5;

// Keys other than Esc are ignored, and Esc on a panel already hidden does nothing.
void hideOnEsc(ui::Surface& panel, int keyCode) {
    if (keyCode == platform::keys::kEscape && !panel.isHidden()) panel.hide();
}

void moveBy(ui::Surface& panel, double dx, double dy) { panel.move(panel.x() + dx, panel.y() + dy); }

}  // namespace

// Esc reaches five panels. Only Pic_matchDetail and Pic_sortDetail get press and release handlers,
// so only they can be dragged.
void TableWindow::bindPanels() {
    auto& f = links_.form;
    f.Pic_buy.onKeyDown = [this](int k, int s) { Pic_buy_KeyDown(k, s); };
    f.Pic_chipinfo.onKeyDown = [this](int k, int s) { Pic_chipinfo_KeyDown(k, s); };
    f.Pic_matchDetail.onKeyDown = [this](int k, int s) { Pic_matchDetail_KeyDown(k, s); };
    f.Pic_prizesort.onKeyDown = [this](int k, int s) { Pic_prizesort_KeyDown(k, s); };
    f.Pic_sortDetail.onKeyDown = [this](int k, int s) { Pic_sortDetail_KeyDown(k, s); };
    f.Pic_matchDetail.onMouseDown = [this](const ui::MouseArgs& a) { Pic_matchDetail_MouseDown(a.button, a.shift, a.x, a.y); };
    f.Pic_matchDetail.onMouseMove = [this](const ui::MouseArgs& a) { Pic_matchDetail_MouseMove(a.button, a.shift, a.x, a.y); };
    f.Pic_matchDetail.onMouseUp = [this](const ui::MouseArgs& a) { Pic_matchDetail_MouseUp(a.button, a.shift, a.x, a.y); };
    f.Pic_sortDetail.onMouseDown = [this](const ui::MouseArgs& a) { Pic_sortDetail_MouseDown(a.button, a.shift, a.x, a.y); };
    f.Pic_sortDetail.onMouseMove = [this](const ui::MouseArgs& a) { Pic_sortDetail_MouseMove(a.button, a.shift, a.x, a.y); };
    f.Pic_sortDetail.onMouseUp = [this](const ui::MouseArgs& a) { Pic_sortDetail_MouseUp(a.button, a.shift, a.x, a.y); };
    f.Pic_buy.onMouseMove = [this](const ui::MouseArgs& a) { Pic_buy_MouseMove(a.button, a.shift, a.x, a.y); };
    f.Img_yan.onMouseMove = [this](const ui::MouseArgs& a) { Img_yan_MouseMove(a.button, a.shift, a.x, a.y); };
    f.Pic_prize.onMouseMove = [this](const ui::MouseArgs& a) { Pic_prize_MouseMove(a.button, a.shift, a.x, a.y); };
    f.bt_prizesort.onMouseMove = [this](const ui::MouseArgs& a) { bt_prizesort_MouseMove(a.button, a.shift, a.x, a.y); };
    f.bt_prizesort.onClick = [this] { bt_prizesort_Click(); };
}

// ---------------------------------------------------------------- Esc

void TableWindow::Pic_buy_KeyDown(int keyCode, int) { hideOnEsc(links_.form.Pic_buy, keyCode); }
void TableWindow::Pic_chipinfo_KeyDown(int keyCode, int) { hideOnEsc(links_.form.Pic_chipinfo, keyCode); }
void TableWindow::Pic_matchDetail_KeyDown(int keyCode, int) { hideOnEsc(links_.form.Pic_matchDetail, keyCode); }
void TableWindow::Pic_prizesort_KeyDown(int keyCode, int) { hideOnEsc(links_.form.Pic_prizesort, keyCode); }
void TableWindow::Pic_sortDetail_KeyDown(int keyCode, int) { hideOnEsc(links_.form.Pic_sortDetail, keyCode); }

// ---------------------------------------------------------------- drag

void TableWindow::dragPress(QString& flag, int button, double x, double y) {
    // Only the left button starts a drag. The flag string is the caller's, so the match panel
    // keeps its drag state in ImgShowSign.tag rather than its own tag. Both panels share the press
    // point in PanelDragX and PanelDragY.
    if (button != ui::kLeftButton) return;
    flag = QStringLiteral("1");
    PanelDragX = x;
    PanelDragY = y;
}

TableWindow::DragMove TableWindow::dragMove(ui::Surface& panel, QString& flag, int button, double x, double y) {
    // Idle means no left-button drag is under way; callers may still restore their buttons then.
    if (flag != QLatin1String("1") || button != ui::kLeftButton) return DragMove::Idle;
    // A move that arrives while the previous one lets events run waits for the next.
    if (inDragMove_) return DragMove::Inside;
    const double dx = x - PanelDragX, dy = y - PanelDragY;
    // Both offsets must stay under 5 for a move to be ignored. From a press at (10, 10), a move to
    // (13, 14) is ignored, while (16, 12) moves the panel by (6, 2).
    if (std::abs(dx) < kDragThreshold && std::abs(dy) < kDragThreshold) return DragMove::Inside;
    // The press point is not updated. With the pointer measured from the panel, moving the panel
    // by the offset brings the pointer back over the press point.
    moveBy(panel, dx, dy);
    inDragMove_ = true;
    // The flag is cleared even if an event handler throws, so a failure cannot leave every later
    // drag move returning Inside.
    try {
        links_.conn.clock.doEvents();
    } catch (...) {
        inDragMove_ = false;
        throw;
    }
    inDragMove_ = false;
    return DragMove::Moved;
}

void TableWindow::dragRelease(ui::Surface& panel, QString& flag, int button, double x, double y) {
    if (button != ui::kLeftButton) return;
    // The release applies its offset without the threshold, so a movement under 5 that the moves
    // ignored still lands at release.
    flag.clear();
    moveBy(panel, x - PanelDragX, y - PanelDragY);
}

void TableWindow::Pic_matchDetail_MouseDown(int button, int, double x, double y) {
    dragPress(links_.form.ImgShowSign.tag, button, x, y);
}

void TableWindow::Pic_matchDetail_MouseMove(int button, int, double x, double y) {
    // The match panel restores its buttons on every move, drag or not, and ignores what the drag
    // step reports.
    matchPanelNormal();
    dragMove(links_.form.Pic_matchDetail, links_.form.ImgShowSign.tag, button, x, y);
}

void TableWindow::Pic_matchDetail_MouseUp(int button, int, double x, double y) {
    dragRelease(links_.form.Pic_matchDetail, links_.form.ImgShowSign.tag, button, x, y);
}

void TableWindow::Pic_sortDetail_MouseDown(int button, int, double x, double y) {
    dragPress(links_.form.Pic_sortDetail.tag, button, x, y);
}

void TableWindow::Pic_sortDetail_MouseMove(int button, int, double x, double y) {
    auto& panel = links_.form.Pic_sortDetail;
    const DragMove step = dragMove(panel, panel.tag, button, x, y);
    // The ranking panel skips the restore on moves held back by the threshold or by a running
    // move. It repaints only after an actual move.
    if (step == DragMove::Inside) return;
    if (step == DragMove::Moved) panel.repaint();
    rankingPanelNormal();
}

void TableWindow::Pic_sortDetail_MouseUp(int button, int, double x, double y) {
    dragRelease(links_.form.Pic_sortDetail, links_.form.Pic_sortDetail.tag, button, x, y);
}

// ---------------------------------------------------------------- restores

void TableWindow::matchPanelNormal() {
    auto& f = links_.form;
    f.ImgMatchListName.MouseOut();
    // ImgMatch may have unloaded members up to its upper bound, and those are skipped. A loaded
    // row is restored only if it carries the value mark.
    for (int i = 0; i <= f.ImgMatch.ubound(); ++i) {
        if (!f.ImgMatch.isLoaded(i) || !hover::markedValue(f.ImgMatch[i])) continue;
        hover::putNormal(f.ImgMatch[i], pic::kMatchRow);
    }
    if (hover::markedText(f.ImgSign) && f.ImgSign.visible() && f.ImgSign.enabled())
        hover::putNormal(f.ImgSign, pic::kSignUp);
    // Member 0 of ImgUppage, ImgDownpage and ImgCloseList is handled here; member 1 is handled by
    // rankingPanelNormal. Disabled or hidden page buttons keep whatever picture they have.
    for (auto [button, picture] :
         {std::pair{&f.ImgUppage[0], pic::kMatchPageUp}, {&f.ImgDownpage[0], pic::kMatchPageDown}}) {
        if (button->enabled() && button->visible() && hover::markedText(*button)) hover::putNormal(*button, picture);
    }
    if (hover::markedText(f.ImgCloseList[0])) hover::putNormal(f.ImgCloseList[0], pic::kCloseList);
}

void TableWindow::rankingPanelNormal() {
    auto& f = links_.form;
    if (hover::markedText(f.ImgCloseList[1])) hover::putNormal(f.ImgCloseList[1], pic::kCloseList);
    for (auto [button, picture] : {std::pair{&f.ImgUppage[1], pic::kRankingPageUp},
                                   {&f.ImgDownpage[1], pic::kRankingPageDown},
                                   {&f.ImgRefresh, pic::kRankingRefresh}}) {
        if (button->enabled() && button->visible() && hover::markedText(*button)) hover::putNormal(*button, picture);
    }
}

// Every move over the buy panel's surface restores those of its six buttons that carry the value
// mark. The button, shift and position arguments are unused.
void TableWindow::Pic_buy_MouseMove(int, int, double, double) {
    auto& f = links_.form;
    const std::pair<ui::Image*, int> buttons[] = {
        {&f.Img_buy_close_bt, pic::kBuyPanelClose}, {&f.Img_buy_buy_bt, pic::kBuyPanelBuy},
        {&f.Img_buy_add_bt, pic::kBuyPanelAdd},     {&f.Img_buy_reduce_bt, pic::kBuyPanelReduce},
        {&f.img_chzhi[1], pic::kPaymentLog},        {&f.img_chzhi[2], pic::kPaymentOnline}};
    for (auto [button, picture] : buttons)
        if (hover::markedValue(*button)) hover::putNormal(*button, picture);
}

void TableWindow::Img_yan_MouseMove(int, int, double, double) {
    // Moving over Img_yan always puts its hover picture, with no mark check.
    hover::putHover(links_.form.Img_yan, pic::kExplanationHover);
}

}  // namespace table_window
