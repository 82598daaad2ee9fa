#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: answers GET requests from a table of
// paths, each a script (status, headers with a true, false or missing Content-Length, a
// redirect, the body in writes with pauses, a close in mid-body, a stall), anything else
// with 404, and closes each connection after its answer. It logs each request with its
// time and the connections open then.

#include <QByteArray>
#include <QElapsedTimer>
#include <QMap>
#include <QStringList>
#include <QTcpServer>
#include <functional>
#include <vector>

#include "support/wait.h"

namespace testsupport {

class HttpServer {
  public:
    static constexpr qint64 kTrueLength = -1, kNoLength = -2;

    struct Response {
        int status = 200;
        QByteArray contentType = "application/octet-stream";
        QByteArray body;
        // How much of the body is sent before the connection closes (-1: all of it); the
        // header announces the whole body either way.
        qsizetype sendOnly = -1;
        // The Content-Length announced: the body's true length, none, or the value given.
        qint64 contentLength = kTrueLength;
        // A Location header when not empty (for a redirect status).
        QByteArray location{};
        // The body sent in this many writes, with pauseMs between them.
        int writes = 1;
        int pauseMs = 0;
        // Only the headers are sent; the connection stays open and silent.
        bool stall = false;
    };

    struct Request {
        QString path;
        qint64 atMs;          // since the server started
        int openConnections;  // including this request's
    };

    HttpServer();
    ~HttpServer();

    void serve(const QString& path, Response r) { routes_[path] = std::move(r); }
    // http://127.0.0.1:<port><path>
    QString url(const QString& path) const;
    const QStringList& requests() const { return requests_; }
    const std::vector<Request>& log() const { return log_; }
    int openConnections() const { return open_; }

  private:
    void onConnection();
    QTcpServer server_;
    QElapsedTimer started_;
    QMap<QString, Response> routes_;
    QStringList requests_;
    std::vector<Request> log_;
    int open_ = 0;
};

}  // namespace testsupport
