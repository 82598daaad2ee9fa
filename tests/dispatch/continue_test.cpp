// The continue frame between hands: the query's arrangement with the seat-change display
// and the wealth badge, the completed seat change, the departure branch and the gold
// shortage branch.

#include <gtest/gtest.h>

#include "dispatch_rig.h"
#include "support/fake_web_panel.h"
#include "table_window/score_window.h"
#include "table_window/side_windows.h"

using dispatch_rig::TableDispatchTest;
using testsupport::CmdContinue;

namespace {

using testsupport::kSend;

// Every test starts from the base set-up followed by prepare(), so four seats are named, the hand
// is between hands and the socket counts as connected.
class Continue : public TableDispatchTest {
  protected:
    void SetUp() override {
        TableDispatchTest::SetUp();
        prepare();
    }
    // Own mask 1 (views 1, 2, 3 are masks 8, 4, 2), four named players, between hands.
    void prepare() {
        // These nicknames become the usernames and the Nid captions, which are what departure and
        // shortage lines print. Seat names are separate account strings.
        const std::array<QString, 4> nick{QStringLiteral("我"), QStringLiteral("A"),
                                          QStringLiteral("B"), QStringLiteral("C")};
        // The own view 0 holds mask 1, so view 1 holds mask 8, view 2 mask 4 and view 3 mask 2.
        // Continue bytes are decoded through this mapping.
        const std::array<uint8_t, 4> masks{1, 8, 4, 2};
        for (int v = 0; v < 4; ++v) {
            seat(v).seat = masks[v];
            seat(v).name = v == 0 ? QStringLiteral("me") : QStringLiteral("acct%1").arg(v);
            detail(v).username = nick[v];
            detail(v).money = 100;
            detail(v).vip = 2;
            form().Nid[v].setCaption(nick[v]);
            form().Cash[v].setCaption(QStringLiteral("100"));
        }
        shared().hand.JingLayout = true;
        // The seat-change label is expected to show the first of these captions when the query
        // opens the display.
        table().ShuffleText = {
            QStringLiteral("正在随机换座中.."), QStringLiteral("正在随机换座中..."),
            QStringLiteral("正在随机换座中...."), QStringLiteral("正在随机换座中.....")};
        table().GameAdUrl = QStringLiteral("http://ads.example/hall.gamead");
        table().PlayersKnown = 4;
        // The departure lines print this time as 21:7:45, without zero padding.
        fakes.clock->setTimeOfDay(QTime(21, 7, 45));
        socket->st = platform::TcpSocket::StateConnected;
    }
    // The reference dynamic_cast throws std::bad_cast if the form's panel is not the fake, which
    // would fail the test.
    testsupport::FakeWebPanel& web() {
        return dynamic_cast<testsupport::FakeWebPanel&>(form().WebBrowser2());
    }
    // The last element in Pic1's list is taken to be the one drawn on top.
    platform::ui::Element* frontmost() { return form().Pic1.elements().back(); }
};

}  // namespace

