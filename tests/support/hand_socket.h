#pragma once
// A socket driven by hand: connect() connects at once, close() closes, the state can be
// set directly, and everything sent is kept. Tests derive from it to change how a
// connection attempt goes.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/tcp_socket.h"

namespace testsupport {

class HandSocket : public platform::TcpSocket {
  public:
    void connect() override {
        ++connects;
        st = StateConnected;
    }
    void close() override {
        ++closes;
        st = StateClosed;
    }
    int state() const override { return st; }
    void sendData(std::span<const uint8_t> bytes) override {
        ++sends;
        sent.insert(sent.end(), bytes.begin(), bytes.end());
    }
    using platform::TcpSocket::sendData;
    qint64 bytesReceived() const override { return 0; }
    QByteArray getData() override { return {}; }

    int st = StateClosed;
    int connects = 0, closes = 0, sends = 0;
    std::vector<uint8_t> sent;
};

}  // namespace testsupport
