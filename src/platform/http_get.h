#pragma once
// HTTP GET of one address at a time, as the program's internet-transfer calls expect:
// progress as numbered states, the response headers, and the body read in chunks once the
// response is complete. Only http and https addresses are fetched, through at most five
// redirects. The body is gathered while it arrives, so that a body limit holds before the
// whole body is in memory; a request may also be given a time limit. Its calls are
// virtual, so that tests and the fuzzers may put a recording fake in its place.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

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

    // The most body bytes a request may bring, and the most milliseconds it may take to
    // complete; 0 is no limit. Either limit passed ends the request with StateError.
    // They apply to the requests started after they are set.
    void setBodyLimit(qint64 bytes) { bodyLimit_ = bytes; }
    void setTimeLimit(int ms) { timeLimitMs_ = ms; }

    // Starts a GET of url, cancelling one still running. An address that is not http or
    // https is refused: false, and no request is made.
    virtual bool Execute(const QString& url);
    // Stops the running request; no further state is reported for it.
    virtual void Cancel();
    virtual bool StillExecuting() const { return reply_ != nullptr; }

    // Raised at each state change; exactly one StateError or StateResponseCompleted ends
    // each request started.
    // StateError also ends a response whose body a network error cut short (its status
    // may be 200); it leaves no body to read. An error status (404, 500, ...) completes.
    std::function<void(int state)> StateChanged;
    void unbindEvents() { StateChanged = nullptr; }

    // The HTTP status of the last response (0 before one arrived, or after a network error).
    virtual int ResponseCode() const { return responseCode_; }
    // Error text of a failed request.
    QString ResponseInfo() const { return responseInfo_; }
    // One response header by name, or all of them as "Name: value" lines when name is empty.
    virtual QString GetHeader(const QString& name = {}) const;
    // The next up to maxBytes bytes of the body received; empty when all has been read.
    virtual QByteArray GetChunk(qsizetype maxBytes);

    static bool IsWebAddress(const QUrl& url);

  private:
    void received();
    void finished();
    // Ends the running request with StateError and the reason given.
    void fail(const QString& why);
    std::unique_ptr<QNetworkAccessManager> manager_;
    QNetworkReply* reply_ = nullptr;
    QTimer* deadline_ = nullptr;
    qint64 bodyLimit_ = 0;
    int timeLimitMs_ = 0;
    QByteArray body_;
    qsizetype readPos_ = 0;
    QList<QPair<QByteArray, QByteArray>> headers_;
    int responseCode_ = 0;
    QString responseInfo_;
};

}  // namespace platform
