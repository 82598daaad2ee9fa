#pragma once
// The link to the lobby's window over the window bus: restore or minimise it, post it
// short notices, and answer its messages (the table window's bus handler). Whenever a
// restore or minimise finds no lobby window, the client ends: without its lobby it has
// no purpose.
//
// While the lobby caption is blank nothing is looked up, posted or answered.

#include <cstdint>
#include <functional>
#include <optional>

#include "connection/connection_links.h"
#include "platform/failure_record.h"

namespace connection {

class TableRelease;

// Messages between the lobby and the table window (wParam and lParam always 0).
enum LobbyMsg : uint32_t {
    LmReconnect = 0x16,   // lobby: connect and log in again; client: the login waits
    LmSeated = 0x303,     // lobby: state question that releases an idle table
    LmIdle = 0x400,       // lobby: leave the table now; client: no hand in progress
    LmInGame = 0x465,     // lobby: is a hand being played? client: yes
    LmLoggingIn = 0x466,  // client: the login verdict is outstanding
    LmHandStart = 0x467,  // client: a hand starts
};

class LobbyLink {
  public:
    // The table window's own handling of a bus message that is not the lobby's.
    using WndProc = std::function<uint32_t(uint32_t msg, uint32_t wParam, uint32_t lParam)>;

    // OldWndProc gets the messages LobbyWndProc does not take; left empty, they return 0.
    LobbyLink(ConnectionLinks& w, TableRelease& release, WndProc OldWndProc = {});

    // The lobby window, when the caption is not blank and its window is on the bus.
    std::optional<platform::BusWindow> findLobby() const;

    // Asks the lobby window to restore itself; ends the process when it is gone.
    void RestoreLobby();
    // Asks the lobby window to minimise itself; ends the process when it is gone.
    void MinimizeLobby();
    // Posts msg to the lobby window when it is there.
    void PostToLobby(uint32_t msg);
    // The error path of the procedures that end the client on a failure: the lobby window
    // restored when it is there, then the process ended with `status` and one line naming
    // `cause` (the cause, even when the lobby window is gone). Nothing else runs.
    void RestoreLobbyAndEnd(int status, const QString& cause);
    // The same for the failure being handled, inside a catch block: status 1, and the
    // line names the failure and the procedure that caught it.
    void RestoreLobbyAndEnd(const platform::CodeSite& where = platform::CodeSite::current());
    // Ends the process because the lobby window cannot be found; the line says which
    // caption was looked for on which bus folder, or why the folder cannot be used.
    void EndWithoutLobby();

    // The table window's bus handler. Lobby messages are handled here and return 0;
    // anything else goes to OldWndProc (the window's own system commands).
    uint32_t LobbyWndProc(uint32_t msg, uint32_t wParam, uint32_t lParam);

  private:
    void sysCommand(uint32_t command);
    void releaseTable();
    void reconnect();

    ConnectionLinks& links_;
    TableRelease& release_;
    WndProc OldWndProc_;
};

}  // namespace connection
