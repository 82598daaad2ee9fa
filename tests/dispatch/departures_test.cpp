// A player leaving, the closing notice, ready marks and the reconnect verdict.

#include <gtest/gtest.h>

#include "dispatch_rig.h"
#include "platform/gbk.h"
#include "table_window/side_windows.h"

using dispatch_rig::TableDispatchTest;
using testsupport::CmdNotice;
using testsupport::CmdPlayerLeft;
using testsupport::CmdReady;
using testsupport::CmdReconnectResult;

namespace {

using testsupport::kSend;

class Departures : public TableDispatchTest {
  protected:
    // The base SetUp has already laid out the desk at full scale, so prepare() fills the seats of
    // that layout. Any test that calls layOut() again must call prepare() again, because layOut()
    // rebuilds the client when its image ids are already initialised.
    void SetUp() override {
        TableDispatchTest::SetUp();
        prepare();
    }
    // Own mask 1, accounts "me", "ann", "bob", "cy" in views 0 to 3.
    void prepare() {
        // Each view gets an account name and a distinct username N0 to N3, so a test can tell
        // which one a caption or notice shows. The leaving notice for "cy" reads "N3", not "cy".
        // Every seat label is set to "x" and the ready and VIP marks are made visible, so a
        // departure's clearing of them can be seen.
        const std::array<const char*, 4> accounts{"me", "ann", "bob", "cy"};
        // Own mask 1 in view 0, then 8, 4 and 2 in views 1 to 3. This is the same ring that
        // seatsAround(1) builds.
        const std::array<uint8_t, 4> masks{1, 8, 4, 2};
        for (int v = 0; v < 4; ++v) {
            seat(v).seat = masks[v];
            seat(v).name = QString::fromLatin1(accounts[v]);
            detail(v).username = QStringLiteral("N%1").arg(v);
            detail(v).vip = 3;
            form().Nid[v].setCaption(detail(v).username);
            for (auto* l :
                 {&form().Cash[v], &form().Level[v], &form().lbl_score[v], &form().lbl_sort[v]})
                l->setCaption(QStringLiteral("x"));
            form().OK[v].setVisible(true);
            form().img_vip[v].setVisible(true);
            form().Tou[v].setPicture(
                platform::ui::Picture(QImage(4, 4, QImage::Format_RGB32), "res:1"));
        }
        shared().hand.JingLayout = true;
        // Starting from four known players lets a single departure be checked as a drop to 3.
        table().PlayersKnown = 4;
        // The notices print this time unpadded, as "21:7:45".
        fakes.clock->setTimeOfDay(QTime(21, 7, 45));
        socket->st = platform::TcpSocket::StateConnected;
    }
};

TEST_F(Departures, ARefusedReconnectEndsThePlugInBeforeItsBox) {
    prepare();
    pluginRunning(true);
    realPropControl();
    // The value 99 stays if InitExit never arrives, which fails the check below. When InitExit
    // does arrive, the callback records how many prompts had been asked, so 0 proves the plug-in
    // ended before the box appeared.
    size_t asked = 99;
    plugin->onCall = [&](const QString& name) {
        if (name == "InitExit") asked = fakes.prompter->asked.size();
    };
    feed(CmdReconnectResult(0));
    EXPECT_EQ(asked, 0u);
    EXPECT_EQ(plugin->calls.back(), (testsupport::RecordingPropPlugin::Call{"InitExit", 0}));
    EXPECT_EQ(boxes().size(), 1u);
}

}  // namespace

// A departure naming the own account ends the process without sending anything. It leaves the
// other seats' labels as they were.
TEST_F(Departures, OwnAccountEndsAtOnce) {
    feed(CmdPlayerLeft("me"));
    EXPECT_TRUE(fakes.process->ended());
    EXPECT_TRUE(socket->sent.empty());
    EXPECT_EQ(form().Nid[1].caption(), QStringLiteral("N1"));
}

