// Reconnect attempts and the invisible reconnect window, on a manual clock.

#include "connection/reconnect.h"
#include "support/hand_socket.h"
#include "tunnel_binding.h"

#include <gtest/gtest.h>

#include <QThread>
#include <memory>

#include "support/socks5_server.h"
#include "support/wait.h"
#include "table_window/frm_reconnect.h"

namespace {

// Qt's events, then a moment of real time for the peers on their own threads, so that a
// wait on the manual clock does not outrun them.
void yieldEvents() {
    testsupport::pumpEvents();
    QThread::usleep(200);
}

using table_window::frmReconnect;

// A socket whose connects fail at once, except the one numbered succeedAt (from 1).
// Each attempt fails until attempt succeedAt (0: never); the attempts' times are kept.
class CountingSocket : public testsupport::HandSocket {
  public:
    void connect() override {
        ++connects;
        connectTimes.push_back(clock ? clock->tickCount() : 0);
        st = (succeedAt > 0 && connects >= succeedAt) ? StateConnected : StateError;
    }
    void sendData(std::span<const uint8_t>) override {}
    using platform::TcpSocket::sendData;
    int succeedAt = 0;
    std::vector<uint32_t> connectTimes;
    platform::Clock* clock = nullptr;
};

// A socket that never gets past connecting.
class HangingSocket : public CountingSocket {
  public:
    void connect() override {
        ++connects;
        st = StateConnecting;
    }
};

struct Attempts {
    explicit Attempts(int16_t proxyType, std::unique_ptr<platform::TcpSocket> sock = nullptr)
        : socket(sock ? std::move(sock) : std::make_unique<CountingSocket>()) {
        // HangingSocket derives from CountingSocket, so it also gets the manual clock; any other
        // socket type passed in is left without one.
        if (auto* c = dynamic_cast<CountingSocket*>(socket.get())) c->clock = &clock;
        shared.launch.ProxyType = proxyType;
        shared.launch.ServerHost = QStringLiteral("10.1.2.3");
        shared.launch.ServerPort = 6000;
        shared.launch.ProxyHost = QStringLiteral("127.0.0.1");
        // Each manual clock step yields to Qt events and to the peer threads. Without that, a step
        // could pass a timeout before a real socket has had a chance to answer.
        clock.eventHook = [] { yieldEvents(); };
        // A small login frame with a command byte and a few marker bytes. The reconnect test
        // checks that Reconnect rewrites only some of these bytes.
        login[3] = state::CmdLogin;
        login[14] = 1;
        login[16] = 'n';
        login[32] = 't';

        socks = std::make_unique<connection::Socks5>(connection::Socks5Links{
            .shared = shared,
            .connection = connection,
            .socket = *socket,
            .clock = clock,
            .prompter = prompter,
            .process = process,
            .setSysmsgLine = [this](const QString& l) { sysmsg = {l}; },
            .quietFailures = [this] { return window->loaded(); },
        });
        testsupport::bindTunnel(*socket, connection, socks);

        reconnector = std::make_unique<connection::Reconnector>(connection::ReconnectorLinks{
            .shared = shared,
            .socket = *socket,
            .socks = *socks,
            .clearSysmsg = [this] { sysmsg.clear(); },
            .setSysmsgLine = [this](const QString& l) { sysmsg = {l}; },
            .emptyRecvRing = [this] { shared.rings.RecvRead = shared.rings.RecvWrite = 0; },
            .armLogin = [this] { ++loginArmed; },
        });

        window = std::make_unique<table_window::ReconnectWindow>(table_window::ReconnectWindowLinks{
            .forms = &forms,
            .clock = clock,
            .Winsock1 = *socket,
            .shared = shared,
            .reconnector = *reconnector,
            .prompter = prompter,
            .process = process,
            .imageIds = imageIds,
            .loginFrame = login,
            .RestoreLobby = [this] { ++restores; },
            .giveUpTable = [this] { ++tableGivenUp; },
        });
    }
    // window is declared before login, sysmsg and the counters, so by default it would outlive
    // them. Resetting it first tears the window down while the frame and the callbacks' targets
    // still exist.
    ~Attempts() { window.reset(); }

