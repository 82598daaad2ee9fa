#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/window_bus.h"
#include "support/fake_lobby.h"
#include "support/wait.h"

using testsupport::waitUntil;

// The dev-lobby starts a stand-in client, which keeps its one argument; the log hides the
// ticket; the lobby answers restore and minimise requests on the bus.
TEST(DevLobbyTest, StartsTheClientWithTheLaunchLineAndKeepsTheTicketOutOfItsLog) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString client = dir.filePath("client.sh");
    {
        QFile f(client);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$0.args\"\necho started\n");
    }
    QFile::setPermissions(client,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcess lobby;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", dir.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    lobby.setProcessEnvironment(env);
    lobby.setProcessChannelMode(QProcess::MergedChannels);
    lobby.start(DUNMARRA_BUILD_DIR "/tools/dev-lobby/dev-lobby",
                {"--client", client, "--port", "4321", "--base", "/srv/lobby", "--start"});
    ASSERT_TRUE(lobby.waitForStarted());
    QByteArray out;
    auto readOut = [&] {
        out += lobby.readAll();
        return out;
    };
    ASSERT_TRUE(waitUntil([&] { return readOut().contains("client ended"); }, 10000))
        << out.toStdString();
    QFile args(client + ".args");
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(args.readAll()),
              QStringLiteral("1|demo$demo-ticket$127.0.0.1$4321$演示桌$0$$0$$$0$Pelko山庄$Dunmarra$"
                             "0$0$1$/srv/lobby$"));

    testsupport::FakeLobby tester(dir.filePath("window-bus"), "tester");
    EXPECT_EQ(
        tester.send(QStringLiteral("Pelko山庄"), platform::WM_SYSCOMMAND, platform::SC_MINIMIZE),
        std::optional<uint32_t>(0));
    EXPECT_TRUE(tester.post(QStringLiteral("Pelko山庄"), 0x16));
    ASSERT_TRUE(waitUntil([&] { return readOut().contains("&H16"); }, 5000)) << out.toStdString();
    lobby.terminate();
    lobby.waitForFinished(5000);
    readOut();
    const std::string log = out.toStdString();
    EXPECT_NE(log.find("client: started"), std::string::npos) << log;
    EXPECT_NE(log.find("<- WM_SYSCOMMAND minimise"), std::string::npos) << log;
    EXPECT_NE(log.find("<- &H16 reconnect (0, 0)"), std::string::npos) << log;
    EXPECT_NE(log.find("demo$***$127.0.0.1"), std::string::npos) << log;
    EXPECT_EQ(log.find("demo-ticket"), std::string::npos) << log;
}
