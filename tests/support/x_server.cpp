/*
 * Runs Xvfb through a QProcess. `start` reads the display number the server writes to its standard
 * output. `stop` sends SIGTERM and kills only after the wait cap.
 */
#include "support/x_server.h"

#include <QStandardPaths>

#include "support/wait.h"

namespace testsupport {

bool XServer::available() {
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty();
}

bool XServer::start(const QString& screen) {
    const QString bin = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (bin.isEmpty()) return false;
    // The server names the display it took on its standard output.
    xvfb_.start(bin, {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"});
    if (!xvfb_.waitForStarted(kWaitCapMs)) return false;
    QByteArray number;
    waitUntil([&] {
        // Output is gathered until a newline arrives or the server exits. For example, "5\n" gives
        // display ":5".
        return (number += xvfb_.readAllStandardOutput()).contains('\n') || xvfb_.state() == QProcess::NotRunning;
    });
    if (!number.contains('\n')) return false;
    display_ = ':' + QString::fromUtf8(number.trimmed());
    return true;
}

QByteArray XServer::errors() {
    // Reading drains the pipe, so earlier errors are kept in `errors_` and returned together with
    // new ones.
    return errors_ += xvfb_.readAllStandardError();
}

void XServer::stop() {
    if (xvfb_.state() == QProcess::NotRunning) return;
    xvfb_.terminate();
    if (xvfb_.waitForFinished(kWaitCapMs)) return;
    xvfb_.kill();
    xvfb_.waitForFinished(3000);
}

}  // namespace testsupport
