#include "support/http_server.h"

#include <QTcpSocket>

namespace testsupport {

HttpServer::HttpServer() {
    QObject::connect(&server_, &QTcpServer::newConnection, [this] { onConnection(); });
    server_.listen(QHostAddress::LocalHost, 0);
}

HttpServer::~HttpServer() {
    server_.close();
}

QString HttpServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
}

void HttpServer::onConnection() {
    while (QTcpSocket* s = server_.nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
            buffer->append(s->readAll());
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0) return;
            const QList<QByteArray> requestLine = buffer->left(buffer->indexOf("\r\n")).split(' ');
            const QString path =
                requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
            requests_ << path;
            Response r;
            auto it = routes_.find(path);
            if (it != routes_.end() && requestLine[0] == "GET") {
                r = *it;
            } else {
                r.status = 404;
                r.contentType = "text/plain";
                r.body = "not found";
            }
            QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) +
                              (r.status == 200 ? " OK" : " Error") +
                              "\r\nContent-Type: " + r.contentType +
                              "\r\nContent-Length: " + QByteArray::number(r.body.size()) +
                              "\r\nConnection: close\r\n\r\n";
            s->write(head + (r.sendOnly < 0 ? r.body : r.body.left(r.sendOnly)));
            s->disconnectFromHost();
        });
    }
}

}  // namespace testsupport
