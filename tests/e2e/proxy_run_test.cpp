// The real client binary through a SOCKS5 proxy: the scripted one and the real one, with
// and without user name and password, against the fake lobby and game server.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "connection/lobby_link.h"
#include "support/fake_game_server.h"
#include "support/fake_lobby.h"
#include "e2e/installed_client.h"
#include "support/frames.h"
#include "support/microsocks.h"
#include "support/socks5_server.h"
#include "support/wait.h"

using testsupport::Bytes;
using testsupport::FakeLobby;
using testsupport::waitUntil;

namespace {

const QByteArray kProxyPassword = "Pa55OfProxy";

class ProxyRun : public e2e::InstalledClient {
  protected:
    void start(uint16_t proxyPort, const QString& serverHost, uint16_t serverPort,
               const QString& user = {}, const QString& password = {}) {
        const QStringList f{"alice", "tk",     serverHost,  QString::number(serverPort),
                            "Room",  "5",      "127.0.0.1", QString::number(proxyPort),
                            user,    password, "0",         "",
                            "",      "0",      "0",         "1",
                            base};
        InstalledClient::start(join(f));
    }
};

TEST_F(ProxyRun, ScriptedProxyWithoutAuthentication) {
    testsupport::ScriptedSocks5Server proxy({testsupport::Socks5Script::noAuth()});
    start(proxy.port(), "10.1.2.3", 6000);
    // 4 bytes of SOCKS5 greeting, a 10-byte CONNECT request for an IPv4 address, then the 272-byte
    // first frame; the wait ends once that many bytes have arrived on the proxy's first
    // connection.
    ASSERT_TRUE(proxy.waitForReceived(0, 4 + 10 + 272));
    const Bytes got = proxy.received(0);
    EXPECT_EQ(Bytes(got.begin(), got.begin() + 14),
              (Bytes{5, 2, 0, 2, 5, 1, 0, 1, 10, 1, 2, 3, 0x17, 0x70}));
    // Byte 3 of the frame after the 14 handshake bytes holds the command, 0x12 = 18 here, the same
    // byte checked against CmdLogin below.
    EXPECT_EQ(got[14 + 3], 0x12);
    // Nothing beyond the first frame has been sent when the count is reached.
    EXPECT_EQ(got.size(), 4u + 10 + 272);
    EXPECT_TRUE(
        waitUntil([&] { return lobby->count(connection::LmSeated, FakeLobby::kPost) == 1; }));
}

TEST_F(ProxyRun, ThroughMicrosocks) {
    struct Row {
        const char* what;
        QString proxyUser, proxyPassword;
        QString user, password;
        bool ok;
    };
    // The proxy's own credentials come first, then those the client gets on its launch line; `ok`
    // says whether the login should reach the game server.
    const std::vector<Row> rows{
        {"no authentication", "", "", "", "", true},
        {"right pair", "pu", QString::fromLatin1(kProxyPassword), "pu",
         QString::fromLatin1(kProxyPassword), true},
        {"wrong password", "pu", QString::fromLatin1(kProxyPassword), "pu", "nope", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Ends the previous row's client and fixture before this row starts; out.clear() makes
        // each row's output checks see only its own run.
        TearDown();
        out.clear();
        // The old lobby goes first: its end removes the endpoint.
        lobby.reset();
        lobby = std::make_unique<FakeLobby>(xdg + "/window-bus");
        // A fresh game server, so that frames and connectionCount start from zero for each row.
        server = std::make_unique<testsupport::FakeGameServer>();
        testsupport::Microsocks proxy(r.proxyUser, r.proxyPassword);
        ASSERT_TRUE(proxy.ready()) << "microsocks did not start";
        start(proxy.port(), "127.0.0.1", server->port(), r.user, r.password);
        if (r.ok) {
            ASSERT_TRUE(server->waitForFrames(1)) << output().toStdString();
            EXPECT_EQ(server->frames()[0].bytes[3], state::CmdLogin);
            EXPECT_TRUE(waitUntil(
                [&] { return lobby->count(connection::LmSeated, FakeLobby::kPost) == 1; }));
        } else {
            // Any message box line first, then its exact text.
            ASSERT_TRUE(waitUntil([&] { return output().contains("msgbox: Dunmarra: "); }));
            EXPECT_TRUE(output().contains(
                QStringLiteral("msgbox: Dunmarra: 代理服务器用户验证失败！").toUtf8()));
            // The refusal ends the attempt before its message box: no connection follows it.
            testsupport::pumpFor(300);
            EXPECT_EQ(server->connectionCount(), 0);
            EXPECT_EQ(proc.state(), QProcess::Running);
        }
        proc.kill();
        proc.waitForFinished(5000);
        // Checked for every row, the accepted pair included, after the client has been killed.
        EXPECT_FALSE(output().contains(kProxyPassword));
    }
}

}  // namespace
