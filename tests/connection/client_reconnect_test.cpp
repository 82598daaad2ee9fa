// The whole Client on fake services with real local peers: the tunnel from start-up, the
// reconnect after a loss, and the table window's state changes and close.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <vector>

#include "app/client.h"
#include "connection/lobby_link.h"
#include "support/client_fixture.h"
#include "support/clock_driver.h"
#include "support/fake_game_server.h"
#include "support/fake_lobby.h"
#include "support/frames.h"
#include "support/socks5_server.h"
#include "support/wait.h"

namespace {

using testsupport::Bytes;
using testsupport::FakeLobby;
using testsupport::frameMatches;

constexpr uint32_t kRestore = platform::SC_RESTORE;
constexpr uint32_t kMinimise = platform::SC_MINIMIZE;

class ClientRig : public testsupport::ClientFixture {
  protected:
    void SetUp() override {
        ClientFixture::SetUp();
        // Waits inside the client (the proxy connection) let Qt deliver socket events.
        fakes.clock->eventHook = [] { testsupport::pumpEvents(); };
        server = std::make_unique<testsupport::FakeGameServer>();
        lobby =
            std::make_unique<FakeLobby>(testsupport::runtimeFolder(appDir.path()) + "/window-bus");
        client->screenOverride = QSize(1280, 1024);
        const QString dir = appDir.path() + "/lobby/site1";
        QDir().mkpath(dir);
        QFile f(dir + "/iteminfo.xml");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<list><download res=\"http://h/g/\"/><item n=\"0\"/></list>");
    }
    void TearDown() override {
        ClientFixture::TearDown();
        lobby.reset();
        server.reset();
    }

    // Launch fields: direct to the fake game server.
    QStringList fields() const {
        return {"alice",
                "tk",
                "127.0.0.1",
                QString::number(server->port()),
                "Room",
                "0",
                "",
                "0",
                "",
                "",
                "0",
                "",
                "",
                "0",
                "0",
                "1",
                appDir.path() + "/lobby"};
    }
    QStringList proxyFields(uint16_t proxyPort, const QString& host = "10.1.2.3",
                            uint16_t port = 6000) const {
        QStringList f = fields();
        f[2] = host;
        f[3] = QString::number(port);
        f[5] = "5";
        f[6] = "127.0.0.1";
        f[7] = QString::number(proxyPort);
        return f;
    }
    void startWith(const QStringList& f) {
        client->setLaunchLine(f.join('$') + '$');
        client->start();
    }
    // Advances the manual clock a tick at a time until pred holds, for at most maxTicks;
    // then lets the real peers (sockets, the lobby's thread) catch up without advancing
    // the clock, for a machine too busy to answer within a tick's short real wait.
    bool tickUntil(const std::function<bool()>& pred, int maxTicks = 400) {
        ticks(maxTicks, pred);
        return testsupport::waitUntil(pred);
    }
    // Advances the manual clock by n ticks of 50 ms, or until pred holds.
    void ticks(int n, const std::function<bool()>& pred = [] { return false; }) {
        for (int i = 0; i < n && !pred(); ++i) {
            testsupport::advanceWithEvents(*fakes.clock, 50);
            testsupport::waitUntil(pred, 2);
        }
    }
    // The system commands the lobby received, in order (restore / minimise).
    std::vector<uint32_t> sysCommands() const {
        std::vector<uint32_t> out;
        for (const auto& m : lobby->messages())
            if (m.msg == platform::WM_SYSCOMMAND) out.push_back(m.wParam);
        return out;
    }
    size_t restores() const {
        const auto c = sysCommands();
        return static_cast<size_t>(std::count(c.begin(), c.end(), kRestore));
    }
    QStringList sysmsg0() {
        QStringList out;
        auto& list = client->mainForm().Sysmsg(0);
        for (int i = 0; i < list.ListCount(); ++i) out << list.List(i);
        return out;
    }
    // Sets the state an accepted entry leaves.
    void acceptEntry(std::array<uint8_t, 4> id) {
        client->pumpState().g_bCanRecon = true;
        client->pumpState().LoggedIn = true;
        client->pumpState().LoginInFlight = false;
        client->shared().proto.EchoBytes = {0x33, 0x44};
        client->shared().proto.ReconnectId = id;
    }

    std::unique_ptr<testsupport::FakeGameServer> server;
    std::unique_ptr<FakeLobby> lobby;
};

