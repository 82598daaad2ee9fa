// The opening of a hand through the dispatcher: the dealer-and-winds frame, the
// hand-start frame with its held plug-in frames, wall ends and displays, the countdown
// before a hand, and the wind draw and compass once the table is complete.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <algorithm>

#include "common/picture_loaders.h"
#include "common/utils.h"
#include "connection/launch_line.h"
#include "connection/lobby_link.h"
#include "dispatch_rig.h"
#include "scenario/scenario.h"
#include "support/grab.h"
#include "support/wait.h"
#include "support/mouse_events.h"

using dispatch_rig::TableDispatchTest;
using testsupport::CmdCountdownStart;
using testsupport::CmdDealerWinds;
using testsupport::CmdHandStart;

namespace {

namespace ui = platform::ui;

int resId(const ui::Element& e) {
    const QString s = e.pictureSource();
    return s.startsWith("res:") ? s.mid(4).toInt() : 0;
}

class HandOpening : public TableDispatchTest {
  protected:
    void SetUp() override {
        TableDispatchTest::SetUp();
        prepare();
    }
    void TearDown() override {
        fakes.clock->onSleep = nullptr;
        TableDispatchTest::TearDown();
    }
    // A fresh laid-out table (full size or small) at which the own seat is `own`.
    void freshTable(bool small, uint8_t own = 1) {
        layOut(small);
        prepare(own);
    }
    // The own seat `own`, the others around it as the seat draw gives them; the pauses
    // that run nothing are counted.
    void prepare(uint8_t own = 1) {
        seatsAround(own);
        pauses.clear();
        fakes.clock->onSleep = [this](uint32_t ms) { pauses.push_back(ms); };
    }
    // The frames queued for the server, taken out.
    std::vector<state::WireFrame> sent() {
        std::vector<state::WireFrame> out;
        state::WireFrame f{};
        while (client->connection().TakeSendFrame(f)) out.push_back(f);
        return out;
    }
    QStringList frontToBack() {
        QStringList names;
        const auto& elements = form().Pic1.elements();
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) names << (*it)->name();
        return names;
    }

    std::vector<uint32_t> pauses;
};

// ---- Dealer and winds ----

TEST_F(HandOpening, DealerWindsClearsTheDeskLocksTheButtonsAndNamesTheDealersWind) {
    auto& f = form();
    auto& t = table();
    auto& h = shared().hand;
    const auto back = common::LoadResPicture(209, "GIF").value();
    for (int i = 0; i <= 135; ++i) {
        f.MJ_Image[i].setPicture(back);
        f.MJ_Image[i].setVisible(true);
    }
    // Buttons that would act: a logged-in client with a line typed and the latch open.
    socket->st = platform::TcpSocket::StateConnected;
    client->pumpState().LoggedIn = true;
    f.Chat.setText(QStringLiteral("你好"));
    t.DeskCleared = false;

    feed(CmdDealerWinds(8, 3, 5, 0x17, 0x15));
    EXPECT_EQ(f.Zhuang.caption(), QStringLiteral("东"));
    EXPECT_TRUE(f.Host.visible());
    EXPECT_TRUE(f.Zhuang.visible());
    EXPECT_EQ(frontToBack().front(), "Zhuang");
    for (int i = 0; i <= 2; ++i) {
        EXPECT_FALSE(f.AnNiu[i].enabled()) << i;
        EXPECT_EQ(resId(f.AnNiu[i]), 102 + 2 * i);
        EXPECT_TRUE(t.AnNiuPressed[static_cast<size_t>(i)]);
    }
    for (int i = 0; i <= 135; ++i) {
        ASSERT_FALSE(f.MJ_Image[i].visible()) << i;
        ASSERT_TRUE(f.MJ_Image[i].picture().isNull()) << i;
    }
    EXPECT_TRUE(t.DeskCleared);
    // Kept for later frames; the per-hand reset inside had set DealPhase to -1.
    EXPECT_EQ(h.DealPhase, 0x17);
    EXPECT_EQ(h.DealerVar, 0x15);
    EXPECT_EQ(h.DealerSeatMask, 8);
    EXPECT_EQ(h.DealerDice, (std::array<int16_t, 2>{3, 5}));

    // Clicks on the three buttons act on nothing and send nothing.
    for (int i = 0; i <= 2; ++i) testsupport::click(f.Pic1, f.AnNiu[i].rect().center());
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(f.Chat.text(), QStringLiteral("你好"));
    EXPECT_FALSE(f.OK[0].visible());
    auto* talk = client->tableWindow().windowIfLoaded(table_window::Side::Talk);
    EXPECT_TRUE(!talk || !talk->isVisible());

    // The wind follows the dealer's seat number; the seat byte's high bits are dropped.
    const struct {
        int seat;
        QString wind;
    } winds[] = {{1, "南"}, {2, "西"}, {4, "北"}, {0, "南"}, {0x28, "东"}};
    for (const auto& w : winds) {
        SCOPED_TRACE(w.seat);
        feed(CmdDealerWinds(w.seat, 1, 1));
        EXPECT_EQ(f.Zhuang.caption(), w.wind);
        EXPECT_EQ(h.DealerSeatMask, w.seat & 0xF);
        EXPECT_EQ(shared().proto.Rinfo.seat, w.seat & 0xF);
    }
}

