#include "support/microsocks.h"

#include <QStandardPaths>
#include <QTcpSocket>

#include "support/socks5_server.h"
#include "support/wait.h"

namespace testsupport {

Microsocks::Microsocks(const QString& user, const QString& password) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("microsocks"));
    // With no program, port_ stays 0 and ready_ stays false.
    if (program.isEmpty()) return;
    port_ = freeLocalPort();
    QStringList args{QStringLiteral("-i"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                     QString::number(port_)};
    if (!user.isEmpty()) args << QStringLiteral("-u") << user << QStringLiteral("-P") << password;
    proc_.setProgram(program);
    proc_.setArguments(args);
    proc_.setStandardOutputFile(QProcess::nullDevice());
    proc_.setStandardErrorFile(QProcess::nullDevice());
    proc_.start();
    if (!proc_.waitForStarted(kWaitCapMs)) return;
    // Ready once a connection to its port succeeds; never once it has ended.
    waitUntil([&] {
        // An exited process stops the wait at once; ready_ keeps the false result of the last
        // probe.
        if (proc_.state() == QProcess::NotRunning) return true;
        QTcpSocket probe;
        probe.connectToHost(QStringLiteral("127.0.0.1"), port_);
        ready_ = probe.waitForConnected(200);
        probe.abort();
        return ready_;
    });
}

Microsocks::~Microsocks() {
    if (proc_.state() == QProcess::NotRunning) return;
    proc_.terminate();
    // A graceful stop is tried first, and after 2 s a kill.
    if (!proc_.waitForFinished(2000)) {
        proc_.kill();
        proc_.waitForFinished(2000);
    }
}

}  // namespace testsupport
