// The real client watching a table: the dev-lobby starts it with a watching line against
// the table-server playing demo-watch on a port below 32768. The client sends nothing but
// its login frame and heartbeats while every seat draws, discards and claims; readings of
// its screen show a side seat's new standing back, a kong's fourth tile and the winner's
// colours in the result window; the departure that ends watching shows its message and
// the client ends without asking the lobby to come back.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <optional>

#include "e2e/scenario_server.h"
#include "e2e/shown_tiles.h"
#include "support/code_folders.h"
#include "support/grab.h"
#include "support/inspect.h"
#include "support/screen_config.h"
#include "support/wait.h"

using e2e::shownTiles;
using e2e::ShownTile;
using testsupport::waitUntil;

namespace {

// Pictures: the left seat's standing back, 1筒 lying before the right seat, 7筒 lying in
// the top seat's river.
constexpr int kLeftBack = 244;
constexpr int kRightCircle1 = 336;
constexpr int kTopCircle7 = 306;

}  // namespace

TEST(WatchRun, TheDevLobbyStartsAWatchingClientThatFollowsEverySeat) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString install = root.path() + "/install", xdg = root.path() + "/xdg";
    ASSERT_TRUE(testsupport::makeCodeFolders(root.path(), "install"));
    ASSERT_TRUE(QDir().mkpath(xdg));
    QFile::setPermissions(xdg, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(testsupport::copyCodeFile(DUNMARRA_CLIENT_BIN, install + "/dunmarra"));
    ASSERT_TRUE(QFile::copy(DUNMARRA_SOURCE_DIR "/tools/table-server/demo/dunmarra.ini", install + "/dunmarra.ini"));
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", xdg);
    env.insert("QT_QPA_PLATFORM", testsupport::offscreenWithScreen({1280, 1024}));
    const QString readings = root.path() + "/readings";
    env.insert("DUNMARRA_INSPECT", readings);
    env.insert("DUNMARRA_MSGBOX", "stderr");
    env.insert("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");

    e2e::ScenarioServer server;
    ASSERT_TRUE(server.start(DUNMARRA_SOURCE_DIR "/tools/table-server/scenarios/demo-watch.scn", {"--port", "low"}))
        << server.report().toStdString();
    const QString port = server.port();
    ASSERT_LT(port.toInt(), 32768);
    auto report = [&] { return server.report().toStdString(); };

    QProcess lobby;
    lobby.setProcessEnvironment(env);
    lobby.setProcessChannelMode(QProcess::MergedChannels);
    lobby.start(DUNMARRA_BUILD_DIR "/tools/dev-lobby/dev-lobby",
                {"--client", install + "/dunmarra", "--port", port, "--watch", "4242", "--start"});
    ASSERT_TRUE(lobby.waitForStarted());
    QByteArray log;
    auto readLog = [&] { return log += lobby.readAll(); };
    testsupport::ProcessWatch lobbyWatch(lobby, readLog);
    auto cleanup = qScopeGuard([&] {
        e2e::stopProcess(lobby);
        server.stop();
    });
    // Until the scenario holds at `name`, after the lines whose effect the test reads.
    auto held = [&](const char* name) { return server.waitFor(QByteArray("holds until ") + name + " is released"); };
    ASSERT_TRUE(waitUntil([&] { return readLog().contains("client started, pid"); })) << log.toStdString();
    const QString pid = QRegularExpression("client started, pid (\\d+)").match(QString::fromUtf8(log)).captured(1);
    testsupport::ProcessWatch clientWatch(QStringLiteral("the client"), pid.toLongLong(), readLog);

    std::optional<testsupport::ScreenReading> reading;
    int readingsTaken = 0;
    // Reads the screen until `shown` holds, for at most the wait cap.
    auto readUntil = [&](const std::function<bool(const testsupport::ScreenReading&)>& shown,
                         testsupport::Pace pace = testsupport::Pace::Spaced) {
        return testsupport::readUntil(
            reading, [&] { return testsupport::inspectProcess(pid.toLongLong(), readings, ++readingsTaken, readLog); },
            shown, pace);
    };
    auto keepPicture = [&](const QString& name) {
        ASSERT_EQ(reading->pictures.count("MainForm"), 1u);
        const QString kept = testsupport::artifactDir() + "/" + name;
        QFile::remove(kept);
        EXPECT_TRUE(QFile::copy(reading->pictures.at("MainForm"), kept));
    };

    // The right seat's kong of the left seat's 1筒: the fourth tile lies 18 px over the
    // middle one, all four at the meld size.
    ASSERT_TRUE(held("kong")) << report();
    auto kong = [](const testsupport::ScreenReading& r) {
        const auto tiles = shownTiles(r, kRightCircle1);
        for (const auto& a : tiles)
            for (const auto& b : tiles)
                if (a.rect.left() == b.rect.left() && a.rect.top() == b.rect.top() - 18) return tiles.size() == 4;
        return false;
    };
    ASSERT_TRUE(readUntil(kong)) << log.toStdString();
    for (const auto& t : shownTiles(*reading, kRightCircle1)) EXPECT_EQ(t.rect.size(), QSizeF(45, 35)) << t.index;
    keepPicture("watch-kong.png");
    // The left seat's standing backs before her draw: nothing of hers changes from here
    // until the draw.
    const auto backsBefore = shownTiles(*reading, kLeftBack);
    server.release("kong");

    // The left seat draws, after the top seat's 7筒 has gone into its river: one more
    // standing back, at a slot's place of its column.
    ASSERT_TRUE(held("leftdraw")) << report();
    ASSERT_TRUE(readUntil([](const testsupport::ScreenReading& r) {
        const auto laid = shownTiles(r, kTopCircle7);
        return laid.size() == 1 && laid[0].rect.size() == QSizeF(30, 36);
    })) << log.toStdString();
    ASSERT_TRUE(readUntil([&](const testsupport::ScreenReading& r) {
        return shownTiles(r, kLeftBack).size() == backsBefore.size() + 1;
    })) << log.toStdString();
    std::optional<ShownTile> drawn;
    for (const auto& t : shownTiles(*reading, kLeftBack)) {
        bool old = false;
        for (const auto& b : backsBefore) old = old || b.index == t.index;
        if (!old) drawn = t;
    }
    ASSERT_TRUE(drawn);
    const double p = (163 - drawn->rect.left()) / 5;
    EXPECT_EQ(p, std::floor(p));
    EXPECT_EQ(drawn->rect, QRectF(163 - 5 * p, 192 + 17.5 * p, 35, 66));
    keepPicture("watch-left-draw.png");
    server.release("leftdraw");

    // The right seat's win: the names in the result window green, the winner's red.
    ASSERT_TRUE(held("win")) << report();
    ASSERT_TRUE(readUntil([](const testsupport::ScreenReading& r) {
        return r.control("Score", "ID(3)")["foreColor"].toInt() == 0xFF;
    })) << log.toStdString();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(reading->control("Score", QStringLiteral("ID(%1)").arg(k))["foreColor"].toInt(), 0xFF00);
    keepPicture("watch-hu.png");
    server.release("win");

    // The departure ends watching: its message, then the client ends on its own.
    ASSERT_TRUE(waitUntil([&] { return readLog().contains("client ended"); })) << log.toStdString();
    waitUntil([&] { return !server.running() || server.report().contains("lines passed"); });
    EXPECT_TRUE(server.report().contains("all 61 lines passed")) << report();
    EXPECT_FALSE(server.report().contains("FAIL")) << report();
    readLog();
    const qsizetype end = log.indexOf("client: msgbox: Dunmarra: 有用户退出，旁观结束！");
    ASSERT_GE(end, 0) << log.toStdString();
    EXPECT_FALSE(log.mid(end).contains("<- WM_SYSCOMMAND restore")) << log.toStdString();

    // Ended from outside, the dev-lobby removes its watching base folder.
    const QString base = QRegularExpression("\\$(/[^$]*)\\$4242").match(QString::fromUtf8(log)).captured(1);
    ASSERT_FALSE(base.isEmpty()) << log.toStdString();
    EXPECT_TRUE(QFileInfo::exists(base));
    lobby.terminate();
    ASSERT_TRUE(lobby.waitForFinished(testsupport::kWaitCapMs)) << log.toStdString();
    EXPECT_FALSE(QFileInfo::exists(base)) << base.toStdString();
}
