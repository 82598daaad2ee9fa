/*
 * A message bus between windows over local sockets in one private folder. Each registered caption
 * listens on an endpoint file named from the caption. A sender connects, writes one record of four
 * little-endian 32-bit fields (kind, message, two parameters) and, for a send, waits for a 4-byte
 * answer. The receiver reads the whole record, runs the caption's handler through the event guard
 * and closes the connection. Servers and connections are children of owner_, so they go with the
 * bus.
 */
#include "platform/window_bus.h"

#include <sys/stat.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include "platform/event_guard.h"
#include "platform/path_checks.h"

namespace platform {

// The handler is shared so that re-registering can replace it in place, and a record being handled
// keeps its own reference should the window be unregistered meanwhile.
struct WindowBus::Endpoint {
    QLocalServer* server = nullptr;
    std::shared_ptr<Handler> handler;
};

namespace {

// Independent of host byte order: the bytes 01 02 00 00 read as 0x0201, that is 513.
uint32_t readLe32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

// The inverse of readLe32: 513 appends the bytes 01 02 00 00.
void appendLe32(QByteArray& out, uint32_t v) {
    for (int i = 0; i < 4; i++) out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// lstat, so that a symbolic link at the path is never taken for a socket.
bool isSocketFile(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// Clamped to zero or more milliseconds for Qt's wait calls.
int remaining(const QDeadlineTimer& d) {
    return static_cast<int>(std::max<qint64>(0, d.remainingTime()));
}

// Opens a connection to an endpoint and writes one record; the socket is left open for
// a send's answer.
bool deliver(QLocalSocket& s, const QString& endpoint, const QByteArray& rec,
             const QDeadlineTimer& deadline) {
    if (!isSocketFile(endpoint)) return false;
    s.connectToServer(endpoint);
    if (!s.waitForConnected(remaining(deadline))) return false;
    s.write(rec);
    // A single wait may return after only part of the record is written, so it loops until nothing
    // is left or the deadline passes.
    while (s.bytesToWrite() > 0) {
        if (deadline.hasExpired() || !s.waitForBytesWritten(remaining(deadline))) return false;
    }
    return true;
}

}  // namespace

QString WindowBus::defaultFolder() { return runtimeFolder(QStringLiteral("window-bus")); }

// The MD5 hex is always 32 characters, so the file name has a fixed length and a fixed alphabet
// whatever the caption holds.
QString WindowBus::endpointName(const QString& caption) {
    return QString::fromLatin1(
        QCryptographicHash::hash(caption.toUtf8(), QCryptographicHash::Md5).toHex());
}

QByteArray WindowBus::record(uint32_t kind, uint32_t msg, uint32_t wParam, uint32_t lParam) {
    QByteArray r;
    r.reserve(kRecordSize);
    appendLe32(r, kind);
    appendLe32(r, msg);
    appendLe32(r, wParam);
    appendLe32(r, lParam);
    return r;
}

WindowBus::WindowBus(QString folder)
    : folder_(std::move(folder)), owner_(std::make_unique<QObject>()) {}

// Disconnected before closing, so no late newConnection reaches onConnection while the bus is
// being destroyed.
WindowBus::~WindowBus() {
    for (auto& [caption, ep] : endpoints_) {
        ep.server->disconnect();
        ep.server->close();
    }
    // Connections still being read go with their parent, without reaching a handler.
    for (QObject* child : owner_->children()) child->disconnect();
}

std::optional<QString> WindowBus::folderProblem() const {
    // A symbolic link, a folder of somebody else or one others may enter is not used:
    // whoever can reach the endpoints could drive the windows.
    const QString fault = privateFolderFault(folder_);
    if (fault.isEmpty()) return std::nullopt;
    return fault;
}

QString WindowBus::endpointPath(const QString& caption) const {
    return QDir(folder_).filePath(endpointName(caption));
}

bool WindowBus::registerWindow(const QString& caption, Handler handler) {
    if (!usable()) return false;
    auto it = endpoints_.find(caption);
    if (it != endpoints_.end()) {
        *it->second.handler = std::move(handler);
        return true;
    }
    // An existing file is either a live window's endpoint, which keeps the caption, or a leftover
    // that would make listen fail.
    const QString path = endpointPath(caption);
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0) {
        if (find(caption)) return false;  // a live window holds this caption
        QFile::remove(path);              // left behind by a window that is gone
    }
    auto* server = new QLocalServer(owner_.get());
    // The endpoint file is made accessible only to the user.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        delete server;
        return false;
    }
    QObject::connect(server, &QLocalServer::newConnection, owner_.get(),
                     [this, server] { onConnection(server); });
    endpoints_[caption] = Endpoint{server, std::make_shared<Handler>(std::move(handler))};
    return true;
}

void WindowBus::unregisterWindow(const QString& caption) {
    auto it = endpoints_.find(caption);
    if (it == endpoints_.end()) return;
    QLocalServer* server = it->second.server;
    endpoints_.erase(it);
    server->disconnect();
    server->close();  // removes the endpoint file
    server->deleteLater();
}

// A server whose caption was unregistered meanwhile finds no caption, and its pending connections
// are aborted.
void WindowBus::onConnection(QLocalServer* server) {
    QString caption;
    for (auto& [c, ep] : endpoints_)
        if (ep.server == server) caption = c;
    while (QLocalSocket* s = server->nextPendingConnection()) {
        s->setParent(owner_.get());
        if (caption.isEmpty()) {
            s->abort();
            s->deleteLater();
            continue;
        }
        QObject::connect(s, &QLocalSocket::readyRead, owner_.get(),
                         [this, s, caption] { onReadable(s, caption); });
        QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        // A peer that does not deliver a whole record in time is dropped.
        auto* drop = new QTimer(s);
        drop->setSingleShot(true);
        QObject::connect(drop, &QTimer::timeout, s, [s] {
            s->disconnect();
            s->abort();
            s->deleteLater();
        });
        drop->start(recordTimeoutMs_);
        // Bytes that arrived before readyRead was connected would raise no further signal, so they
        // are read now.
        if (s->bytesAvailable() >= kRecordSize) onReadable(s, caption);
    }
}

void WindowBus::onReadable(QLocalSocket* s, const QString& caption) {
    // A partial record waits for more data; the drop timer ends a peer that never completes it.
    if (s->bytesAvailable() < kRecordSize) return;
    const QByteArray rec = s->read(kRecordSize);
    // The record is complete: no further signal of this connection reaches us.
    s->disconnect();
    // The drop timer is stopped so that it cannot abort the connection while the handler runs or
    // the answer is written.
    for (QObject* child : s->children())
        if (auto* t = qobject_cast<QTimer*>(child)) t->stop();
    const uint32_t kind = readLe32(rec.constData());
    const uint32_t msg = readLe32(rec.constData() + 4);
    const uint32_t wParam = readLe32(rec.constData() + 8);
    const uint32_t lParam = readLe32(rec.constData() + 12);

    // The handler runs from the event loop; the QPointer tells whether the socket still exists
    // afterwards.
    QPointer<QLocalSocket> ps(s);
    auto finish = [ps] {
        if (!ps) return;
        // The socket is deleted either when disconnected arrives or at once if it is already
        // unconnected.
        QObject::connect(ps, &QLocalSocket::disconnected, ps, &QObject::deleteLater);
        ps->disconnectFromServer();
        if (ps && ps->state() == QLocalSocket::UnconnectedState) ps->deleteLater();
    };
    auto it = endpoints_.find(caption);
    // An unknown kind, or a caption no longer registered, gets no answer, so the sender's send
    // reports nothing answered.
    if ((kind != KindPost && kind != KindSend) || it == endpoints_.end()) {
        s->abort();
        s->deleteLater();
        return;
    }
    // A copy: the handler may unregister the window while it runs.
    std::shared_ptr<Handler> handler = it->second.handler;
    // The window procedure runs through the event guard; a send it fails is answered 0.
    const auto event = [caption, msg] {
        return QStringLiteral("window message %1 to \"%2\"").arg(msg).arg(caption);
    };
    // A post closes the connection before the handler runs, so the sender never waits on it.
    if (kind == KindPost) {
        finish();
        if (*handler) runEvent(event, [&] { (*handler)(msg, wParam, lParam); });
        return;
    }
    // The answer is 0 when the window has no handler or its handler fails.
    uint32_t result = 0;
    if (*handler) runEvent(event, [&] { result = (*handler)(msg, wParam, lParam); });
    if (!ps) return;
    QByteArray answer;
    appendLe32(answer, result);
    ps->write(answer);
    ps->flush();
    finish();
}

// A window is live only if its socket file accepts a connection within the send timeout.
std::optional<BusWindow> WindowBus::find(const QString& caption) const {
    if (!usable()) return std::nullopt;
    const QString path = endpointPath(caption);
    if (!isSocketFile(path)) return std::nullopt;
    QLocalSocket s;
    s.connectToServer(path);
    if (!s.waitForConnected(sendTimeoutMs_)) return std::nullopt;
    s.abort();
    return BusWindow{path};
}

bool WindowBus::post(const BusWindow& w, uint32_t msg, uint32_t wParam, uint32_t lParam) const {
    if (!usable()) return false;
    QDeadlineTimer deadline(sendTimeoutMs_);
    QLocalSocket s;
    const bool ok = deliver(s, w.endpoint, record(KindPost, msg, wParam, lParam), deadline);
    s.abort();
    return ok;
}

uint32_t WindowBus::send(const BusWindow& w, uint32_t msg, uint32_t wParam, uint32_t lParam,
                         bool* answered) const {
    // A result of 0 can be a real answer or none at all; answered tells the two apart.
    if (answered) *answered = false;
    if (!usable()) return 0;
    QDeadlineTimer deadline(sendTimeoutMs_);
    QLocalSocket s;
    if (!deliver(s, w.endpoint, record(KindSend, msg, wParam, lParam), deadline)) {
        s.abort();
        return 0;
    }
    // Waits until the 4-byte answer, the deadline, or the peer closing without an answer.
    while (s.bytesAvailable() < 4 && !deadline.hasExpired() &&
           s.state() == QLocalSocket::ConnectedState) {
        s.waitForReadyRead(remaining(deadline));
    }
    uint32_t result = 0;
    if (s.bytesAvailable() >= 4) {
        result = readLe32(s.read(4).constData());
        if (answered) *answered = true;
    }
    s.abort();
    return result;
}

}  // namespace platform