TEST_F(Continue, QueryArrangesTheSeatChangeDisplayBelowTheBadge) {
    auto& f = form();
    auto& t = table();
    t.InGame = t.BuyDeferred = true;
    shared().hand.WealthMultiple = 5;
    f.lbwealth.setCaption(QStringLiteral("7"));
    // Byte 13 set to 1 opens the seat-change display. 0x120 is 288, yet the badge is not refreshed
    // on this path.
    feed(CmdContinue(0, 0, 1, 1, 0x120));

    EXPECT_EQ(f.ImgShuffle.rect().topLeft(), QPointF(136, 520));
    // The label sits 6 below the shuffle image. The web panel goes 35 below it at 555, with a size
    // of 185 by 70.
    EXPECT_EQ(f.LblShuffle.rect().topLeft(), QPointF(136, 526));
    EXPECT_TRUE(f.ImgShuffle.visible() && f.LblShuffle.visible());
    EXPECT_EQ(frontmost(), &f.LblShuffle);
    EXPECT_EQ(f.LblShuffle.caption(), QStringLiteral("正在随机换座中.."));
    EXPECT_TRUE(f.TimerShuffle.enabled());
    EXPECT_EQ(f.TimerShuffle.interval(), 300u);
    EXPECT_EQ(web().geometry(), QRect(136, 555, 185, 70));
    EXPECT_TRUE(web().isVisible());
    EXPECT_EQ(f.Pic1.children().last(), &web());
    EXPECT_EQ(web().navigations, QStringList{QStringLiteral("http://ads.example/hall.gamead")});
    // Under the badge, which the table's layout puts at (2, 310).
    EXPECT_EQ(f.Imgwealth.rect().topLeft(), QPointF(2, 310));
    // The countdown clock is moved 200 below the badge's top (310 to 510), and its number is
    // offset by (48, 5).
    EXPECT_EQ(f.Time_Img.rect().topLeft(), QPointF(2, 510));
    EXPECT_EQ(f.Number.rect().topLeft(), QPointF(50, 515));
    // The badge is left as it was; the seat masks and ShuffleOn stay set.
    EXPECT_EQ(f.lbwealth.caption(), QStringLiteral("7"));
    EXPECT_EQ(shared().hand.WealthMultiple, 5);
    EXPECT_EQ(seat(1).seat, 8);
    EXPECT_TRUE(t.ShuffleOn && t.SeatChangeB && t.ShufflePicClear);
    EXPECT_FALSE(shared().hand.JingLayout || t.InGame || t.BuyDeferred);

    // A second query of the phase changes nothing.
    f.ImgShuffle.setVisible(false);
    // A repeated query in the same phase is ignored: the image hidden by hand stays hidden and the
    // panel is not navigated again.
    feed(CmdContinue(0, 0, 1, 1, 0x120));
    EXPECT_FALSE(f.ImgShuffle.visible());
    EXPECT_EQ(web().navigations.size(), 1);
    EXPECT_EQ(f.lbwealth.caption(), QStringLiteral("7"));
    // Byte 13 = 0 only refreshes the badge.
    feed(CmdContinue(0, 0, 1, 0, 0x63));
    EXPECT_FALSE(f.ImgShuffle.visible());
    EXPECT_EQ(f.lbwealth.caption(), QStringLiteral("99"));
}

// While watching, the query clears the hand flags but shows no display, starts no timer and leaves
// the clock where it was.
TEST_F(Continue, WatchingQueryOnlyClearsTheFlags) {
    auto& f = form();
    shared().launch.WatchMode = true;
    table().InGame = table().BuyDeferred = true;
    const QPointF clock = f.Time_Img.rect().topLeft();
    feed(CmdContinue(0, 0, 1, 1));
    EXPECT_FALSE(shared().hand.JingLayout || table().InGame || table().BuyDeferred);
    EXPECT_FALSE(table().ShuffleOn || table().SeatChangeB);
    EXPECT_FALSE(f.ImgShuffle.visible() || f.TimerShuffle.enabled());
    EXPECT_FALSE(web().isVisible());
    EXPECT_EQ(f.Time_Img.rect().topLeft(), clock);
}

TEST_F(Continue, QueryBadgeFollowsTheMultipleAndTheLayout) {
    // The caption is the frame value in decimal (0x120 is 288, 0x63 is 99). Its left edge moves
    // with the caption's width: 59 or 60 in the full layout, 52.625 or 55.75 in the small one.
    const struct {
        bool small;
        int32_t multiple;
        uint32_t bytes;
        const char* caption;
        double left, top;
    } cases[] = {{false, 5, 0x120, "288", 59, 310},
                 {false, 5, 0x63, "99", 60, 310},
                 {true, 5, 0x120, "288", 52.625, 242.1875},
                 {true, 5, 0x63, "99", 55.75, 242.1875}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption + std::string(c.small ? " small" : " full"));
        layOut(c.small);
        prepare();
        shared().hand.WealthMultiple = c.multiple;
        feed(CmdContinue(0, 0, 0, 0, c.bytes));
        EXPECT_EQ(form().lbwealth.caption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(form().lbwealth.fontSize(), 18);
        EXPECT_EQ(form().lbwealth.rect().topLeft(), QPointF(c.left, c.top));
        EXPECT_TRUE(form().lbwealth.visible() && form().Imgwealth.visible());
    }
}

