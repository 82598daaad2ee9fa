// The SOCKS5 tunnel against the scripted proxy and the real one, on a real socket, with
// the tunnel's timers on a manual clock.

#include "connection/socks5.h"
#include "support/hand_socket.h"
#include "tunnel_binding.h"

#include <gtest/gtest.h>

#include <QThread>
#include <memory>

#include "support/fake_game_server.h"
#include "support/frames.h"
#include "support/microsocks.h"
#include "support/socks5_server.h"
#include "support/wait.h"

namespace {

// Qt's events, then a moment of real time for the peers on their own threads, so that a
// wait on the manual clock does not outrun them.
void yieldEvents() {
    testsupport::pumpEvents();
    QThread::usleep(200);
}

using connection::Socks5;
using connection::Socks5Links;
using testsupport::Bytes;
using testsupport::ScriptedSocks5Server;
using testsupport::Socks5Script;
using testsupport::Socks5Step;
using testsupport::waitUntil;

// SOCKS5 greeting: version 5, two methods offered, 0 (no authentication) and 2 (user name and
// password).
const Bytes kGreeting{5, 2, 0, 2};
// CONNECT request for IPv4 10.1.2.3. The port comes last in network order: 0x17 0x70 is 6000.
const Bytes kConnect10123{5, 1, 0, 1, 10, 1, 2, 3, 0x17, 0x70};
// Success reply with an IPv4 bound address and port of all zeros, 10 bytes.
const Bytes kOkReply{5, 0, 0, 1, 0, 0, 0, 0, 0, 0};

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

state::WireFrame loginFrame() {
    state::WireFrame f{};
    f[3] = state::CmdLogin;
    f[14] = 1;
    f[16] = 'u';
    return f;
}

// The tunnel on a real socket, its neighbours recorded.
struct Tunnel {
    explicit Tunnel(uint16_t proxyPort, std::unique_ptr<platform::TcpSocket> sock = nullptr) {
        socket = sock ? std::move(sock) : std::make_unique<platform::QtTcpSocket>();
        auto& l = shared.launch;
        l.ProxyType = 5;
        l.ProxyHost = QStringLiteral("127.0.0.1");
        l.ProxyPort = proxyPort;
        l.ServerHost = QStringLiteral("10.1.2.3");
        l.ServerPort = 6000;
        clock.eventHook = [] { yieldEvents(); };
        socks = std::make_unique<Socks5>(Socks5Links{
            .shared = shared,
            .connection = connection,
            .socket = *socket,
            .clock = clock,
            .prompter = prompter,
            .process = process,
            .onProxyConnected = [this] { ++proxyConnected; },
            .onGreetingSent = [this] { ++greetingsSent; },
            .loginFrame = [] { return loginFrame(); },
            .postSeated = [this] { ++seated; },
            .setSysmsgLine = [this](const QString& line) { sysmsg = {line}; },
            .startPump = [this] { ++pumpStarts; },
            .quietFailures = [this] { return quiet; },
        });
        testsupport::bindTunnel(*socket, connection, socks);
    }

    // Being up needs both the TunnelUp flag and exactly one pump start.
    bool up() const { return shared.rings.TunnelUp && pumpStarts == 1; }
    bool failed() const { return !prompter.asked.empty(); }
    // Being settled means the tunnel is up, a box was asked, or a Sysmsg line was set. Tests wait
    // on this before checking which of these happened.
    bool settled() const { return up() || failed() || !sysmsg.empty(); }
    QString boxText() const {
        return prompter.asked.empty() ? QString() : prompter.asked.back().text;
    }

