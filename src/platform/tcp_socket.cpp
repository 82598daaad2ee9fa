#include "platform/tcp_socket.h"

#include <QTcpSocket>
#include <QTimer>

#include "platform/event_guard.h"

namespace platform {

QtTcpSocket::QtTcpSocket() = default;

QtTcpSocket::~QtTcpSocket() {
    // No event may reach the handlers while the owner tears the sockets down.
    for (QObject* child : owner_.children()) child->disconnect();
}

void QtTcpSocket::connect() {
    if (sock_) close();
    inbox_.clear();
    auto* s = new QTcpSocket(&owner_);
    sock_ = s;
    state_ = StateConnecting;
    // The events reach the client's handlers through the event guard.
    QObject::connect(s, &QTcpSocket::connected, &owner_, [this] { state_ = StateConnected; });
    QObject::connect(s, &QTcpSocket::readyRead, &owner_, [this] {
        runEvent(QStringLiteral("the TCP socket's data arrival"), [this] { onReadyRead(); });
    });
    QObject::connect(s, &QTcpSocket::disconnected, &owner_, [this] {
        runEvent(QStringLiteral("the TCP socket's close"), [this] { onDisconnected(); });
    });
    QObject::connect(s, &QTcpSocket::errorOccurred, &owner_, [this] {
        runEvent(QStringLiteral("the TCP socket's error"), [this] { onError(); });
    });
    s->connectToHost(remoteHost(), static_cast<quint16>(remotePort()));
}

void QtTcpSocket::close() {
    state_ = StateClosed;
    inbox_.clear();
    QTcpSocket* s = sock_;
    sock_ = nullptr;
    if (!s) return;
    // The old connection no longer talks to the handlers; it only finishes writing.
    s->disconnect();
    if (s->state() == QAbstractSocket::ConnectedState) {
        s->flush();
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        // A peer that never reads would keep the socket forever.
        QTimer::singleShot(kFlushLimitMs, s, [s] {
            runEvent(QStringLiteral("the TCP socket's flush limit"), [s] {
                s->abort();
                s->deleteLater();
            });
        });
        s->disconnectFromHost();
        if (s->state() == QAbstractSocket::UnconnectedState) s->deleteLater();
    } else {
        s->abort();
        s->deleteLater();
    }
}

int QtTcpSocket::state() const {
    return state_;
}

void QtTcpSocket::sendData(std::span<const uint8_t> bytes) {
    if (!sock_ || state_ != StateConnected || bytes.empty()) return;
    sock_->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    // Hands what the kernel takes now to it; the rest goes out from the event loop.
    sock_->flush();
}

QByteArray QtTcpSocket::getData() {
    QByteArray out;
    out.swap(inbox_);
    return out;
}

void QtTcpSocket::onReadyRead() {
    if (!sock_) return;
    QByteArray got = sock_->readAll();
    if (got.isEmpty()) return;
    inbox_.append(got);
    if (onDataArrival) onDataArrival(inbox_.size());
}

void QtTcpSocket::onDisconnected() {
    if (state_ != StateConnected) return;
    state_ = StatePeerClosed;
    if (onClose) onClose();
}

void QtTcpSocket::onError() {
    if (!sock_) return;
    const auto err = sock_->error();
    if (state_ == StateConnecting) {
        state_ = StateError;
    } else if (state_ == StateConnected) {
        // The peer's orderly close is reported by the disconnect that follows.
        if (err == QAbstractSocket::RemoteHostClosedError) return;
        state_ = StateError;
        if (onClose) onClose();
    }
}

}  // namespace platform
