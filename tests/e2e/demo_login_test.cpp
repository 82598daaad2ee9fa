// The real client, started by the dev-lobby against the table-server playing the demo-login
// scenario: the server accepts the entry, the lobby hears that the player is seated, and
// the scenario receives a heartbeat carrying the verdict's echo bytes.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/wait.h"

using testsupport::waitUntil;

namespace {

void stop(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(3000);
    }
}

}  // namespace

TEST(DemoLogin, DevLobbyStartsTheClientAndTheServerAcceptsIt) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString install = root.path() + "/install", xdg = root.path() + "/xdg",
                  base = root.path() + "/base";
    for (const QString& d : {install, xdg, base + "/site1"}) ASSERT_TRUE(QDir().mkpath(d));
    QFile::setPermissions(xdg,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(QFile::copy(DUNMARRA_CLIENT_BIN, install + "/dunmarra"));
    ASSERT_TRUE(QFile::copy(DUNMARRA_SOURCE_DIR "/tools/table-server/demo/dunmarra.ini",
                            install + "/dunmarra.ini"));
    {
        QFile cat(base + "/site1/iteminfo.xml");
        ASSERT_TRUE(cat.open(QIODevice::WriteOnly));
        cat.write("<list><download res=\"http://h/g/\"/><item n=\"0\"/></list>");
    }
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", xdg);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("DUNMARRA_MSGBOX", "stderr");
    env.insert("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");

    QProcess server;
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.start(
        DUNMARRA_BUILD_DIR "/tools/table-server/table-server",
        {"--port", "0", DUNMARRA_SOURCE_DIR "/tools/table-server/scenarios/demo-login.scn"});
    ASSERT_TRUE(server.waitForStarted());
    QByteArray report;
    auto readReport = [&] { return report += server.readAll(); };
    ASSERT_TRUE(waitUntil([&] { return readReport().contains("listening on"); }, 5000));
    const auto port =
        QRegularExpression("127\\.0\\.0\\.1:(\\d+)").match(QString::fromUtf8(report)).captured(1);
    ASSERT_FALSE(port.isEmpty());

    QProcess lobby;
    lobby.setProcessEnvironment(env);
    lobby.setProcessChannelMode(QProcess::MergedChannels);
    lobby.start(DUNMARRA_BUILD_DIR "/tools/dev-lobby/dev-lobby",
                {"--client", install + "/dunmarra", "--port", port, "--base", base, "--start"});
    ASSERT_TRUE(lobby.waitForStarted());
    QByteArray log;
    auto readLog = [&] { return log += lobby.readAll(); };

    EXPECT_TRUE(waitUntil([&] { return readLog().contains("<- &H303 seated (0, 0)"); }, 15000))
        << log.toStdString();
    // The heartbeat comes 5 s after the verdict.
    EXPECT_TRUE(
        waitUntil([&] { return readReport().contains("ok   line 9: expect cmd=24"); }, 15000))
        << report.toStdString();
    readLog();
    EXPECT_FALSE(report.contains("FAIL")) << report.toStdString();
    EXPECT_FALSE(log.contains("client ended")) << log.toStdString();
    stop(lobby);
    stop(server);
}
