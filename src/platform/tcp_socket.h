#pragma once
// The table window's TCP socket: remote host and port, connect, close, a state number,
// sends that never block, received data, and the data-arrival and close events.
//
// State numbers follow the classic socket control: 0 closed, 6 connecting (name lookup
// included), 7 connected, 8 the peer closed the connection, 9 a connect failed or the
// connection broke. Only 7 means data can flow.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <span>

class QTcpSocket;

namespace platform {

// The bytes of a received block, for the byte-level code that takes spans.
inline std::span<const uint8_t> bytesOf(const QByteArray& data) {
    return {reinterpret_cast<const uint8_t*>(data.constData()), static_cast<size_t>(data.size())};
}

class TcpSocket {
  public:
    enum State : int {
        StateClosed = 0,
        StateConnecting = 6,
        StateConnected = 7,
        StatePeerClosed = 8,
        StateError = 9,
    };

    virtual ~TcpSocket() = default;

    QString remoteHost() const { return remoteHost_; }
    void setRemoteHost(const QString& host) { remoteHost_ = host; }
    int remotePort() const { return remotePort_; }
    void setRemotePort(int port) { remotePort_ = port; }

    // Starts connecting to remoteHost:remotePort; a connection still open is closed first.
    virtual void connect() = 0;
    // Writes out whatever is still queued, then closes. From this call on the state is 0
    // and no event of the old connection is delivered.
    virtual void close() = 0;
    virtual int state() const = 0;
    // Queues bytes for sending and returns at once. Bytes sent while not connected are
    // dropped (the caller checks the state first).
    virtual void sendData(std::span<const uint8_t> bytes) = 0;
    void sendData(const QByteArray& bytes) {
        sendData(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                          static_cast<size_t>(bytes.size())));
    }
    // Bytes received and not yet taken.
    virtual qint64 bytesReceived() const = 0;
    // Takes every received byte.
    virtual QByteArray getData() = 0;

    // Bytes arrived; the argument is the number now waiting in total.
    std::function<void(qint64 bytesTotal)> onDataArrival;
    // The peer closed the connection, or it broke, after it had been established.
    std::function<void()> onClose;
    void unbindEvents() {
        onDataArrival = nullptr;
        onClose = nullptr;
    }

  private:
    QString remoteHost_;
    int remotePort_ = 0;
};

// Backed by QTcpSocket. Every connection gets its own QTcpSocket; a closed one lingers
// only until its queued bytes are written out.
class QtTcpSocket : public TcpSocket {
  public:
    QtTcpSocket();
    ~QtTcpSocket() override;

    void connect() override;
    void close() override;
    int state() const override;
    void sendData(std::span<const uint8_t> bytes) override;
    using TcpSocket::sendData;
    qint64 bytesReceived() const override { return inbox_.size(); }
    QByteArray getData() override;

    // Longest time a closed connection may take to write out its queue before it is cut.
    static constexpr int kFlushLimitMs = 10000;

  private:
    void onReadyRead();
    void onDisconnected();
    void onError();

    // Parent of the live and the closing sockets; deleting it cuts everything.
    QObject owner_;
    QPointer<QTcpSocket> sock_;
    QByteArray inbox_;
    int state_ = StateClosed;
};

}  // namespace platform