    CountingSocket& counting() { return dynamic_cast<CountingSocket&>(*socket); }
    frmReconnect* form() { return window->form(); }

    state::Shared shared;
    connection::Connection connection{{.shared = shared, .proxyReplySink = testsupport::replySinkTo(socks)}};
    std::unique_ptr<platform::TcpSocket> socket;
    platform::ManualClock clock;
    platform::RecordingPrompter prompter;
    platform::FakeProcess process;
    platform::ui::Forms forms;
    common::ImageIds imageIds;
    std::unique_ptr<connection::Socks5> socks;
    std::unique_ptr<connection::Reconnector> reconnector;
    std::unique_ptr<table_window::ReconnectWindow> window;
    state::WireFrame login{};
    std::vector<QString> sysmsg;
    int loginArmed = 0, restores = 0, tableGivenUp = 0;
};

// Reconnect changes byte 3 to 0x1C, copies the two echo bytes to 260 and 261, and copies the four
// id bytes unchanged to 268 to 271. Every other byte must match the original frame, byte 14
// included.
TEST(Reconnect, FrameCarriesEchoBytesAndTheIdUnchanged) {
    // The ids cover a low byte with its top bit set, a small value, a top bit only in byte 271,
    // and all ones. This shows no byte is sign-extended or reordered.
    const std::vector<std::array<uint8_t, 4>> ids{
        {0x80, 0x01, 0x00, 0x00},  // 384
        {0x02, 0x01, 0x00, 0x00},  // 258
        {0x00, 0x00, 0x00, 0x80},  // byte 271 at 80 and above
        {0xFF, 0xFF, 0xFF, 0xFF},
    };
    for (const auto& id : ids) {
        Attempts a(0);
        a.shared.proto.EchoBytes = {0x33, 0x44};
        a.shared.proto.ReconnectId = id;
        state::WireFrame expected = a.login;
        expected[3] = 0x1C;
        expected[260] = 0x33;
        expected[261] = 0x44;
        std::copy(id.begin(), id.end(), expected.begin() + 268);
        a.reconnector->Reconnect(a.login);
        EXPECT_EQ(a.login, expected);
        EXPECT_EQ(a.login[14], 1);
    }
}

// With proxy type 0 the attempt connects straight to the server host. Only the receive ring is
// emptied, so frames queued during the outage are still sent once the link is back.
TEST(Reconnect, DirectAttemptEmptiesOnlyTheReceiveRing) {
    Attempts a(0);
    a.shared.rings.RecvWrite = 100;                    // a partial frame of the lost connection
    a.shared.rings.SendWrite = 2 * state::kFrameSize;  // frames queued during the outage
    a.shared.rings.TunnelUp = false;
    a.reconnector->Reconnect(a.login);
    EXPECT_EQ(a.shared.rings.recvWaiting(), 0);
    EXPECT_EQ(a.shared.rings.sendWaiting(), 2 * state::kFrameSize);
    EXPECT_TRUE(a.shared.rings.TunnelUp);
    EXPECT_EQ(a.counting().connects, 1);
    EXPECT_EQ(a.socket->remoteHost(), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(a.loginArmed, 1);
    EXPECT_EQ(a.sysmsg, std::vector<QString>{connection::kReconnectingLine});
}

// Trace: the first second is the countdown. Then each 3000 ms tick makes one attempt, so 903000 ms
// gives 301 attempts. The next tick gives up: one box, a lobby restore and the end of the process.
TEST(ReconnectWindow, GivesUpAfterExactly301Attempts) {
    Attempts a(0);
    a.window->load();
    ASSERT_TRUE(a.window->loaded());
    // The window loads hidden; the loaded check passes even though the form is not shown.
    EXPECT_FALSE(a.form()->isVisible());
    EXPECT_EQ(a.form()->lbTime.caption(), QStringLiteral("1 秒后自动重连"));
    a.clock.advance(1000);  // the countdown
    EXPECT_EQ(a.counting().connects, 0);
    a.clock.advance(3000 * 301);
    EXPECT_EQ(a.counting().connects, 301);
    for (size_t i = 1; i < a.counting().connectTimes.size(); ++i)
        ASSERT_EQ(a.counting().connectTimes[i] - a.counting().connectTimes[i - 1], 3000u);
    EXPECT_TRUE(a.prompter.asked.empty());
    EXPECT_FALSE(a.process.ended());
    a.clock.advance(3000);
    ASSERT_EQ(a.prompter.asked.size(), 1u);
    EXPECT_EQ(a.prompter.asked[0].text, table_window::kReconnectGaveUp);
    EXPECT_EQ(a.prompter.asked[0].title, connection::kProgramTitle);
    EXPECT_EQ(a.restores, 1);
    EXPECT_TRUE(a.process.ended());
    // After giving up, 30 more seconds bring no further attempts and no second box.
    a.clock.advance(30000);
    EXPECT_EQ(a.counting().connects, 301);
    EXPECT_EQ(a.prompter.asked.size(), 1u);
}

// With success on the third attempt, the window stays loaded through that tick. It unloads at the
// next tick, and after that nothing more is tried.
TEST(ReconnectWindow, UnloadsAtTheTickAfterTheConnectionIsBack) {
    Attempts a(0);
    a.counting().succeedAt = 3;
    a.window->load();
    a.clock.advance(1000 + 3 * 3000);
    EXPECT_EQ(a.counting().connects, 3);
    EXPECT_TRUE(a.window->loaded());
    a.clock.advance(3000);
    EXPECT_FALSE(a.window->loaded());
    a.clock.advance(30000);
    EXPECT_EQ(a.counting().connects, 3);
    // Loaded again: the attempts count from 0.
    a.window->load();
    EXPECT_EQ(a.form()->ReconnectTries, 0);
}

// Through the proxy, the hanging socket's first attempt blocks inside its tick while the manual
// clock moves on by the connect limit. The ticks that pass during that wait do not count as
// attempts, so the second attempt only comes one period after the wait ends.
TEST(ReconnectWindow, TicksDuringAProxyWaitCountNothing) {
    Attempts a(5, std::make_unique<HangingSocket>());
    a.window->load();
    a.clock.advance(1000 + 3000);  // the first attempt waits 15 s inside this tick
    EXPECT_EQ(a.form()->ReconnectTries, 1);
    EXPECT_EQ(a.counting().connects, 1);
    EXPECT_TRUE(a.prompter.asked.empty());
    // The window is loaded, so the proxy failure goes to the Sysmsg line and no box is shown.
    EXPECT_EQ(a.sysmsg, std::vector<QString>{connection::kProxyRequestFailed});
    a.clock.advance(3000);
    EXPECT_EQ(a.form()->ReconnectTries, 2);
}

// A proxy that accepts and always rejects the greeting: failures go to Sysmsg(0), the
// window stays loaded so the attempts are counted across, and exactly one box comes at
// the end.
TEST(ReconnectWindow, FailingProxyStillEndsAfter301Attempts) {
    // The proxy answers each 4-byte greeting with version 5 and method 0xFF, which means no
    // acceptable method, so every attempt fails at the greeting.
    testsupport::Socks5Script rejects;
    rejects.steps.emplace_back(4, testsupport::Bytes{5, 0xFF});
    testsupport::ScriptedSocks5Server proxy({rejects});
    Attempts a(5, std::make_unique<platform::QtTcpSocket>());
    a.shared.launch.ProxyPort = proxy.port();
    a.window->load();
    a.clock.advance(1000);
    // Each tick waits until the tunnel has finished its exchange on the real socket, so no attempt
    // overlaps the next. The 2000 bound stops a runaway loop if the process never ends.
    for (int i = 0; i < 2000 && !a.process.ended(); ++i) {
        a.clock.advance(3000);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !a.socks->negotiating(); }));
    }
    EXPECT_TRUE(a.process.ended());
    // One proxy connection per attempt: 301 in all, as on the direct path.
    EXPECT_EQ(proxy.connectionCount(), 301);
    ASSERT_EQ(a.prompter.asked.size(), 1u);
    EXPECT_EQ(a.prompter.asked[0].text, table_window::kReconnectGaveUp);
}

}  // namespace
