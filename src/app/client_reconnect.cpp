// The Client's SOCKS5 tunnel, reconnect attempts and reconnect window, and the close order
// of its windows.

#include "app/client.h"
#include "app/client_port.h"

namespace app {

// Builds the tunnel, the reconnector and the reconnect window in that order. The reconnector takes
// *socks_ and the window takes *reconnector_, so the order of the three make_unique calls cannot
// change. mainForm_, port_, shared_, connection_ and services_ must already exist.
void Client::buildReconnect() {
    auto& socket = mainForm_->Winsock1();

    // The table window's lines and the reconnect window (built after the tunnel, which it
    // holds through the reconnector) go through the port; the pump timer is the form's own.
    socks_ = std::make_unique<connection::Socks5>(connection::Socks5Links{
        .shared = *shared_,
        .connection = *connection_,
        .socket = socket,
        .clock = *services_->clock,
        .prompter = *services_->prompter,
        .process = *services_->process,
        .onProxyConnected = [this] { pumpState_.LoginInFlight = true; },
        .onGreetingSent =
            [this] {
                // ConnTicks restarts from zero each time the greeting is sent.
                pumpState_.LoginSent = true;
                pumpState_.ConnTicks = 0;
            },
        .loginFrame = [this] { return pumpState_.LoginFrame; },
        .postSeated = [this] { lobby_->PostToLobby(connection::LmSeated); },
        .setSysmsgLine = [&port = *port_](const QString& line) { port.setSysmsgLine(line); },
        .startPump = [&pump = mainForm_->TimerBong] { pump.setEnabled(true); },
        .quietFailures = [&port = *port_] { return port.reconnectWindowLoaded(); },
    });
    // Set once socks_ exists, so the close handler can call it directly; the tunnel hears of the
    // close before Winsock1_Close runs.
    socket.onClose = [this] {
        socks_->onSocketClosed();
        connection_->Winsock1_Close();
    };

    reconnector_ = std::make_unique<connection::Reconnector>(connection::ReconnectorLinks{
        .shared = *shared_,
        .socket = socket,
        .socks = *socks_,
        .clearSysmsg = [&port = *port_] { port.clearSysmsg(); },
        .setSysmsgLine = [&port = *port_](const QString& line) { port.setSysmsgLine(line); },
        .emptyRecvRing = [this] { connection::ResetRecvRing(shared_->rings); },
        .armLogin =
            [this] {
                // Arming also zeroes LoginTicks, so each attempt's count starts fresh; disarming
                // leaves the count as it is.
                pumpState_.LoginPending = true;
                pumpState_.LoginTicks = 0;
            },
        .disarmLogin = [this] { pumpState_.LoginPending = false; },
    });

    // The window takes pumpState_.LoginFrame directly, where the tunnel reads it through a lambda.
    reconnectWindow_ =
        std::make_unique<table_window::ReconnectWindow>(table_window::ReconnectWindowLinks{
            .forms = &services_->forms,
            .clock = *services_->clock,
            .Winsock1 = socket,
            .shared = *shared_,
            .reconnector = *reconnector_,
            .prompter = *services_->prompter,
            .process = *services_->process,
            .imageIds = imageIds_,
            .loginFrame = pumpState_.LoginFrame,
            .RestoreLobby = [this] { lobby_->RestoreLobby(); },
            .giveUpTable =
                [this] {
                    port_->minimizeTableWindow();
                    lobby_->RestoreLobby();
                    release_->ResetAfterLeaving();
                },
        });
}

// frmRule_, frmGoods_, exchangeFrm_, frmVip_ and vosSet_ are destroyed by resetting their owners.
// The table window and the reconnect window unload their own windows, and the main form is only
// hidden, never destroyed.
void Client::unloadWindows() {
    // In the close order; a window that is not loaded is skipped, none is created here.
    frmRule_.reset();
    tableWindow_->bubbles().unloadAll();
    tableWindow_->unloadFrmExit();
    tableWindow_->unloadFrmOtherExit();
    reconnectWindow_->unload();
    frmGoods_.reset();
    tableWindow_->unloadSide(table_window::Side::frmBiaoqing);
    exchangeFrm_.reset();
    frmVip_.reset();
    tableWindow_->unloadSide(table_window::Side::Hero);
    tableWindow_->unloadSide(table_window::Side::huifu);
    tableWindow_->unloadInformation();
    tableWindow_->unloadSide(table_window::Side::Score);
    tableWindow_->unloadSide(table_window::Side::Talk);
    vosSet_.reset();
    mainForm_->hide();
}

}  // namespace app
