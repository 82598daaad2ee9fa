/*
 * Serves scripted HTTP answers on a loopback port that the system chooses. Each accepted socket
 * gets its own buffer. Once a request's header is complete, its path is logged and looked up in
 * the route table, and the answer's header and body are cut into parts. sendParts writes those
 * parts one timer shot apart and disconnects after the last. The disconnected signal then lowers
 * the open count and deletes the socket.
 */
#include "support/http_server.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace testsupport {

namespace {

QByteArray reason(int status) {
    switch (status) {
    case 200: return " OK";
    case 301: return " Moved Permanently";
    case 302: return " Found";
    default: return " Error";
    }
}

QByteArray headOf(const HttpServer::Response& r) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + reason(r.status) +
                      "\r\nContent-Type: " + r.contentType;
    // kNoLength leaves the header out. kTrueLength announces the body's full size even when
    // sendOnly cuts what is actually sent.
    if (r.contentLength != HttpServer::kNoLength)
        head += "\r\nContent-Length: " +
                QByteArray::number(r.contentLength == HttpServer::kTrueLength ? r.body.size()
                                                                              : r.contentLength);
    if (!r.location.isEmpty()) head += "\r\nLocation: " + r.location;
    return head + "\r\nConnection: close\r\n\r\n";
}

// Sends the parts from `next` on, pauseMs apart, then closes the connection.
void sendParts(QPointer<QTcpSocket> s, std::shared_ptr<QList<QByteArray>> parts, qsizetype next,
               int pauseMs) {
    if (!s) return;
    if (next >= parts->size()) {
        s->disconnectFromHost();
        return;
    }
    s->write(parts->at(next));
    // The last part disconnects right after its write, with no pause after it.
    if (next + 1 >= parts->size()) {
        s->disconnectFromHost();
        return;
    }
    // The socket is the timer's context, so deleting the socket cancels the next step; the
    // QPointer check covers the same case on entry.
    QTimer::singleShot(pauseMs, s, [s, parts, next, pauseMs] { sendParts(s, parts, next + 1, pauseMs); });
}

}  // namespace

HttpServer::HttpServer() {
    started_.start();
    QObject::connect(&server_, &QTcpServer::newConnection, [this] { onConnection(); });
    // Port 0 lets the system pick a free port, which url() reads back.
    server_.listen(QHostAddress::LocalHost, 0);
}

HttpServer::~HttpServer() {
    // The connections still open go with the server, reporting to nothing.
    for (QTcpSocket* s : server_.findChildren<QTcpSocket*>()) s->disconnect();
    server_.close();
}

QString HttpServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
}

void HttpServer::onConnection() {
    while (QTcpSocket* s = server_.nextPendingConnection()) {
        ++open_;
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(s, &QTcpSocket::disconnected, s, [this, s] {
            --open_;
            s->deleteLater();
        });
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
            buffer->append(s->readAll());
            // Nothing is answered until the blank line ending the header has arrived; any bytes
            // after it are dropped when the buffer is cleared.
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0) return;
            const QList<QByteArray> requestLine = buffer->left(buffer->indexOf("\r\n")).split(' ');
            const QString path =
                requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
            buffer->clear();
            requests_ << path;
            log_.push_back({path, started_.elapsed(), open_});
            Response r;
            auto it = routes_.find(path);
            // A known path asked for with a method other than GET still gets the 404.
            if (it != routes_.end() && requestLine[0] == "GET") {
                r = *it;
            } else {
                r.status = 404;
                r.contentType = "text/plain";
                r.body = "not found";
            }
            const QByteArray head = headOf(r);
            if (r.stall) {
                s->write(head);
                return;
            }
            const QByteArray body = r.sendOnly < 0 ? r.body : r.body.left(r.sendOnly);
            auto parts = std::make_shared<QList<QByteArray>>();
            const qsizetype writes = std::max(1, r.writes);
            // Rounds up so that `writes` parts suffice. A 10-byte body in 3 writes gives step 4
            // and parts of 4, 4 and 2 bytes, with the header riding on the first. An empty body
            // yields the header alone.
            const qsizetype step = std::max<qsizetype>(1, (body.size() + writes - 1) / writes);
            parts->push_back(head + body.left(step));
            for (qsizetype at = step; at < body.size(); at += step) parts->push_back(body.mid(at, step));
            sendParts(s, parts, 0, r.pauseMs);
        });
    }
}

}  // namespace testsupport
