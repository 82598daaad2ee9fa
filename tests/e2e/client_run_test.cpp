// The real client binary against the fake lobby and the fake game server: start-up,
// login, the lobby's questions, leaving the table, refusals, where secrets may go, and the
// web engine started only for a page.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "connection/lobby_link.h"
#include "e2e/installed_client.h"
#include "support/fake_game_server.h"
#include "support/fake_lobby.h"
#include "support/frames.h"
#include "support/http_server.h"
#include "support/wait.h"

using testsupport::FakeLobby;
using testsupport::frameMatches;
using testsupport::waitUntil;

namespace {

// A distinctive value, so that any byte search of the command line, output or files finds it only
// if it leaked.
const QByteArray kTicket = "T1ck3tOfAlice";
const QByteArray kProxyPassword = "Pa55OfProxy";

// Builds the seventeen launch fields: index 1 is the ticket, 3 the game port, 9 the proxy password
// and 15 the field the refusal test sets to "4".
class ClientRun : public e2e::InstalledClient {
  protected:
    QStringList fields() const {
        return {"alice",     QString::fromLatin1(kTicket),
                "127.0.0.1", QString::number(server->port()),
                "Room",      "0",
                "10.9.9.9",  "1080",
                "pu",        QString::fromLatin1(kProxyPassword),
                "0",         "",
                "",          "0",
                "0",         "1",
                base};
    }
};

// The child processes of a process (the web engine's helpers are the client's only ones).
QStringList childrenOf(qint64 pid) {
    // Linux only: collects the child pids listed in each thread's children file; a file that
    // cannot be opened is skipped.
    QStringList children;
    QDirIterator tasks(QStringLiteral("/proc/%1/task").arg(pid), QDir::Dirs | QDir::NoDotAndDotDot);
    while (tasks.hasNext()) {
        QFile f(tasks.next() + "/children");
        if (f.open(QIODevice::ReadOnly))
            children += QString::fromLatin1(f.readAll()).split(' ', Qt::SkipEmptyParts);
    }
    return children;
}

bool mapsTheWebEngine(qint64 pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    // False also when the maps file cannot be opened, e.g. after the process has gone.
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

}  // namespace

TEST_F(ClientRun, LogsInDirectlyAndKeepsItsSecrets) {
    // The bus endpoint is a fixed name under the test's XDG directory.
    EXPECT_EQ(lobby->endpoint(), xdg + "/window-bus/ca295631d155f77df7d2e797c48fb426");
    start(join(fields()));
    ASSERT_TRUE(waitUntil([&] { return server->frames().size() >= 1; }));
    const auto frames = server->frames();
    EXPECT_EQ(server->connectionCount(), 1);
    // The first frame must be command 18 carrying the account and the ticket as hex.
    EXPECT_TRUE(frameMatches(
        "cmd=18 v=0,0,0,256 b16=616C696365 b32=" + kTicket.toHex().toStdString(), frames[0].bytes));
    EXPECT_TRUE(
        waitUntil([&] { return lobby->count(connection::LmReconnect, FakeLobby::kPost) >= 1; }));

    // The process list shows neither secret.
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(proc.processId()));
    ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
    const QByteArray args = cmdline.readAll();
    EXPECT_FALSE(args.contains(kTicket));
    EXPECT_FALSE(args.contains(kProxyPassword));

    // A question over the bus gets its 4-byte answer, and the idle table answers "idle".
    auto answer = lobby->send("Dunmarra", connection::LmInGame);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, 0u);
    EXPECT_TRUE(waitUntil([&] { return lobby->count(connection::LmIdle) == 1; }));

    // The client is killed first, so its whole output is complete before it is searched.
    proc.kill();
    ASSERT_TRUE(finished());
    const QByteArray text = output();
    EXPECT_FALSE(text.contains(kTicket));
    EXPECT_FALSE(text.contains(kProxyPassword));
    // Scans every file, hidden ones included, under the install, XDG and base trees; the client
    // binary and files that cannot be opened are skipped.
    for (const QString& dir : {install, xdg, base}) {
        QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path == install + "/dunmarra") continue;
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QByteArray bytes = f.readAll();
            EXPECT_FALSE(bytes.contains(kTicket)) << path.toStdString();
            EXPECT_FALSE(bytes.contains(kProxyPassword)) << path.toStdString();
        }
    }
}

