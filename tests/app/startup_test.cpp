/*
 * Runs the whole client against the fake game server and the fake lobby from start-up on. It
 * covers the login frame and the heartbeat, reconnection after a reset or on the lobby's request,
 * refusals that end the client with a status and one critical line, the single-copy lock, and
 * window geometry and fonts across screen sizes. Each test starts from the rig's launch fields and
 * changes single fields to pick its case. The looping tests call TearDown and SetUp so each case
 * has a new client and new fakes. Time moves in manual 50 ms ticks, while the sockets and the
 * lobby's thread are awaited in real time.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <new>
#include <stdexcept>

#include "common/picture_loaders.h"
#include "connection/lobby_link.h"
#include "platform/single_instance.h"
#include "startup_rig.h"
#include "support/failure_lines.h"
#include "support/frames.h"
#include "support/grab.h"
#include "support/wait.h"

using startup_rig::StartupTest;
using testsupport::FakeLobby;
using testsupport::frameMatches;

namespace {
// This same message id is what the client posts when it cannot reach the server and what the lobby
// sends to make it dial again.
constexpr uint32_t kReconnect = connection::LmReconnect;

using testsupport::restoreRequests;
}  // namespace

TEST_F(StartupTest, DirectLoginSendsExactlyTheLoginFrameAndNoHeartbeat) {
    startWith(fields());
    EXPECT_FALSE(fakes.process->ended());
    EXPECT_TRUE(client->mainForm().isVisible());
    ASSERT_EQ(client->mainForm().Sysmsg(0).ListCount(), 1);
    EXPECT_EQ(client->mainForm().Sysmsg(0).List(0), QStringLiteral("正在连接服务器..."));
    // Start-up has already asked the lobby window once to restore itself, before any tick.
    EXPECT_EQ(restoreRequests(*lobby), 1u);

    ASSERT_TRUE(tickUntil([&] { return server->frames().size() >= 1; }));
    EXPECT_EQ(server->connectionCount(), 1);
    auto frames = server->frames();
    ASSERT_EQ(frames.size(), 1u);
    // Command 18. Going by CredentialsAtTheirLimitsFitTheFrame, b16 and b32 are the account name
    // and the ticket from launch fields 1 and 2, written from offsets 16 and 32.
    EXPECT_TRUE(frameMatches("cmd=18 v=0,0,0,256 b16=616C696365 b32=746B", frames[0].bytes));
    // The login stays in flight because the server has sent no verdict.
    EXPECT_TRUE(client->pumpState().LoginInFlight);

    // Silence from the server: no heartbeat before a verdict.
    ticks(220);
    // 220 ticks of 50 ms are 11 s of silence. The connection still carries only the 272 bytes of
    // the login frame, so no heartbeat went out before a verdict.
    EXPECT_EQ(server->received(0).size(), 272u);
    // That silence also brings at least one reconnect post to the lobby.
    EXPECT_TRUE(settleUntil([&] { return lobby->count(kReconnect, FakeLobby::kPost) >= 1; }));
}

TEST_F(StartupTest, RefusedPortKeepsTellingTheLobbyAndNeverRedials) {
    server->setRefusing(true);
    startWith(fields());
    // 40 ticks are 2 s of manual time against a port that refuses.
    ticks(40);
    settleUntil([&] { return lobby->count(kReconnect) >= 10; });
    const size_t posts = lobby->count(kReconnect, FakeLobby::kPost);
    // Over 40 ticks the posts come to about ten, roughly one per 4 ticks (200 ms). The range
    // allows one either way for timing.
    EXPECT_GE(posts, 9u);
    EXPECT_LE(posts, 11u);
    for (const auto& m : lobby->messages())
        if (m.msg == kReconnect) {
            // Both parameters of every reconnect message are zero.
            EXPECT_EQ(m.wParam | m.lParam, 0u);
        }
    EXPECT_FALSE(fakes.process->ended());
    // Once the port accepts again, 20 more ticks still bring no connection: after refusals the
    // client waits for the lobby rather than dialling.
    server->setRefusing(false);
    ticks(20);
    EXPECT_EQ(server->connectionCount(), 0);
}

TEST_F(StartupTest, HeartbeatCarriesSeatAndEchoEveryFiveSeconds) {
    startWith(fields());
    ASSERT_TRUE(tickUntil([&] { return server->frames().size() >= 1; }));
    // As an accepted login leaves them.
    client->shared().proto.EchoBytes = {0x12, 0x34};
    // With no login in flight and the keep-alive timer on, the heartbeat runs from here.
    client->pumpState().LoginInFlight = false;
    client->mainForm().TimerKeepAlive.setEnabled(true);
    // 100 ticks of 50 ms make one 5 s heartbeat period, and each period adds one frame after the
    // login.
    ticks(100);
    ASSERT_TRUE(settleUntil([&] { return server->frames().size() >= 2; }));
    ticks(100);
    ASSERT_TRUE(settleUntil([&] { return server->frames().size() >= 3; }));
    auto frames = server->frames();
    ASSERT_EQ(frames.size(), 3u);
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_TRUE(frameMatches("cmd=24 seat=0 echo=1234", frames[i].bytes));

    // Releasing the table switches it off.
    client->release().ResetTable();
    // Checked straight after ResetTable: the timer is off with no tick in between.
    EXPECT_FALSE(client->mainForm().TimerKeepAlive.enabled());
}

TEST_F(StartupTest, LobbyQuestionsOverTheBus) {
    auto f = fields();
    f[5] = "3";  // no connection
    startWith(f);
    ASSERT_FALSE(fakes.process->ended());
    {
        // An empty info.qx is made so the LmSeated question can be seen to delete it.
        QFile rec(appDir.path() + "/info.qx");
        ASSERT_TRUE(rec.open(QIODevice::WriteOnly));
    }

    // Each question is answered with one LmIdle message back to the lobby, counted by the fake
    // lobby.
    ASSERT_TRUE(lobby->send("Dunmarra", connection::LmInGame).has_value());
    EXPECT_TRUE(settleUntil([&] { return lobby->count(connection::LmIdle) == 1; }));

    ASSERT_TRUE(lobby->send("Dunmarra", connection::LmSeated).has_value());
    EXPECT_TRUE(settleUntil([&] { return lobby->count(connection::LmIdle) == 2; }));
    // Answering LmSeated deletes info.qx and minimizes the table window.
    EXPECT_FALSE(QFile::exists(appDir.path() + "/info.qx"));
    EXPECT_EQ(client->mainForm().formState(), platform::ui::Form::Minimized);

    // The window's own system commands.
    lobby->send("Dunmarra", platform::WM_SYSCOMMAND, platform::SC_RESTORE);
    // Checked at once, with no wait: the system command has been handled by the time send returns.
    EXPECT_EQ(client->mainForm().formState(), platform::ui::Form::Normal);
}

TEST_F(StartupTest, QuestionsWithoutALobbyAreSwallowed) {
    startWith(fields());
    // With the client's own lobby gone from the bus, a window with another caption asks both
    // questions.
    lobby->unregister();
    FakeLobby other(busFolder(), "someone else");
    for (uint32_t msg : {connection::LmInGame, connection::LmSeated})
        ASSERT_TRUE(other.send("Dunmarra", msg).has_value());
    // Both were answered before send() returned; an end they caused would follow at once.
    testsupport::pumpFor(200);
    EXPECT_FALSE(fakes.process->ended());
    EXPECT_TRUE(client->mainForm().isVisible());
}

TEST_F(StartupTest, ReconnectAfterAResetLogsInAgainAligned) {
    startWith(fields());
    ASSERT_TRUE(tickUntil([&] { return server->frames().size() >= 1; }));
    // 100 bytes of a frame, then the server goes.
    std::vector<uint8_t> part(100, 0x11);
    // 100 bytes of 0x11 leave the client holding part of a frame when the connection drops.
    server->sendRaw(part);
    ticks(1);
    server->close();
    ASSERT_TRUE(tickUntil([&] {
        return client->mainForm().Sysmsg(0).ListCount() == 1 &&
               client->mainForm().Sysmsg(0).List(0) == connection::kLostConnectionLine;
    }));
    ticks(10);
    EXPECT_EQ(client->mainForm().Sysmsg(0).ListCount(), 1) << "said once";

    // The lobby's reconnect request makes a second connection; frames(1) are the frames received
    // on it.
    ASSERT_TRUE(lobby->send("Dunmarra", connection::LmReconnect).has_value());
    ASSERT_TRUE(tickUntil([&] { return server->frames(1).size() >= 1; }, 20));
    // The second login frame has the same fields as the first, so the 100 bytes left from the old
    // connection did not get in front of it.
    EXPECT_TRUE(
        frameMatches("cmd=18 v=0,0,0,256 b16=616C696365 b32=746B", server->frames(1)[0].bytes));

    server->send("cmd=9 seq=3");
    // Rinfo showing cmd 9 and seq 3 means the server's reply was read from its first byte.
    ASSERT_TRUE(tickUntil([&] { return client->shared().proto.Rinfo.cmd == 9; }, 40));
    EXPECT_EQ(client->shared().proto.Rinfo.seq, 3);
}

TEST_F(StartupTest, RefusalsEndTheClientBeforeAnyConnection) {
    struct Case {
        const char* name;
        std::function<QString(QStringList)> line;
        QString message;  // empty: no message
        size_t lobbyRequests;
        int status;
        QString says;  // the failure record's one line
    };
    const QString noLobby = QStringLiteral("本游戏需从游戏大厅中启动！");
    const QString noCatalogue = QStringLiteral("请检查Pelko大厅配置文件！");
    // Each case changes one field. A missing launch line or catalogue shows a warning box, a bad
    // port ends silently, and bad credentials end silently after one restore request. The statuses
    // are 2, 7 and 3.
    const Case cases[] = {
        {"no argument", [](QStringList) { return QString(); }, noLobby, 0, 2,
         "no launch line: the lobby starts the client with the launch line as its one argument"},
        {"no catalogue",
         [](QStringList f) {
             // Index 15 is the site field. The rig wrote a catalogue only for site 1, so site 2
             // has none.
             f[15] = "2";
             return StartupTest::join(f);
         },
         noCatalogue, 0, 7,
         "no usable goods catalogue: " + base() +
             "/site2/iteminfo.xml is missing, not well-formed or names no picture address"},
        {"empty port",
         [](QStringList f) {
             f[3] = "";
             return StartupTest::join(f);
         },
         {},
         0,
         3,
         "launch line field 4 (server port) is not a number from 0 to 65535"},
        {"chinese name",
         [](QStringList f) {
             f[0] = "ali中";
             return StartupTest::join(f);
         },
         {},
         1,
         3,
         "the account name (launch field 1) has a character other than 7-bit ASCII"},
        {"17-byte name",
         [](QStringList f) {
             // 17 and 229 are one past the 16-character name and the 228-character ticket that
             // CredentialsAtTheirLimitsFitTheFrame accepts.
             f[0] = QString(17, 'a');
             return StartupTest::join(f);
         },
         {},
         1,
         3,
         "the account name (launch field 1) is longer than 16 characters"},
        {"229-byte ticket",
         [](QStringList f) {
             f[1] = QString(229, 't');
             return StartupTest::join(f);
         },
         {},
         1,
         3,
         "the ticket (launch field 2) is longer than 228 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the fixture, so each case starts from a new client, server and lobby.
        TearDown();
        SetUp();
        // Created before start, since the refusal's line is written during start().
        testsupport::FailureLines record;
        startWith(c.line(fields()));
        EXPECT_TRUE(fakes.process->ended());
        EXPECT_EQ(fakes.process->exitCode, c.status);
        EXPECT_EQ(record.of(QtCriticalMsg),
                  QStringList{QStringLiteral("ends with status %1: ").arg(c.status) + c.says});
        if (c.message.isEmpty()) {
            EXPECT_TRUE(fakes.prompter->asked.empty());
        } else {
            ASSERT_EQ(fakes.prompter->asked.size(), 1u);
            EXPECT_EQ(fakes.prompter->asked[0].text, c.message);
            EXPECT_EQ(fakes.prompter->asked[0].title, QStringLiteral("警告"));
        }
        // A connection or a lobby request would be made while the refusal is handled, before
        // start() returns; the lobby's thread records the requests made, and the pause lets
        // the server's and the lobby's threads see one more if there was.
        testsupport::waitUntil([&] { return lobby->messages().size() >= c.lobbyRequests; });
        testsupport::pumpFor(100);
        EXPECT_EQ(server->connectionCount(), 0);
        EXPECT_EQ(lobby->messages().size(), c.lobbyRequests);
        // In these cases every lobby message is a restore request: none, or the single one made
        // before the credentials were checked.
        EXPECT_EQ(restoreRequests(*lobby), c.lobbyRequests);
    }
}

TEST_F(StartupTest, CredentialsAtTheirLimitsFitTheFrame) {
    auto f = fields();
    // 16 and 228 are the longest name and ticket that start-up accepts.
    f[0] = QString(16, 'n');
    f[1] = QString(228, 't');
    startWith(f);
    ASSERT_TRUE(tickUntil([&] { return server->frames().size() >= 1; }));
    const auto got = server->frames()[0].bytes;
    // The name fills offsets 16 to 31 and the ticket 32 to 259. Byte 260 stays zero, so neither
    // runs past its room.
    EXPECT_EQ(got[31], 'n');
    EXPECT_EQ(got[32], 't');
    EXPECT_EQ(got[259], 't');
    EXPECT_EQ(got[260], 0);
}

// A lock file that a copy left empty when it was killed (or that a crash left so) stands
// for no live copy: the next one starts.
TEST_F(StartupTest, AnEmptyLockFileLeftBehindDoesNotStopAStart) {
    QFile left(testsupport::runtimeFolder(appDir.path()) + "/dunmarra.lock");
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    startWith(fields());
    EXPECT_FALSE(fakes.process->ended());
    EXPECT_TRUE(tickUntil([&] { return server->frames().size() >= 1; }));
}

TEST_F(StartupTest, SecondCopyIsRefused) {
    startWith(fields());
    ASSERT_FALSE(fakes.process->ended());
    // The second client has its own fakes but the same application folder, so it meets the lock
    // the first client holds.
    testsupport::FakeServices second{};
    app::Client copy(testsupport::makeFakeServices(appDir.path(), &second));
    copy.screenOverride = QSize(1280, 1024);
    copy.setLaunchLine(join(fields()));
    // Counted before the start, to show that the refused copy sends the lobby nothing.
    const size_t before = lobby->messages().size();
    testsupport::FailureLines record;
    copy.start();
    EXPECT_TRUE(second.process->ended());
    EXPECT_EQ(second.process->exitCode, platform::ExitAlreadyRunning);
    EXPECT_EQ(record.of(QtCriticalMsg),
              QStringList{"ends with status 6: another copy of the client is running"});
    ASSERT_EQ(second.prompter->asked.size(), 1u);
    EXPECT_EQ(second.prompter->asked[0].text, QStringLiteral("Dunmarra游戏已经运行！"));
    EXPECT_EQ(lobby->messages().size(), before);
}

// A lock folder that others could reach cannot hold a lock safely: the check is skipped
// with a line shown by default that names the folder and why, and the client starts, so
// that a folder somebody else planted cannot keep the player out.
TEST_F(StartupTest, ALockFolderOpenToOthersIsSaidAndStartUpGoesOn) {
    const QString open = appDir.path() + "/open-run";
    ASSERT_TRUE(QDir().mkpath(open));
    // 01777 gives everyone write access plus the sticky bit, which the warning reports as mode
    // 1777.
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 01777), 0);
    // Rebuilds the client around services whose single-copy lock lies in the open folder, keeping
    // the same fakes.
    client.reset();
    auto services = testsupport::makeFakeServices(appDir.path(), &fakes);
    services->singleInstance = std::make_unique<platform::SingleInstance>(open + "/dunmarra.lock");
    client = std::make_unique<app::Client>(std::move(services));
    client->screenOverride = QSize(1280, 1024);
    const testsupport::FailureLines record{QString()};
    startWith(fields());
    EXPECT_FALSE(fakes.process->ended());
    EXPECT_EQ(record.of(QtWarningMsg),
              QStringList("single-copy check skipped: " + open +
                          ": others may use it (mode 1777; it must be 0700)"));
    EXPECT_TRUE(fakes.prompter->asked.empty());
    EXPECT_TRUE(tickUntil([&] { return server->frames().size() >= 1; }));
    // The check was skipped, so no lock file is made in the open folder.
    EXPECT_FALSE(QFile::exists(open + "/dunmarra.lock"));
}

TEST_F(StartupTest, OwnCaptionRule) {
    FakeLobby own(busFolder(), "Lob");
    auto f = fields();
    // Index 10 set to 1, with indices 11 and 12, names the lobby caption Lob and the table caption
    // Tab.
    f[10] = "1";
    f[11] = "Lob";
    f[12] = "Tab";
    startWith(f);
    EXPECT_EQ(client->mainForm().caption(), QStringLiteral("Tab"));
    EXPECT_EQ(client->tableState().CountdownDefault, 0);
    EXPECT_TRUE(client->tableState().NoTurnLimit);
    // The restore request goes to the lobby named in the fields, and none goes to the rig's
    // default lobby.
    EXPECT_EQ(restoreRequests(own), 1u);
    EXPECT_EQ(restoreRequests(*lobby), 0u);
    ASSERT_TRUE(own.send("Tab", connection::LmInGame).has_value());
    EXPECT_TRUE(settleUntil([&] { return own.count(connection::LmIdle) == 1; }));
}

TEST_F(StartupTest, OtherProxyTypesShowTheWindowAndConnectNothing) {
    auto f = fields();
    // Proxy type 3 in index 5 makes no connection; the window still shows its connecting line.
    f[5] = "3";
    startWith(f);
    EXPECT_TRUE(client->mainForm().isVisible());
    EXPECT_EQ(client->mainForm().Sysmsg(0).List(0), QStringLiteral("正在连接服务器..."));
    EXPECT_FALSE(client->mainForm().TimerBong.enabled());
    ticks(10);
    EXPECT_EQ(server->connectionCount(), 0);
}

TEST_F(StartupTest, GeometryFollowsTheScreen) {
    struct Case {
        QSize screen;
        QRect window;
        QRect pic1;
        double scale;
        double sysmsgPt;
    };
    // A side above 1024 wide or 768 high gets 1040 or 796, with an 8 or 20 pixel inset for Pic1; a
    // side not above its limit takes the screen's size with no inset. Only below 1024x768 does the
    // scale become 800/1024 = 600/768 = 0.78125, with 8 pt system messages instead of 9.
    const Case cases[] = {
        {{1280, 1024}, {0, 0, 1040, 796}, {8, 20, 1024, 768}, 1.0, 9},
        {{1024, 768}, {0, 0, 1024, 768}, {0, 0, 1024, 768}, 1.0, 9},
        {{1366, 768}, {0, 0, 1040, 768}, {8, 0, 1024, 768}, 1.0, 9},
        {{800, 600}, {0, 0, 800, 600}, {0, 0, 800, 600}, 0.78125, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width() << "x" << c.screen.height());
        TearDown();
        SetUp();
        client->screenOverride = c.screen;
        startWith(fields());
        auto& form = client->mainForm();
        EXPECT_EQ(form.geometry().size(), c.window.size());
        EXPECT_EQ(form.Pic1.geometry(), c.pic1);
        EXPECT_DOUBLE_EQ(client->tableState().ScaleX, c.scale);
        EXPECT_DOUBLE_EQ(client->tableState().ScaleY, c.scale);
        EXPECT_DOUBLE_EQ(form.sysmsgFontSize(), c.sysmsgPt);
    }
}

TEST_F(StartupTest, RoomTitleFontFollowsLengthAndScale) {
    struct Case {
        QSize screen;
        QString title;
        double pt;
    };
    // At scale 1 a 10-character title gets 12 pt and an 11-character one 10 pt. At 800x600 the
    // same two titles get 10 and 8 pt.
    const Case cases[] = {
        {{1280, 1024}, QString(10, 'x'), 12},
        {{1280, 1024}, QString(11, 'x'), 10},
        {{800, 600}, QString(10, 'x'), 10},
        {{800, 600}, QString(11, 'x'), 8},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        client->screenOverride = c.screen;
        auto f = fields();
        f[4] = c.title;
        startWith(f);
        EXPECT_EQ(client->mainForm().Location.caption(), c.title);
        EXPECT_DOUBLE_EQ(client->mainForm().Location.fontSize(), c.pt);
    }
}

TEST_F(StartupTest, ScreenshotOfTheStartedWindow) {
    const std::pair<QSize, QSize> cases[] = {{{1280, 1024}, {1040, 796}}, {{800, 600}, {800, 600}}};
    for (const auto& [screen, window] : cases) {
        TearDown();
        SetUp();
        client->screenOverride = screen;
        startWith(fields());
        testsupport::pumpEvents();  // the lists lay out their new lines
        const QString name = screen.width() == 800 ? "main-form-started-800x600" : "main-form-started";
        QImage img = testsupport::grabToPng(client->mainForm(), name);
        EXPECT_EQ(img.size(), window);
    }
}

TEST_F(StartupTest, ReleasedByTheLobbyThenSentBackIn) {
    startWith(fields());
    ASSERT_TRUE(tickUntil([&] { return server->frames().size() >= 1; }));
    client->pumpState().LoginInFlight = false;  // as the verdict will leave it
    ASSERT_TRUE(lobby->send("Dunmarra", connection::LmSeated).has_value());
    // The seated question makes the client send frame cmd 16 and close its socket. The wait for
    // the peer's close comes before the frames are counted.
    ASSERT_TRUE(settleUntil([&] { return lobby->count(connection::LmIdle) == 1; }));
    ASSERT_TRUE(server->waitForPeerClose());
    ASSERT_EQ(server->frames().size(), 2u);
    EXPECT_TRUE(frameMatches("cmd=16", server->frames()[1].bytes));
    EXPECT_EQ(client->mainForm().formState(), platform::ui::Form::Minimized);

    ASSERT_TRUE(lobby->send("Dunmarra", connection::LmReconnect).has_value());
    ASSERT_TRUE(tickUntil([&] { return server->frames(1).size() >= 1; }, 40));
    EXPECT_EQ(server->connectionCount(), 2);
    // 0x12 is 18, the login command, now on the second connection.
    EXPECT_EQ(server->frames(1)[0].bytes[3], 0x12);
}

TEST_F(StartupTest, LeavingHidesTheAdvertComingBackResetsTheStartButtonAndRestoringFocusesChat) {
    startWith(fields());
    ASSERT_TRUE(tickUntil([&] { return server->frames().size() >= 1; }));
    client->pumpState().LoginInFlight = false;
    auto& form = client->mainForm();
    // Loads the GIF for a button entry, to compare it with what AnNiu[2] shows.
    auto picture = [&](int entry) {
        return common::LoadResPicture(client->imageIds().BtnPicIds(entry), "GIF").value().image();
    };
    // As a hand leaves them: the advertisement shown, the button on its "continue" picture.
    form.WebBrowser2().show();
    // Entry 6's picture differs from entry 4's, as the next line checks, so the later reset to
    // entry 4 can be seen.
    common::LoadResToControl(client->imageIds().BtnPicIds(6), "GIF", form.AnNiu[2]);
    ASSERT_NE(form.AnNiu[2].picture().image(), picture(4));

    // Released while connected: the leave hides the advertisement.
    ASSERT_TRUE(lobby->send("Dunmarra", connection::LmSeated).has_value());
    ASSERT_TRUE(settleUntil([&] { return lobby->count(connection::LmIdle) == 1; }));
    EXPECT_TRUE(form.WebBrowser2().isHidden());

    // Sent back in: the start button shows its normal picture again.
    ASSERT_TRUE(lobby->send("Dunmarra", connection::LmReconnect).has_value());
    // Checked with no wait, since the reconnect request has been handled when send returns.
    EXPECT_EQ(form.AnNiu[2].picture().image(), picture(4));

    // Restored: the keyboard goes to the chat line.
    form.Sysmsg(0).setFocus();
    // Focus is taken off Chat first, so the restore has to bring it back.
    ASSERT_NE(form.focusWidget(), &form.Chat);
    lobby->send("Dunmarra", platform::WM_SYSCOMMAND, platform::SC_RESTORE);
    EXPECT_EQ(form.formState(), platform::ui::Form::Normal);
    EXPECT_EQ(form.focusWidget(), &form.Chat);
}

TEST_F(StartupTest, SilentServerDuringAHandSendsThePlayerBack) {
    startWith(fields());
    ASSERT_TRUE(tickUntil([&] { return server->frames().size() >= 1; }));
    client->tableState().InGame = true;
    client->shared().rings.DataArrived = true;
    // Starts the silence count at 4998, so the four ticks below are enough to cross the limit
    // during a hand.
    client->pumpState().NoDataTicks = 4998;  // most of the silence has passed
    const size_t restoresBefore = restoreRequests(*lobby);
    ticks(4);
    auto& form = client->mainForm();
    ASSERT_EQ(form.Sysmsg(0).ListCount(), 1);
    EXPECT_EQ(form.Sysmsg(0).List(0), connection::kLostConnectionLine);
    EXPECT_EQ(form.formState(), platform::ui::Form::Minimized);
    // The lobby is asked to restore itself once more, and the player goes back to it without the
    // client ending.
    EXPECT_EQ(restoreRequests(*lobby), restoresBefore + 1);
    EXPECT_FALSE(client->tableState().InGame);
    EXPECT_TRUE(server->waitForPeerClose()) << "the reset closes the socket";
    EXPECT_FALSE(fakes.process->ended());
}

// Run with the offscreen platform's configfile screens by the end-to-end tests, which set
// DUNMARRA_EXPECT_SCREEN to the screen they configured ("WxH").
TEST_F(StartupTest, WithoutAnOverrideThePrimaryScreenSizesTheWindow) {
    client->screenOverride.reset();
    startWith(fields());
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QString expected = qEnvironmentVariable("DUNMARRA_EXPECT_SCREEN");
    if (!expected.isEmpty()) {
        EXPECT_EQ(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()), expected);
    }
    auto& form = client->mainForm();
    // Each side is judged alone. Above 768 high the window is 796 with a 20-pixel top inset; above
    // 1024 wide it is 1040 with an 8-pixel left inset; otherwise it is the screen's own side.
    const bool tall = screen.height() > 768, wide = screen.width() > 1024;
    EXPECT_EQ(form.size(), QSize(wide ? 1040 : screen.width(), tall ? 796 : screen.height()));
    EXPECT_EQ(form.Pic1.geometry(), QRect(wide ? 8 : 0, tall ? 20 : 0, wide ? 1024 : screen.width(),
                                          tall ? 768 : screen.height()));
    // The scale drops to 0.78125 only when a side is under 1024 or 768.
    const bool small = screen.width() < 1024 || screen.height() < 768;
    EXPECT_DOUBLE_EQ(client->tableState().ScaleX, small ? 0.78125 : 1.0);
    EXPECT_DOUBLE_EQ(form.sysmsgFontSize(), small ? 8 : 9);
}

TEST_F(StartupTest, AnOverflowingReceiveRingRestoresTheLobbyThenEnds) {
    startWith(fields());
    const size_t restoresBefore = restoreRequests(*lobby);
    // One arrival as long as the whole receive ring overflows it.
    std::vector<uint8_t> flood(state::kRingSize, 0);
    client->connection().Winsock1_DataArrival(flood);
    // The restore request is made before the client ends.
    EXPECT_EQ(restoreRequests(*lobby), restoresBefore + 1);
    EXPECT_TRUE(fakes.process->ended());
}

// A failure that is not a run-time error of ours (memory running out, a library's own
// exception) takes the same error path: the client ends without connecting.
TEST_F(StartupTest, AnyExceptionDuringStartUpEndsTheClient) {
    class ThrowingSound : public testsupport::FakeSoundDevice {
      public:
        explicit ThrowingSound(bool outOfMemory) : outOfMemory_(outOfMemory) {}
        // Throws before any device is opened, during Form_Load, in one of two forms chosen by the
        // constructor.
        bool open() override {
            if (outOfMemory_) throw std::bad_alloc();
            throw std::runtime_error("audio library");
        }

      private:
        bool outOfMemory_;
    };
    // One pass throws a failed allocation, the other a library's runtime_error.
    for (bool outOfMemory : {true, false}) {
        SCOPED_TRACE(outOfMemory ? "bad_alloc" : "runtime_error");
        // Rebuilds the client around services whose sound device throws from open.
        client.reset();
        auto services = testsupport::makeFakeServices(appDir.path(), &fakes);
        services->sound = std::make_unique<ThrowingSound>(outOfMemory);
        client = std::make_unique<app::Client>(std::move(services));
        client->screenOverride = QSize(1280, 1024);
        testsupport::FailureLines record;
        // The exception must not escape start(). It becomes an ended process with status 1 and one
        // critical line.
        EXPECT_NO_THROW(startWith(fields()));
        EXPECT_TRUE(fakes.process->ended());
        EXPECT_EQ(fakes.process->exitCode, platform::ExitFailure);
        const QStringList lines = record.of(QtCriticalMsg);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].startsWith(outOfMemory
                                            ? "ends with status 1: exception: std::bad_alloc, in "
                                            : "ends with status 1: exception: audio library, in "))
            << lines[0].toStdString();
        // The line names Form_Load as the place where the failure happened.
        EXPECT_TRUE(lines[0].contains("Form_Load")) << lines[0].toStdString();
        // The predicate never holds, so this is a plain 50 ms wait that gives a connection started
        // by mistake time to show up.
        testsupport::waitUntil([] { return false; }, 50);
        EXPECT_EQ(server->connectionCount(), 0);
    }
}

// Without a lobby window to restore the client ends before it shows its window, and says
// why: the lobby is not there, or the bus folder is one the client will not use (as when
// another user made it first).
TEST_F(StartupTest, WithoutItsLobbyTheClientEndsSayingWhy) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        int status;
        QString says;
    };
    // In one case the lobby leaves the bus. In the other the bus folder becomes 0711, which lets
    // others in, and the client refuses to use it.
    const Case cases[] = {
        {"lobby window gone", [this] { lobby->unregister(); }, platform::ExitNoLobby,
         "no lobby window captioned \"Pelko山庄\" on the window bus in " + busFolder()},
        {"folder open to others", [this] { ::chmod(QFile::encodeName(busFolder()), 0711); },
         platform::ExitBusFolderUnusable,
         "the window bus folder " + busFolder() +
             " cannot be used: others may use it (mode 0711; it must be 0700)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.prepare();
        testsupport::FailureLines record;
        startWith(fields());
        EXPECT_TRUE(fakes.process->ended());
        EXPECT_EQ(fakes.process->exitCode, c.status);
        EXPECT_EQ(record.of(QtCriticalMsg),
                  QStringList{QStringLiteral("ends with status %1: ").arg(c.status) + c.says});
        // In both cases the client ends without a prompt and before its window is shown.
        EXPECT_TRUE(fakes.prompter->asked.empty());
        EXPECT_FALSE(client->mainForm().isVisible());
    }
}
