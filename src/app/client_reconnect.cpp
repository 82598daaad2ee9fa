// The Client's wiring of the SOCKS5 tunnel, the reconnect attempts and their window, and
// the table window's state-change and close handlers.

#include "app/client.h"
#include "app/client_port.h"

namespace app {

void Client::wireReconnect() {
    auto& form = *mainForm_;
    auto& socket = form.Winsock1();

    connection::Socks5::Hooks sh;
    sh.onProxyConnected = [this] { pumpState_.LoginInFlight = true; };
    sh.onGreetingSent = [this] {
        pumpState_.LoginSent = true;
        pumpState_.ConnTicks = 0;
    };
    sh.loginFrame = [this] { return pumpState_.LoginFrame; };
    sh.postSeated = [this] { lobby_->PostToLobby(connection::LmSeated); };
    sh.setSysmsgLine = [this](const QString& line) { mainForm_->setSysmsgLine(line); };
    sh.startPump = [this] { mainForm_->TimerBong.setEnabled(true); };
    sh.quietFailures = [this] { return reconnectWindow_->loaded(); };
    socks_ = std::make_unique<connection::Socks5>(*shared_, *connection_, socket, *services_->clock,
                                                  *services_->prompter, *services_->process, sh);
    connection_->proxyReplySink = [this](std::span<const uint8_t> bytes) {
        socks_->ProxyOnData(bytes);
    };
    socket.onClose = [this] {
        socks_->onSocketClosed();
        connection_->Winsock1_Close();
    };

    connection::Reconnector::Hooks rh;
    rh.clearSysmsg = [this] { port_->clearSysmsg(); };
    rh.setSysmsgLine = [this](const QString& line) { mainForm_->setSysmsgLine(line); };
    rh.emptyRecvRing = [this] { connection::ResetRecvRing(shared_->rings); };
    rh.armLogin = [this] {
        pumpState_.LoginPending = true;
        pumpState_.LoginTicks = 0;
    };
    rh.disarmLogin = [this] { pumpState_.LoginPending = false; };
    reconnector_ = std::make_unique<connection::Reconnector>(*shared_, socket, *socks_, rh);

    reconnectWindow_ = std::make_unique<table_window::ReconnectWindow>(
        &services_->forms, table_window::ReconnectLinks{
                               *services_->clock, socket, *shared_, *reconnector_,
                               *services_->prompter, *services_->process, imageIds_,
                               [this]() -> state::WireFrame& { return pumpState_.LoginFrame; },
                               [this] { lobby_->RestoreLobby(); },
                               [this] {
                                   port_->minimizeTableWindow();
                                   lobby_->RestoreLobby();
                                   table_.DeskCleared = false;
                                   release_->ResetTable();
                                   port_->ResetHandState2();
                                   port_->ResetWall();
                               }});

    windowState_ = std::make_unique<table_window::WindowState>(table_window::WindowStateLinks{
        form, table_, *port_, [this] { lobby_->MinimizeLobby(); },
        [this] { services_->bus->unregisterWindow(mainForm_->caption()); },
        [this] { sound_->Shutdown(); }, [this] { unloadWindows(); }, [this] { return services_->process->ended(); },
        [this] { services_->process->end(0); }, [this] { tableWindow_->bubbles().hideAll(); },
        [this] { tableWindow_->bubbles().stopAll(); }, [this] { exchangeWindow_->hideExchangeFrm(); }, &prop_});
    form.onStateChange = [this](platform::ui::Form::State now) { windowState_->stateChanged(now); };
    form.onCloseRequest = [this] { windowState_->Form_Unload(); };
}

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
