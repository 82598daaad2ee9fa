/*
 * Tests the bus that carries numbered window messages between processes over Unix-domain sockets,
 * one endpoint file per caption in a folder only this user may use. A WindowBus finds a caption's
 * endpoint, posts to it or sends and waits for the answer, and registers a handler so that others
 * can reach a caption of its own. FakeLobby plays the other side: it keeps what it receives and
 * answers sends, and it can post and send too. Raw sockets stand in for peers that misbehave or
 * never answer. The folder must be a real folder with mode 0700, owned by this user.
 */
#include "platform/window_bus.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include "platform/sys_command.h"
#include "support/fake_lobby.h"
#include "support/wait.h"

using platform::BusWindow;
using platform::WindowBus;
using testsupport::FakeLobby;
using testsupport::waitUntil;

namespace {

struct Received {
    uint32_t msg, wParam, lParam;
    // The defaulted comparison lets EXPECT_EQ compare whole vectors of received messages.
    bool operator==(const Received&) const = default;
};

class WindowBusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        folder = tmp.filePath("window-bus");
    }
    // A raw Unix-domain connection to an endpoint, for peers that misbehave.
    int rawConnect(const QString& path) {
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Zero-filling the address leaves sun_path terminated as long as the path is shorter than
        // it; the returned descriptor belongs to the caller, who closes it.
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        QByteArray p = QFile::encodeName(path);
        memcpy(a.sun_path, p.constData(), static_cast<size_t>(p.size()));
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        return fd;
    }
    QTemporaryDir tmp;
    QString folder;
};

}  // namespace

