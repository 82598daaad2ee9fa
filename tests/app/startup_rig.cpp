/*
 * Sets up the start-up rig. Each test gets a fake game server, a fake lobby on the client's bus
 * folder, a fixed 1280x1024 screen and a usable catalogue for site 1. Helpers build the
 * seventeen-field launch line, start the client, and drive it by 50 ms steps of manual time or by
 * real-time waits. The looping tests call TearDown and then SetUp to get fresh fakes, and
 * tear-down resets the client fixture before the lobby and the server.
 */
#include "startup_rig.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include "support/clock_driver.h"
#include "support/wait.h"

namespace startup_rig {

void StartupTest::SetUp() {
    ClientFixture::SetUp();
    server = std::make_unique<testsupport::FakeGameServer>();
    lobby = std::make_unique<testsupport::FakeLobby>(busFolder());
    client->screenOverride = QSize(1280, 1024);
    // Site 1 is the site the launch fields choose. The download address and the one item make this
    // catalogue pass the start-up check.
    writeCatalogue(1, "<list><download res=\"http://h/g/\"/><item n=\"0\"/></list>");
}

void StartupTest::TearDown() {
    ClientFixture::TearDown();
    lobby.reset();
    server.reset();
}

QString StartupTest::busFolder() const {
    return testsupport::runtimeFolder(appDir.path()) + "/window-bus";
}

void StartupTest::writeCatalogue(int site, const QByteArray& xml) {
    const QString dir = base() + QStringLiteral("/site%1").arg(site);
    QDir().mkpath(dir);
    QFile f(dir + "/iteminfo.xml");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml);
}

QStringList StartupTest::fields() const {
    // Index 3 holds the fake server's port, index 15 holds site 1 (matching the catalogue above),
    // and the last field is the lobby base folder.
    return {"alice", "tk", "127.0.0.1", QString::number(server->port()),
            "Room",  "0",  "",          "0",
            "",      "",   "0",         "",
            "",      "0",  "0",         "1",
            base()};
}

void StartupTest::startWith(const QString& line) {
    client->setLaunchLine(line);
    client->start();
}

bool StartupTest::tickUntil(const std::function<bool()>& pred, int maxTicks) {
    for (int i = 0; i < maxTicks; ++i) {
        if (pred()) return true;
        // The clock moves only here, in 50 ms steps, with Qt events delivered; waitUntil then
        // gives the sockets up to 2 ms of real time.
        testsupport::advanceWithEvents(*fakes.clock, 50);
        testsupport::waitUntil(pred, 2);
    }
    // The real peers (sockets, the lobby's thread) catch up without the clock moving on,
    // for a machine too busy to answer within a tick's short real wait.
    return testsupport::waitUntil(pred);
}

// Unlike tickUntil, this has no real-time wait and no predicate: only the events already queued
// after each step are handled.
void StartupTest::ticks(int n) {
    for (int i = 0; i < n; ++i) {
        testsupport::advanceWithEvents(*fakes.clock, 50);
        testsupport::pumpEvents();
    }
}

bool StartupTest::settleUntil(const std::function<bool()>& pred, int ms) {
    return testsupport::waitUntil(pred, ms);
}

}  // namespace startup_rig
