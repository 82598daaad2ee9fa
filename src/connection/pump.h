#pragma once
// The pump: the table window's 50 ms timer TimerBong, the client's only loop. Each tick
// moves at most one frame out of SendRing and at most one frame from RecvRing through the
// decoder to the dispatcher, drives the login while the connection comes up, watches for
// a silent server and a lost connection, and runs the table's own steps in their places.
// Also the 5 s heartbeat TimerKeepAlive.
//
// The pump switches itself off for the length of a tick and on again at its end, even
// when the tick reset the table: the dispatcher relies on a pump that keeps running.

#include <cstdint>

#include "connection/connection_links.h"

namespace connection {

class LobbyLink;
class TableRelease;

// Empties the receive ring only, so that a new connection never starts behind a partial
// frame of an older one.
void ResetRecvRing(state::Rings& rings);

class Pump {
  public:
    Pump(ConnectionLinks& w, LobbyLink& lobby, TableRelease& release);

    void TimerBong_Timer();
    void TimerKeepAlive_Timer();

    // The socket's data event: takes what arrived and hands it to the receive ring.
    void Winsock1_DataArrival();

    // Receive passes during a hand without a frame before the table is given up.
    static constexpr int32_t kWatchdogPasses = 5000;
    // Ticks with new bytes after which a whole waiting frame is decoded anyway.
    static constexpr int kBusyTicks = 20;
    // Waiting frames beyond which one is decoded on every tick.
    static constexpr int32_t kBacklogFrames = 256;

  private:
    void loginStep();
    void sendStep();
    void receiveStep();
    void connectionCheck();
    // Runs one of the table's steps; false when it ended the client, which ends the tick.
    bool tableStep(void (TablePort::*step)());
    bool ended() const { return links_.process.ended(); }

    ConnectionLinks& links_;
    LobbyLink& lobby_;
    TableRelease& release_;
};

}  // namespace connection