TEST_F(WindowBusTest, EndpointIsTheMd5OfTheCaptionInAPrivateFolder) {
    FakeLobby lobby(folder);
    // The lobby's endpoint is a fixed name in the folder, and the bus must derive the same path
    // from the caption.
    EXPECT_EQ(lobby.endpoint(), folder + "/ca295631d155f77df7d2e797c48fb426");
    WindowBus bus(folder);
    EXPECT_EQ(bus.endpointPath(QStringLiteral("Pelko山庄")), lobby.endpoint());
    auto w = bus.find(QStringLiteral("Pelko山庄"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->endpoint, lobby.endpoint());
    // A caption that only shares a prefix with a live one is not found.
    EXPECT_FALSE(bus.find(QStringLiteral("Pelko")));
}

TEST_F(WindowBusTest, PostAndSendReachTheLobbyAndSendGetsItsAnswer) {
    FakeLobby lobby(folder);
    // Every send the lobby answers returns this value, so send must hand it back unchanged.
    lobby.setAnswer(0xDEADBEEF);
    WindowBus bus(folder);
    auto w = bus.find(QStringLiteral("Pelko山庄"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(bus.post(*w, 0x16, 0, 0));
    bool answered = false;
    EXPECT_EQ(bus.send(*w, platform::WM_SYSCOMMAND, platform::SC_RESTORE, 0x12345678, &answered),
              0xDEADBEEFu);
    EXPECT_TRUE(answered);
    // Both records are awaited before they are read; the post went first, so it is m[0].
    ASSERT_TRUE(lobby.waitForMessages(2));
    auto m = lobby.messages();
    EXPECT_EQ(m[0].kind, FakeLobby::kPost);
    EXPECT_EQ(m[0].msg, 0x16u);
    EXPECT_EQ(m[1].kind, FakeLobby::kSend);
    // Symbolic constants arrive as plain numbers: WM_SYSCOMMAND as 0x112, SC_RESTORE as 0xF120.
    EXPECT_EQ(m[1].msg, 0x112u);
    EXPECT_EQ(m[1].wParam, 0xF120u);
    EXPECT_EQ(m[1].lParam, 0x12345678u);
}

TEST_F(WindowBusTest, RegisteredWindowHandlesPostsAndAnswersSends) {
    WindowBus bus(folder);
    std::vector<Received> got;
    ASSERT_TRUE(bus.registerWindow("Dunmarra", [&](uint32_t m, uint32_t w, uint32_t l) {
        got.push_back({m, w, l});
        // Only message 0x465 gets a nonzero answer, so the 7 below proves the send reached this
        // handler.
        return m == 0x465 ? 7u : 0u;
    }));
    FakeLobby lobby(folder);
    EXPECT_TRUE(lobby.post("Dunmarra", 0x303, 1, 2));
    ASSERT_TRUE(waitUntil([&] { return got.size() == 1; }));
    // 0xFFFFFFFF and 0x80000000 test that the top bit of each parameter survives the trip
    // unchanged.
    EXPECT_EQ(lobby.send("Dunmarra", 0x465, 0xFFFFFFFF, 0x80000000), std::optional<uint32_t>(7));
    EXPECT_EQ(got, (std::vector<Received>{{0x303, 1, 2}, {0x465, 0xFFFFFFFF, 0x80000000}}));

    // A second bus cannot take a caption held by a live window.
    WindowBus other(folder);
    EXPECT_FALSE(other.registerWindow("Dunmarra", [](uint32_t, uint32_t, uint32_t) { return 0u; }));

    // Unregistering removes the endpoint file, so find fails, posts fail and the caption is free
    // for another bus.
    bus.unregisterWindow("Dunmarra");
    EXPECT_FALSE(bus.find("Dunmarra"));
    EXPECT_FALSE(lobby.post("Dunmarra", 0x303));
    EXPECT_FALSE(QFile::exists(bus.endpointPath("Dunmarra")));
    // Now the caption is free again.
    EXPECT_TRUE(other.registerWindow("Dunmarra", [](uint32_t, uint32_t, uint32_t) { return 0u; }));
}

TEST_F(WindowBusTest, EndpointLeftByADeadWindowIsTakenOver) {
    { FakeLobby gone(folder, "Dunmarra"); }
    // Leave a socket file with nobody listening behind it.
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    // A throwaway bus just to compute the endpoint path for the caption.
    QByteArray p = QFile::encodeName(WindowBus(folder).endpointPath("Dunmarra"));
    memcpy(a.sun_path, p.constData(), static_cast<size_t>(p.size()));
    // Binding creates the socket file; closing without listen leaves a file that refuses every
    // connection, like one left by a window that died.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ::close(fd);
    WindowBus bus(folder);
    // find fails because nothing answers at the stale file, even though the file exists.
    EXPECT_FALSE(bus.find("Dunmarra"));
    int n = 0;
    // Registering must take over the stale file; the handler counts calls, so the first send is
    // answered with 1.
    ASSERT_TRUE(bus.registerWindow("Dunmarra",
                                   [&](uint32_t, uint32_t, uint32_t) { return uint32_t(++n); }));
    FakeLobby lobby(folder);
    EXPECT_EQ(lobby.send("Dunmarra", 1), std::optional<uint32_t>(1));
}

TEST_F(WindowBusTest, LobbyGoneAfterUnregister) {
    FakeLobby lobby(folder);
    WindowBus bus(folder);
    auto w = bus.find(QStringLiteral("Pelko山庄"));
    ASSERT_TRUE(w);
    lobby.unregister();
    EXPECT_FALSE(bus.find(QStringLiteral("Pelko山庄")));
    // With the lobby gone, post fails, and send returns 0 with answered cleared, even though it
    // was set to true beforehand.
    EXPECT_FALSE(bus.post(*w, 0x16));
    bool answered = true;
    EXPECT_EQ(bus.send(*w, 0x112, 0xF120, 0, &answered), 0u);
    EXPECT_FALSE(answered);
    // The old handle works again once the lobby is back, because it only holds the endpoint path.
    lobby.registerAgain();
    EXPECT_TRUE(bus.post(*w, 0x16));
}

TEST_F(WindowBusTest, FolderNotPrivateToTheUserIsNotUsed) {
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        bool usable;
        const char* problem;  // what folderProblem() says
    };
    const std::vector<Case> cases = {
        {"created when missing", [](const QString&) {}, true, ""},
        {"mode 0700",
         [](const QString& f) {
             QDir().mkpath(f);
             ::chmod(QFile::encodeName(f), 0700);
         },
         true, ""},
        {"open to the group",
         [](const QString& f) {
             QDir().mkpath(f);
             ::chmod(QFile::encodeName(f), 0750);
         },
         false, "others may use it (mode 0750; it must be 0700)"},
        {"open to all",
         [](const QString& f) {
             QDir().mkpath(f);
             ::chmod(QFile::encodeName(f), 0777);
         },
         false, "others may use it (mode 0777; it must be 0700)"},
        {"a symbolic link to a private folder",
         [](const QString& f) {
             QDir().mkpath(f + "-real");
             ::chmod(QFile::encodeName(f + "-real"), 0700);
             QFile::link(f + "-real", f);
         },
         false, "it is a symbolic link"},
        {"a file",
         [](const QString& f) {
             QFile file(f);
             file.open(QIODevice::WriteOnly);
         },
         false, "it is not a folder"},
    };
    for (size_t i = 0; i < cases.size(); i++) {
        SCOPED_TRACE(cases[i].name);
        // Each case gets its own folder, bus0, bus1 and so on, so one case's leftovers cannot
        // affect the next.
        const QString f = tmp.filePath(QString("bus%1").arg(i));
        cases[i].make(f);
        WindowBus bus(f);
        EXPECT_EQ(bus.usable(), cases[i].usable);
        // folderProblem is empty for a usable folder and otherwise gives the exact reason shown in
        // the case.
        EXPECT_EQ(bus.folderProblem().value_or(QString()), QString::fromLatin1(cases[i].problem));
        const bool registered =
            bus.registerWindow("Dunmarra", [](uint32_t, uint32_t, uint32_t) { return 0u; });
        EXPECT_EQ(registered, cases[i].usable);
        if (!cases[i].usable) {
            EXPECT_FALSE(bus.find("Dunmarra"));
            EXPECT_FALSE(QFile::exists(bus.endpointPath("Dunmarra")));
        } else {
            // A usable folder, including the one the bus made itself, must end up as mode 0700;
            // lstat checks the path itself, not a link's target.
            struct stat st {};
            ASSERT_EQ(::lstat(QFile::encodeName(f), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0700u);
        }
    }
}

// Another user who makes the shared fallback folder first keeps this user off the bus.
TEST_F(WindowBusTest, FolderOfAnotherUserIsNotUsed) {
    // Changing a folder's owner needs root, so anyone else skips the test.
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder), 0700), 0);
    ASSERT_EQ(::chown(QFile::encodeName(folder), 65534, 65534), 0);
    WindowBus bus(folder);
    EXPECT_FALSE(bus.usable());
    EXPECT_EQ(bus.folderProblem().value_or(QString()),
              "it belongs to user 65534, not to this user (0)");
    EXPECT_FALSE(bus.registerWindow("Dunmarra", [](uint32_t, uint32_t, uint32_t) { return 0u; }));
}

