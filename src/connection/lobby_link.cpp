#include "connection/lobby_link.h"

#include "connection/table_release.h"

namespace connection {

LobbyLink::LobbyLink(ConnectionLinks& w, TableRelease& release) : w_(w), release_(release) {}

std::optional<platform::BusWindow> LobbyLink::findLobby() const {
    const QString& caption = w_.shared.launch.LobbyCaption;
    // A blank caption names nobody: the lobby link stays silent.
    if (caption.trimmed().isEmpty()) return std::nullopt;
    return w_.bus.find(caption);
}

void LobbyLink::sysCommand(uint32_t command) {
    if (w_.shared.launch.LobbyCaption.trimmed().isEmpty()) return;
    auto lobby = findLobby();
    if (!lobby) {
        w_.process.end();
        return;
    }
    w_.bus.send(*lobby, platform::WM_SYSCOMMAND, command, 0);
}

void LobbyLink::RestoreLobby() {
    sysCommand(platform::SC_RESTORE);
}

void LobbyLink::MinimizeLobby() {
    sysCommand(platform::SC_MINIMIZE);
}

void LobbyLink::PostToLobby(uint32_t msg) {
    if (auto lobby = findLobby()) w_.bus.post(*lobby, msg, 0, 0);
}

void LobbyLink::RestoreLobbyAndEnd() {
    // RestoreLobby ends the process itself when the lobby window is gone.
    try {
        if (!w_.process.ended()) RestoreLobby();
    } catch (...) {
    }
    if (!w_.process.ended()) w_.process.end(1);
}

uint32_t LobbyLink::LobbyWndProc(uint32_t msg, uint32_t wParam, uint32_t lParam) {
    auto& pump = w_.pump;
    switch (msg) {
        case LmInGame: {
            auto lobby = findLobby();
            if (!lobby) return 0;
            w_.bus.post(*lobby, w_.table.InGame ? LmInGame : LmIdle);
            return 0;
        }
        case LmSeated: {
            auto lobby = findLobby();
            if (!lobby) return 0;
            if (pump.LoginInFlight) {
                w_.bus.post(*lobby, LmLoggingIn);
            } else if (w_.table.InGame) {
                w_.bus.post(*lobby, LmInGame);
            } else {
                releaseTable();
                w_.port.ResetWall();
                // The lobby may have gone while the table was released.
                if (auto again = findLobby()) w_.bus.post(*again, LmIdle);
            }
            return 0;
        }
        case LmIdle:
            // An order, not a question: nothing is answered.
            releaseTable();
            return 0;
        case LmReconnect:
            reconnect();
            return 0;
        default:
            return OldWndProc ? OldWndProc(msg, wParam, lParam) : 0;
    }
}

void LobbyLink::releaseTable() {
    if (w_.Winsock1.state() == platform::TcpSocket::StateConnected) {
        w_.pump.LoginSent = false;
        w_.pump.ConnTicks = 0;
        release_.LeaveTable();
    }
    release_.ResetTable();
}

void LobbyLink::reconnect() {
    auto& s = w_.shared;
    auto& pump = w_.pump;
    s.rings.TunnelUp = true;
    pump.LoginInFlight = true;
    switch (s.launch.ProxyType) {
        case 0:
            // Both rings start empty, so a partial frame of the old connection can neither
            // hold the login back nor misalign the new stream.
            w_.codec.ResetQueues();
            w_.Winsock1.setRemoteHost(s.launch.ServerHost);
            w_.Winsock1.setRemotePort(s.launch.ServerPort);
            if (w_.Winsock1.state() != platform::TcpSocket::StateClosed) w_.Winsock1.close();
            w_.Winsock1.connect();
            pump.LoginFrame[3] = static_cast<uint8_t>(state::CmdLogin);
            w_.TimerBong.setEnabled(true);
            pump.LoginPending = true;
            pump.LoginTicks = 0;
            break;
        case 5:
            pump.LoginPending = false;
            // The tunnel sends LoginFrame as it stands: undo a reconnect command left in it
            // by an earlier reconnect, as the direct path does.
            pump.LoginFrame[3] = static_cast<uint8_t>(state::CmdLogin);
            w_.port.ProxyConnect();
            break;
        default:
            break;
    }
    w_.table.AnNiuPressed[2] = false;
    w_.port.startButtonNormal();
    w_.port.hideCountdownClock();
}

}  // namespace connection