// ---- Hand start ----

TEST_F(HandOpening, WallEndsFromTheDealersDice) {
    const struct {
        const char* name;
        int dealer;  // seat mask of the frame
        std::array<int, 4> dice;
        int dealerView;  // -1: none
        int16_t head, tail;
    } cases[] = {
        {"dealer at view 0", 1, {3, 4, 2, 5}, 0, 96, 94},
        // The replacement tiles then come from 18, 19, 16, 17, 14 (the draws' tests).
        {"front end at 20", 1, {2, 3, 1, 4}, 0, 20, 18},
        {"dealer at view 3", 2, {6, 6, 6, 6}, 3, 48, 46},
        {"dice sent as 0 count as 1", 1, {0, 0, 0, 0}, 0, 110, 108},
        // (13 - 9 - 6) mod 4 is taken as 2, not -2: the ends stay on the wall.
        {"dice that would turn the side negative", 1, {9, 6, 1, 1}, 0, 102, 100},
        {"no view with the dealer's mask", 0, {3, 4, 2, 5}, -1, 7, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& h = shared().hand;
        h.WallHead = 7;
        h.WallTail = 5;
        for (auto& s : shared().custom) s.zhuang = false;
        pauses.clear();
        feed(CmdHandStart(c.dealer, c.dice));
        ASSERT_FALSE(fakes.process->ended());
        EXPECT_EQ(h.WallHead, c.head);
        EXPECT_EQ(h.WallTail, c.tail);
        for (int v = 0; v < 4; ++v) EXPECT_EQ(seat(v).zhuang, v == c.dealerView) << v;
        // The dice roll (two pairs, two pauses) only at a dealer.
        EXPECT_EQ(pauses.size(), c.dealerView < 0 ? 0u : 2u);
        if (c.dealerView >= 0) {
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(shared().proto.Rinfo.Value[static_cast<size_t>(k)],
                          std::max(1, c.dice[static_cast<size_t>(k)]));
        }
    }
}

TEST_F(HandOpening, DoublingAndWealthDisplays) {
    const struct {
        const char* name;
        int doubling;  // frame byte 18
        int dealer;
        std::array<int, 4> dice;
        int32_t wealth;
        QString difen;             // empty: hidden
        std::array<int, 2> small;  // small dice pictures, 0 hidden
        QString wealthText;
    } cases[] = {
        {"doubling 2 + 5", 1, 1, {1, 1, 2, 5}, 0, "7", {601, 604}, "0"},
        {"no doubling", 0, 1, {1, 1, 2, 5}, 4, "", {0, 0}, "20"},
        // The multiple is shown as received; dice without a small picture stay hidden.
        {"second pair 9 and 200", 3, 1, {1, 1, 9, 200}, 0, "209", {0, 0}, "0"},
        {"no dealer: a 0 stays", 1, 0, {1, 1, 0, 3}, 2, "3", {0, 602}, "20"},
    };
    auto& f = form();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int k = 0; k <= 2; ++k) f.lbfont[k].setVisible(true);
        for (int i = 0; i <= 1; ++i) {
            common::LoadResToControl(606, "GIF", f.imgsezi[i]);
            f.imgsezi[i].setVisible(true);
        }
        shared().hand.WealthMultiple = c.wealth;
        f.lbwealth.setCaption(QStringLiteral("20"));
        feed(CmdHandStart(c.dealer, c.dice, c.doubling));
        ASSERT_FALSE(fakes.process->ended());
        EXPECT_EQ(shared().hand.DiceDouble, c.doubling);
        EXPECT_EQ(f.lblDifen.visible(), !c.difen.isEmpty());
        if (!c.difen.isEmpty()) {
            EXPECT_EQ(f.lblDifen.caption(), c.difen);
        }
        EXPECT_EQ(f.imgBeishu.visible(), c.doubling != 0);
        for (int i = 0; i <= 1; ++i) {
            SCOPED_TRACE(i);
            const int want = c.small[static_cast<size_t>(i)];
            EXPECT_EQ(f.imgsezi[i].visible(), want != 0);
            if (want) {
                EXPECT_EQ(resId(f.imgsezi[i]), want);
            }
        }
        for (int k = 0; k <= 2; ++k) EXPECT_FALSE(f.lbfont[k].visible()) << k;
        EXPECT_EQ(shared().hand.WealthText, c.wealthText);
        EXPECT_EQ(f.lbwealth.visible(), c.wealth != 0);
        EXPECT_EQ(f.Imgwealth.visible(), c.wealth != 0);
    }
}

