#pragma once
// The table-server playing a scenario file on a free port, with its report read as it
// grows.

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include "support/wait.h"

namespace e2e {

class ScenarioServer {
  public:
    ~ScenarioServer() { stop(); }

    // Starts the server on `file`; true once it listens, with port() set.
    bool start(const QString& file) {
        proc_.setProcessChannelMode(QProcess::MergedChannels);
        proc_.start(DUNMARRA_BUILD_DIR "/tools/table-server/table-server", {"--port", "0", file});
        if (!proc_.waitForStarted()) return false;
        if (!waitFor("listening on", testsupport::kWaitCapMs)) return false;
        port_ = QRegularExpression("127\\.0\\.0\\.1:(\\d+)").match(QString::fromUtf8(report_)).captured(1);
        return !port_.isEmpty();
    }
    const QString& port() const { return port_; }

    // Everything the server reported so far.
    const QByteArray& report() {
        report_ += proc_.readAll();
        return report_;
    }
    // Waits until the report holds `text`.
    bool waitFor(const QByteArray& text, int ms) {
        return testsupport::waitUntil([&] { return report().contains(text); }, ms);
    }

    void stop() {
        if (proc_.state() == QProcess::NotRunning) return;
        proc_.kill();
        proc_.waitForFinished(3000);
    }

  private:
    QProcess proc_;
    QByteArray report_;
    QString port_;
};

}  // namespace e2e
