// The player-information frame on a laid-out table: players gathering before the seat
// draw, what a seat shows, the wealth badge and notices, the failure of a bad counter,
// the fourth player after the seat draw, frames that write no view, and the table reset
// after a full table.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <functional>
#include <set>

#include "dispatch_rig.h"
#include "support/wait.h"

using dispatch_rig::TableDispatchTest;
using testsupport::CmdPlayerInfo;

namespace {

using testsupport::kSend;
constexpr uint32_t kLightCyan = 0xFFFF80;  // the name line's design colour
constexpr uint32_t kYellow = 0x00FFFF;

class PlayerInfo : public TableDispatchTest {
  protected:
    // The position of e among the table's elements, 0 at the back.
    int zIndex(const platform::ui::Element& e) {
        const auto& all = form().Pic1.elements();
        return static_cast<int>(std::find(all.begin(), all.end(), &e) - all.begin());
    }
    // The own player's frame.
    CmdPlayerInfo own() { return player(15, "me", QStringLiteral("我"), QStringLiteral("自己")); }
};

// The own frame (seat byte 15) lands at view 0, then three frames with seat byte 0 take views 1, 2
// and 3 in the order they arrive. Only the third of them restores the window, minimises the lobby
// and clears the desk.
TEST_F(PlayerInfo, GatheringFillsTheViewsInArrivalOrder) {
    auto& f = form();
    // Starts minimised so the restore on the third arrival can be seen.
    f.setFormState(platform::ui::Form::Minimized);
    // The window system's own report of the minimise arrives as an event.
    QApplication::processEvents();
    shared().hand.DealPhase = 7;  // the per-hand reset of the desk clearing puts -1 back
    // Set beforehand so the check after the own frame shows that the frame cleared it.
    table().AnNiuPressed[2] = true;

    feed(own().frame());
    EXPECT_FALSE(table().AnNiuPressed[2]);
    EXPECT_EQ(f.Nid[0].caption(), QStringLiteral("[我] 自己"));
    EXPECT_EQ(detail(0).username, QStringLiteral("自己"));

    const struct {
        const char* account;
        QString tag, nickname;
    } others[] = {{"ann", QStringLiteral("甲"), QStringLiteral("安")},
                  {"bob", QStringLiteral("乙"), QStringLiteral("波")},
                  {"cy", QStringLiteral("丙"), QStringLiteral("茜")}};
    // The checks run before each arrival, so the desk clearing and lobby messages can be tied to
    // the third arrival and no earlier one.
    for (int v = 1; v <= 3; ++v) {
        const auto& o = others[v - 1];
        EXPECT_FALSE(table().DeskCleared);
        EXPECT_TRUE(lobby->messages().empty());
        feed(player(0, o.account, o.tag, o.nickname).frame());
        EXPECT_EQ(f.Nid[v].caption(), "[" + o.tag + "] " + o.nickname);
        EXPECT_EQ(seat(v).name, QString::fromLatin1(o.account));
        EXPECT_EQ(detail(v).uid, QString::fromLatin1(o.account));
        // PlayersKnown counts only the others: 1, 2, then 3.
        EXPECT_EQ(table().PlayersKnown, v);
    }

    // The third: the table window comes back and takes the focus, the lobby is asked to
    // minimise (once by the restore, once by the handler), the desk is cleared.
    EXPECT_EQ(f.formState(), platform::ui::Form::Normal);
    // Activation is reported asynchronously, so the test polls instead of checking once.
    EXPECT_TRUE(testsupport::waitUntil([&] { return QApplication::activeWindow() == &f; }));
    // Both minimise requests must arrive before the log is compared.
    ASSERT_TRUE(waitForLobby(2));
    EXPECT_EQ(lobbyLog(), (std::vector<std::pair<uint32_t, uint32_t>>{{kSend, platform::SC_MINIMIZE},
                                                                      {kSend, platform::SC_MINIMIZE}}));
    EXPECT_TRUE(table().DeskCleared);
    EXPECT_EQ(shared().hand.DealPhase, -1);
    EXPECT_EQ(sysmsg(0), QStringList{QStringLiteral("游戏将在15秒内开始")});
    // The gathering path must not end the process the way a bad counter does.
    EXPECT_FALSE(fakes.process->ended());
}

// With a hand already played and the desk already cleared, the third arrival must skip both the
// lobby request and the start notice.
TEST_F(PlayerInfo, AfterAHandTheThirdPlayerNeitherMinimisesTheLobbyNorClearsAgain) {
    table().HandStarted = 1;
    table().DeskCleared = true;
    // Three others must be known afterwards, and the next line checks that.
    gather();
    EXPECT_EQ(table().PlayersKnown, 3);
    // A minimise request would be posted while the frame is handled; the lobby's thread
    // reads a post within milliseconds.
    testsupport::pumpFor(100);
    // An empty list after the pump shows that no request was posted.
    EXPECT_TRUE(lobby->messages().empty());
    EXPECT_FALSE(sysmsg(0).contains(QStringLiteral("游戏将在15秒内开始")));
}

// View 1 already has a caption, yet the first late player still takes it. The view follows the
// arrival count, not which captions are empty.
TEST_F(PlayerInfo, AFirstLatePlayerTakesViewOneEvenWhenItIsNamed) {
    form().Nid[1].setCaption(QStringLiteral("[x] earlier"));
    feed(player(0, "ann", QStringLiteral("甲"), QStringLiteral("安")).frame());
    EXPECT_EQ(form().Nid[1].caption(), QStringLiteral("[甲] 安"));
    EXPECT_EQ(seat(1).name, QStringLiteral("ann"));
}

// Any one of a running caption timer, a shown caption or a pending seat change is enough to keep
// the banner up. The own frame must switch all of them off, along with the advertisement browser.
TEST_F(PlayerInfo, TheSeatChangeBannerAndTheAdvertisementGiveWay) {
    auto& f = form();
    // The banner as designed: a golden plate with a dark red centred caption, both hidden,
    // and its caption timer off.
    EXPECT_EQ(f.ImgShuffle.pictureSource(), "design:MainForm/ImgShuffle");
    // Checks the designed layout first, so the later hidden-state checks start from a known
    // banner.
    EXPECT_EQ(f.ImgShuffle.rect().size(), QSizeF(185, 35));
    EXPECT_EQ(f.LblShuffle.rect().size(), QSizeF(185, 25));
    EXPECT_EQ(f.LblShuffle.fontSize(), 14.25);
    EXPECT_EQ(f.LblShuffle.foreColor(), 0x000080u);
    EXPECT_EQ(f.LblShuffle.alignment(), platform::ui::Label::Center);
    EXPECT_TRUE(f.LblShuffle.backTransparent());
    EXPECT_FALSE(f.ImgShuffle.visible() || f.LblShuffle.visible());
    EXPECT_EQ(f.TimerShuffle.interval(), 1000u);
    EXPECT_FALSE(f.TimerShuffle.enabled());

    const struct {
        const char* name;
        bool timer, caption, shuffleOn;
    } cases[] = {{"timer running", true, false, false},
                 {"caption shown", false, true, false},
                 {"seat change pending", false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case turns on exactly one of the three triggers. The plate is always shown so its
        // hiding can be seen.
        f.TimerShuffle.setEnabled(c.timer);
        f.LblShuffle.setVisible(c.caption);
        f.ImgShuffle.setVisible(true);
        table().ShuffleOn = c.shuffleOn;
        table().ShufflePicClear = true;
        // Set beforehand so its clearing by the frame shows.
        table().ExitCancelled = true;
        f.WebBrowser2().show();
        feed(own().frame());
        EXPECT_FALSE(table().ExitCancelled);
        EXPECT_FALSE(f.TimerShuffle.enabled() || f.LblShuffle.visible() || f.ImgShuffle.visible());
        EXPECT_FALSE(table().ShuffleOn || table().ShufflePicClear);
        EXPECT_TRUE(f.WebBrowser2().isHidden());
    }
}

// Each case changes one field of the own frame and checks the seat's widgets.
TEST_F(PlayerInfo, WhatASeatShows) {
    auto& f = form();
    // Changes OK[0]'s stacking before any frame is fed, so the ready-mark case depends on the
    // frame's own reordering.
    f.OK[0].zOrder(1);
    const struct {
        const char* name;
        std::function<void(CmdPlayerInfo&)> set;
        std::function<void()> check;
    } cases[] = {
        {"face w3", [](CmdPlayerInfo& p) { p.face = "w3"; },
         [&] {
             EXPECT_EQ(f.Tou[0].pictureSource(), "res:403");
             EXPECT_EQ(shared().RoundSeats[0].name, QStringLiteral("自己"));
             // The picture index follows PortraitIndex: "w3" gives 9 + 3 = 12.
             EXPECT_EQ(shared().RoundSeats[0].picIndex, QStringLiteral("12"));
         }},
        {"empty face", [](CmdPlayerInfo& p) { p.face.clear(); },
         [&] { EXPECT_EQ(f.Tou[0].pictureSource(), "res:191"); }},
        {"face m12", [](CmdPlayerInfo& p) { p.face = "m12"; },
         [&] { EXPECT_EQ(f.Tou[0].pictureSource(), "res:191"); }},
        {"gold and level title",
         [](CmdPlayerInfo& p) {
             p.money = 1000000;
             p.levelTitle = QStringLiteral("雀圣");
         },
         [&] {
             // The gold amount is shown with the currency word appended and no grouping.
             EXPECT_EQ(f.Cash[0].caption(), QStringLiteral("1000000金币"));
             EXPECT_EQ(f.Level[0].caption(), QStringLiteral("雀圣"));
         }},
        {"vip 3", [](CmdPlayerInfo& p) { p.vip = 3; },
         [&] {
             EXPECT_EQ(f.Nid[0].foreColor(), kYellow);
             EXPECT_TRUE(f.img_vip[0].visible());
             EXPECT_EQ(f.img_vip[0].pictureSource(), "res:908");
             EXPECT_TRUE(table().VipAnimOn);
             EXPECT_EQ(table().SeatAniB[0], 1);
         }},
        {"vip 7 after vip 3", [](CmdPlayerInfo& p) { p.vip = 7; },
         [&] {
             // Level 7 keeps the yellow name but shows no badge, unlike level 3. The name colour
             // is set by the case before it.
             EXPECT_EQ(f.Nid[0].foreColor(), kYellow);
             EXPECT_FALSE(f.img_vip[0].visible());
         }},
        {"vip 0", [](CmdPlayerInfo& p) { p.vip = 0; },
         [&] {
             // Level 0 brings the name back to its design colour.
             EXPECT_EQ(f.Nid[0].foreColor(), kLightCyan);
             EXPECT_FALSE(f.img_vip[0].visible());
         }},
        {"ready mark", [](CmdPlayerInfo& p) { p.ready = 1; },
         [&] {
             EXPECT_TRUE(f.OK[0].visible());
             // In front of everything but the VIP badges, which come to the front later.
             for (const auto* e : f.Pic1.elements()) {
                 if (e == &f.OK[0] || e->name().startsWith("img_vip")) continue;
                 EXPECT_GT(zIndex(f.OK[0]), zIndex(*e)) << e->name().toStdString();
             }
         }},
        {"no ready mark keeps the shown one", [](CmdPlayerInfo& p) { p.ready = 0; },
         [&] { EXPECT_TRUE(f.OK[0].visible()); }},
    };
    // The cases share one form and run in order, so "vip 7 after vip 3" and "no ready mark keeps
    // the shown one" depend on the state the earlier cases leave behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CmdPlayerInfo p = own();
        c.set(p);
        feed(p.frame());
        c.check();
        // No case may change the name line, whatever field it sets.
        EXPECT_EQ(f.Nid[0].caption(), QStringLiteral("[我] 自己"));
    }
    EXPECT_FALSE(fakes.process->ended());
}

TEST_F(PlayerInfo, TournamentScoreAndRankFromTheMatchEntries) {
    auto& f = form();
    // The match entry at index 2 carries ann's account. Ann, the first late player, lands at view
    // 1, and that view's labels take the entry's score and rank.
    shared().MatchSeat[2] = {QStringLiteral("ann"), 1200, 3};
    feed(player(0, "ann", {}, QStringLiteral("安")).frame());
    EXPECT_EQ(f.lbl_score[1].caption(), QStringLiteral("1200"));
    EXPECT_EQ(f.lbl_sort[1].caption(), QStringLiteral("3"));
    // Without an entry the labels stay as they are.
    f.lbl_score[2].setCaption(QStringLiteral("old"));
    feed(player(0, "bob", {}, QStringLiteral("波")).frame());
    EXPECT_EQ(f.lbl_score[2].caption(), QStringLiteral("old"));
}

// After a hand, the continue button changes picture and the desk clears only once the third of the
// other seats reports ready. With custom[0].seat = 1, those seats are masks 2, 4 and 8.
TEST_F(PlayerInfo, AfterAHandTheThreeOthersReadyOfferTheContinueButton) {
    auto& f = form();
    table().HandStarted = 1;
    shared().custom[0].seat = 1;
    shared().hand.DealPhase = 7;
    // Two ready seats out of three must change neither the desk nor the button.
    for (int mask : {2, 4}) {
        auto p = player(mask, "x", {}, QStringLiteral("x"));
        p.ready = 1;
        feed(p.frame());
        EXPECT_FALSE(table().DeskCleared);
        EXPECT_NE(f.AnNiu[2].pictureSource(), "res:107");
    }
    auto p = player(8, "y", {}, QStringLiteral("y"));
    p.ready = 1;
    feed(p.frame());
    // The button takes the picture that the two earlier frames did not give it.
    EXPECT_EQ(f.AnNiu[2].pictureSource(), "res:107");
    EXPECT_TRUE(table().DeskCleared);
    // DealPhase 7 becoming -1 shows that the desk clearing ran.
    EXPECT_EQ(shared().hand.DealPhase, -1);
}

TEST_F(PlayerInfo, ABadCounterOrMultipleTakesTheFailurePath) {
    // Offsets 152 and 234 are four-byte counters. Setting byte offset + 3 to 0x80 sets the top bit
    // of the little-endian value. ReadDetail rejects that bit.
    for (int offset : {152, 234}) {
        SCOPED_TRACE(offset);
        // Each offset starts from a freshly laid-out table, because the previous iteration ended
        // the process.
        layOut(false);
        // With the socket connected, an empty send list shows that nothing was sent, rather than
        // that nothing could be sent.
        socket->st = platform::TcpSocket::StateConnected;
        auto f = own().frame();
        f[offset + 3] = 0x80;
        feed(f);
        EXPECT_TRUE(fakes.process->ended());
        ASSERT_TRUE(waitForLobby(1));
        EXPECT_EQ(lobbyLog(), (std::vector<std::pair<uint32_t, uint32_t>>{{kSend, platform::SC_RESTORE}}));
        // A timer tick after the failure must queue no frame and write nothing to the socket.
        client->pump().TimerBong_Timer();
        state::WireFrame out{};
        EXPECT_FALSE(client->connection().TakeSendFrame(out));
        EXPECT_TRUE(socket->sent.empty());
    }
}

TEST_F(PlayerInfo, WealthBadgeAndNotices) {
    auto& f = form();
    auto& order = shared().proto.TableOrder;
    shared().custom[0].seat = 1;  // mask 2 is view 3, mask 8 view 1

    // The smallest multiple above 0 is the table's.
    order = {0, 5, 3, 0};
    // The mask-2 frame writes its multiple 9 into index 3, leaving {0, 5, 3, 9}. The smallest
    // value above 0 is 3, and the badge shows it.
    auto p = player(2, "cy", {}, QStringLiteral("茜"));
    p.wealth = 9;
    feed(p.frame());
    EXPECT_EQ(order, (std::array<int32_t, 4>{0, 5, 3, 9}));
    EXPECT_EQ(f.lbwealth.caption(), QStringLiteral("3"));
    EXPECT_TRUE(f.lbwealth.visible() && f.Imgwealth.visible() && f.lbfont[1].visible());

    // Bytes 10 27 00 00.
    order = {};
    auto bytes = p.frame();
    // 0x10 + 0x27 × 256 = 10000.
    bytes[234] = 0x10;
    bytes[235] = 0x27;
    feed(bytes);
    EXPECT_EQ(shared().hand.WealthMultiple, 10000);
    EXPECT_EQ(f.lbwealth.caption(), QStringLiteral("10000"));
    // Five digits at 18 pt are wider than the badge: the label grows with its caption.
    EXPECT_GE(f.lbwealth.width(), QFontMetricsF(f.lbwealth.font()).horizontalAdvance(QStringLiteral("10000")));

    // A frame without a multiple hides the badge and keeps every view's multiple.
    order = {0, 5, 3, 9};
    p.wealth = 0;
    feed(p.frame());
    EXPECT_FALSE(f.lbwealth.visible() || f.Imgwealth.visible());
    EXPECT_EQ(order, (std::array<int32_t, 4>{0, 5, 3, 9}));

    // The notices.
    EXPECT_FALSE(f.lbfont[0].visible() || f.lbfont[2].visible());
    p.diceDouble = 1;
    feed(p.frame());
    EXPECT_TRUE(f.lbfont[0].visible());
    EXPECT_EQ(f.lbfont[0].caption(), QStringLiteral("骰子点数加倍"));
    EXPECT_FALSE(f.lbfont[2].visible());
    // p still carries the dice notice, so this frame sets two flags at once. The dice notice is
    // not rechecked here.
    p.goldCap = 1;
    feed(p.frame());
    EXPECT_TRUE(f.lbfont[2].visible());
    EXPECT_EQ(f.lbfont[2].caption(), QStringLiteral("个人金币数封顶"));
}

// A three-digit multiple sits further left than a two-digit one: 59 against 60 at full size, and
// 54.625 against 55.75 in the small layout. The top depends only on the layout. Both are compared
// exactly.
TEST_F(PlayerInfo, WealthBadgePlaceByLayoutAndWidth) {
    const struct {
        bool small;
        uint32_t multiple;
        double left, top;
    } cases[] = {
        {false, 100, 59, 310},
        {false, 99, 60, 310},
        {true, 100, 54.625, 242.1875},
        {true, 99, 55.75, 242.1875},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.multiple) + (c.small ? " small" : " full size"));
        // Every case lays the table out again, so a badge placed by one case cannot carry into the
        // next.
        layOut(c.small);
        auto p = player(0, "ann", {}, QStringLiteral("安"));
        p.wealth = c.multiple;
        feed(p.frame());
        EXPECT_EQ(form().lbwealth.caption(), QString::number(c.multiple));
        EXPECT_EQ(form().lbwealth.left(), c.left);
        EXPECT_EQ(form().lbwealth.top(), c.top);
        EXPECT_EQ(form().lbwealth.fontSize(), 18);
    }
}