TEST_F(HandOpening, HeldPlugInFramesLeaveWithTheHandStartUnlessStillHeld) {
    prepare(4);
    auto& p = client->pumpState();
    auto held = [](uint8_t tag) {
        state::WireFrame f{};
        f[3] = state::CmdProp45;
        f[16] = tag;
        return f;
    };
    p.HeldFrame1 = held(0x81);
    p.HeldFrame2 = held(0x82);
    feed(CmdHandStart(0, {1, 1, 1, 1}, 0, 0xABCD));
    auto out = sent();
    ASSERT_EQ(out.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(out[i][3], state::CmdProp45);
        EXPECT_EQ(out[i][16], 0x81 + i);
        EXPECT_EQ(out[i][6], 4);
        EXPECT_EQ(out[i][260], 0xAB);
        EXPECT_EQ(out[i][261], 0xCD);
    }
    EXPECT_EQ(p.HeldFrame1[3], 0);
    EXPECT_EQ(p.HeldFrame2[3], 0);

    // Still held: it stays, the capture stops, and the next hand start sends it.
    p.HeldFrame1 = held(0x81);
    p.HoldFlag1 = true;
    p.HoldFlag2 = true;
    feed(CmdHandStart(0, {1, 1, 1, 1}, 0, 0x0102));
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(p.HoldFlag1);
    EXPECT_TRUE(p.HoldFlag2);
    EXPECT_EQ(p.HeldFrame1[3], state::CmdProp45);
    feed(CmdHandStart(0, {1, 1, 1, 1}, 0, 0x0304));
    out = sent();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0][16], 0x81);
    EXPECT_EQ(out[0][261], 0x04);
}

TEST_F(HandOpening, HandStartOpensTheHand) {
    for (bool watching : {false, true}) {
        SCOPED_TRACE(watching ? "watching" : "playing");
        freshTable(false);
        auto& f = form();
        auto& t = table();
        auto& h = shared().hand;
        shared().launch.WatchMode = watching;
        client->tableWindow().frmExit().show();
        for (int v = 0; v <= 3; ++v) f.OK[v].setVisible(true);
        for (int k = 0; k <= 5; ++k) {
            f.Operation[k].setVisible(true);
            f.Operation[k].setEnabled(true);
            common::LoadResToControl(142, "GIF", f.Operation[k]);
        }
        t.juNum = 4;
        t.BossKey = t.SeatChangeB = t.ExitCancelled = true;
        t.TimeoutCount = 3;
        client->pumpState().HoldFlag1 = true;
        // What only the desk clearing and the per-hand reset take away.
        seat(2).mj[5].tile = 0x23;
        f.QX_Image.setVisible(true);
        h.DealPhase = 0x17;

        feed(CmdHandStart(1, {3, 4, 2, 5}));
        ASSERT_FALSE(fakes.process->ended());
        EXPECT_EQ(client->tableWindow().frmExitIfLoaded(), nullptr);
        for (int v = 0; v <= 3; ++v) EXPECT_FALSE(f.OK[v].visible()) << v;
        for (int k = 0; k <= 5; ++k) {
            SCOPED_TRACE(k);
            EXPECT_FALSE(f.Operation[k].visible());
            EXPECT_FALSE(f.Operation[k].enabled());
            EXPECT_EQ(resId(f.Operation[k]), 141 + 3 * k);
        }
        EXPECT_EQ(t.juNum, 5);
        EXPECT_TRUE(t.InGame && t.BlinkOn && t.BuyDeferred && t.ViewRecordMode && t.PropSeatResetDue);
        EXPECT_FALSE(t.BossKey || t.SeatChangeB || t.ExitCancelled || client->pumpState().HoldFlag1);
        EXPECT_EQ(t.TimeoutCount, 0);
        EXPECT_EQ(t.HandStarted, 1);
        EXPECT_TRUE(f.ZhiNan.visible() && f.Host.visible() && f.Zhuang.visible());
        EXPECT_EQ(frontToBack().front(), "Zhuang");
        // The walls stand whether or not the desk was cleared first.
        for (int i = 0; i <= 135; ++i) ASSERT_EQ(resId(f.MJ_Image[i]), 209 + 36 * (i / 34)) << i;
        EXPECT_EQ(seat(2).mj[5].tile, watching ? 0 : 0x23);
        EXPECT_EQ(f.QX_Image.visible(), !watching);
        EXPECT_EQ(h.DealPhase, watching ? -1 : 0x17);
        EXPECT_EQ(t.DeskCleared, watching);
    }
}

