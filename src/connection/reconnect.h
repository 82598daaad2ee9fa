#pragma once
// One reconnect attempt after a lost connection: the login frame becomes the reconnect
// frame (command 28, the echo bytes, the table's reconnect id), the socket is closed and
// connected again, directly or through the SOCKS5 tunnel. The frame itself goes out from
// the pump's login step (direct) or from the tunnel once it is up.
//
// Queued frames: a direct attempt keeps SendRing, so frames queued during the outage go
// out in order once the new connection is up and the next frame is queued; a tunnel
// attempt empties both rings (ProxyConnect) and drops them. The receive ring is emptied
// before a direct attempt, so a partial frame of the old connection cannot hold back or
// misalign the new stream.

#include <QString>
#include <functional>

#include "connection/socks5.h"
#include "platform/tcp_socket.h"
#include "state/shared.h"

namespace connection {

inline const QString kReconnectingLine = QStringLiteral("正在重新连接服务器...");

// What an attempt works on, and what it does to its neighbours; a callback left empty does
// nothing.
struct ReconnectorLinks {
    // The proxy switch, the protocol records and the rings.
    state::Shared& shared;
    // The game socket, closed and connected again by a direct attempt.
    platform::TcpSocket& socket;
    // The tunnel of an attempt through the proxy.
    Socks5& socks;
    // Empties both system message lists.
    std::function<void()> clearSysmsg{};
    // Empties Sysmsg(0) and adds one line.
    std::function<void(const QString&)> setSysmsgLine{};
    // Empties the receive ring only.
    std::function<void()> emptyRecvRing{};
    // LoginPending := true, LoginTicks := 0 (the pump sends the frame once connected).
    std::function<void()> armLogin{};
    // LoginPending := false (the tunnel sends the frame).
    std::function<void()> disarmLogin{};
};

class Reconnector {
  public:
    explicit Reconnector(ReconnectorLinks links);

    // Turns frame into the reconnect frame and makes one attempt.
    void Reconnect(state::WireFrame& frame);

    // Writes the reconnect frame's own bytes into frame: command 28, the echo bytes at
    // 260-261 and ReconnectId at 268-271, least significant byte first. Byte 2 and every
    // other byte stay as they are.
    static void MakeReconnectFrame(state::WireFrame& frame, const state::Protocol& proto);

    // An attempt through the tunnel is still under way (waiting for the proxy's TCP
    // connection or negotiating): a new attempt now would only cut it short.
    bool attemptBusy() const { return socks_.connectWaiting() || socks_.negotiating(); }

  private:
    state::Shared& s_;
    platform::TcpSocket& socket_;
    Socks5& socks_;
    ReconnectorLinks links_;
};

}  // namespace connection
