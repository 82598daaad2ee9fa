#pragma once
// An HttpGet that makes no connection: it records the addresses asked for and ends a
// request only when told, with an answer or an error. Header-only: the fuzzing harnesses
// use it without the test support library.

#include <QStringList>
#include <QUrl>

#include "platform/http_get.h"

namespace testsupport {

class RecordingHttpGet : public platform::HttpGet {
  public:
    bool Execute(const QString& url) override {
        Cancel();
        requests << url;
        if (!IsWebAddress(QUrl(url))) return false;
        running_ = true;
        return true;
    }
    void Cancel() override { running_ = false; }
    bool StillExecuting() const override { return running_; }
    int ResponseCode() const override { return status_; }
    QString GetHeader(const QString&) const override { return {}; }
    QByteArray GetChunk(qsizetype maxBytes) override {
        if (maxBytes <= 0 || read_ >= body_.size()) return {};
        const QByteArray chunk = body_.mid(read_, maxBytes);
        read_ += chunk.size();
        return chunk;
    }

    // Ends the running request with this answer (StateResponseCompleted); nothing when none runs.
    void complete(int status, const QByteArray& body) {
        if (!running_) return;
        running_ = false;
        status_ = status;
        body_ = body;
        read_ = 0;
        if (StateChanged) StateChanged(StateResponseCompleted);
    }
    // Ends the running request with StateError; nothing when none runs.
    void error() {
        if (!running_) return;
        running_ = false;
        status_ = 0;
        body_.clear();
        if (StateChanged) StateChanged(StateError);
    }

    // Every address given to Execute, refused ones included.
    QStringList requests;

  private:
    bool running_ = false;
    int status_ = 0;
    QByteArray body_;
    qsizetype read_ = 0;
};

}  // namespace testsupport