TEST_F(HandOpening, EachHandStartTellsTheLobbyOnce) {
    feed(CmdHandStart(1, {3, 4, 2, 5}));
    feed(CmdHandStart(2, {1, 2, 3, 4}));
    ASSERT_TRUE(waitForLobby(2));
    EXPECT_EQ(lobbyLog(), (std::vector<std::pair<uint32_t, uint32_t>>{{testsupport::FakeLobby::kPost, 0x467},
                                                                       {testsupport::FakeLobby::kPost, 0x467}}));
}

TEST_F(HandOpening, TheStartButtonDuringTheShuffleLeavesTheHandGoingOn) {
    auto& f = form();
    auto& t = table();
    socket->st = platform::TcpSocket::StateConnected;
    t.AnNiuPressed[2] = false;
    t.DeskCleared = false;
    int waits = 0;
    fakes.clock->eventHook = [&] {
        // Halfway up the walls the user presses start: the desk is cleared under them.
        if (++waits == 8) testsupport::click(f.Pic1, f.AnNiu[2].rect().center());
    };
    feed(CmdHandStart(1, {3, 4, 2, 5}));
    fakes.clock->eventHook = nullptr;
    EXPECT_FALSE(fakes.process->ended());
    const auto out = sent();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0][3], state::CmdContinue);
    EXPECT_EQ(shared().hand.WallHead, 96);
    EXPECT_TRUE(f.Zhuang.visible());
    EXPECT_TRUE(waitForLobby(1));
}

TEST_F(HandOpening, WatchingTheDealerWindsStartTheWatchedWall) {
    const auto launch = connection::ReadLaunchLine("w$t$127.0.0.1$9$Room$4242");
    ASSERT_EQ(launch.kind, connection::LaunchResult::Kind::Ok);
    connection::ApplyLaunch(launch, shared());
    shared().launch.LobbyCaption = QStringLiteral("Pelko山庄");
    for (auto& s : shared().custom) s.seat = 0;

    feed(CmdDealerWinds(1, 6, 5));
    const std::array<int, 4> masks = {4, 1, 8, 2};
    for (size_t i = 0; i < 4; ++i) {
        auto p = player(masks[i], "p" + std::to_string(masks[i]), "t", "n");
        p.userId = masks[i] == 1 ? 4242 : 1000 + i;
        feed(p.frame());
    }
    EXPECT_EQ(seat(0).seat, 1);
    EXPECT_TRUE(seat(0).zhuang);
    EXPECT_EQ(shared().hand.WallHead, 124);
    EXPECT_EQ(shared().hand.WallTail, 122);
}

// ---- The table complete: wind draw and compass ----

