// The whole client against the fake game server and the fake lobby: the server accepts
// the login, the lobby hears that the player is seated, the heartbeat carries the echo
// bytes of the verdict, and the table window shows both system message lines.

#include <gtest/gtest.h>

#include <QFile>

#include "connection/lobby_link.h"
#include "startup_rig.h"
#include "support/frames.h"
#include "support/grab.h"

using startup_rig::StartupTest;
using testsupport::FakeLobby;

TEST_F(StartupTest, AcceptedLoginShowsBothLinesAndTheHeartbeatCarriesItsEcho) {
    QFile ini(appDir.path() + "/dunmarra.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[operator]\nweb=http://www.dunmarra.test\n");
    ini.close();

    startWith(fields());
    ASSERT_TRUE(tickUntil([&] { return server->frames().size() >= 1; }));
    server->send(testsupport::loginVerdictText(1, 15, 3, {}, 0x1234));
    ASSERT_TRUE(tickUntil([&] { return client->pumpState().LoggedIn; }));
    EXPECT_TRUE(
        settleUntil([&] { return lobby->count(connection::LmSeated, FakeLobby::kPost) == 1; }));

    auto& form = client->mainForm();
    ASSERT_EQ(form.Sysmsg(0).ListCount(), 1);
    ASSERT_EQ(form.Sysmsg(1).ListCount(), 1);
    EXPECT_EQ(form.Sysmsg(0).List(0), QStringLiteral("连接服务器成功！"));
    EXPECT_EQ(form.Sysmsg(1).List(0), QStringLiteral("欢迎进入Dunmarra http://www.dunmarra.test"));
    EXPECT_EQ(client->tableState().CountdownDefault, 15);
    EXPECT_EQ(client->tableState().TimeoutLimit, 3);

    ticks(100);  // one heartbeat period
    ASSERT_TRUE(settleUntil([&] { return server->frames().size() >= 2; }));
    EXPECT_TRUE(testsupport::frameMatches("cmd=24 seat=0 echo=1234", server->frames()[1].bytes));
    testsupport::grabToPng(form, "login-accepted");
    EXPECT_FALSE(fakes.process->ended());
}
