#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: answers GET requests from a table of
// paths (status, content type, body), anything else with 404, closes each connection
// after its answer (or in the middle of its body, when asked to), and records the paths
// asked for.

#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <QTcpServer>
#include <functional>

#include "support/wait.h"

namespace testsupport {

class HttpServer {
  public:
    struct Response {
        int status = 200;
        QByteArray contentType = "application/octet-stream";
        QByteArray body;
        // How much of the body is sent before the connection closes (-1: all of it); the
        // header announces the whole body either way.
        qsizetype sendOnly = -1;
    };

    HttpServer();
    ~HttpServer();

    void serve(const QString& path, Response r) { routes_[path] = std::move(r); }
    // http://127.0.0.1:<port><path>
    QString url(const QString& path) const;
    const QStringList& requests() const { return requests_; }

  private:
    void onConnection();
    QTcpServer server_;
    QMap<QString, Response> routes_;
    QStringList requests_;
};

}  // namespace testsupport
