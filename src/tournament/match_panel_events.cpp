// The table window's events of the tournament button, its fold button, the match panel's
// rows and sign-up button and the prize pool's digits, and the zoom that opens a panel.
//
// These run outside the frame decoder, straight from the window's events and the zoom's
// timer, where nothing may raise: each event is guarded at its connection.

#include <algorithm>
#include <cmath>

#include "common/picture_loaders.h"
#include "common/utils.h"
#include "platform/runtime_error.h"
#include "table_window/hover_marks.h"
#include "tournament/tournament.h"

namespace tournament {

namespace {

namespace ui = platform::ui;

using common::kGif;
// The match panel's size; the zoom's steps and their shortest spacing.
constexpr float kMatchPanelW = 620;
constexpr float kMatchPanelH = 400;
constexpr int kZoomSteps = 10;
constexpr uint32_t kZoomStepMs = 20;
// The fold button's place beside the tournament button and the tournament button's left.
constexpr double kFoldLeft = 3;
constexpr double kFoldOffset = 94;

// An event handler that runs the call with any failure dropped, whatever the event's
// arguments.
template <class F>
auto guarded(F call) {
    return [call](auto&&...) { platform::ignoringFailure(call); };
}

}  // namespace

int16_t Tournament::tagNumber(const QString& tag) {
    const double v = common::Val(tag);
    if (!std::isfinite(v)) return 0;
    return static_cast<int16_t>(std::nearbyint(std::clamp(v, -32768.0, 32767.0)));
}

void Tournament::bindListHandlers() {
    auto& f = links_.form;
    f.ImgShowMatch.MouseDown = guarded([this] { ImgShowMatch_MouseDown(); });
    f.ImgOpenMatchBtn.onMouseUp = guarded([this] { ImgOpenMatchBtn_MouseUp(); });
    f.ImgOpenMatchBtn.onMouseMove = guarded([this] { ImgOpenMatchBtn_MouseMove(); });
    // A click on any part of a row picks that row.
    auto rowClick = [this](ui::Element& e, int i) {
        e.onClick = guarded([this, i] { LblMathStart_Click(i); });
    };
    f.ImgMatch.bindMembers([this, rowClick](ui::Image& img, int i) {
        rowClick(img, i);
        img.onMouseMove = guarded([this, i] { ImgMatch_MouseMove(i); });
    });
    f.LblMathName.bindMembers(rowClick);
    f.LblMathStart.bindMembers(rowClick);
    f.LblMathLeft.bindMembers(rowClick);
    f.LblMathNum.bindMembers(rowClick);
    f.ImgSign.onMouseMove = guarded([this] { ImgSign_MouseMove(); });
    f.ImgSign.onClick = guarded([this] { ImgSign_Click(); });
    f.Lb_prize.bindMembers([this](ui::Label& l, int i) {
        l.onMouseMove = guarded([this, i] { Lb_prize_MouseMove(i); });
    });
}

// ---------------------------------------------------------------- the tournament button

void Tournament::ImgShowMatch_MouseDown() {
    // A press while the zoom runs is ignored.
    if (ShowMatchBusy) return;
    ShowMatchBusy = links_.clock.tickCount();
    auto& f = links_.form;
    if (!f.Pic_matchDetail.isHidden()) {
        f.Pic_matchDetail.hide();
        ShowMatchBusy.reset();
        return;
    }
    f.Pic_sortDetail.hide();
    const float x = (static_cast<float>(f.Pic1.width()) - kMatchPanelW) / 2;
    const float y = (static_cast<float>(f.Pic1.height()) - kMatchPanelH) / 2;
    const auto L = static_cast<float>(f.ImgShowMatch.Left());
    const auto T = static_cast<float>(f.ImgShowMatch.Top());
    try {
        // The page shown last time, with the details of its first row.
        showListPage(tagNumber(f.Pic_matchDetail.tag));
        ShowMatchPanel(f.Pic_matchDetail, kMatchPanelW, kMatchPanelH, x, y, L, T,
                       [this] { ShowMatchBusy.reset(); });
    } catch (...) {
        // A failure must not leave the button busy for good.
        ShowMatchBusy.reset();
        throw;
    }
}

void Tournament::ImgOpenMatchBtn_MouseUp() {
    auto& f = links_.form;
    auto& fold = f.ImgOpenMatchBtn;
    const double left = kFoldLeft * links_.table.ScaleX;
    fold.tag = QStringLiteral("0");
    if (!f.ImgShowMatch.isHidden()) {
        common::LoadResToControl(1562, kGif, fold);
        f.ImgShowMatch.hide();
        fold.setLeft(left);
    } else {
        common::LoadResToControl(1564, kGif, fold);
        f.ImgShowMatch.SetLeft(left);
        fold.setLeft(f.ImgShowMatch.Left() + kFoldOffset);
        f.ImgShowMatch.show();
    }
}

void Tournament::ImgOpenMatchBtn_MouseMove() {
    auto& f = links_.form;
    auto& fold = f.ImgOpenMatchBtn;
    if (fold.tag == QLatin1String("1")) return;
    fold.tag = QStringLiteral("1");
    common::LoadResToControl(f.ImgShowMatch.isHidden() ? 1563 : 1565, kGif, fold);
}

// ---------------------------------------------------------------- the match panel

void Tournament::LblMathStart_Click(int i) {
    auto& f = links_.form;
    if (!f.LblMathStart.isLoaded(i)) return;
    const int16_t n = tagNumber(f.LblMathStart[i].tag);
    if (n < 1 || n > CurMatchShowNum || n >= static_cast<int>(CurMatchShow.size())) return;
    const int16_t a = CurMatchShow[size_t(n)].AllIndex;
    if (a < 1 || a > AllMatchNum) return;
    ShowMatchInfo(n);
}

void Tournament::ImgMatch_MouseMove(int i) {
    auto& rows = links_.form.ImgMatch;
    if (rows.isLoaded(i)) table_window::hover::putHover(rows[i], 1523);
}

void Tournament::ImgSign_MouseMove() {
    auto& sign = links_.form.ImgSign;
    if (sign.tag == QLatin1String("1")) return;
    common::LoadResToControl(1528, kGif, sign);
    sign.tag = QStringLiteral("1");
}

void Tournament::ImgSign_Click() {
    auto& f = links_.form;
    const int16_t n = tagNumber(f.LblShowName.tag);
    if (n <= 0 || n > CurMatchShowNum || n >= static_cast<int>(CurMatchShow.size())) return;
    // Disabled until the server's answer redraws the details.
    f.ImgSign.setEnabled(false);
    Send72(CurMatchShow[size_t(n)].CId);
    common::LoadResToControl(1544, kGif, f.ImgSign);
    f.ImgSign.tag = QStringLiteral("2");
}

void Tournament::Lb_prize_MouseMove(int) {
    auto& chips = links_.form.Pic_chipinfo;
    if (chips.isHidden()) return;
    chips.hide();
    chips.tag = QStringLiteral("1");
}

// ---------------------------------------------------------------- the zoom

void Tournament::ShowMatchPanel(platform::ui::Surface& panel, float w, float h, float x, float y,
                                float L, float T, std::function<void()> done) {
    if (zoom_.panel) endZoom(true);
    if (!zoomTimer_) {
        zoomTimer_ = std::make_unique<platform::Timer>(links_.clock, QStringLiteral("ZoomTimer"),
                                                       QStringLiteral("MainForm"));
        zoomTimer_->onTick = [this] { platform::ignoringFailure([this] { zoomStep(); }); };
    }
    zoom_ = PanelZoom{&panel, w, h, x, y, L, T, 0, links_.clock.tickCount(), std::move(done)};
    panel.hide();
    panel.QWidget::raise();
    panel.Move(L, T, 0.1 * w, 0.1 * h);
    zoomTimer_->setInterval(kZoomStepMs);
    zoomTimer_->setEnabled(true);
}

void Tournament::zoomStep() {
    if (!zoom_.panel) return;
    if (links_.table.ExitFlag) {
        endZoom(false);
        return;
    }
    // A timer may fire early; a step waits for its full spacing.
    const uint32_t now = links_.clock.tickCount();
    if (now - zoom_.stepTick < kZoomStepMs) return;
    zoom_.stepTick = now;
    const int i = zoom_.step++;
    ui::Surface& panel = *zoom_.panel;
    panel.canvas().fill(Qt::transparent);
    if (i + 1 >= kZoomSteps) {
        endZoom(true);
        return;
    }
    const double f = (i + 1) / static_cast<double>(kZoomSteps);
    panel.Move(zoom_.L + (i + 1) * (zoom_.x - zoom_.L) / kZoomSteps,
               zoom_.T + (i + 1) * (zoom_.y - zoom_.T) / kZoomSteps, f * zoom_.w, f * zoom_.h);
    panel.show();
}

void Tournament::endZoom(bool finalPlace) {
    zoomTimer_->setEnabled(false);
    PanelZoom z = std::move(zoom_);
    zoom_ = PanelZoom{};
    if (finalPlace) {
        z.panel->Move(z.x, z.y, z.w, z.h);
        z.panel->show();
    } else {
        z.panel->hide();
    }
    if (z.done) z.done();
}

}  // namespace tournament