TEST_F(WindowBusTest, PeerThatSendsAShortRecordIsDroppedUnhandled) {
    WindowBus bus(folder);
    // A short record timeout keeps the test fast: a partial record is given 100 ms to finish.
    bus.setRecordTimeoutMs(100);
    int handled = 0;
    ASSERT_TRUE(bus.registerWindow("Dunmarra", [&](uint32_t, uint32_t, uint32_t) {
        handled++;
        return 0u;
    }));
    const QByteArray rec = WindowBus::record(WindowBus::KindSend, 0x400, 0, 0);
    int fd = rawConnect(bus.endpointPath("Dunmarra"));
    // Only the first 8 bytes of the record go out, so the receiver must not handle it.
    ASSERT_EQ(::write(fd, rec.constData(), 8), 8);
    // The receiver closes the connection once the time for a whole record is up.
    char c;
    // recv returning 0 means the bus closed the connection in an orderly way; MSG_DONTWAIT keeps
    // each poll from blocking.
    bool closed = waitUntil([&] { return ::recv(fd, &c, 1, MSG_DONTWAIT) == 0; });
    EXPECT_TRUE(closed);
    // The rest of the record, too late, changes nothing.
    (void)!::send(fd, rec.constData() + 8, 8, MSG_NOSIGNAL);
    ::close(fd);
    // Pending events run first, so a late handling would already show in the count.
    testsupport::pumpEvents();
    EXPECT_EQ(handled, 0);
    // A peer that gives up halfway is dropped as well; whole records still work.
    fd = rawConnect(bus.endpointPath("Dunmarra"));
    // 15 bytes, one fewer than the 16 sent in two parts above, then the peer closes.
    ASSERT_EQ(::write(fd, rec.constData(), 15), 15);
    ::close(fd);
    FakeLobby lobby(folder);
    // A whole record still gets through after both bad peers, and the handler has now run exactly
    // once.
    EXPECT_EQ(lobby.send("Dunmarra", 0x400), std::optional<uint32_t>(0));
    EXPECT_EQ(handled, 1);
}