TEST_F(Continue, NoMultipleHidesTheBadgeAndZeroEndsIt) {
    auto& f = form();
    f.lbwealth.setVisible(true);
    f.Imgwealth.setVisible(true);
    // WealthMultiple is 0, so even the largest positive value hides both badge parts and leaves
    // the multiple at 0.
    feed(CmdContinue(0, 0, 0, 0, 0x7FFFFFFF));
    EXPECT_FALSE(f.lbwealth.visible() || f.Imgwealth.visible());
    EXPECT_EQ(shared().hand.WealthMultiple, 0);

    shared().hand.WealthMultiple = 3;
    // With a multiple of 3 and a value of 0, the badge shows 0. The next value, 0x50, hides both
    // parts again.
    feed(CmdContinue(0));
    EXPECT_EQ(f.lbwealth.caption(), QStringLiteral("0"));
    EXPECT_TRUE(f.lbwealth.visible());
    feed(CmdContinue(0, 0, 0, 0, 0x50));
    EXPECT_FALSE(f.lbwealth.visible() || f.Imgwealth.visible());
}

TEST_F(Continue, MultipleBeyondThirtyOneBitsTakesTheFailurePath) {
    shared().hand.WealthMultiple = 5;
    // Bit 31 set makes the value negative as a signed 32-bit number. The frame then takes the
    // failure path: the process ends and the lobby receives one SC_RESTORE.
    feed(CmdContinue(0, 0, 0, 0, 0x80000000u));
    EXPECT_TRUE(fakes.process->ended());
    ASSERT_TRUE(waitForLobby(1));
    EXPECT_EQ(lobbyLog(),
              (std::vector<std::pair<uint32_t, uint32_t>>{{kSend, platform::SC_RESTORE}}));
}

TEST_F(Continue, CountdownAnimationStopsOnlyOnceItExists) {
    auto& exit = client->tableWindow().frmExit();
    exit.Image1.setVisible(true);
    exit.Image2.setVisible(false);
    table().CountdownAnim = true;
    // Before ensureAniObj the continue frame leaves the exit window's images and CountdownAnim
    // untouched. Afterwards it swaps Image1 for Image2 and clears the flag.
    feed(CmdContinue(0));
    EXPECT_TRUE(exit.Image1.visible());
    EXPECT_TRUE(table().CountdownAnim);

    client->tableWindow().ensureAniObj();
    feed(CmdContinue(0));
    EXPECT_FALSE(exit.Image1.visible());
    EXPECT_TRUE(exit.Image2.visible());
    EXPECT_FALSE(table().CountdownAnim);
}

TEST_F(Continue, SeatChangeNamesTheDealerKeepsTheIdAndHidesTheDisplay) {
    const struct {
        uint8_t mask;
        const char* wind;
        int dealerView;
    } cases[] = {{1, "南", 0}, {2, "西", 3}, {4, "北", 2}, {8, "东", 1}};
    auto& f = form();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wind);
        for (int v = 0; v < 4; ++v) seat(v).zhuang = false;
        client->tableWindow().showShuffleDisplay();
        // The id 0x82345678 is stored low byte first as 78 56 34 82. The high byte 0x82 does not
        // take the failure path here.
        feed(CmdContinue(2, c.mask, 0, 0, 0, 0x82345678u));
        EXPECT_EQ(f.Zhuang.caption(), QString::fromUtf8(c.wind));
        for (int v = 0; v < 4; ++v) EXPECT_EQ(seat(v).zhuang, v == c.dealerView) << v;
        // Four unsigned bytes, as they came; a last byte of 80 or more is no failure.
        EXPECT_EQ(shared().proto.ReconnectId, (std::array<uint8_t, 4>{0x78, 0x56, 0x34, 0x82}));
        EXPECT_FALSE(fakes.process->ended());
        EXPECT_FALSE(f.ImgShuffle.visible() || f.LblShuffle.visible() || web().isVisible());
        // The seat change hides the display's image, label and panel, but TimerShuffle stays
        // enabled and JingLayout is set again.
        EXPECT_TRUE(f.TimerShuffle.enabled());
        EXPECT_TRUE(shared().hand.JingLayout);
    }
    // After the display's start cleared the masks, no record is marked.
    for (int v = 0; v < 4; ++v) seat(v).zhuang = false;
    // Starting the display clears the seat masks, so mask 4 matches no record and no dealer is
    // marked.
    client->tableWindow().startShuffleDisplay();
    feed(CmdContinue(2, 4));
    for (int v = 0; v < 4; ++v) EXPECT_FALSE(seat(v).zhuang) << v;
}

