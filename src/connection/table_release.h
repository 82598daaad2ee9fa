#pragma once
// Leaving and resetting the table. LeaveTable tells the server the player leaves (only
// while the socket is connected); ResetTable wipes the table back to the state of a
// freshly started client, minimised and waiting for the lobby to send it back in.
// A caller that uses both calls LeaveTable first. ResetAfterLeaving is the reset that every
// path giving the table up runs.

#include "connection/connection_links.h"

namespace connection {

class TableRelease {
  public:
    explicit TableRelease(ConnectionLinks& w) : links_(w) {}

    void LeaveTable();
    void ResetTable();
    // DeskCleared cleared, ResetTable, then the per-hand reset and the walls laid out
    // again: the table as it stands between two visits.
    void ResetAfterLeaving();
    // Clears the pump's and the table's per-connection flags: the send and arrival flags,
    // the login's progress, the countdowns, the blink, the bubble and the effect. Start-up
    // clears them the same way.
    void clearPumpFlags();

    // Longest wait for the socket to leave the connected state after closing it.
    static constexpr uint32_t kCloseWaitMs = 2000;

  private:
    ConnectionLinks& links_;
};

}  // namespace connection
