/*
 * Carries the table window's traffic with the lobby window over the window bus. Every action looks
 * the lobby up again by its caption through findLobby, so a lobby that closed in the meantime is
 * noticed. Restore and minimise go through sysCommand, which ends the process through
 * EndWithoutLobby when the lobby is missing, while PostToLobby and the handler's replies just skip
 * it. LobbyWndProc answers the lobby from the table and pump state in ConnectionLinks, releases
 * the table through TableRelease and reconnects through ConnectForLogin; every other message goes
 * to OldWndProc_.
 */
#include "connection/lobby_link.h"

#include <utility>

#include "connection/login_connect.h"
#include "connection/table_release.h"

namespace connection {

LobbyLink::LobbyLink(ConnectionLinks& w, TableRelease& release, WndProc OldWndProc)
    : links_(w), release_(release), OldWndProc_(std::move(OldWndProc)) {}

std::optional<platform::BusWindow> LobbyLink::findLobby() const {
    const QString& caption = links_.shared.launch.LobbyCaption;
    // A blank caption names nobody: the lobby link stays silent.
    if (caption.trimmed().isEmpty()) return std::nullopt;
    return links_.bus.find(caption);
}

void LobbyLink::sysCommand(uint32_t command) {
    // Checked here as well, so that a blank caption returns quietly instead of ending the process
    // as a missing lobby would.
    if (links_.shared.launch.LobbyCaption.trimmed().isEmpty()) return;
    auto lobby = findLobby();
    if (!lobby) {
        EndWithoutLobby();
        return;
    }
    links_.bus.send(*lobby, platform::WM_SYSCOMMAND, command, 0);
}

void LobbyLink::EndWithoutLobby() {
    const QString folder = links_.bus.folder();
    // The folder is checked first, so an unusable bus folder is reported as such instead of as a
    // missing lobby.
    if (const auto problem = links_.bus.folderProblem()) {
        links_.process.fail(
            platform::ExitBusFolderUnusable,
            QStringLiteral("the window bus folder %1 cannot be used: %2").arg(folder, *problem));
        return;
    }
    links_.process.fail(platform::ExitNoLobby,
                    QStringLiteral("no lobby window captioned \"%1\" on the window bus in %2")
                        .arg(links_.shared.launch.LobbyCaption, folder));
}

void LobbyLink::RestoreLobby() {
    sysCommand(platform::SC_RESTORE);
}

void LobbyLink::MinimizeLobby() {
    sysCommand(platform::SC_MINIMIZE);
}

void LobbyLink::PostToLobby(uint32_t msg) {
    if (auto lobby = findLobby()) links_.bus.post(*lobby, msg, 0, 0);
}

void LobbyLink::RestoreLobbyAndEnd(int status, const QString& cause) {
    // A failure reported after the process has already ended does nothing more.
    if (links_.process.ended()) return;
    // Without the lobby window the process ends all the same, with the failure as its
    // cause.
    try {
        if (auto lobby = findLobby())
            links_.bus.send(*lobby, platform::WM_SYSCOMMAND, platform::SC_RESTORE, 0);
    } catch (...) {
        platform::noteIgnoredFailure();
    }
    links_.process.fail(status, cause);
}

void LobbyLink::RestoreLobbyAndEnd(const platform::CodeSite& where) {
    RestoreLobbyAndEnd(platform::ExitFailure, platform::currentFailureIn(where));
}

uint32_t LobbyLink::LobbyWndProc(uint32_t msg, uint32_t wParam, uint32_t lParam) {
    auto& pump = links_.pump;
    switch (msg) {
        case LmInGame: {
            // Asked whether a hand is in progress: LmInGame when it is, LmIdle otherwise.
            auto lobby = findLobby();
            if (!lobby) return 0;
            links_.bus.post(*lobby, links_.table.InGame ? LmInGame : LmIdle);
            return 0;
        }
        case LmSeated: {
            auto lobby = findLobby();
            if (!lobby) return 0;
            // The order matters: an outstanding login verdict is answered first, then a running
            // hand, and only an idle table is released before LmIdle is sent.
            if (pump.LoginInFlight) {
                links_.bus.post(*lobby, LmLoggingIn);
            } else if (links_.table.InGame) {
                links_.bus.post(*lobby, LmInGame);
            } else {
                releaseTable();
                links_.port.ResetWall();
                // The lobby may have gone while the table was released.
                if (auto again = findLobby()) links_.bus.post(*again, LmIdle);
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
    // The leave notice needs a connected socket. Clearing LoginSent also stops the pump's
    // connection check from treating the left connection as lost. The table is reset whether or
    // not the socket is connected.
    if (links_.Winsock1.state() == platform::TcpSocket::StateConnected) {
        links_.pump.LoginSent = false;
        links_.pump.ConnTicks = 0;
        release_.LeaveTable();
    }
    release_.ResetTable();
}

void LobbyLink::reconnect() {
    auto& s = links_.shared;
    auto& pump = links_.pump;
    s.rings.TunnelUp = true;
    // While LoginInFlight is set, an LmSeated question is answered with LmLoggingIn and the table
    // is not released.
    pump.LoginInFlight = true;
    ConnectForLogin(links_);
    links_.table.AnNiuPressed[2] = false;
    links_.port.startButtonNormal();
    links_.port.hideCountdownClock();
}

}  // namespace connection
