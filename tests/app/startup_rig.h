#pragma once
// A Client on fake services with a fake game server on 127.0.0.1, a fake lobby on the
// client's window bus, and a lobby base folder holding site1/iteminfo.xml.

#include <QStringList>
#include <functional>
#include <memory>

#include "support/client_fixture.h"
#include "support/fake_game_server.h"
#include "support/fake_lobby.h"

namespace startup_rig {

class StartupTest : public testsupport::ClientFixture {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The seventeen fields of a launch line for the fake server, direct connection.
    QStringList fields() const;
    static QString join(const QStringList& f) { return f.join('$') + '$'; }
    // Starts the client with this launch line.
    void startWith(const QString& line);
    void startWith(const QStringList& f) { startWith(join(f)); }
    // Pump ticks (50 ms of manual time, with Qt events and a little real time for the
    // sockets) until pred holds; false when it never did.
    bool tickUntil(const std::function<bool()>& pred, int maxTicks = 200);
    void ticks(int n);
    // Waits in real time for what travels on other threads (lobby, server).
    bool settleUntil(const std::function<bool()>& pred, int ms = 3000);

    QString busFolder() const;
    QString base() const { return appDir.path() + "/lobby"; }
    void writeCatalogue(int site, const QByteArray& xml);

    std::unique_ptr<testsupport::FakeGameServer> server;
    std::unique_ptr<testsupport::FakeLobby> lobby;
};

}  // namespace startup_rig