TEST_F(Departures, LeavingSeatIsEmptiedAndTheCountdownRestarts) {
    auto& f = form();
    // The keep-alive timer starts off so that the departure can be shown to enable it.
    f.TimerKeepAlive.setEnabled(false);
    for (bool boss : {false, true}) {
        SCOPED_TRACE(boss);
        layOut(false);
        prepare();
        table().BossKey = boss;
        feed(CmdPlayerLeft("cy", 0, 1));
        // The form is fetched again because layOut() above may have rebuilt the client and its
        // form.
        auto& g = form();
        EXPECT_TRUE(g.Nid[3].caption().isEmpty() && g.Cash[3].caption().isEmpty() &&
                    g.Level[3].caption().isEmpty());
        EXPECT_TRUE(g.lbl_score[3].caption().isEmpty() && g.lbl_sort[3].caption().isEmpty());
        EXPECT_TRUE(g.Tou[3].picture().isNull());
        EXPECT_FALSE(g.OK[3].visible() || g.img_vip[3].visible());
        EXPECT_EQ(g.Nid[2].caption(), QStringLiteral("N2"));
        EXPECT_EQ(sysmsg(0), QStringList{QStringLiteral("N3退出了游戏 21:7:45")});
        EXPECT_TRUE(sysmsg(1).isEmpty());
        for (int v = 0; v < 4; ++v) EXPECT_EQ(seat(v).seat, 0) << v;
        // The countdown starts at 1 with the boss key set and at 10 without it.
        EXPECT_EQ(g.Number.caption(), boss ? QStringLiteral("1") : QStringLiteral("10"));
        EXPECT_TRUE(g.Number.visible() && g.Time_Img.visible());
        // The countdown label is brought to the front, as the last element of Pic1.
        EXPECT_EQ(g.Pic1.elements().back(), &g.Number);
        EXPECT_TRUE(table().NextHandCountdown);
        EXPECT_TRUE(g.TimerKeepAlive.enabled());
        EXPECT_EQ(table().PlayersKnown, 3);
        EXPECT_TRUE(shared().hand.JingLayout);
        EXPECT_FALSE(fakes.process->ended());
    }
}

// Views 1 and 3 both hold "ann". The frame carries "bnn" with its byte-eight argument set, and the
// test expects both seats to empty, taking PlayersKnown from 4 to 2. Only one notice is written,
// for N3.
TEST_F(Departures, NameHeldTwiceEmptiesBothAndByteEightLowersTheFirstCharacter) {
    seat(3).name = QStringLiteral("ann");
    feed(CmdPlayerLeft("bnn", 1, 0));
    EXPECT_TRUE(form().Nid[1].caption().isEmpty() && form().Nid[3].caption().isEmpty());
    EXPECT_EQ(table().PlayersKnown, 2);
    EXPECT_EQ(sysmsg(0), QStringList{QStringLiteral("N3退出了游戏 21:7:45")});
    EXPECT_EQ(form().Number.caption(), QStringLiteral("15"));

    // A first byte of 0 with byte 8 set names nobody and is no failure.
    feed(CmdPlayerLeft(std::string("\0x", 2), 1, 0));
    EXPECT_FALSE(fakes.process->ended());
    EXPECT_EQ(form().Nid[2].caption(), QStringLiteral("N2"));
}

