#include "connection/lobby_link.h"

#include <utility>

#include "connection/login_connect.h"
#include "connection/table_release.h"

namespace connection {

LobbyLink::LobbyLink(ConnectionLinks& w, TableRelease& release, WndProc OldWndProc)
    : w_(w), release_(release), OldWndProc_(std::move(OldWndProc)) {}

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
        EndWithoutLobby();
        return;
    }
    w_.bus.send(*lobby, platform::WM_SYSCOMMAND, command, 0);
}

void LobbyLink::EndWithoutLobby() {
    const QString folder = w_.bus.folder();
    if (const auto problem = w_.bus.folderProblem()) {
        w_.process.fail(
            platform::ExitBusFolderUnusable,
            QStringLiteral("the window bus folder %1 cannot be used: %2").arg(folder, *problem));
        return;
    }
    w_.process.fail(platform::ExitNoLobby,
                    QStringLiteral("no lobby window captioned \"%1\" on the window bus in %2")
                        .arg(w_.shared.launch.LobbyCaption, folder));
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

void LobbyLink::RestoreLobbyAndEnd(int status, const QString& cause) {
    if (w_.process.ended()) return;
    // Without the lobby window the process ends all the same, with the failure as its
    // cause.
    try {
        if (auto lobby = findLobby())
            w_.bus.send(*lobby, platform::WM_SYSCOMMAND, platform::SC_RESTORE, 0);
    } catch (...) {
        platform::noteIgnoredFailure();
    }
    w_.process.fail(status, cause);
}

void LobbyLink::RestoreLobbyAndEnd(const platform::CodeSite& where) {
    RestoreLobbyAndEnd(platform::ExitFailure, platform::currentFailureIn(where));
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
            return OldWndProc_ ? OldWndProc_(msg, wParam, lParam) : 0;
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
    ConnectForLogin(w_);
    w_.table.AnNiuPressed[2] = false;
    w_.port.startButtonNormal();
    w_.port.hideCountdownClock();
}

}  // namespace connection
