#pragma once
// The table-server playing a scenario file on a free port, with its report read as it
// grows. It runs with --holds: each hold line of the scenario waits until the test
// releases it, so that the state the test reads lasts until it has read it.

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include "support/wait.h"

namespace e2e {

class ScenarioServer {
  public:
    ~ScenarioServer() { stop(); }

    // Starts the server on `file` with `options` before it (the port, a file server's
    // folder); true once it listens, with port() set.
    bool start(const QString& file, const QStringList& options = {"--port", "0"}) {
        proc_.setProcessChannelMode(QProcess::MergedChannels);
        proc_.start(DUNMARRA_BUILD_DIR "/tools/table-server/table-server", QStringList{"--holds"} + options + QStringList{file});
        if (!proc_.waitForStarted(testsupport::kWaitCapMs)) return false;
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
    // Waits until the report holds `text`, or the server has ended without it.
    bool waitFor(const QByteArray& text, int ms = testsupport::kWaitCapMs) {
        testsupport::waitUntil([&] { return report().contains(text) || !running(); }, ms);
        return report().contains(text);
    }
    // Lets the scenario's hold line `name` pass (now, or when it reaches it).
    void release(const char* name) {
        proc_.write(QByteArray("release ") + name + '\n');
        proc_.waitForBytesWritten(testsupport::kWaitCapMs);
    }
    bool running() const { return proc_.state() != QProcess::NotRunning; }

    void stop() {
        if (proc_.state() == QProcess::NotRunning) return;
        proc_.kill();
        proc_.waitForFinished(testsupport::kWaitCapMs);
    }

  private:
    QProcess proc_;
    QByteArray report_;
    QString port_;
};

}  // namespace e2e
