/*
 * Runs one GET at a time through a network manager created on first use, and reports progress to
 * the caller through StateChanged. Each reply signal reaches received, finished or fail only while
 * that reply is still reply_, and only through runEvent, so a handler's exception ends the client
 * instead of crossing the event loop. The body is gathered into body_ while it arrives and is
 * checked against the limit each time. Cancel and fail clear reply_, which silences the old reply.
 * After completion, GetChunk hands out body_ from readPos_.
 */
#include "platform/http_get.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include "platform/event_guard.h"

namespace platform {

namespace {

constexpr int kMostRedirects = 5;

}  // namespace

HttpGet::HttpGet(QObject* parent) : QObject(parent) {}

HttpGet::~HttpGet() {
    Cancel();
}

bool HttpGet::IsWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

// Every result of the previous request is cleared before the address is checked, so a refused
// address leaves only its ResponseInfo text and no older body or headers.
bool HttpGet::Execute(const QString& address) {
    Cancel();
    body_.clear();
    readPos_ = 0;
    headers_.clear();
    responseCode_ = 0;
    responseInfo_.clear();
    const QUrl url(address);
    if (!IsWebAddress(url)) {
        responseInfo_ = QStringLiteral("not an http or https address");
        return false;
    }
    if (!manager_) manager_ = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferNetwork);
    // Redirects stay on the web: never to another scheme.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::NoLessSafeRedirectPolicy);
    req.setMaximumRedirectsAllowed(kMostRedirects);
    reply_ = manager_->get(req);
    // The lambdas capture this pointer rather than reading reply_, because reply_ changes when a
    // request is cancelled or replaced.
    QNetworkReply* reply = reply_;
    // The reply's events and the deadline reach the caller's handler through the event
    // guard.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        // A signal from a reply that is no longer reply_ is dropped.
        if (reply != reply_) return;
        runEvent(QStringLiteral("the HTTP transfer's headers"), [this, reply] {
            const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
            // A declared Content-Length over the limit fails at the headers, before any body
            // arrives: with a limit of 1000, a header of 5000 gives StateError at once.
            if (bodyLimit_ > 0 && announced.isValid() && announced.toLongLong() > bodyLimit_) {
                fail(QStringLiteral("the announced body is over the limit"));
                return;
            }
            if (StateChanged) StateChanged(StateReceivingResponse);
        });
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (reply == reply_) runEvent(QStringLiteral("the HTTP transfer's data"), [this] { received(); });
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        if (reply == reply_) runEvent(QStringLiteral("the HTTP transfer's end"), [this] { finished(); });
    });
    if (timeLimitMs_ > 0) {
        if (!deadline_) {
            // The timer is made once, owned by this object and restarted for each request with a
            // time limit.
            deadline_ = new QTimer(this);
            deadline_->setSingleShot(true);
            connect(deadline_, &QTimer::timeout, this, [this] {
                runEvent(QStringLiteral("the HTTP transfer's deadline"),
                         [this] { fail(QStringLiteral("no complete answer in time")); });
            });
        }
        deadline_->start(timeLimitMs_);
    }
    if (StateChanged) StateChanged(StateConnecting);
    // The StateConnecting handler may cancel or start another request, so StateRequesting is
    // raised only if this request is still the running one.
    if (reply_ == reply && StateChanged) StateChanged(StateRequesting);
    return true;
}

void HttpGet::received() {
    body_ += reply_->readAll();
    // fail clears reply_ through Cancel, which finished checks right after calling received.
    if (bodyLimit_ > 0 && body_.size() > bodyLimit_) fail(QStringLiteral("the body is over the limit"));
}

void HttpGet::fail(const QString& why) {
    if (!reply_) return;
    Cancel();
    body_.clear();
    readPos_ = 0;
    responseInfo_ = why;
    if (StateChanged) StateChanged(StateError);
}

namespace {

// Why a finished reply failed, or nothing. A body cut short (fewer bytes than announced,
// or a chunked body without its end) finishes with a network error even after a 200
// header. An error status (400 and above) is an answer, not a failure: the caller judges
// the code.
QString failure(const QNetworkReply& reply, int status) {
    // Status 404 with a network error gives no failure, so the response completes; status 200 with
    // an error gives the error text.
    if (reply.error() == QNetworkReply::NoError || status >= 400) return {};
    const QString why = reply.errorString();
    return why.isEmpty() ? QStringLiteral("network error %1").arg(reply.error()) : why;
}

}  // namespace

void HttpGet::finished() {
    received();
    if (!reply_) return;  // the last bytes passed the limit
    if (deadline_) deadline_->stop();
    QNetworkReply* reply = reply_;
    // reply_ is cleared before any handler runs, so StillExecuting is false inside it; deleteLater
    // keeps the reply readable for the rest of this method.
    reply_ = nullptr;
    reply->deleteLater();
    responseCode_ = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    headers_ = reply->rawHeaderPairs();
    responseInfo_ = failure(*reply, responseCode_);
    if (!responseInfo_.isEmpty()) {
        body_.clear();
        if (StateChanged) StateChanged(StateError);
        return;
    }
    readPos_ = 0;
    if (StateChanged) StateChanged(StateResponseCompleted);
}

void HttpGet::Cancel() {
    if (deadline_) deadline_->stop();
    if (!reply_) return;
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    // Disconnecting before abort keeps the finished signal that abort raises from reaching
    // finished.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

QString HttpGet::GetHeader(const QString& name) const {
    QStringList lines;
    // With a name, the first header that matches without regard to case is returned, or empty text
    // if none does.
    for (const auto& [key, value] : headers_) {
        if (name.isEmpty())
            lines << QString::fromLatin1(key) + QStringLiteral(": ") + QString::fromLatin1(value);
        else if (QString::fromLatin1(key).compare(name, Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(value);
    }
    return lines.join(QStringLiteral("\r\n"));
}

QByteArray HttpGet::GetChunk(qsizetype maxBytes) {
    // With a 10-byte body, calls of GetChunk(4) give 4, 4 and 2 bytes, then empty.
    if (maxBytes <= 0 || readPos_ >= body_.size()) return {};
    QByteArray chunk = body_.mid(readPos_, maxBytes);
    readPos_ += chunk.size();
    return chunk;
}

}  // namespace platform