TEST_F(Continue, SeatChangeRestoresAMinimisedWindowUnlessTheBossKeyIsOn) {
    auto& f = form();
    // With BossKey on, a minimised window stays minimised. With it off, the seat change restores
    // the window.
    table().BossKey = true;
    f.setFormState(platform::ui::Form::Minimized);
    feed(CmdContinue(2, 1));
    EXPECT_EQ(f.formState(), platform::ui::Form::Minimized);

    table().BossKey = false;
    feed(CmdContinue(2, 1));
    EXPECT_EQ(f.formState(), platform::ui::Form::Normal);
    // The window's own restore minimises the lobby too: every message is SC_MINIMIZE.
    ASSERT_TRUE(waitForLobby(1));
    for (const auto& m : lobbyLog())
        EXPECT_EQ(m, (std::pair<uint32_t, uint32_t>{kSend, platform::SC_MINIMIZE}));
}

// ---- Departure ----

TEST_F(Continue, DepartureOfNobodyOnlyStopsTheAnimation) {
    client->tableWindow().ensureAniObj();
    table().CountdownAnim = true;
    table().InGame = true;
    // 15 has all four seat bits, so nobody left: only the animation stops, the hand continues and
    // the socket stays open.
    feed(CmdContinue(1, 15));
    EXPECT_FALSE(table().CountdownAnim);
    EXPECT_TRUE(table().InGame);
    EXPECT_EQ(socket->closes, 0);
}

TEST_F(Continue, OwnDepartureEndsWithNothingSentOrAsked) {
    pluginRunning(true);
    // 14 lacks the own mask 1. The process ends after one ExitPropDll(0, 2) call, with nothing
    // sent, asked or posted to the lobby.
    feed(CmdContinue(1, 14));
    EXPECT_TRUE(fakes.process->ended());
    EXPECT_EQ(propDll->calls,
              (std::vector<dispatch_rig::RecordingPropDll::Call>{{"ExitPropDll", 0, 2}}));
    EXPECT_TRUE(socket->sent.empty());
    EXPECT_TRUE(fakes.prompter->asked.empty());
    EXPECT_TRUE(lobbyLog().empty());
}