// With the own seat at 4, a mask-4 frame writes its multiple into index 0. The badge shows 20, the
// smallest value above 0 in {50, 20, 0, 0}. The frame neither shows the rule notice nor moves the
// badge.
TEST_F(PlayerInfo, TheOwnSeatFormNeitherShowsTheRuleNoticeNorMovesTheBadge) {
    auto& f = form();
    shared().custom[0].seat = 4;
    shared().proto.TableOrder = {0, 20, 0, 0};
    // The position is taken before the frame, so any movement would show.
    const double left = f.lbwealth.left(), top = f.lbwealth.top();
    auto p = player(4, "me", {}, QStringLiteral("自己"));
    p.wealth = 50;
    feed(p.frame());
    EXPECT_EQ(shared().proto.TableOrder, (std::array<int32_t, 4>{50, 20, 0, 0}));
    EXPECT_EQ(f.lbwealth.caption(), QStringLiteral("20"));
    EXPECT_TRUE(f.lbwealth.visible() && f.Imgwealth.visible());
    EXPECT_FALSE(f.lbfont[1].visible());
    EXPECT_EQ(f.lbwealth.left(), left);
    EXPECT_EQ(f.lbwealth.top(), top);
}

// After the seat draw, NameCount goes 0, 1, 2, 3 with the frames and then jumps to 5 on the
// fourth. Only that frame assigns voices, clears the two button flags and resets SeatsArranged.
TEST_F(PlayerInfo, TheFourthPlayerAfterTheSeatDrawRunsItsStepOnce) {
    auto& t = table();
    gather();
    seatDraw({"ann", "bob", "me", "cy"});
    // Set beforehand so that clearing them only after the fourth frame can be seen.
    t.AnNiuPressed[5] = t.AnNiuPressed[6] = true;
    shared().MatchSeat[1] = {QStringLiteral("me"), 77, 4};
    const QString ownLine = form().Nid[0].caption();

    // Seats 1, 2, 8 and the own seat 4; all women.
    const struct {
        int seat;
        const char* account;
    } seated[] = {{1, "ann"}, {2, "bob"}, {8, "cy"}, {4, "me"}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(shared().hand.NameCount, k);
        // The flag must survive every frame until the fourth.
        EXPECT_TRUE(t.AnNiuPressed[5]);
        auto p = player(seated[k].seat, seated[k].account, QStringLiteral("新"), QStringLiteral("新名"));
        feed(p.frame());
    }
    EXPECT_EQ(shared().hand.NameCount, 5);
    EXPECT_FALSE(shared().hand.SeatsArranged);
    EXPECT_FALSE(t.AnNiuPressed[5] || t.AnNiuPressed[6]);
    std::multiset<QString> speakers;
    for (int v = 0; v < 4; ++v) {
        // Every seated player has sex 0, so AssignVoices gives each one dialect "27", set 2, and a
        // speaker from two "10" and two "30".
        EXPECT_EQ(detail(v).voiceDialect, QStringLiteral("27"));
        EXPECT_EQ(detail(v).voiceSet, 2);
        speakers.insert(detail(v).voiceSpeaker);
    }
    EXPECT_EQ(speakers, (std::multiset<QString>{"10", "10", "30", "30"}));
    // The own view's score and rank come from the match entry whose account is "me".
    EXPECT_EQ(form().lbl_score[0].caption(), QStringLiteral("77"));
    EXPECT_EQ(form().lbl_sort[0].caption(), QStringLiteral("4"));
    // The own seat's frame did not touch the own record or labels.
    EXPECT_EQ(detail(0).username, QStringLiteral("自己"));
    EXPECT_EQ(form().Nid[0].caption(), ownLine);
    // The others were rewritten at their seats' views: 2 -> 1, 1 -> 2, 8 -> 3.
    EXPECT_EQ(form().Nid[1].caption(), QStringLiteral("[新] 新名"));
    EXPECT_EQ(seat(1).name, QStringLiteral("bob"));

    // A later frame counts no more.
    feed(player(2, "bob", {}, QStringLiteral("波")).frame());
    EXPECT_EQ(shared().hand.NameCount, 5);
}