TEST_F(WindowBusTest, SendToAWindowThatNeverAnswersGoesOnAfterTheLimit) {
    WindowBus bus(folder);
    ASSERT_TRUE(bus.usable());
    // A listener that never accepts: the connection completes, no answer ever comes.
    const QString path = bus.endpointPath("Silent");
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    QByteArray p = QFile::encodeName(path);
    memcpy(a.sun_path, p.constData(), static_cast<size_t>(p.size()));
    // Bind and listen without accept: connect succeeds through the backlog, but nothing ever reads
    // the record or answers it.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(fd, 4), 0);
    // 150 ms bounds the wait for an answer, so send gives up instead of hanging.
    bus.setSendTimeoutMs(150);
    auto w = bus.find("Silent");
    ASSERT_TRUE(w);
    bool answered = true;
    // When no answer comes in time, send returns 0 and reports answered as false.
    EXPECT_EQ(bus.send(*w, 0x112, 0xF120, 0, &answered), 0u);
    EXPECT_FALSE(answered);
    ::close(fd);
}

TEST_F(WindowBusTest, SysCommandRestoresAndMinimises) {
    QWidget w;
    w.show();
    EXPECT_TRUE(platform::applySysCommand(w, platform::WM_SYSCOMMAND, platform::SC_MINIMIZE));
    EXPECT_TRUE(w.windowState() & Qt::WindowMinimized);
    // The low four bits belong to the window system and do not change the command.
    EXPECT_TRUE(platform::applySysCommand(w, platform::WM_SYSCOMMAND, platform::SC_RESTORE | 2));
    EXPECT_FALSE(w.windowState() & Qt::WindowMinimized);
    EXPECT_FALSE(platform::applySysCommand(w, platform::WM_SYSCOMMAND, 0xF060));  // close: not ours
    // Only WM_SYSCOMMAND is acted on; another message is refused and the window stays as it is.
    EXPECT_FALSE(platform::applySysCommand(w, 0x16, platform::SC_MINIMIZE));
    EXPECT_FALSE(w.windowState() & Qt::WindowMinimized);
}

TEST_F(WindowBusTest, HandlerMayRunEventsOrUnregisterWhileHandling) {
    WindowBus bus(folder);
    FakeLobby lobby(folder);
    std::vector<uint32_t> order;
    ASSERT_TRUE(bus.registerWindow("Dunmarra", [&](uint32_t m, uint32_t, uint32_t) -> uint32_t {
        order.push_back(m);
        if (m == 1) {
            // Like a message box: events run, and a second message arrives meanwhile.
            EXPECT_TRUE(lobby.post("Dunmarra", 2));
            EXPECT_TRUE(waitUntil([&] { return order.size() == 2; }));
            order.push_back(100 + m);
        } else if (m == 3) {
            // Unregistering from inside the handler must not cut off the reply to the send being
            // handled.
            bus.unregisterWindow("Dunmarra");
        }
        return m * 10;
    }));
    EXPECT_EQ(lobby.send("Dunmarra", 1), std::optional<uint32_t>(10));
    EXPECT_EQ(order, (std::vector<uint32_t>{1, 2, 101}));
    // Unregistering from inside the handler still answers the send that is being handled.
    EXPECT_EQ(lobby.send("Dunmarra", 3), std::optional<uint32_t>(30));
    EXPECT_FALSE(bus.find("Dunmarra"));
    // Pending events run before the bus and lobby go out of scope.
    testsupport::pumpEvents();
}