    state::Shared shared;
    connection::Connection connection{{.shared = shared, .proxyReplySink = testsupport::replySinkTo(socks)}};
    std::unique_ptr<platform::TcpSocket> socket;
    platform::ManualClock clock;
    platform::RecordingPrompter prompter;
    platform::FakeProcess process;
    std::unique_ptr<Socks5> socks;
    bool quiet = false;
    int proxyConnected = 0, greetingsSent = 0, seated = 0, pumpStarts = 0;
    std::vector<QString> sysmsg;
};

// The callbacks for the proxy connection and the greeting have run by the time ProxyConnect
// returns. The rest of the exchange needs the event loop.
TEST(Socks5Tunnel, NoAuthenticationSendsTheLoginFrameAtOnce) {
    ScriptedSocks5Server proxy({Socks5Script::noAuth()});
    Tunnel t(proxy.port());
    t.socks->ProxyConnect();
    EXPECT_EQ(t.proxyConnected, 1);
    EXPECT_EQ(t.greetingsSent, 1);
    ASSERT_TRUE(waitUntil([&] { return t.settled(); }));
    ASSERT_TRUE(t.up()) << t.boxText().toStdString();
    EXPECT_EQ(t.seated, 1);
    EXPECT_EQ(t.sysmsg, std::vector<QString>{connection::kProxyConnected});
    // The login frame follows the connect request at once, with no clock movement.
    ASSERT_TRUE(proxy.waitForReceived(0, 4 + 10 + 272));
    const Bytes got = proxy.received(0);
    const state::WireFrame lf = loginFrame();
    EXPECT_EQ(got, concat({kGreeting, kConnect10123, Bytes(lf.begin(), lf.end())}));
    // Offset 17 is byte 3 of the login frame, after the 4-byte greeting and the 10-byte request.
    EXPECT_EQ(got[14 + 3], 0x12);
}

// The proxy picks method 2, so the client sends the user name and password request: version 1,
// then each field with its length first. With both fields empty this is just 1, 0, 0.
TEST(Socks5Tunnel, AuthenticationRequests) {
    struct Row {
        QString user, password;
        Bytes request;
    };
    const std::vector<Row> rows{
        {"", "", {1, 0, 0}},
        {"user1", "pw2", {1, 5, 'u', 's', 'e', 'r', '1', 3, 'p', 'w', '2'}},
    };
    for (const Row& r : rows) {
        Socks5Script s;
        s.steps = {{4, {5, 2}}, {r.request.size(), {1, 0}}, {10, kOkReply}};
        ScriptedSocks5Server proxy({s});
        Tunnel t(proxy.port());
        t.shared.launch.ProxyUser = r.user;
        t.shared.launch.ProxyPassword = r.password;
        t.socks->ProxyConnect();
        ASSERT_TRUE(waitUntil([&] { return t.settled(); }));
        EXPECT_TRUE(t.up()) << r.user.toStdString() << ": " << t.boxText().toStdString();
        ASSERT_TRUE(proxy.waitForReceived(0, 4 + r.request.size() + 10));
        const Bytes got = proxy.received(0);
        EXPECT_EQ(Bytes(got.begin(), got.begin() + static_cast<long>(4 + r.request.size() + 10)),
                  concat({kGreeting, r.request, kConnect10123}))
            << r.user.toStdString();
    }
}

// Every failure: its own text in a box titled with the program's title, the socket closed,
// nothing sent after the request that failed, the process still running.
TEST(Socks5Tunnel, EveryFailureHasItsOwnMessage) {
    const QString req = connection::kProxyRequestFailed;
    const QString auth = connection::kProxyAuthFailed;
    const QString conn = connection::kProxyConnectFailed;
    auto greetingThen = [](Bytes reply, bool close = false) {
        Socks5Script s;
        s.steps = {{4, std::move(reply)}};
        s.closeAtEnd = close;
        return s;
    };
    auto authThen = [](Bytes reply, bool close = false) {
        Socks5Script s;
        s.steps = {{4, {5, 2}}, {3, std::move(reply)}};
        s.closeAtEnd = close;
        return s;
    };
    auto connectThen = [](Bytes reply, bool close = false) {
        Socks5Script s = Socks5Script::noAuth(std::move(reply));
        s.closeAtEnd = close;
        return s;
    };
    struct Row {
        const char* what;
        Socks5Script script;
        QString message;
        size_t sent;  // request bytes the proxy receives in all
    };
    std::vector<Row> rows{
        {"greeting 04 00", greetingThen({4, 0}), req, 4},
        {"greeting 05 FF", greetingThen({5, 0xFF}), req, 4},
        {"greeting 05 01", greetingThen({5, 1}), req, 4},
        {"greeting with a surplus byte", greetingThen({5, 0, 0}), req, 4},
        {"authentication 01 01", authThen({1, 1}), auth, 7},
        {"authentication 02 00", authThen({2, 0}), auth, 7},
        {"connect with version 04", connectThen({4, 0, 0, 1, 0, 0, 0, 0, 0, 0}), conn, 14},
        {"connect with an unknown address type", connectThen({5, 0, 0, 7, 0, 0, 0, 0, 0, 0}), conn,
         14},
        {"greeting cut short, then close", greetingThen({5}, true), req, 4},
        {"authentication cut short, then close", authThen({1}, true), auth, 7},
        {"connect reply cut short, then close", connectThen({5, 0, 0, 1, 0}, true), conn, 14},
    };
    // Every nonzero REP value from 1 to 8 fails the connect step with the same message.
    for (uint8_t rep = 1; rep <= 8; ++rep)
        rows.push_back({"connect REP", connectThen({5, rep, 0, 1, 0, 0, 0, 0, 0, 0}), conn, 14});

    for (Row& r : rows) {
        SCOPED_TRACE(r.what);
        ScriptedSocks5Server proxy({r.script});
        Tunnel t(proxy.port());
        t.socks->ProxyConnect();
        ASSERT_TRUE(waitUntil([&] { return t.settled(); }));
        ASSERT_EQ(t.prompter.asked.size(), 1u);
        EXPECT_EQ(t.prompter.asked[0].text, r.message);
        EXPECT_EQ(t.prompter.asked[0].title, connection::kProgramTitle);
        EXPECT_EQ(t.socket->state(), platform::TcpSocket::StateClosed);
        EXPECT_FALSE(t.shared.rings.TunnelUp);
        EXPECT_EQ(t.seated + t.pumpStarts, 0);
        EXPECT_FALSE(t.process.ended());
        // When the script does not close the connection itself, the tunnel must close it after the
        // failure.
        if (!r.script.closeAtEnd) {
            EXPECT_TRUE(proxy.waitForPeerClose(0));
        }
        EXPECT_EQ(proxy.received(0).size(), r.sent);
    }
}

// The reply limit counts from the moment the tunnel starts waiting for each reply. One millisecond
// short of the limit there is no failure; at the limit the step's own message appears.
TEST(Socks5Tunnel, SilenceAfterEachRequestFailsAfter15Seconds) {
    struct Row {
        Socks5Script script;
        size_t sent;
        QString message;
    };
    Socks5Script afterGreeting;  // expects nothing more, answers nothing
    Socks5Script afterAuth;
    afterAuth.steps = {{4, {5, 2}}};
    Socks5Script afterConnect;
    afterConnect.steps = {{4, {5, 0}}};
    const std::vector<Row> rows{
        {afterGreeting, 4, connection::kProxyRequestFailed},
        {afterAuth, 7, connection::kProxyAuthFailed},
        {afterConnect, 14, connection::kProxyConnectFailed},
    };
    for (const Row& r : rows) {
        ScriptedSocks5Server proxy({r.script});
        Tunnel t(proxy.port());
        t.socks->ProxyConnect();
        ASSERT_TRUE(proxy.waitForReceived(0, r.sent));
        // ProxyStep reaches 2, 4 or 6 once the tunnel is waiting on the greeting, authentication
        // or connect reply. The clock must not move before that.
        ASSERT_TRUE(waitUntil([&] {
            return t.socks->ProxyStep == 2 * (r.sent == 4 ? 1 : r.sent == 7 ? 2 : 3);
        }));
        t.clock.advance(Socks5::kReplyLimitMs - 1);
        EXPECT_FALSE(t.failed());
        t.clock.advance(1);
        ASSERT_TRUE(t.failed());
        EXPECT_EQ(t.boxText(), r.message);
        EXPECT_TRUE(proxy.waitForPeerClose(0));
        EXPECT_EQ(proxy.received(0).size(), r.sent);
    }
}

// A refused connection fails during ProxyConnect itself, with less than a second on the clock. The
// proxy-connected callback never runs.
TEST(Socks5Tunnel, RefusedConnectionFailsAtOnce) {
    Tunnel t(testsupport::freeLocalPort());
    const uint32_t before = t.clock.tickCount();
    t.socks->ProxyConnect();
    EXPECT_EQ(t.boxText(), connection::kProxyRequestFailed);
    EXPECT_LT(t.clock.tickCount() - before, 1000u);
    EXPECT_EQ(t.proxyConnected, 0);
}

// A socket that never gets past connecting.
// A socket that never gets past connecting.
class HangingSocket : public testsupport::HandSocket {
  public:
    void connect() override { st = StateConnecting; }
};

// ProxyConnect blocks while the manual clock moves, then gives up after the connect limit, within
// 100 ms of it. The socket is closed once and nothing is sent on it.
TEST(Socks5Tunnel, ConnectionThatNeverCompletesFailsAfter15Seconds) {
    auto sock = std::make_unique<HangingSocket>();
    HangingSocket* raw = sock.get();
    Tunnel t(1080, std::move(sock));
    const uint32_t before = t.clock.tickCount();
    t.socks->ProxyConnect();
    const uint32_t waited = t.clock.tickCount() - before;
    EXPECT_GE(waited, Socks5::kConnectLimitMs);
    EXPECT_LT(waited, Socks5::kConnectLimitMs + 100);
    EXPECT_EQ(t.boxText(), connection::kProxyRequestFailed);
    EXPECT_EQ(raw->closes, 1);
    EXPECT_EQ(raw->sends, 0);
}

// Replies in pieces, and replies with longer bound addresses, are collected whole; game
// bytes that come with the connect reply reach RecvRing in order.
TEST(Socks5Tunnel, SplitRepliesAndSurplusBytes) {
    const auto game = testsupport::frame("cmd=24 seat=1 v=1,2,3,4 echo=0005");
    const Bytes gameBytes(game.begin(), game.end());
    // Address type 3 carries a one-byte length (9) and then the name, so the reply is 16 bytes.
    // The type-4 reply below holds a 16-byte address and a port, 22 bytes in all.
    Bytes name9{5, 0, 0, 3, 9, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 0x17, 0x70};
    Bytes v6{5, 0, 0, 4};
    v6.resize(4 + 16 + 2, 0x11);

    struct Row {
        const char* what;
        Socks5Script script;
        size_t surplus;  // game bytes that came with the connect reply
    };
    Socks5Script greetingBytes = Socks5Script::noAuth();
    // The greeting reply is split after its first byte, with a 30 ms pause between the writes.
    greetingBytes.steps[0].cuts = {1};
    greetingBytes.steps[0].pauseMs = 30;
    Socks5Script connectPieces = Socks5Script::noAuth();
    connectPieces.steps[1].cuts = {1, 4, 8};
    connectPieces.steps[1].pauseMs = 30;
    std::vector<Row> rows{
        {"greeting in two writes", greetingBytes, 0},
        {"connect reply cut after 1, 4 and 8", connectPieces, 0},
        {"address type 03", Socks5Script::noAuth(name9), 0},
        {"address type 04", Socks5Script::noAuth(v6), 0},
        {"connect reply with 100 game bytes",
         Socks5Script::noAuth(
             concat({kOkReply, Bytes(gameBytes.begin(), gameBytes.begin() + 100)})),
         100},
    };
    for (Row& r : rows) {
        SCOPED_TRACE(r.what);
        ScriptedSocks5Server proxy({r.script});
        Tunnel t(proxy.port());
        t.socks->ProxyConnect();
        ASSERT_TRUE(waitUntil([&] { return t.settled(); }));
        ASSERT_TRUE(t.up()) << t.boxText().toStdString();
        ASSERT_TRUE(
            waitUntil([&] { return t.shared.rings.recvWaiting() == static_cast<int>(r.surplus); }));
        ASSERT_TRUE(proxy.waitForScriptDone(0));
        // The rest of the frame: the ring holds exactly one frame, which decodes.
        proxy.sendRaw(0, std::span(gameBytes).subspan(r.surplus));
        ASSERT_TRUE(waitUntil([&] { return t.shared.rings.recvWaiting() == state::kFrameSize; }));
        ASSERT_TRUE(t.connection.DecodeFrame());
        EXPECT_TRUE(
            testsupport::frameMatches("cmd=24 seat=1 v=1,2,3,4 echo=0005", t.shared.proto.Msg));
    }
}

// A request that cannot be built faithfully is never sent.
TEST(Socks5Tunnel, RefusedBeforeSending) {
    struct Row {
        QString host, user;
        uint16_t port;
        Bytes sent;       // what the proxy receives
        QString message;  // empty: success
    };
    // A server host that is not four dotted numbers from 0 to 255, or the user name in the fourth
    // row, is refused after the greeting alone. Port 40000 is sent as 0x9C 0x40.
    const std::vector<Row> rows{
        {"game.example", "", 6000, kGreeting, connection::kProxyConnectFailed},
        {"10.1.2", "", 6000, kGreeting, connection::kProxyConnectFailed},
        {"10.1.2.256", "", 6000, kGreeting, connection::kProxyConnectFailed},
        {"10.1.2.3", "用户", 6000, kGreeting, connection::kProxyAuthFailed},
        {"10.1.2.3", "", 40000, concat({kGreeting, {5, 1, 0, 1, 10, 1, 2, 3, 0x9C, 0x40}}), {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.host.toStdString() + " " + r.user.toStdString());
        Socks5Script s;
        // The script replies with method 2 when a user name is set and 0 otherwise, so each row
        // reaches the step it is meant to test.
        s.steps = {{4, {5, static_cast<uint8_t>(r.user.isEmpty() ? 0 : 2)}}, {10, kOkReply}};
        ScriptedSocks5Server proxy({s});
        Tunnel t(proxy.port());
        t.shared.launch.ServerHost = r.host;
        t.shared.launch.ServerPort = r.port;
        t.shared.launch.ProxyUser = r.user;
        t.socks->ProxyConnect();
        ASSERT_TRUE(waitUntil([&] { return t.settled(); }));
        EXPECT_EQ(t.boxText(), r.message);
        if (!r.message.isEmpty()) {
            EXPECT_TRUE(proxy.waitForPeerClose(0));
        }
        ASSERT_TRUE(proxy.waitForReceived(0, r.sent.size()));
        const Bytes got = proxy.received(0);
        EXPECT_EQ(Bytes(got.begin(), got.begin() + static_cast<long>(r.sent.size())), r.sent);
        // On failure, nothing follows the bytes listed for the row.
        if (!r.message.isEmpty()) {
            EXPECT_EQ(got.size(), r.sent.size());
        }
    }
}

// Failures while the reconnect window is loaded, or while another failure box is open,
// go to Sysmsg(0): boxes never stack.
TEST(Socks5Tunnel, QuietFailuresAndOneBoxAtATime) {
    {
        // With quiet set, even an immediate refusal goes to the Sysmsg line and no box is asked.
        Tunnel t(testsupport::freeLocalPort());
        t.quiet = true;
        t.socks->ProxyConnect();
        EXPECT_TRUE(t.prompter.asked.empty());
        EXPECT_EQ(t.sysmsg, std::vector<QString>{connection::kProxyRequestFailed});
    }
    // A prompter whose box, while open (its event loop running), sees a second attempt fail.
    struct NestingPrompter : platform::Prompter {
        std::function<void()> whileOpen;
        std::function<bool()> until;
        std::vector<QString> texts;
        int ask(const platform::MessageRequest& req) override {
            texts.push_back(req.text);
            // std::exchange clears whileOpen before it runs, so the nested failure does not start
            // yet another attempt from inside the box.
            if (auto f = std::exchange(whileOpen, nullptr)) {
                f();
                EXPECT_TRUE(waitUntil(until));
            }
            return platform::IdOk;
        }
    };
    Socks5Script rejects;
    rejects.steps = {{4, {5, 0xFF}}};
    ScriptedSocks5Server proxy({rejects});
    NestingPrompter nesting;
    Tunnel t(proxy.port());
    // The tunnel again, its failures asked of the nesting prompter; the byte core's replies
    // and the socket's close go to the tunnel the rig holds.
    t.socks = std::make_unique<Socks5>(Socks5Links{
        .shared = t.shared,
        .connection = t.connection,
        .socket = *t.socket,
        .clock = t.clock,
        .prompter = nesting,
        .process = t.process,
        .setSysmsgLine = [&](const QString& line) { t.sysmsg = {line}; },
    });
    auto& socks = *t.socks;
    nesting.whileOpen = [&] { socks.ProxyConnect(); };
    nesting.until = [&] { return !t.sysmsg.empty(); };
    socks.ProxyConnect();
    ASSERT_TRUE(waitUntil([&] { return !nesting.texts.empty() && !t.sysmsg.empty(); }));
    // The second connection to the proxy is closed too, so the nested attempt failed in the same
    // way as the first.
    ASSERT_TRUE(proxy.waitForPeerClose(1));
    EXPECT_EQ(nesting.texts, std::vector<QString>{connection::kProxyRequestFailed});
    EXPECT_EQ(t.sysmsg, std::vector<QString>{connection::kProxyRequestFailed});
}

// Through the real proxy to a local game server.
TEST(Socks5Tunnel, ThroughMicrosocks) {
    struct Row {
        QString proxyUser, proxyPassword;  // microsocks' own pair; empty: no authentication
        QString user, password;            // what the client offers
        bool ok;
    };
    const std::vector<Row> rows{
        {"", "", "", "", true},
        {"alice", "secret", "alice", "secret", true},
        {"alice", "secret", "alice", "wrong", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.password.toStdString());
        testsupport::Microsocks proxy(r.proxyUser, r.proxyPassword);
        ASSERT_TRUE(proxy.ready()) << "microsocks did not start";
        testsupport::FakeGameServer server;
        Tunnel t(proxy.port());
        t.shared.launch.ServerHost = QStringLiteral("127.0.0.1");
        t.shared.launch.ServerPort = server.port();
        t.shared.launch.ProxyUser = r.user;
        t.shared.launch.ProxyPassword = r.password;
        t.socks->ProxyConnect();
        ASSERT_TRUE(waitUntil([&] { return t.settled(); }));
        if (r.ok) {
            ASSERT_TRUE(t.up()) << t.boxText().toStdString();
            EXPECT_EQ(t.seated, 1);
            ASSERT_TRUE(server.waitForFrames(1));
            EXPECT_EQ(server.frames()[0].bytes[3], state::CmdLogin);
            // And back: a frame from the server reaches RecvRing whole.
            server.send("cmd=24 seat=1");
            ASSERT_TRUE(
                waitUntil([&] { return t.shared.rings.recvWaiting() == state::kFrameSize; }));
        } else {
            // With a wrong password the client gets the authentication failure, and the game
            // server never sees a connection.
            EXPECT_EQ(t.boxText(), connection::kProxyAuthFailed);
            testsupport::pumpEvents();
            EXPECT_EQ(server.connectionCount(), 0);
        }
    }
}

}  // namespace