// After the seat draw, frames whose seat byte names no single seat must change no record, caption,
// count or plug-in call.
TEST_F(PlayerInfo, FramesThatWriteNoView) {
    auto& f = form();
    gather();
    shared().hand.SeatsArranged = true;
    shared().hand.NameCount = 1;
    const auto before = shared().Detail;
    const auto names = shared().custom;
    auto captions = [&] {
        QStringList out;
        for (int v = 0; v < 4; ++v) out << f.Nid[v].caption() << f.Cash[v].caption();
        return out;
    };
    const QStringList shown = captions();
    pluginRunning(true);
    shared().launch.Prop_swicth = 1;
    // 3, 6 and 9 each set two seat bits, 0x13 sets a bit above the four seats, and 0 names no
    // seat. With seats arranged, none of them picks a view.
    for (int seatByte : {3, 0, 6, 9, 0x13}) {
        SCOPED_TRACE(seatByte);
        auto p = player(seatByte, "zed", QStringLiteral("外"), QStringLiteral("外人"));
        // Gold and ready are set so that a wrongly chosen view would show in the captions or the
        // ready mark.
        p.money = 99;
        p.ready = 1;
        feed(p.frame());
        EXPECT_EQ(shared().Detail[0].username, before[0].username);
        for (int v = 0; v < 4; ++v) {
            EXPECT_EQ(shared().Detail[v].uid, before[v].uid);
            EXPECT_EQ(shared().custom[v].name, names[v].name);
        }
        EXPECT_EQ(captions(), shown);
        EXPECT_EQ(table().PlayersKnown, 3);
        EXPECT_EQ(shared().hand.NameCount, 1);
        EXPECT_TRUE(plugin->calls.empty());
        EXPECT_FALSE(f.OK[0].visible());
    }
    EXPECT_FALSE(fakes.process->ended());
}