TEST_F(ClientRig, TunnelFromStartUp) {
    testsupport::ScriptedSocks5Server proxy({testsupport::Socks5Script::noAuth()});
    startWith(proxyFields(proxy.port()));
    ASSERT_TRUE(proxy.waitForReceived(0, 4 + 10 + 272));
    const Bytes got = proxy.received(0);
    EXPECT_EQ(Bytes(got.begin(), got.begin() + 14),
              (Bytes{5, 2, 0, 2, 5, 1, 0, 1, 10, 1, 2, 3, 0x17, 0x70}));
    scenario::Frame login{};
    std::copy(got.begin() + 14, got.begin() + 14 + 272, login.begin());
    EXPECT_TRUE(frameMatches("cmd=18 v=0,0,0,256 b16=616C696365 b32=746B", login));
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return lobby->count(connection::LmSeated, FakeLobby::kPost) == 1; }));
    EXPECT_EQ(sysmsg0(), QStringList{connection::kProxyConnected});
    EXPECT_TRUE(client->mainForm().TimerBong.enabled());
    EXPECT_EQ(sysCommands(), (std::vector<uint32_t>{kRestore, kMinimise}));
}

// A failing proxy at start-up: its message, the socket closed, the lobby told nothing
// beyond the start-up restore and minimise, and the client stays.
TEST_F(ClientRig, TunnelFailureAtStartUp) {
    struct Row {
        const char* what;
        bool refuse;
        Bytes greetingReply;
    };
    const std::vector<Row> rows{{"refused", true, {}}, {"05 FF", false, {5, 0xFF}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TearDown();
        SetUp();
        testsupport::Socks5Script s;
        s.steps.emplace_back(4, r.greetingReply);
        testsupport::ScriptedSocks5Server proxy({s});
        startWith(proxyFields(r.refuse ? testsupport::freeLocalPort() : proxy.port()));
        ASSERT_TRUE(testsupport::waitUntil([&] { return !fakes.prompter->asked.empty(); }));
        EXPECT_EQ(fakes.prompter->asked[0].text, connection::kProxyRequestFailed);
        EXPECT_EQ(fakes.prompter->asked[0].title, connection::kProgramTitle);
        ticks(20);
        EXPECT_EQ(client->mainForm().Winsock1().state(), platform::TcpSocket::StateClosed);
        EXPECT_EQ(fakes.prompter->asked.size(), 1u);
        EXPECT_EQ(sysCommands(), (std::vector<uint32_t>{kRestore, kMinimise}));
        EXPECT_EQ(lobby->messages().size(), 2u);
        EXPECT_FALSE(fakes.process->ended());
        if (!r.refuse) {
            EXPECT_TRUE(proxy.waitForPeerClose(0));
            EXPECT_EQ(proxy.received(0).size(), 4u);
        }
    }
}

// A loss after an accepted entry: about 4 s later a new connection carries the reconnect
// frame, a partial frame left in the ring does not hold it back, frames queued during the
// outage follow in order with the next one, and the lobby's reconnect logs in afresh.
TEST_F(ClientRig, DirectReconnectAfterALoss) {
    startWith(fields());
    ASSERT_TRUE(tickUntil([&] { return server->frames().size() == 1; }));
    acceptEntry({0x80, 0x01, 0x00, 0x00});
    const Bytes partial(100, 0xAB);
    server->sendRaw(partial);
    ASSERT_TRUE(tickUntil([&] { return client->shared().rings.recvWaiting() == 100; }));
    const uint32_t lostAt = fakes.clock->tickCount();
    server->close();
    ASSERT_TRUE(tickUntil([&] { return client->reconnectWindow().loaded(); }));
    EXPECT_FALSE(client->reconnectWindow().form()->isVisible());
    // Its buttons carry their pictures, although nobody sees them.
    EXPECT_FALSE(client->reconnectWindow().form()->pbReconnect.picture().isNull());
    EXPECT_FALSE(client->reconnectWindow().form()->pbCancel.picture().isNull());
    // Queued while the connection is down.
    state::MsgRecord rec;
    rec.cmd = state::CmdAction;
    rec.Value = {1, 0, 0, 0};
    client->connection().SendMsg(rec);
    rec.Value = {2, 0, 0, 0};
    client->connection().SendMsg(rec);

    ASSERT_TRUE(tickUntil([&] {
        auto* w = client->reconnectWindow().form();
        return w && w->ReconnectTries == 1;
    }));
    const uint32_t after = fakes.clock->tickCount() - lostAt;
    EXPECT_GE(after, 3000u);
    EXPECT_LE(after, 5000u);
    ASSERT_TRUE(testsupport::waitUntil([&] { return server->connectionCount() == 2; }));
    ASSERT_TRUE(tickUntil([&] { return server->frames(1).size() == 1; }));
    const auto rf = server->frames(1)[0].bytes;
    EXPECT_TRUE(
        frameMatches("cmd=28 v=0,0,0,256 b16=616C696365 b32=746B echo=3344 b268=80010000", rf));
    // The window unloads at the next tick of its attempts, which finds the socket up.
    ASSERT_TRUE(tickUntil([&] { return !client->reconnectWindow().loaded(); }, 80));
    EXPECT_EQ(server->connectionCount(), 2);

    rec.Value = {3, 0, 0, 0};
    client->connection().SendMsg(rec);
    ASSERT_TRUE(tickUntil([&] { return server->frames(1).size() == 4; }));
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(server->frames(1)[static_cast<size_t>(k)].bytes[9], k);

    // The lobby's reconnect: a new connection with a login frame again.
    ASSERT_TRUE(lobby->post(client->mainForm().caption(), connection::LmReconnect));
    ASSERT_TRUE(tickUntil([&] { return server->frames(2).size() == 1; }));
    EXPECT_EQ(server->frames(2)[0].bytes[3], state::CmdLogin);
    EXPECT_TRUE(fakes.prompter->asked.empty());
}

// The server's acceptance of the reconnect sends what was queued during the outage at once,
// with no other frame to carry it (the heartbeat is off, as during a hand).
TEST_F(ClientRig, AcceptedReconnectSendsTheFramesQueuedDuringTheOutage) {
    startWith(fields());
    ASSERT_TRUE(tickUntil([&] { return server->frames().size() == 1; }));
    acceptEntry({0x12, 0x34, 0x56, 0x80});
    client->mainForm().TimerKeepAlive.setEnabled(false);
    server->close();
    ASSERT_TRUE(tickUntil([&] { return client->reconnectWindow().loaded(); }));
    state::MsgRecord rec;
    rec.cmd = state::CmdAction;
    rec.Value = {7, 0, 0, 0};
    client->connection().SendMsg(rec);

    ASSERT_TRUE(tickUntil([&] { return server->frames(1).size() == 1; }));
    EXPECT_TRUE(frameMatches("cmd=28 v=0,0,0,256 b16=616C696365 b32=746B echo=3344 b268=12345680",
                             server->frames(1)[0].bytes));
    ticks(40);
    EXPECT_EQ(server->frames(1).size(), 1u) << "held until the verdict";

    server->send(testsupport::CmdReconnectResult(1));
    ASSERT_TRUE(tickUntil([&] { return server->frames(1).size() == 2; }));
    const auto queued = server->frames(1)[1].bytes;
    EXPECT_EQ(queued[3], state::CmdAction);
    EXPECT_EQ(queued[9], 7);
    EXPECT_EQ(sysmsg0(), QStringList{QStringLiteral("正在重连服务器，请等待...！")});
}

// Refused at every attempt: one attempt every 3 s, 301 in all, then the message, the
// lobby restored, and the end.
TEST_F(ClientRig, GivesUpAfter301RefusedAttempts) {
    startWith(fields());
    ASSERT_TRUE(tickUntil([&] { return server->frames().size() == 1; }));
    acceptEntry({0x02, 0x01, 0x00, 0x00});
    server->setRefusing(true);
    server->close();
    ASSERT_TRUE(tickUntil([&] { return client->reconnectWindow().loaded(); }));
    auto* form = client->reconnectWindow().form();
    ASSERT_NE(form, nullptr);
    const size_t restoresBefore = restores();
    for (int i = 0; i < 400 && !fakes.process->ended(); ++i)
        testsupport::advanceWithEvents(*fakes.clock, 3000);
    ASSERT_TRUE(fakes.process->ended());
    ASSERT_EQ(fakes.prompter->asked.size(), 1u);
    EXPECT_EQ(fakes.prompter->asked[0].text, table_window::kReconnectGaveUp);
    EXPECT_TRUE(testsupport::waitUntil([&] { return restores() == restoresBefore + 1; }));
    EXPECT_EQ(form->ReconnectTries, 301);
}

TEST_F(ClientRig, MinimiseAndRestore) {
    startWith(fields());
    ASSERT_EQ(sysCommands(), (std::vector<uint32_t>{kRestore, kMinimise}));
    auto& form = client->mainForm();
    auto& t = client->tableState();

    // The window system echoes state changes later; they change nothing.
    auto settle = [] { testsupport::pumpFor(50); };
    struct Sound {
        bool on;
    };
    for (Sound s : {Sound{true}, Sound{false}}) {
        t.SoundOn = s.on;
        form.setFormState(platform::ui::Form::Minimized);
        settle();
        EXPECT_FALSE(t.SoundOn);
        const size_t before = sysCommands().size();
        form.setFormState(platform::ui::Form::Normal);
        settle();
        EXPECT_EQ(t.SoundOn, s.on);
        ASSERT_TRUE(testsupport::waitUntil([&] { return sysCommands().size() >= before + 1; }));
        settle();
        EXPECT_EQ(sysCommands().size(), before + 1);
        EXPECT_EQ(sysCommands().back(), kMinimise);
    }

    struct Boss {
        bool bossKey, noTurnLimit;
        int countdown;  // after the restore
    };
    for (Boss b :
         {Boss{true, true, 0}, Boss{true, false, 8}, Boss{false, true, 5}, Boss{false, false, 5}}) {
        t.CountdownDefault = 5;
        t.BossKey = b.bossKey;
        t.NoTurnLimit = b.noTurnLimit;
        form.setFormState(platform::ui::Form::Minimized);
        settle();
        form.setFormState(platform::ui::Form::Normal);
        settle();
        EXPECT_EQ(t.CountdownDefault, b.countdown) << b.bossKey << b.noTurnLimit;
        EXPECT_FALSE(t.BossKey);
    }
}

// An arrival that would overflow the receive ring ends the client through the lobby link:
// the lobby restored, the process ended with a failure, nothing of the arrival stored.
TEST_F(ClientRig, AReceiveRingOverflowRestoresTheLobbyAndEnds) {
    client->shared().launch.LobbyCaption = QStringLiteral("Pelko山庄");
    auto& rings = client->shared().rings;
    rings.TunnelUp = true;
    client->connection().Winsock1_DataArrival(std::vector<uint8_t>(state::kRingSize - 1, 0x11));
    EXPECT_FALSE(fakes.process->ended());
    client->connection().Winsock1_DataArrival(std::vector<uint8_t>{0x22});
    EXPECT_TRUE(fakes.process->ended());
    EXPECT_EQ(fakes.process->exitCode, platform::ExitFailure);
    EXPECT_TRUE(testsupport::waitUntil([&] { return restores() == 1; }));
    EXPECT_EQ(rings.recvWaiting(), state::kRingSize - 1);
    EXPECT_EQ(rings.RecvRing[static_cast<size_t>(state::kRingSize - 2)], 0x11);
}

// Closing the window as the window manager does: nothing to the server or the lobby, the
// reconnect window, the record windows and the bubbles unloaded, the lobby's messages no
// longer answered, and the end.
TEST_F(ClientRig, CloseSendsNothingAndEnds) {
    startWith(fields());
    ASSERT_TRUE(tickUntil([&] { return server->frames().size() == 1; }));
    client->reconnectWindow().load();
    auto& tw = client->tableWindow();
    tw.score();
    tw.hero();
    client->settlement().ShowScoreChange(1, 5);
    testsupport::waitUntil([&] { return lobby->messages().size() >= 2; });
    const size_t lobbyBefore = lobby->messages().size();
    client->mainForm().close();
    EXPECT_TRUE(fakes.process->ended());
    EXPECT_FALSE(client->reconnectWindow().loaded());
    EXPECT_EQ(tw.windowIfLoaded(table_window::Side::Score), nullptr);
    EXPECT_EQ(tw.windowIfLoaded(table_window::Side::Hero), nullptr);
    EXPECT_EQ(client->services().forms.findByCaption(table_window::FrmSpeakBox::kCaption), nullptr);
    EXPECT_FALSE(client->mainForm().isVisible());
    testsupport::advanceWithEvents(*fakes.clock, 1000);
    EXPECT_EQ(server->received(0).size(), 272u);
    EXPECT_EQ(lobby->messages().size(), lobbyBefore);
    EXPECT_FALSE(
        lobby->send(client->mainForm().caption(), connection::LmInGame, 0, 0, 500).has_value());
}

}  // namespace
