/*
 * Drives QtTcpSocket against a FakeGameServer listening on the loopback address: its states from
 * closed through connecting to connected or error, received bytes gathered until taken, close
 * reported once and only for the peer's close, queued data written out on close, and reconnecting.
 * The Connected helper builds a socket already connected to a fresh server. It installs the close
 * and data-arrival callbacks before connecting, so no event comes before them. Each wait spins the
 * event loop until a condition holds, so the socket's asynchronous events run between steps.
 */
#include "platform/tcp_socket.h"

#include <gtest/gtest.h>

#include <QTcpServer>

#include "support/fake_game_server.h"
#include "support/frames.h"
#include "support/wait.h"

using platform::QtTcpSocket;
using platform::TcpSocket;
using testsupport::FakeGameServer;
using testsupport::waitUntil;

namespace {

// Holds a socket connected to its own server, counting onClose calls and keeping the byte count
// each onDataArrival reports.
struct Connected {
    FakeGameServer server;
    QtTcpSocket sock;
    int closes = 0;
    std::vector<qint64> arrivals;

    Connected() {
        sock.onClose = [this] { closes++; };
        sock.onDataArrival = [this](qint64 n) { arrivals.push_back(n); };
        sock.setRemoteHost("127.0.0.1");
        sock.setRemotePort(server.port());
        sock.connect();
        // connect() returns before the connection is made, so right after the call the state is
        // still Connecting.
        EXPECT_EQ(sock.state(), TcpSocket::StateConnecting);
        EXPECT_TRUE(waitUntil([&] { return sock.state() == TcpSocket::StateConnected; }));
        EXPECT_TRUE(server.waitForConnections(1));
    }
};

// A port that nobody listens on: bound and released at once.
int freePort() {
    // Listening on port 0 lets the system choose an unused port; the server is destroyed on
    // return, so nothing listens there any more.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

}  // namespace

TEST(TcpSocketTest, StatesFromClosedThroughConnectedToFailedConnect) {
    QtTcpSocket sock;
    EXPECT_EQ(sock.state(), TcpSocket::StateClosed);
    sock.setRemoteHost("127.0.0.1");
    sock.setRemotePort(freePort());
    sock.connect();
    EXPECT_EQ(sock.state(), TcpSocket::StateConnecting);
    // A connection refused on that port ends in StateError.
    EXPECT_TRUE(waitUntil([&] { return sock.state() == TcpSocket::StateError; }));
    // A failed connect is not a close of an established connection.
    bool closed = false;
    sock.onClose = [&] { closed = true; };
    // The callback is installed after the error and pending events are run, so an error that was
    // also reported as a close would set the flag.
    testsupport::pumpEvents();
    EXPECT_FALSE(closed);
    sock.close();
    EXPECT_EQ(sock.state(), TcpSocket::StateClosed);
}

TEST(TcpSocketTest, ServerRefusingThenAcceptingAgain) {
    FakeGameServer server;
    server.setRefusing(true);
    QtTcpSocket sock;
    sock.setRemoteHost("127.0.0.1");
    sock.setRemotePort(server.port());
    sock.connect();
    EXPECT_TRUE(waitUntil([&] { return sock.state() == TcpSocket::StateError; }));
    // setRefusing returns whether the server accepts again; the test stops if it does not.
    ASSERT_TRUE(server.setRefusing(false));
    sock.connect();
    EXPECT_TRUE(waitUntil([&] { return sock.state() == TcpSocket::StateConnected; }));
    EXPECT_TRUE(server.waitForConnections(1));
}

TEST(TcpSocketTest, DataArrivesInPiecesAndIsTakenWhole) {
    Connected c;
    auto f = testsupport::frame("cmd=6 seat=2 seq=9 v=1,-2,3,4 echo=1234");
    // The 272-byte frame is sent as 100 bytes and then the other 172, so the socket must gather
    // both pieces.
    c.server.sendRaw(std::span(f).first(100));
    ASSERT_TRUE(waitUntil([&] { return c.sock.bytesReceived() == 100; }));
    c.server.sendRaw(std::span(f).subspan(100));
    ASSERT_TRUE(waitUntil([&] { return c.sock.bytesReceived() == 272; }));
    ASSERT_FALSE(c.arrivals.empty());
    // The last arrival reports 272, the whole amount waiting, and not the 172 of the second piece.
    EXPECT_EQ(c.arrivals.back(), 272);
    // getData hands over every byte waiting and empties the buffer, so the count drops to zero.
    QByteArray got = c.sock.getData();
    EXPECT_EQ(got, QByteArray(reinterpret_cast<const char*>(f.data()), 272));
    EXPECT_EQ(c.sock.bytesReceived(), 0);
}

TEST(TcpSocketTest, PeerCloseFiresCloseOnceAndLeavesConnectedState) {
    Connected c;
    c.server.close();
    ASSERT_TRUE(waitUntil([&] { return c.closes > 0; }));
    // Events are run once more after the first close so that a second report would raise the count
    // above one.
    testsupport::pumpEvents();
    EXPECT_EQ(c.closes, 1);
    EXPECT_NE(c.sock.state(), TcpSocket::StateConnected);
    // Sending into a closed connection is dropped, not an error.
    c.sock.sendData(QByteArray(272, '\1'));
}

TEST(TcpSocketTest, CloseWritesOutEverythingQueuedThenCloses) {
    Connected c;
    // Far more than the kernel takes at once: the rest is still queued at close().
    QByteArray big(8 << 20, '\0');
    // Filling with i * 7 cut to a char gives a changing pattern, so lost, doubled or reordered
    // bytes make the compare fail.
    for (int i = 0; i < big.size(); i++) big[i] = static_cast<char>(i * 7);
    c.sock.sendData(big);
    c.sock.close();
    EXPECT_EQ(c.sock.state(), TcpSocket::StateClosed);
    // The server must have every byte before it sees the connection end.
    ASSERT_TRUE(c.server.waitForPeerClose());
    auto got = c.server.received(0);
    ASSERT_EQ(got.size(), static_cast<size_t>(big.size()));
    EXPECT_TRUE(
        std::equal(got.begin(), got.end(), reinterpret_cast<const uint8_t*>(big.constData())));
    EXPECT_EQ(c.closes, 0);  // our own close is not reported as the peer's
}

TEST(TcpSocketTest, ReconnectStartsAFreshConnectionWithNothingFromTheOldOne) {
    Connected c;
    c.server.sendRaw(std::vector<uint8_t>(100, 0xAB));
    ASSERT_TRUE(waitUntil([&] { return c.sock.bytesReceived() == 100; }));
    c.sock.connect();  // still connected: closes first
    // The old connection's buffered 100 bytes are dropped as soon as connect() is called.
    EXPECT_EQ(c.sock.bytesReceived(), 0);
    ASSERT_TRUE(waitUntil([&] { return c.sock.state() == TcpSocket::StateConnected; }));
    ASSERT_TRUE(c.server.waitForConnections(2));
    c.sock.sendData(QByteArray(272, '\x18'));
    ASSERT_TRUE(c.server.waitForFrames(1));
    // Connections are counted from zero, so the frame arrived on the second, new connection.
    EXPECT_EQ(c.server.frames()[0].connection, 1);
}