// Walks the plug-in through four stages: load at state 0, reports while running, a late player,
// and state -1.
TEST_F(PlayerInfo, ThePlugInHearsOfSeatedPlayers) {
    using Call = testsupport::RecordingPropPlugin::Call;
    auto& prop = client->prop();
    shared().launch.Prop_swicth = 1;

    // State 0 and a table that allows the plug-in: it is started.
    auto p = player(0, "ann", {}, QStringLiteral("安"));
    feed(p.frame());
    // At state 0 the frame only loads the plug-in. No call reaches the plug-in object.
    EXPECT_EQ(propDll->calls, (std::vector<dispatch_rig::RecordingPropDll::Call>{{"LoadPropDll", 0, 0}}));

    // Running: a seated player of another seat with gold.
    pluginRunning(true);
    propDll->calls.clear();
    shared().custom[0].seat = 4;  // mask 2 is view 1
    p = player(2, "bob", QStringLiteral("乙"), QStringLiteral("波"));
    p.memberLevel = 2;
    feed(p.frame());
    EXPECT_TRUE(propDll->calls.empty());
    // The three seat reports surround the user-info call, and a fourth report follows it.
    EXPECT_EQ(plugin->calls, (std::vector<Call>{{"rec_state", 2, true, true, 1},
                                                {"rec_state", 2, true, true, 2},
                                                {"rec_state", 2, true, true, 3},
                                                {"SetUserinfo", 2, true, true, 1},
                                                {"rec_state", 2, true, true, 1}}));
    ASSERT_EQ(plugin->userinfos.size(), 1u);
    EXPECT_EQ(plugin->userinfos[0].username, QStringLiteral("波"));
    EXPECT_EQ(plugin->userinfos[0].name, QStringLiteral("bob"));
    EXPECT_EQ(plugin->userinfos[0].nameTag, QStringLiteral("乙"));
    EXPECT_EQ(plugin->userinfos[0].face, QStringLiteral("m2"));
    // The seat's portrait is hidden and disabled once the plug-in has taken the player.
    EXPECT_FALSE(form().Tou[1].visible());
    EXPECT_FALSE(form().Tou[1].enabled());

    // A player not yet seated is told with 2 to the power of the view; a player without
    // gold is not told.
    plugin->calls.clear();
    // Freeing view 2 and setting the known count to 1 sends the next late player there. Its
    // SetUserinfo then carries 2² = 4.
    shared().custom[2].seat = 0;
    table().PlayersKnown = 1;
    form().Nid[2].setCaption({});
    feed(player(0, "cy", {}, QStringLiteral("茜")).frame());
    EXPECT_EQ(plugin->calls, (std::vector<Call>{{"SetUserinfo", 4, false, true, 2},
                                                {"rec_state", 2, true, true, 2}}));
    plugin->calls.clear();
    // With no gold, the SetUserinfo call and the report after it are dropped.
    p.money = 0;
    feed(p.frame());
    EXPECT_EQ(plugin->calls.size(), 3u);  // only the three seat reports

    // At state -1 nothing reaches the object.
    plugin->calls.clear();
    // At state -1 neither a load nor any call is made, even with gold.
    prop.Prop_GameDllState = -1;
    p.money = 10;
    feed(p.frame());
    EXPECT_TRUE(plugin->calls.empty());
    EXPECT_TRUE(propDll->calls.empty());
}