// An LmIdle post while connected makes the client send a second frame, command 16 for seat 0, and
// then close; the lobby gets no answer and the process keeps running.
TEST_F(ClientRun, IdleOrderWhileConnectedSendsTheLeaveFrameThenCloses) {
    start(join(fields()));
    ASSERT_TRUE(waitUntil([&] { return server->frames().size() >= 1; }));
    ASSERT_TRUE(waitUntil([&] { return lobby->count(connection::LmReconnect) >= 1; }));
    // What the table window answers the lobby's questions with; start-up posts none of it.
    const auto answers = [&] {
        return lobby->count(connection::LmIdle) + lobby->count(connection::LmInGame) +
               lobby->count(connection::LmLoggingIn);
    };
    // Zero before the order, so a count still at zero afterwards can only mean the order went
    // unanswered.
    ASSERT_EQ(answers(), 0u);

    ASSERT_TRUE(lobby->post("Dunmarra", connection::LmIdle));
    ASSERT_TRUE(waitUntil([&] { return server->frames().size() >= 2; }));
    ASSERT_TRUE(server->waitForPeerClose());
    const auto frames = server->frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_TRUE(frameMatches("cmd=16 seat=0", frames[1].bytes));
    // The client waits 0.4 s after the leave frame; the server's own clock sees the frame
    // a little after it left.
    EXPECT_GE(server->peerClosedAtMs() - frames[1].atMs, 380);

    // An answer to the order would have been posted before the leave frame went out.
    testsupport::pumpFor(300);
    EXPECT_EQ(answers(), 0u) << "the order is not answered";
    EXPECT_EQ(proc.state(), QProcess::Running);
}

TEST_F(ClientRun, RefusalsEndWithTheirMessageAndNoLobbyRequest) {
    struct Case {
        const char* name;
        std::function<std::optional<QString>(QStringList)> line;
        QByteArray message;  // empty: no message box at all
    };
    // No argument at all, a changed field 15 and an empty port each end the process before any
    // game connection or lobby message; only the empty port shows no message box.
    const Case cases[] = {
        {"no argument", [](QStringList) { return std::nullopt; },
         "msgbox: 警告: 本游戏需从游戏大厅中启动！"},
        {"missing catalogue",
         [](QStringList f) -> std::optional<QString> {
             f[15] = "4";
             return join(f);
         },
         "msgbox: 警告: 请检查Pelko大厅配置文件！"},
        {"empty port field",
         [](QStringList f) -> std::optional<QString> {
             f[3] = "";
             return join(f);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Output and lobby records are cleared so each case is judged on its own run.
        out.clear();
        lobby->clear();
        start(c.line(fields()));
        ASSERT_TRUE(finished());
        const QByteArray text = output();
        if (c.message.isEmpty()) {
            EXPECT_FALSE(text.contains("msgbox:")) << text.toStdString();
        } else {
            EXPECT_TRUE(text.contains(c.message)) << text.toStdString();
        }
        EXPECT_EQ(server->connectionCount(), 0);
        EXPECT_TRUE(lobby->messages().empty());
    }
}

TEST_F(ClientRun, SecondCopyIsRefused) {
    start(join(fields()));
    ASSERT_TRUE(waitUntil([&] { return server->frames().size() >= 1; }));
    // A second copy with the same environment and fields must exit with its own message, while the
    // server still counts the first copy's single connection.
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(install + "/dunmarra", {join(fields())});
    ASSERT_TRUE(second.waitForStarted(testsupport::kWaitCapMs));
    ASSERT_TRUE(waitUntil([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_TRUE(second.readAllStandardError().contains("msgbox: 警告: Dunmarra游戏已经运行！"));
    EXPECT_EQ(server->connectionCount(), 1);
}

TEST_F(ClientRun, WebEngineStartsWithTheFirstPageOnly) {
    testsupport::HttpServer http;
    http.serve("/ad", {200, "text/html", "<html><body>ad</body></html>"});
    start(join(fields()));
    ASSERT_TRUE(waitUntil([&] { return server->frames().size() >= 1; }));
    server->send(testsupport::loginVerdict(1));
    ASSERT_TRUE(waitUntil([&] { return lobby->count(connection::LmSeated) >= 1; }));
    const qint64 pid = proc.processId();
    // After login and seating, the client has no child processes and has not mapped the web engine
    // library.
    EXPECT_TRUE(childrenOf(pid).isEmpty()) << childrenOf(pid).join(' ').toStdString();
    EXPECT_FALSE(mapsTheWebEngine(pid));

    // A verdict that carries an advertisement address shows it: the engine starts.
    server->send(testsupport::loginVerdict(1, 0, 0, http.url("/ad").toStdString()));
    EXPECT_TRUE(waitUntil([&] { return !childrenOf(pid).isEmpty(); }));
    EXPECT_TRUE(waitUntil([&] { return http.requests().contains("/ad"); }));
    EXPECT_TRUE(mapsTheWebEngine(pid));
}
