#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/window_bus.h"
#include "support/fake_lobby.h"
#include "support/wait.h"

using testsupport::waitUntil;

namespace {

// A stand-in client in `dir` that runs `body` (sh), and the dev-lobby started on it with
// `args` and its bus in `dir`.
QString writeClient(const QTemporaryDir& dir, const char* body) {
    const QString client = dir.filePath("client.sh");
    QFile f(client);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(QByteArray("#!/bin/sh\n") + body);
    f.close();
    QFile::setPermissions(client, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return client;
}

void startLobby(QProcess& lobby, const QTemporaryDir& dir, const QStringList& args) {
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", dir.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    lobby.setProcessEnvironment(env);
    lobby.setProcessChannelMode(QProcess::MergedChannels);
    lobby.start(DUNMARRA_BUILD_DIR "/tools/dev-lobby/dev-lobby", args);
}

}  // namespace

// The dev-lobby starts a stand-in client, which keeps its one argument; the log hides the
// ticket; the lobby answers restore and minimise requests on the bus.
TEST(DevLobbyTest, StartsTheClientWithTheLaunchLineAndKeepsTheTicketOutOfItsLog) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString client = writeClient(dir, "printf '%s|%s' \"$#\" \"$1\" > \"$0.args\"\necho started\n");
    ASSERT_FALSE(client.isEmpty());

    QProcess lobby;
    startLobby(lobby, dir, {"--client", client, "--port", "4321", "--base", "/srv/lobby", "--start"});
    ASSERT_TRUE(lobby.waitForStarted());
    QByteArray out;
    auto readOut = [&] {
        out += lobby.readAll();
        return out;
    };
    testsupport::ProcessWatch watch(lobby, readOut);
    ASSERT_TRUE(waitUntil([&] { return readOut().contains("client ended"); }))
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
    ASSERT_TRUE(waitUntil([&] { return readOut().contains("&H16"); })) << out.toStdString();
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

// --field sets a launch field by its number; a number outside 1-15 starts nothing.
TEST(DevLobbyTest, FieldsSetFromTheCommandLine) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString client = writeClient(dir, "printf '%s' \"$1\" > \"$0.args\"\n");
    ASSERT_FALSE(client.isEmpty());
    QProcess lobby;
    startLobby(lobby, dir,
               {"--client", client, "--port", "4321", "--base", "/b", "--field", "14=1", "--field", "5=A=B", "--start"});
    ASSERT_TRUE(lobby.waitForStarted());
    QByteArray out;
    testsupport::ProcessWatch watch(lobby, [&] { return out += lobby.readAll(); });
    ASSERT_TRUE(waitUntil([&] { return (out += lobby.readAll()).contains("client ended"); })) << out.toStdString();
    lobby.terminate();
    lobby.waitForFinished(5000);
    QFile args(client + ".args");
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(args.readAll()),
              QStringLiteral("demo$demo-ticket$127.0.0.1$4321$A=B$0$$0$$$0$Pelko山庄$Dunmarra$1$0$1$/b$"));

    for (const char* bad : {"16=1", "0=1", "x=1", "14"}) {
        SCOPED_TRACE(bad);
        QProcess refused;
        startLobby(refused, dir, {"--client", client, "--field", bad, "--start"});
        ASSERT_TRUE(refused.waitForFinished(testsupport::kWaitCapMs));
        EXPECT_EQ(refused.exitCode(), 2);
    }
}

// With --watch the dev-lobby starts the client with the watching line: fields 1 to 4, a
// base folder of its own holding the catalogue under the port's site, then the id; a port
// that is no 16-bit site number starts nothing.
TEST(DevLobbyTest, WatchingStartsTheClientWithTheWatchingLineAndItsCatalogue) {
    const struct {
        const char* port;
        bool starts;
    } cases[] = {{"20001", true}, {"40000", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // The catalogue must be there while the client runs.
        const QString client = writeClient(dir, "printf '%s|%s' \"$#\" \"$1\" > \"$0.args\"\n"
                                                "base=$(printf '%s' \"$1\" | cut -d'$' -f5)\n"
                                                "cp \"$base/site20001/iteminfo.xml\" \"$0.catalogue\"\n");
        ASSERT_FALSE(client.isEmpty());

        QProcess lobby;
        startLobby(lobby, dir, {"--client", client, "--port", c.port, "--watch", "4242", "--start"});
        ASSERT_TRUE(lobby.waitForStarted());
        QByteArray out;
        auto readOut = [&] {
            out += lobby.readAll();
            return out;
        };
        testsupport::ProcessWatch watch(lobby, readOut);
        const char* outcome = c.starts ? "client ended" : "not started";
        ASSERT_TRUE(waitUntil([&] { return readOut().contains(outcome); })) << out.toStdString();
        lobby.terminate();
        lobby.waitForFinished(5000);
        readOut();
        QFile args(client + ".args");
        if (!c.starts) {
            EXPECT_FALSE(args.exists());
            EXPECT_TRUE(out.contains("at most 32767")) << out.toStdString();
            continue;
        }
        ASSERT_TRUE(args.open(QIODevice::ReadOnly));
        const QString line = QString::fromUtf8(args.readAll());
        const QStringList pieces = line.split('|').value(1).split('$');
        ASSERT_EQ(pieces.size(), 6) << line.toStdString();
        EXPECT_EQ(line, "1|demo$demo-ticket$127.0.0.1$20001$" + pieces[4] + "$4242");
        EXPECT_TRUE(QFileInfo(pieces[4]).isAbsolute());
        // The sample's goods, each with a price of 0 for the port's site.
        QFile copied(client + ".catalogue"), sample(DUNMARRA_DEMO_LOBBY_BASE "/site1/iteminfo.xml");
        ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(copied.readAll());
        EXPECT_EQ(text.count("price20001=\"0\""), 4);
        EXPECT_EQ(QString(text).remove(" price20001=\"0\""), QString::fromUtf8(sample.readAll()));
        // The terminated dev-lobby could not remove its folder.
        QDir(pieces[4]).removeRecursively();
    }
}