// The frame's plug-in byte refusing, or the plug-in rejecting the player, both exit the plug-in
// with argument 2 and leave its state at -1. They differ in which calls came first.
TEST_F(PlayerInfo, ThePlugInIsShutDownBeforeItsStateBecomesMinusOne) {
    const struct {
        const char* name;
        int pluginByte;
        bool answer;
        std::vector<std::string> calls;
    } cases[] = {
        {"the table does not allow it", 1, true, {}},
        {"it refuses the player", 0, false, {"rec_state", "rec_state", "rec_state", "SetUserinfo"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        layOut(false);
        shared().launch.Prop_swicth = 1;
        pluginRunning(true);
        plugin->userinfoAnswer = c.answer;
        shared().custom[0].seat = 4;
        auto p = player(2, "bob", {}, QStringLiteral("波"));
        p.plugin = c.pluginByte;
        feed(p.frame());
        EXPECT_EQ(propDll->calls, (std::vector<dispatch_rig::RecordingPropDll::Call>{{"ExitPropDll", 0, 2}}));
        EXPECT_EQ(client->prop().Prop_GameDllState, -1);
        std::vector<std::string> names;
        for (const auto& call : plugin->calls) names.push_back(call.name.toStdString());
        EXPECT_EQ(names, c.calls);
        // The portrait gives way to the plug-in's display all the same.
        EXPECT_EQ(form().Tou[1].visible(), c.answer);
    }
}

// Records the plug-in state at the moment InitExit is called. This proves the exit runs while the
// state is still 2 and the drop to -1 comes after it.
TEST_F(PlayerInfo, TheTablesRefusalEndsTheRunningPlugInBeforeItsStateDrops) {
    shared().launch.Prop_swicth = 1;
    pluginRunning(true);
    realPropControl();
    int stateAtExit = 99;
    plugin->onCall = [&](const QString& name) {
        if (name == "InitExit") stateAtExit = client->prop().Prop_GameDllState;
    };
    shared().custom[0].seat = 4;
    auto p = player(2, "bob", {}, QStringLiteral("波"));
    p.plugin = 1;
    feed(p.frame());
    EXPECT_EQ(plugin->calls.back(), (testsupport::RecordingPropPlugin::Call{"InitExit", 0}));
    EXPECT_EQ(stateAtExit, 2);
    EXPECT_EQ(client->prop().Prop_GameDllState, -1);
}

TEST_F(PlayerInfo, ResettingAFullTableClearsTheRecordsAndTheSeatViews) {
    auto& f = form();
    for (int k = 0; k < 4; ++k) {
        // The first frame is the own seat (15). The others use seat byte 0 and fill views 1 to 3.
        auto p = player(k == 0 ? 15 : 0, "p" + std::to_string(k), QStringLiteral("标"), QStringLiteral("名"));
        p.sex = 1;
        p.location = QStringLiteral("北京");
        p.points = 10;
        p.memberLevel = 3;
        p.roomInfo = 65536;
        p.loginCount = p.dropCount = p.winCount = p.loseCount = 4;
        p.vip = 2;
        p.ready = 1;
        p.wealth = 7;
        p.userId = 1000 + static_cast<uint64_t>(k);
        p.voiceDialect = "00";
        p.voiceSpeaker = "30";
        feed(p.frame());
    }
    // Guards that the last view's badge, ready mark and wealth badge were shown, so the checks
    // after the reset mean something.
    ASSERT_TRUE(f.img_vip[3].visible() && f.OK[3].visible() && f.lbwealth.visible());

    client->release().ResetTable();

    for (int v = 0; v < 4; ++v) {
        SCOPED_TRACE(v);
        const auto& d = detail(v);
        EXPECT_TRUE(d.username.isEmpty() && d.face.isEmpty() && d.location.isEmpty() && d.levelTitle.isEmpty());
        EXPECT_EQ(d.sex, 0);
        EXPECT_EQ(d.points + d.memberLevel + d.money + d.roomInfo, 0);
        EXPECT_EQ(d.loginCount + d.dropCount + d.winCount + d.loseCount, 0);
        EXPECT_EQ(d.vip, 0);
        // The reset keeps the user id, the name tag and the voice codes. It clears the other
        // fields.
        EXPECT_EQ(d.userId, 1000 + v);
        EXPECT_EQ(d.nameTag, QStringLiteral("标"));
        EXPECT_EQ(d.voiceDialect, QStringLiteral("27"));  // the desk clearing's dialect
        EXPECT_EQ(d.voiceSpeaker, QStringLiteral("30"));

        // The picture is cleared, not replaced by a default portrait.
        EXPECT_TRUE(f.Tou[v].picture().isNull());
        for (auto* labels : {&f.Nid, &f.Cash, &f.Level, &f.lbl_score, &f.lbl_sort})
            EXPECT_TRUE((*labels)[v].caption().isEmpty()) << labels->name().toStdString();
        EXPECT_FALSE(f.img_vip[v].visible());
        EXPECT_FALSE(f.OK[v].visible());
    }
    EXPECT_EQ(f.lbwealth.caption(), QStringLiteral("0"));
    EXPECT_FALSE(f.lbwealth.visible() || f.Imgwealth.visible());
}

}  // namespace
