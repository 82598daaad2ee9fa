#pragma once
// Connects a test socket to the byte core and the SOCKS5 tunnel as the Client does:
// replies go to the tunnel until it is up, received bytes to the byte core.

#include <functional>
#include <memory>
#include <span>

#include "connection/connection.h"
#include "connection/socks5.h"
#include "platform/tcp_socket.h"

namespace testsupport {

// The byte core's proxy reply sink: the replies go to the tunnel in socks, which is made
// after the byte core (it holds it).
inline std::function<void(std::span<const uint8_t>)> replySinkTo(
    std::unique_ptr<connection::Socks5>& socks) {
    return [&socks](std::span<const uint8_t> b) { socks->ProxyOnData(b); };
}

inline void bindTunnel(platform::TcpSocket& socket, connection::Connection& connection,
                       std::unique_ptr<connection::Socks5>& socks) {
    socket.onDataArrival = [&socket, &connection](qint64) {
        const QByteArray got = socket.getData();
        connection.Winsock1_DataArrival(platform::bytesOf(got));
    };
    socket.onClose = [&socks] { socks->onSocketClosed(); };
}

}  // namespace testsupport