// The badge shows TableOrder[1] as its caption. Moving from "5" to "150" shifts its left edge from
// 60 to 61 at full scale and from 55.75 to 56.1875 at the small scale.
TEST_F(Departures, BadgeOfTheRemainingMultiples) {
    const struct {
        bool small;
        std::array<int32_t, 4> order;
        const char* caption;
        double left;
    } cases[] = {{false, {0, 5, 120, 0}, "5", 60},
                 {true, {0, 5, 120, 0}, "5", 55.75},
                 {false, {0, 150, 120, 0}, "150", 61},
                 {true, {0, 150, 120, 0}, "150", 56.1875}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        layOut(c.small);
        prepare();
        shared().hand.WealthMultiple = 5;
        shared().proto.TableOrder = c.order;
        feed(CmdPlayerLeft("bob"));
        EXPECT_EQ(form().lbwealth.caption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(form().lbwealth.rect().left(), c.left);
        EXPECT_TRUE(form().lbwealth.visible() && form().Imgwealth.visible());
    }
}

// Two players leave, but the checks expect seat-state-off calls for views 1, 2 and 3 only once,
// and newqxp.xml loaded only once. So only the first departure after the hand start resets the
// plug-in seats.
TEST_F(Departures, FirstDepartureAfterAHandStartResetsThePlugInSeats) {
    pluginRunning(true);
    table().HandStarted = 1;
    table().PropSeatResetDue = true;
    feed(CmdPlayerLeft("cy"));
    feed(CmdPlayerLeft("bob"));
    std::vector<int> seatViews;
    for (const auto& call : plugin->calls)
        if (call.name == "rec_state" && call.kind == platform::PropPlugin::kSeatState &&
            !call.state)
            seatViews.push_back(call.view);
    EXPECT_EQ(seatViews, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(plugin->files, std::vector<QString>{QStringLiteral("newqxp.xml")});
}

// In watch mode a departure shows its box, starts no countdown and ends the process without
// posting anything to the lobby.
TEST_F(Departures, WatchingEndsAfterItsBox) {
    shared().launch.WatchMode = true;
    feed(CmdPlayerLeft("cy", 0, 1));
    EXPECT_FALSE(table().NextHandCountdown);
    EXPECT_EQ(boxes(), std::vector<QString>{QStringLiteral("Dunmarra: 有用户退出，旁观结束！")});
    EXPECT_TRUE(fakes.process->ended());
    EXPECT_TRUE(lobbyLog().empty());
}

TEST_F(Departures, NoticeShowsTheTextAndLeavesTheTable) {
    auto& f = form();
    const uint32_t before = fakes.clock->tickCount();
    const QByteArray text = platform::gbk::encode(QStringLiteral("测试"));
    feed(CmdNotice(text.toStdString()));
    // The fake clock must advance at least 2000 ticks while the notice is handled.
    EXPECT_GE(fakes.clock->tickCount() - before, 2000u);
    auto& d = client->tableWindow().frmOtherExit();
    EXPECT_TRUE(d.isVisible() && d.topmost());
    EXPECT_EQ(d.Label1.caption(), QStringLiteral("测试"));
    // The dialog is centred vertically over the main form: its top equals the form's top plus half
    // the difference of the two heights.
    EXPECT_EQ(d.topTw(), f.topTw() + (f.heightTw() - d.heightTw()) / 2);
    for (int v = 0; v < 4; ++v) EXPECT_TRUE(f.Tou[v].picture().isNull()) << v;
    // The leave frame straight to the socket, which stays open; no heartbeat after it.
    ASSERT_EQ(socket->sent.size(), 272u);
    // The 272 bytes sent are copied into one wire frame to be matched as the leave command for
    // seat 1.
    state::WireFrame sent{};
    std::copy(socket->sent.begin(), socket->sent.end(), sent.begin());
    EXPECT_TRUE(testsupport::frameMatches("cmd=16 seat=1", sent));
    EXPECT_EQ(socket->closes, 0);
    EXPECT_FALSE(f.TimerKeepAlive.enabled());
    EXPECT_TRUE(table().ExitCancelled);
    EXPECT_FALSE(client->pumpState().LoginSent || table().NextHandCountdown);
}

// A zero byte ends the text. A lead byte cut off by the end becomes one U+FFFD. The pair 0x81 0x7F
// becomes one U+FFFD, and the "b" after it survives. A text of 200 single bytes is shown whole.
TEST_F(Departures, NoticeTextStopsAtItsEnd) {
    const std::string lead = "\xB2";
    const struct {
        const char* name;
        std::string bytes;
        QString shown;
    } cases[] = {{"empty", std::string(1, '\0'), QString()},
                 {"lead before the end", "ab" + lead + std::string(1, '\0') + "cd",
                  QStringLiteral("ab\uFFFD")},
                 {"no GBK pair",
                  "a\x81\x7F"
                  "b",
                  QStringLiteral("a\uFFFDb")},
                 {"single bytes to 215", std::string(200, 'x'), QString(200, QLatin1Char('x'))}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        feed(CmdNotice(c.bytes));
        EXPECT_EQ(client->tableWindow().frmOtherExit().Label1.caption(), c.shown);
        EXPECT_FALSE(fakes.process->ended());
    }
}

// Only a first argument of 1 shows a mark. The mark goes to the view whose account matches, "bob"
// to view 2, and is brought to the front. Once view 3's name label is cleared, "cy" gets no mark.
TEST_F(Departures, ReadyMarksNameAccountsWithANameLabel) {
    auto& f = form();
    for (int v = 0; v < 4; ++v) f.OK[v].setVisible(false);
    feed(CmdReady(0, "bob"));
    feed(CmdReady(2, "bob"));
    for (int v = 0; v < 4; ++v) EXPECT_FALSE(f.OK[v].visible()) << v;
    feed(CmdReady(1, "bob"));
    EXPECT_TRUE(f.OK[2].visible());
    EXPECT_EQ(f.Pic1.elements().back(), &f.OK[2]);
    feed(CmdReady(1, "me"));
    EXPECT_TRUE(f.OK[0].visible());
    f.Nid[3].setCaption({});
    feed(CmdReady(1, "cy"));
    EXPECT_FALSE(f.OK[3].visible());
}

// The second message list starts with an entry, so its clearing can be seen. LoggedIn and
// SendPending start false, so their setting by the accepted verdict can be seen.
TEST_F(Departures, AcceptedReconnectResumes) {
    auto& f = form();
    pluginRunning(true);
    f.Sysmsg(1).AddItem(QStringLiteral("old"));
    client->pumpState().LoggedIn = false;
    shared().rings.SendPending = false;
    feed(CmdReconnectResult(1));
    EXPECT_EQ(sysmsg(0), QStringList{QStringLiteral("正在重连服务器，请等待...！")});
    EXPECT_TRUE(sysmsg(1).isEmpty());
    EXPECT_TRUE(client->pumpState().LoggedIn && table().LongLeaveWait &&
                shared().rings.SendPending);
    ASSERT_FALSE(plugin->calls.empty());
    EXPECT_EQ(plugin->calls.back().name, "rec_state");
    EXPECT_EQ(plugin->calls.back().kind, platform::PropPlugin::kLinkState);
    EXPECT_FALSE(fakes.process->ended());
}

// Verdicts 0 and 2 both refuse. The DLL's exit hook records the prompt count, so 0 shows the
// plug-in shut down before the box was asked. The lobby then receives one send carrying
// SC_RESTORE.
TEST_F(Departures, RefusedReconnectShutsThePlugInDownAsksAndEnds) {
    for (int verdict : {0, 2}) {
        SCOPED_TRACE(verdict);
        layOut(false);
        prepare();
        pluginRunning(true);
        size_t asked = 99;
        propDll->onExit = [&] { asked = fakes.prompter->asked.size(); };
        feed(CmdReconnectResult(verdict));
        EXPECT_EQ(asked, 0u);
        EXPECT_EQ(boxes(), std::vector<QString>{
                               QStringLiteral("Dunmarra: 重连服务器失败，退出后请重新入座！")});
        EXPECT_TRUE(fakes.process->ended());
        ASSERT_TRUE(waitForLobby(1));
        EXPECT_EQ(lobbyLog(),
                  (std::vector<std::pair<uint32_t, uint32_t>>{{kSend, platform::SC_RESTORE}}));
    }
}