TEST_F(Continue, OtherDepartureWritesTheLinesShowsTheNoticeAndLeavesWithoutAFrame) {
    auto& f = form();
    const uint32_t before = fakes.clock->tickCount();
    // 7 lacks mask 8, so view 1 (A) is the one who left, and its line carries the time set in
    // prepare().
    feed(CmdContinue(1, 7));
    EXPECT_EQ(sysmsg(0), QStringList{QStringLiteral("A,退出了游戏！ 21:7:45")});
    EXPECT_EQ(sysmsg(1), QStringList{QStringLiteral("A,请退出重新开始游戏.")});
    EXPECT_TRUE(client->tableWindow().hero().isVisible());
    // The notice path waits at least 2000 ticks on the fake clock before the dialog is checked.
    EXPECT_GE(fakes.clock->tickCount() - before, 2000u);
    auto& d = client->tableWindow().frmOtherExit();
    EXPECT_EQ(d.Label1.caption(), QStringLiteral("玩家A,退出了游戏！游戏结束！"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.topmost());
    // The dialog is centred on the form in twips using integer division of the size difference.
    EXPECT_EQ(d.topTw(), f.topTw() + (f.heightTw() - d.heightTw()) / 2);
    EXPECT_EQ(d.leftTw(), f.leftTw() + (f.widthTw() - d.widthTw()) / 2);
    for (int v = 1; v <= 3; ++v) {
        EXPECT_TRUE(f.Nid[v].caption().isEmpty() && f.Cash[v].caption().isEmpty()) << v;
        EXPECT_TRUE(seat(v).name.isEmpty() && detail(v).username.isEmpty()) << v;
        EXPECT_EQ(detail(v).vip, 0);
    }
    // Only view 1 left, yet views 1 to 3 are all emptied. PlayersKnown drops by one, from 4 to 3.
    EXPECT_EQ(table().PlayersKnown, 3);
    EXPECT_GE(socket->closes, 1);
    EXPECT_TRUE(socket->sent.empty());
    EXPECT_TRUE(table().ExitCancelled);
    EXPECT_FALSE(fakes.process->ended());
}

TEST_F(Continue, SeveralDeparturesListTheOwnNameFirst) {
    detail(3).username = QStringLiteral("张三");
    // 12 is 8 + 4, so masks 1 and 2 (views 0 and 3) are missing. The own name comes first, then
    // view 3's.
    feed(CmdContinue(1, 12));
    EXPECT_EQ(sysmsg(0), QStringList{QStringLiteral("我,张三,退出了游戏！ 21:7:45")});
    EXPECT_EQ(table().PlayersKnown, 2);
    EXPECT_FALSE(fakes.process->ended());
}

TEST_F(Continue, WatchingDepartureEndsAfterItsBoxWithoutTheLobby) {
    shared().launch.WatchMode = true;
    // While watching, the departure shows its dialog and a message box, then ends the process
    // without any lobby message.
    feed(CmdContinue(1, 7));
    EXPECT_TRUE(client->tableWindow().frmOtherExit().isVisible());
    EXPECT_EQ(boxes(), std::vector<QString>{QStringLiteral("Dunmarra: 有用户退出，旁观结束！")});
    EXPECT_TRUE(fakes.process->ended());
    EXPECT_TRUE(lobbyLog().empty());
}

// ---- Gold shortage ----

class Shortage : public Continue {
  protected:
    // Own mask 2 (views 1, 2, 3 are masks 1, 8, 4).
    void ownSeatOne() {
        // The own view holds mask 2, so view 1 is mask 1, view 2 mask 8 and view 3 mask 4.
        const std::array<uint8_t, 4> masks{2, 1, 8, 4};
        for (int v = 0; v < 4; ++v) seat(v).seat = masks[v];
        seat(0).name = QStringLiteral("我");
    }
};

TEST_F(Shortage, OwnShortageAdvisesClosesAndEmptiesTheViews) {
    // In a tournament (match type 2) the shortage leaves the heartbeat to the table's
    // release, which stops it as well.
    const struct {
        int byte11;
        const char* advice;
        int16_t matchType;
    } cases[] = {{2, "您的金币不够，请更换房间或充值后继续游戏！", 0},
                 {0, "您的金币不够，请领取低保或充值后继续游戏！", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byte11);
        layOut(false);
        prepare();
        ownSeatOne();
        socket->st = platform::TcpSocket::StateConnected;
        table().G_MatchType = c.matchType;
        form().TimerKeepAlive.setEnabled(true);
        // 13 is 8 + 4 + 1 and lacks the own mask 2, so the shortage is the own seat's.
        feed(CmdContinue(3, 13, c.byte11));
        EXPECT_FALSE(form().TimerKeepAlive.enabled());
        EXPECT_EQ(client->tableWindow().frmOtherExit().Label1.caption(),
                  QString::fromUtf8(c.advice));
        EXPECT_TRUE(client->tableWindow().frmOtherExit().topmost());
        EXPECT_GE(socket->closes, 1);
        EXPECT_TRUE(socket->sent.empty());
        for (int v = 1; v <= 3; ++v)
            EXPECT_TRUE(form().Nid[v].caption().isEmpty() && seat(v).name.isEmpty()) << v;
        // All three other views are emptied, so only the own seat stays known.
        EXPECT_EQ(table().PlayersKnown, 1);
        EXPECT_FALSE(client->pumpState().g_bCanRecon || client->pumpState().LoginSent);
        EXPECT_TRUE(table().ExitCancelled);
    }
}

TEST_F(Shortage, BadgeFollowsTheRemainingMultiples) {
    ownSeatOne();
    shared().hand.WealthMultiple = 30;
    shared().proto.TableOrder = {30, 150, 8, 0};
    std::vector<QString> shown;
    // The badge's caption after each emptied view, read through the plug-in's ClearUser.
    pluginRunning(true);
    shared().hand.BoxPhase = 1;
    plugin->onClearUser = [&] { shown.push_back(form().lbwealth.caption()); };
    // The first capture, taken before view 1 was emptied, is dropped. The rest is each later
    // ClearUser capture followed by the caption after the frame, with the font ending at 16.
    feed(CmdContinue(3, 13));
    shown.push_back(form().lbwealth.caption());
    shown.erase(shown.begin());  // before view 1 was emptied
    EXPECT_EQ(shown, (std::vector<QString>{"8", "30", "30"}));
    EXPECT_EQ(form().lbwealth.fontSize(), 16);
}

TEST_F(Shortage, LinesNameTheShortPlayers) {
    const struct {
        uint8_t mask;
        const char* line;
    } cases[] = {{15 - 1, "玩家A金币不够，退出游戏！"},
                 {15 - 1 - 8, "玩家A，B金币不够，退出游戏！"},
                 {15 - 2, "我金币不够，退出游戏！"},
                 {15 - 1 - 2, "玩家A，我金币不够，退出游戏！"},
                 {15, "金币不够，退出游戏！"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        layOut(false);
        prepare();
        ownSeatOne();
        detail(2).username = QStringLiteral("B");
        // The line as written, read when an own shortage shuts the plug-in down, before
        // it empties the list again.
        QStringList line;
        pluginRunning(true);
        // The line is captured only if the plug-in exits, which happens on an own shortage.
        // Otherwise it stays empty and sysmsg is read after the frame.
        propDll->onExit = [&] { line = sysmsg(0); };
        feed(CmdContinue(3, c.mask));
        if (!line.isEmpty()) { EXPECT_EQ(line, QStringList{QString::fromUtf8(c.line)}); }
        EXPECT_EQ(line.isEmpty(), (c.mask & 2) != 0);
        if (c.mask & 2) { EXPECT_EQ(sysmsg(0), QStringList{QString::fromUtf8(c.line)}); }
    }
}

TEST_F(Shortage, ScoreIsShownUnlessMinimisedAndOthersOnlyStaySeated) {
    ownSeatOne();
    auto& f = form();
    // Here only view 1 is short. The score window shows centred and JadePending is set, while the
    // socket stays open and view 1's name stays.
    feed(CmdContinue(3, 15 - 1));
    auto& score = client->tableWindow().score();
    EXPECT_TRUE(score.isVisible());
    EXPECT_EQ(score.leftTw(), f.leftTw() + (f.widthTw() - score.widthTw()) / 2);
    EXPECT_TRUE(table().JadePending);
    EXPECT_EQ(socket->closes, 0);
    EXPECT_EQ(form().Nid[1].caption(), QStringLiteral("A"));
    EXPECT_FALSE(client->pumpState().LoginSent);

    score.hide();
    table().JadePending = false;
    // A minimised form shows no score and leaves JadePending unset.
    f.setFormState(platform::ui::Form::Minimized);
    feed(CmdContinue(3, 15 - 1));
    EXPECT_FALSE(score.isVisible() || table().JadePending);
}

TEST_F(Shortage, TheShutDownReachesThePlugInBeforeTheViewsEmpty) {
    prepare();
    ownSeatOne();
    pluginRunning(true);
    realPropControl();
    shared().hand.BoxPhase = 0;
    QString nameAtExit = QStringLiteral("unset");
    plugin->onCall = [&](const QString& name) {
        // Nid[1] still reading A when InitExit arrives proves the shutdown reaches the plug-in
        // before the views are emptied.
        if (name == "InitExit") nameAtExit = form().Nid[1].caption();
    };
    feed(CmdContinue(3, 13));
    EXPECT_EQ(nameAtExit, QStringLiteral("A"));
    EXPECT_TRUE(form().Nid[1].caption().isEmpty());
    EXPECT_EQ(plugin->names().back(), "InitExit");
    EXPECT_EQ(client->prop().Prop_GameDllState, 0);
}

TEST_F(Shortage, PlugInIsShutDownUnlessATreasureBoxShows) {
    for (int phase : {0, 1}) {
        SCOPED_TRACE(phase);
        layOut(false);
        prepare();
        ownSeatOne();
        pluginRunning(true);
        shared().hand.BoxPhase = static_cast<int16_t>(phase);
        feed(CmdContinue(3, 13));
        // Phase 1 (a treasure box showing) skips ExitPropDll, marks the box result pending and
        // still clears views 1 to 3. Phase 0 makes one ExitPropDll(0, 2) call.
        if (phase == 1) {
            EXPECT_TRUE(propDll->calls.empty());
            EXPECT_TRUE(shared().hand.BoxResultPending);
            std::vector<int> cleared;
            for (const auto& call : plugin->calls)
                if (call.name == "ClearUser") cleared.push_back(call.view);
            EXPECT_EQ(cleared, (std::vector<int>{1, 2, 3}));
        } else {
            EXPECT_EQ(propDll->calls,
                      (std::vector<dispatch_rig::RecordingPropDll::Call>{{"ExitPropDll", 0, 2}}));
        }
    }
}
