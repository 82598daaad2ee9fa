#pragma once
// HTTP GET of one address at a time, as the program's internet-transfer calls expect:
// progress as numbered states, the response headers, and the body read in chunks once the
// response is complete. Only http and https addresses are fetched.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

class HttpGet : public QObject {
  public:
    enum State {
        StateNone = 0,
        StateConnecting = 3,
        StateRequesting = 5,
        StateReceivingResponse = 7,
        StateError = 11,
        StateResponseCompleted = 12,
    };

    explicit HttpGet(QObject* parent = nullptr);
    ~HttpGet() override;

    // Starts a GET of url, cancelling one still running. An address that is not http or
    // https is refused: false, and no request is made.
    bool Execute(const QString& url);
    // Stops the running request; no further state is reported for it.
    void Cancel();
    bool StillExecuting() const { return reply_ != nullptr; }

    // Raised at each state change; StateError and StateResponseCompleted end a request.
    // StateError also ends a response whose body a network error cut short (its status
    // may be 200); it leaves no body to read. An error status (404, 500, ...) completes.
    std::function<void(int state)> StateChanged;

    // The HTTP status of the last response (0 before one arrived, or after a network error).
    int ResponseCode() const { return responseCode_; }
    // Error text of a failed request.
    QString ResponseInfo() const { return responseInfo_; }
    // One response header by name, or all of them as "Name: value" lines when name is empty.
    QString GetHeader(const QString& name = {}) const;
    // The next up to maxBytes bytes of the body received; empty when all has been read.
    QByteArray GetChunk(qsizetype maxBytes);

    static bool IsWebAddress(const QUrl& url);

  private:
    void finished();
    std::unique_ptr<QNetworkAccessManager> manager_;
    QNetworkReply* reply_ = nullptr;
    QByteArray body_;
    qsizetype readPos_ = 0;
    QList<QPair<QByteArray, QByteArray>> headers_;
    int responseCode_ = 0;
    QString responseInfo_;
};

}  // namespace platform
