/*
 * Runs the reconnect prompt as a timer-driven loop. ReconnectWindow creates the form on load, and
 * Form_Load starts a one-second countdown whose first tick reaches zero and calls startAttempts.
 * The reconnect button calls startAttempts too. startAttempts stops the countdown, hides the form
 * and enables a three-second timer. That timer checks the link and makes attempts until the link
 * is up or the tries run out. Unloading only disables the timers and hides the form, which is kept
 * in retired_.
 */
#include "table_window/frm_reconnect.h"

#include <QGuiApplication>
#include <QScreen>

#include "common/design_pictures.h"
#include "common/picture_loaders.h"

namespace table_window {

namespace {

constexpr int kWidth = 278;
constexpr int kHeight = 200;

}  // namespace

frmReconnect::frmReconnect(ReconnectWindowLinks& links, std::function<void()> unload)
    : Form(links.forms, QStringLiteral("frmReconnect")),
      TimerReconnect(links.clock, QStringLiteral("TimerReconnect"), objectName(), 1000),
      TimerCount(links.clock, QStringLiteral("TimerCount"), objectName(), 3000),
      links_(links),
      unload_(std::move(unload)) {
    // No border (every Form), not in the task bar, centred on the screen.
    setWindowFlag(Qt::Tool, true);
    resize(kWidth, kHeight);
    setPicture(common::LoadDesignPicture(QStringLiteral("frmReconnect"), QStringLiteral("Picture")));
    if (auto* screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->geometry();
        QWidget::move(g.x() + (g.width() - kWidth) / 2, g.y() + (g.height() - kHeight) / 2);
    }
    lbReconnect.move(0, 48, kWidth, 26);
    lbReconnect.setCaption(kReconnectQuestion);
    lbReconnect.setFontSize(14.25);
    lbReconnect.setFontBold(true);
    lbReconnect.setAlignment(platform::ui::Label::Center);
    lbReconnect.setBackTransparent(true);
    lbTime.move(0, 92, kWidth, 22);
    // This 30 is replaced when Form_Load sets the countdown to 1.
    lbTime.setCaption(QStringLiteral("30") + kReconnectCountdownSuffix);
    lbTime.setFontSize(12);
    lbTime.setFontBold(true);
    lbTime.setAlignment(platform::ui::Label::Center);
    pbReconnect.move(46, 140, 80, 30);
    pbCancel.move(152, 140, 80, 30);
    pbReconnect.onClick = [this] { pbReconnect_Click(); };
    pbCancel.onClick = [this] { pbCancel_Click(); };
    TimerReconnect.onTick = [this] { TimerReconnect_Timer(); };
    TimerCount.onTick = [this] { TimerCount_Timer(); };
}

void frmReconnect::showCountdown() {
    lbTime.setCaption(QString::number(ReconnectCountdown) + kReconnectCountdownSuffix);
}

void frmReconnect::Form_Load() {
    setOpacity(1.0);
    // A picture that cannot be loaded leaves its button empty.
    common::LoadResToControl(links_.imageIds.VosPicIds(0), QStringLiteral("GIF"), pbReconnect);
    common::LoadResToControl(links_.imageIds.VosPicIds(2), QStringLiteral("GIF"), pbCancel);
    ReconnectTries = 0;
    ReconnectCountdown = 1;
    showCountdown();
    TimerReconnect.setEnabled(true);
    TimerCount.setEnabled(false);
}

void frmReconnect::startAttempts() {
    TimerReconnect.setEnabled(false);
    ReconnectCountdown = 1;
    showCountdown();
    TimerCount.setEnabled(true);
    setVisible(false);
}

void frmReconnect::TimerReconnect_Timer() {
    --ReconnectCountdown;
    showCountdown();
    if (ReconnectCountdown < 1) startAttempts();
}

void frmReconnect::TimerCount_Timer() {
    // An attempt still under way (inside the proxy wait or negotiating) is left alone and
    // not counted.
    if (links_.reconnector.attemptBusy()) return;
    if (links_.Winsock1.state() == platform::TcpSocket::StateConnected &&
        links_.shared.rings.TunnelUp) {
        TimerCount.setEnabled(false);
        unload_();
        return;
    }
    // Tries run from 0 to kMaxTries inclusive, so kMaxTries + 1 attempts are made. If kMaxTries
    // were 3, four attempts would happen before the give-up box.
    if (ReconnectTries <= kMaxTries) {
        ++ReconnectTries;
        links_.reconnector.Reconnect(links_.loginFrame);
        return;
    }
    // No further tick while the box is open: it would open a second one.
    TimerCount.setEnabled(false);
    platform::MessageBox(links_.prompter)
        .show(kReconnectGaveUp, platform::MbOk, connection::kProgramTitle);
    // The lobby is restored if that handler is bound, and the process is ended unless it already
    // has.
    if (links_.RestoreLobby) links_.RestoreLobby();
    if (!links_.process.ended()) links_.process.end();
}

void frmReconnect::pbReconnect_Click() {
    startAttempts();
}

void frmReconnect::pbCancel_Click() {
    // Cancelling gives up the table only when the socket is not connected; the form is unloaded
    // either way.
    if (links_.Winsock1.state() != platform::TcpSocket::StateConnected && links_.giveUpTable)
        links_.giveUpTable();
    unload_();
}

ReconnectWindow::ReconnectWindow(ReconnectWindowLinks links) : links_(std::move(links)) {}

ReconnectWindow::~ReconnectWindow() = default;

void ReconnectWindow::load() {
    if (form_) return;
    // A retired form is destroyed only here, when a new one is created, never while its own
    // handlers run.
    retired_.reset();
    form_ = std::make_unique<frmReconnect>(links_, [this] { unload(); });
    form_->Form_Load();
    form_->setVisible(false);
}

void ReconnectWindow::unload() {
    if (!form_) return;
    form_->TimerReconnect.setEnabled(false);
    form_->TimerCount.setEnabled(false);
    form_->setVisible(false);
    // The form is kept rather than destroyed because unload runs from inside the form's own timer
    // and button handlers, via unload_.
    retired_ = std::move(form_);
}

}  // namespace table_window
