/*
 * Tests the lobby link's answers to lobby window messages, its reconnect handling, and how it
 * restores, minimises or ends the client. Each test builds a Rig and drives a LobbyLink through
 * LobbyWndProc, RestoreLobby, MinimizeLobby, PostToLobby or RestoreLobbyAndEnd. It then checks
 * what the fake lobby received, whether info.qx still exists, the calls recorded on the port, the
 * socket's frames and counts, and whether and how the process ended. Posts reach the fake lobby on
 * another thread, so they are read through postsAfterSettling. Sends are recorded by the time the
 * call returns.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "platform/runtime_error.h"
#include "rig.h"
#include "support/failure_lines.h"
#include "support/wait.h"

using connection::LmIdle;
using connection::LmInGame;
using connection::LmLoggingIn;
using connection::LmReconnect;
using connection::LmSeated;
using platform::TcpSocket;
using rig::Rig;
using testsupport::FakeLobby;

namespace {

// Sends are dropped; posts keep their arrival order.
std::vector<uint32_t> posts(Rig& r) {
    std::vector<uint32_t> out;
    for (const auto& m : r.fakeLobby->messages())
        if (m.kind == FakeLobby::kPost) out.push_back(m.msg);
    return out;
}

// Posts travel to the fake lobby's thread: wait for the expected number to land, then a
// little longer for any that should not come.
std::vector<uint32_t> postsAfterSettling(Rig& r, size_t expected = 0) {
    // With expected at 0 the condition already holds, and only the settling pause follows.
    testsupport::waitUntil([&] { return posts(r).size() >= expected; });
    // Posts are written before the call that makes them returns; the lobby's thread reads
    // one within milliseconds.
    testsupport::pumpFor(100);
    return posts(r);
}

// The removal of info.qx is what the tests read as the table being released. A failing ASSERT_TRUE
// in a void helper returns from the helper only, so the test goes on.
void writeRecordFile(Rig& r) {
    QFile f(r.dir.path() + "/info.qx");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

}  // namespace

TEST(LobbyQuestions, AnswersByTableState) {
    struct Case {
        const char* name;
        uint32_t msg;
        bool loginInFlight, inGame;
        std::vector<uint32_t> posts;
        bool released;
    };
    // The seated question checks an outstanding login before InGame, so that case answers
    // LmLoggingIn even while playing. Only an idle seated question releases the table: info.qx is
    // deleted, the table window is minimised, ResetWall runs once and LoginInFlight is cleared.
    const Case cases[] = {
        {"in-game question, idle", LmInGame, false, false, {LmIdle}, false},
        {"in-game question, playing", LmInGame, false, true, {LmInGame}, false},
        {"seated question, login outstanding", LmSeated, true, true, {LmLoggingIn}, false},
        {"seated question, playing", LmSeated, false, true, {LmInGame}, false},
        {"seated question, idle", LmSeated, false, false, {LmIdle}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        writeRecordFile(r);
        r.pump.LoginInFlight = c.loginInFlight;
        r.table.InGame = c.inGame;
        // Both questions return 0 from the handler; the answer goes out as a post.
        EXPECT_EQ(r.lobby->LobbyWndProc(c.msg, 0, 0), 0u);
        EXPECT_EQ(postsAfterSettling(r, c.posts.size()), c.posts);
        EXPECT_EQ(QFile::exists(r.dir.path() + "/info.qx"), !c.released);
        EXPECT_EQ(r.port.count("minimizeTableWindow"), c.released ? 1 : 0);
        EXPECT_EQ(r.port.count("ResetWall"), c.released ? 1 : 0);
        EXPECT_EQ(r.pump.LoginInFlight, c.loginInFlight && !c.released);
    }
}

TEST(LobbyQuestions, SwallowedWhenNoLobbyIsThere) {
    for (bool blankCaption : {false, true}) {
        for (uint32_t msg : {LmInGame, LmSeated}) {
            SCOPED_TRACE(testing::Message() << "msg " << msg << " blank " << blankCaption);
            Rig r;
            writeRecordFile(r);
            if (blankCaption) {
                // A caption of only spaces counts as no lobby, the same as an unregistered window.
                r.shared.launch.LobbyCaption = QStringLiteral("  ");
            } else {
                r.fakeLobby->unregister();
            }
            bool passedOn = false;
            // The third argument receives the messages the link does not handle itself. Recording
            // whether it ran shows that a question with no lobby is not passed on.
            connection::LobbyLink lobby(*r.links, *r.release, [&](uint32_t, uint32_t, uint32_t) {
                passedOn = true;
                return 0u;
            });
            EXPECT_EQ(lobby.LobbyWndProc(msg, 0, 0), 0u);
            EXPECT_FALSE(passedOn);
            EXPECT_TRUE(QFile::exists(r.dir.path() + "/info.qx")) << "no reset";
            EXPECT_FALSE(r.process.ended());
            // Posts are checked only in the blank-caption case.
            if (blankCaption) {
                EXPECT_TRUE(postsAfterSettling(r).empty());
            }
        }
    }
}

TEST(LobbyIdle, WhileConnectedLeavesThenResetsAndAnswersNothing) {
    Rig r;
    r.socket.st = TcpSocket::StateConnected;
    r.shared.custom[0].seat = 2;
    r.pump.LoginSent = true;
    r.TimerKeepAlive.setEnabled(true);
    const uint32_t before = r.clock.tickCount();
    // Going idle while connected sends a leave frame, waits, closes the socket, stops the
    // keep-alive timer and clears LoginSent, all without resetting the wall or answering the
    // lobby.
    r.lobby->LobbyWndProc(LmIdle, 0, 0);

    auto frames = r.socket.frames();
    ASSERT_EQ(frames.size(), 1u);
    // The frame is value-initialised and compared whole, so every byte but the command (16 at byte
    // 3) and the seat (2 at byte 6) must be zero.
    state::WireFrame leave{};
    leave[3] = 16;
    leave[6] = 2;
    EXPECT_EQ(frames[0], leave);
    EXPECT_GE(r.clock.tickCount() - before, 400u) << "the leave frame gets its time";
    EXPECT_EQ(r.socket.closes, 1);
    EXPECT_FALSE(r.TimerKeepAlive.enabled());
    EXPECT_FALSE(r.pump.LoginSent);
    EXPECT_EQ(r.port.count("ResetWall"), 0);
    EXPECT_TRUE(postsAfterSettling(r).empty());
}

TEST(LobbyReconnect, DirectConnectsWithEmptyRingsAndALoginFrame) {
    Rig r;
    r.shared.launch.ServerHost = QStringLiteral("127.0.0.1");
    r.shared.launch.ServerPort = 6000;
    r.socket.st = TcpSocket::StatePeerClosed;
    // 100 bytes are less than one 272-byte frame, so without the ring reset they would shift every
    // later frame.
    r.socket.arrive(QByteArray(100, '\x01'));  // a partial frame of the old connection
    r.queue(7);
    r.pump.LoginFrame[3] = 28;  // turned into the reconnect frame earlier
    r.table.AnNiuPressed[2] = true;

    // Without a tunnel, a reconnect closes the socket, connects to the launch host and port, and
    // empties both rings, dropping the partial bytes and the queued frame. It also turns the login
    // frame from 28 back to 18, marks the login pending and in flight, starts TimerBong, clears
    // the pressed button and restores the start button.
    r.lobby->LobbyWndProc(LmReconnect, 0, 0);
    EXPECT_EQ(r.socket.closes, 1) << "a socket that is not closed is closed first";
    EXPECT_EQ(r.socket.connects, 1);
    EXPECT_EQ(r.socket.remoteHost(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(r.socket.remotePort(), 6000);
    EXPECT_EQ(r.shared.rings.recvWaiting(), 0);
    EXPECT_EQ(r.shared.rings.sendWaiting(), 0);
    EXPECT_EQ(r.pump.LoginFrame[3], 18);
    EXPECT_TRUE(r.pump.LoginPending);
    EXPECT_TRUE(r.pump.LoginInFlight);
    EXPECT_TRUE(r.TimerBong.enabled());
    EXPECT_FALSE(r.table.AnNiuPressed[2]);
    EXPECT_EQ(r.port.count("startButtonNormal"), 1);

    // The login goes out at once, and what follows decodes aligned.
    r.socket.st = TcpSocket::StateConnected;
    // Four ticks, because a pending login is tried only on every fourth tick.
    r.ticks(4);
    ASSERT_EQ(r.socket.frames().size(), 1u);
    EXPECT_EQ(r.socket.frames()[0][3], 18);
    r.arriveFrames(2, 9);
    // After the reset the two frames start on a frame boundary. They decode once a quiet tick has
    // passed, one per tick, so four ticks are enough for both.
    r.ticks(4);
    ASSERT_EQ(r.port.dispatched.size(), 2u);
    EXPECT_EQ(r.port.dispatched[0].cmd, 9);
    EXPECT_EQ(r.port.dispatched[1].cmd, 9);
}

TEST(LobbyReconnect, OtherProxyTypesTouchNoSocket) {
    for (int type : {3, 5}) {
        SCOPED_TRACE(type);
        Rig r;
        r.shared.launch.ProxyType = static_cast<int16_t>(type);
        r.pump.LoginPending = true;
        r.pump.LoginFrame[3] = 28;  // turned into the reconnect frame earlier
        // For proxy types 3 and 5 no socket is closed or opened and TimerBong stays off. Only type
        // 5 calls ProxyConnect, turns the frame back to 18 and clears LoginPending; type 3 changes
        // nothing but the start button.
        r.lobby->LobbyWndProc(LmReconnect, 0, 0);
        EXPECT_EQ(r.socket.connects + r.socket.closes, 0);
        // Through the tunnel the lobby's reconnect logs in again, never as a reconnect.
        EXPECT_EQ(r.pump.LoginFrame[3], type == 5 ? 18 : 28);
        EXPECT_FALSE(r.TimerBong.enabled());
        EXPECT_EQ(r.port.count("ProxyConnect"), type == 5 ? 1 : 0);
        EXPECT_EQ(r.pump.LoginPending, type != 5);
        EXPECT_EQ(r.port.count("startButtonNormal"), 1);
    }
}

TEST(LobbyWindow, RestoreAndMinimiseFollowTheCaption) {
    {
        Rig r;
        // Both calls send synchronously (kSend) a WM_SYSCOMMAND, the first with SC_RESTORE and the
        // second with SC_MINIMIZE.
        r.lobby->RestoreLobby();
        r.lobby->MinimizeLobby();
        auto msgs = r.fakeLobby->messages();
        ASSERT_EQ(msgs.size(), 2u);
        EXPECT_EQ(msgs[0].kind, FakeLobby::kSend);
        EXPECT_EQ(msgs[0].msg, platform::WM_SYSCOMMAND);
        EXPECT_EQ(msgs[0].wParam, platform::SC_RESTORE);
        EXPECT_EQ(msgs[1].wParam, platform::SC_MINIMIZE);
        EXPECT_FALSE(r.process.ended());
    }
    {
        Rig r;
        r.fakeLobby->unregister();
        r.lobby->MinimizeLobby();
        // An unregistered lobby ends the process on minimise. The next block shows that an empty
        // caption, by contrast, makes restore and post do nothing, and the process stays up.
        EXPECT_TRUE(r.process.ended()) << "no lobby, no purpose";
    }
    {
        Rig r;
        r.shared.launch.LobbyCaption.clear();
        r.lobby->RestoreLobby();
        r.lobby->PostToLobby(LmReconnect);
        EXPECT_FALSE(r.process.ended());
        EXPECT_TRUE(postsAfterSettling(r).empty());
    }
}

// Whenever the lobby window cannot be reached the client ends with a status and a line of
// its own: the lobby gone, or a bus folder the check refuses (as one another user made).
TEST(LobbyWindow, EndingWithoutTheLobbySaysWhy) {
    struct Case {
        const char* name;
        std::function<void(rig::Rig&)> make;
        int status;
        const char* says;  // after the folder's path
    };
    // A missing lobby ends with ExitNoLobby. A bus folder open to others or a symbolic link ends
    // with ExitBusFolderUnusable, and the line says why. Each case runs through both restore and
    // minimise.
    const Case cases[] = {
        {"lobby window gone", [](rig::Rig& r) { r.fakeLobby->unregister(); }, platform::ExitNoLobby,
         ""},
        {"folder open to others",
         [](rig::Rig& r) { ::chmod(QFile::encodeName(r.busFolder), 0755); },
         platform::ExitBusFolderUnusable,
         " cannot be used: others may use it (mode 0755; it must be 0700)"},
        {"folder a symbolic link",
         [](rig::Rig& r) {
             // The fake lobby is destroyed before its folder is removed. The link then points at a
             // folder with mode 0700, so its mode passes and only the link remains at fault.
             r.fakeLobby.reset();
             QDir(r.busFolder).removeRecursively();
             QDir().mkpath(r.busFolder + "-real");
             ::chmod(QFile::encodeName(r.busFolder + "-real"), 0700);
             QFile::link(r.busFolder + "-real", r.busFolder);
         },
         platform::ExitBusFolderUnusable, " cannot be used: it is a symbolic link"},
    };
    for (const Case& c : cases) {
        for (bool restore : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (restore ? ", restore" : ", minimise"));
            Rig r;
            c.make(r);
            // FailureLines collects the lines written while it lives; each ending must write
            // exactly one.
            testsupport::FailureLines record;
            if (restore) {
                r.lobby->RestoreLobby();
            } else {
                r.lobby->MinimizeLobby();
            }
            EXPECT_TRUE(r.process.ended());
            EXPECT_EQ(r.process.exitCode, c.status);
            ASSERT_EQ(record.lines().size(), 1u) << record.all().toStdString();
            // Both lines end with the bus folder's path, and for status 5 the case's reason
            // follows it.
            const QString want =
                c.status == platform::ExitNoLobby
                    ? QStringLiteral(
                          "ends with status 4: no lobby window captioned \"Pelko山庄\" on the "
                          "window bus in ") +
                          r.busFolder
                    : QStringLiteral("ends with status 5: the window bus folder ") + r.busFolder +
                          c.says;
            EXPECT_EQ(record.lines()[0].text, want);
        }
    }
}

// The error path ends with the failure's own status and cause, with or without the lobby.
TEST(LobbyWindow, ErrorPathRestoresTheLobbyThenEndsWithTheFailure) {
    for (bool lobbyThere : {true, false}) {
        SCOPED_TRACE(lobbyThere ? "lobby there" : "lobby gone");
        Rig r;
        if (!lobbyThere) r.fakeLobby->unregister();
        testsupport::FailureLines record;
        try {
            // RestoreLobbyAndEnd runs inside catch(...) and reads the exception in flight, so its
            // line carries the failure's kind (Overflow shows as run-time error 6) and its text.
            throw platform::RuntimeError(platform::RuntimeError::Overflow, "40000 overflows int16");
        } catch (...) {
            r.lobby->RestoreLobbyAndEnd();
        }
        EXPECT_EQ(r.process.exitCode, platform::ExitFailure);
        // With the lobby gone, the restore does not add a no-lobby ending of its own. The client
        // ends exactly once, with ExitFailure.
        EXPECT_EQ(r.process.endCount, 1);
        if (lobbyThere) {
            ASSERT_EQ(r.fakeLobby->messages().size(), 1u);
            EXPECT_EQ(r.fakeLobby->messages()[0].wParam, platform::SC_RESTORE);
        }
        ASSERT_EQ(record.lines().size(), 1u) << record.all().toStdString();
        EXPECT_TRUE(record.lines()[0].text.startsWith(
            "ends with status 1: run-time error 6: 40000 overflows int16, in "))
            << record.all().toStdString();
    }
}

TEST(LobbyWindow, OtherMessagesGoToTheWindowItself) {
    Rig r;
    std::vector<uint32_t> seen;
    connection::LobbyLink lobby(*r.links, *r.release, [&](uint32_t msg, uint32_t, uint32_t) {
        seen.push_back(msg);
        return 7u;
    });
    // Messages the link does not handle, WM_SYSCOMMAND included, go to the fallback, and its
    // return value (7) comes back unchanged.
    EXPECT_EQ(lobby.LobbyWndProc(platform::WM_SYSCOMMAND, platform::SC_MINIMIZE, 0), 7u);
    EXPECT_EQ(lobby.LobbyWndProc(0x401, 0, 0), 7u);
    EXPECT_EQ(seen, (std::vector<uint32_t>{platform::WM_SYSCOMMAND, 0x401}));
}