TEST_F(HandOpening, TheFourthSeatedPlayerDrawsTheWindAndTurnsTheCompass) {
    table().SoundOn = true;
    client->sound().InitSoundPaths();
    gather();
    seatDraw({"ann", "bob", "me", "cy"});
    fakes.sound->clearCalls();
    auto& f = form();
    std::vector<int> turned;
    fakes.clock->onSleep = [&](uint32_t ms) {
        pauses.push_back(ms);
        for (int i = 0; i < 4; ++i)
            if (resId(f.MJ_Image[i]) != 208) turned.push_back(resId(f.MJ_Image[i]));
    };
    for (auto [mask, account] : {std::pair{1, "ann"}, {2, "bob"}, {8, "cy"}, {4, "me"}})
        feed(player(mask, account, "t", "n").frame());
    // Own seat mask 4: face 145 (南) in the draw, compass entry 2.
    EXPECT_EQ(pauses, (std::vector<uint32_t>{500, 500}));
    EXPECT_EQ(turned, (std::vector<int>{346}));
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(f.MJ_Image[i].visible());
    EXPECT_DOUBLE_EQ(f.MJ_Image[0].left(), 440);
    EXPECT_EQ(resId(f.ZhiNan), 567);
    EXPECT_TRUE(f.ZhiNan.visible());
    ASSERT_EQ(fakes.sound->callsOf("create").size(), 1u);
    EXPECT_TRUE(fakes.sound->callsOf("create")[0].path.endsWith("/qupai.wav"));
}

// ---- The demo's frames, in-process ----

// The demo scenario's frames handed to the dispatcher one after the other. The wind draw
// and the dice stand only during pauses in which the real client answers nothing, so
// they are grabbed here, at each pause of the first hand's opening, and kept as test
// artifacts. The hands that follow play through without ending the client.
TEST_F(HandOpening, TheDemoFramesShowTheWindDrawAndTheDice) {
    const auto scenario = dispatch_rig::demoScenario("demo-login.scn");
    ASSERT_FALSE(scenario.steps.empty());
    seat(0).name = QStringLiteral("demo");
    socket->st = platform::TcpSocket::StateConnected;

    auto& f = form();
    struct Pause {
        uint32_t ms;
        std::array<bool, 4> tiles;  // sprites 0 to 3 shown
        std::pair<int, int> dice;   // 0 while hidden
    };
    std::vector<Pause> seen;
    QStringList opened;  // the doubling and the dealer's wind after the first hand start
    // The wind draw's and the dice's pauses of the first hand's opening.
    fakes.clock->onSleep = [&](uint32_t ms) {
        if ((ms != 500 && ms != 600) || seen.size() == 4) return;
        Pause p{ms, {}, {}};
        for (int i = 0; i < 4; ++i) p.tiles[static_cast<size_t>(i)] = f.MJ_Image[i].visible();
        if (f.Sai_Image[0].visible()) p.dice = {resId(f.Sai_Image[0]), resId(f.Sai_Image[1])};
        seen.push_back(p);
        const QString what = ms == 500 ? QStringLiteral("wind-draw") : QStringLiteral("dice");
        const auto same = std::count_if(seen.begin(), seen.end(), [&](const Pause& q) { return q.ms == ms; });
        EXPECT_FALSE(testsupport::grabToPng(f, QStringLiteral("demo-login-%1-%2").arg(what).arg(same)).isNull());
    };
    for (const auto& step : scenario.steps) {
        if (step.op != scenario::Op::Send) continue;
        SCOPED_TRACE(step.line);
        scenario::Frame frame{};
        ASSERT_EQ(step.bytes.size(), frame.size());
        std::copy(step.bytes.begin(), step.bytes.end(), frame.begin());
        feed(frame);
        ASSERT_FALSE(fakes.process->ended());
        if (frame[3] == state::CmdHandStart && opened.isEmpty()) opened = {f.lblDifen.caption(), f.Zhuang.caption()};
    }
    ASSERT_EQ(seen.size(), 4u);
    const std::array<bool, 4> all{true, true, true, true};
    EXPECT_EQ(seen[0].ms, 500u);
    EXPECT_EQ(seen[1].ms, 500u);
    EXPECT_EQ(seen[0].tiles, all);
    EXPECT_EQ(seen[1].tiles, all);
    EXPECT_EQ(seen[2].ms, 600u);
    EXPECT_EQ(seen[3].ms, 600u);
    EXPECT_EQ(seen[2].dice, std::make_pair(163, 164));
    EXPECT_EQ(seen[3].dice, std::make_pair(162, 165));
    EXPECT_EQ(seen[3].tiles[0], true);  // the walls stand behind the dice
    EXPECT_EQ(seen[0].dice, std::make_pair(0, 0));
    EXPECT_EQ(opened, (QStringList{"7", "北"}));
}

