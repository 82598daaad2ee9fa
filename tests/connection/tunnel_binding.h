#pragma once
// Connects a test socket to the frame codec and the SOCKS5 tunnel as the table window
// does: replies go to the tunnel until it is up, received bytes to the codec.

#include <memory>

#include "connection/connection.h"
#include "connection/socks5.h"
#include "platform/tcp_socket.h"

namespace testsupport {

inline void bindTunnel(platform::TcpSocket& socket, connection::Connection& codec,
                       std::unique_ptr<connection::Socks5>& socks) {
    codec.proxyReplySink = [&socks](std::span<const uint8_t> b) { socks->ProxyOnData(b); };
    socket.onDataArrival = [&socket, &codec](qint64) {
        const QByteArray got = socket.getData();
        codec.Winsock1_DataArrival(platform::bytesOf(got));
    };
    socket.onClose = [&socks] { socks->onSocketClosed(); };
}

}  // namespace testsupport