// The demo answers every prize-list request with three wins, which the list takes in
// newest first.
TEST_F(HandOpening, TheDemosPrizeListAnswerFillsTheList) {
    const auto scenario = dispatch_rig::demoScenario("demo-login.scn");
    ASSERT_FALSE(scenario.steps.empty());
    const auto answer = std::find_if(scenario.steps.begin(), scenario.steps.end(), [](const scenario::Step& s) {
        return s.op == scenario::Op::Answer && s.cmd == 94;  // the prize-list request
    });
    ASSERT_NE(answer, scenario.steps.end());
    // The reply as the match decoder hands it on (this fixture records the decoder's calls).
    state::WireFrame frame{};
    ASSERT_EQ(answer->bytes.size(), frame.size());
    std::copy(answer->bytes.begin(), answer->bytes.end(), frame.begin());
    client->items().ParsePrizeList(frame);
    const auto& list = client->items().prizesorts;
    const struct {
        int32_t id;
        const char* award;
        const char* nick;
        int32_t gold;
        int16_t smoke;
    } want[] = {{3, "二等奖", "阿明", 2000, 0}, {2, "三等奖", "小雪", 500, 2}, {1, "一等奖", "老王", 10000, 5}};
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i + 1].ID, want[i].id);
        EXPECT_EQ(list[i + 1].PrizeName, QString::fromUtf8(want[i].award));
        EXPECT_EQ(list[i + 1].NickName, QString::fromUtf8(want[i].nick));
        EXPECT_EQ(list[i + 1].Gold, want[i].gold);
        EXPECT_EQ(list[i + 1].Smoke, want[i].smoke);
    }
    EXPECT_EQ(list[4].ID, 0);
    EXPECT_EQ(client->items().BigPrizeCount, 0);
}

// ---- The countdown ----

TEST_F(HandOpening, TheCountdownShowsThreeTwoOne) {
    const struct {
        bool small;
        QRectF place;
    } layouts[] = {{false, {458, 370, 111, 133}}, {true, {358, 289, 87, 104}}};
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.small ? "small" : "full size");
        freshTable(l.small);
        auto& f = form();
        ui::Image* digits[3] = {&f.Picture_ani1, &f.Picture_ani2, &f.Picture_ani3};
        auto shown = [&] {
            int n = 0;
            for (int i = 0; i < 3; ++i)
                if (digits[i]->visible()) n = n * 10 + 3 - i;
            return n;
        };
        feed(CmdCountdownStart(2));
        EXPECT_TRUE(table().CountdownAnim);
        for (auto* d : digits) {
            EXPECT_EQ(d->rect(), l.place);
            EXPECT_TRUE(d->stretch());
        }
        EXPECT_EQ(frontToBack().mid(0, 3), (QStringList{"Picture_ani3", "Picture_ani2", "Picture_ani1"}));
        EXPECT_EQ(shown(), 0);
        const struct {
            uint32_t after;
            int digit;
        } steps[] = {{1499, 0}, {1, 3}, {1500, 2}, {1500, 1}, {1499, 1}, {1, 0}, {6000, 0}};
        for (const auto& s : steps) {
            fakes.clock->advance(s.after);
            EXPECT_EQ(shown(), s.digit);
        }
        // The run over, its timer is off; the flag stays for the stoppers (the exit
        // dialog's message follows it).
        EXPECT_FALSE(f.Timer_ani.enabled());
        EXPECT_TRUE(table().CountdownAnim);
        // A second frame while it runs starts again from 3.
        feed(CmdCountdownStart(2));
        fakes.clock->advance(1500);
        EXPECT_EQ(shown(), 3);
    }
}

TEST_F(HandOpening, ACountdownFrameOtherThanTwoChangesNothing) {
    auto& f = form();
    for (int value : {1, 3}) {
        SCOPED_TRACE(value);
        feed(CmdCountdownStart(value));
        EXPECT_FALSE(table().CountdownAnim);
        EXPECT_EQ(f.Timer_ani.interval(), 0u);
        EXPECT_EQ(f.Picture_ani2.rect(), QRectF(458, 370, 111, 133));
        EXPECT_FALSE(f.Picture_ani1.visible() || f.Picture_ani2.visible() || f.Picture_ani3.visible());
        EXPECT_EQ(client->tableWindow().aniObjIfMade(), nullptr);
    }
}

}  // namespace
