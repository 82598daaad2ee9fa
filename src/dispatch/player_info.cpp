// Player information (command 20) and the seat draw (command 3): who sits where, each
// seat's record and labels, the wealth badge and the table's notices, the plug-in's view
// of the players, and the step that runs once the fourth player is in after a seat draw.

#include <algorithm>

#include "common/picture_loaders.h"
#include "common/utils.h"
#include "dispatch/dispatcher.h"
#include "dispatch/player_record.h"
#include "state/checked.h"

namespace dispatch {

namespace {

using common::kGif;
const QString kStartsSoon = QStringLiteral("游戏将在15秒内开始");
const QString kGold = QStringLiteral("金币");

// Name colours (&HBBGGRR) of VIP levels 0 to 6; level 0 is the label's design colour.
constexpr uint32_t kVipColours[7] = {0xFFFF80, 0x89F570, 0xED6502, 0x00FFFF,
                                     0x2424EB, 0xEE2EB5, 0x0084FF};
// The badge of VIP level n shows picture 896 + 4n and its three next frames.
constexpr int kVipBadgeBase = 896;
constexpr int kContinuePicture = 6;  // BtnPicIds entry of the continue button

bool isSeatMask(uint8_t seat) {
    return seat == 1 || seat == 2 || seat == 4 || seat == 8;
}

}  // namespace

void Dispatcher::OnPlayerInfo(state::MsgRecord& info) {
    auto& s = links_.shared;
    auto& t = links_.table;
    auto& h = s.hand;
    auto& f = links_.form;
    auto& prop = links_.prop;
    const auto& msg = s.proto.Msg;

    // The plug-in: only state 0 starts it. A table that does not allow it, or a client
    // without the switch, shuts a running one down and leaves -1 for the rest of the run.
    if (state::frameByte(msg, kInfoPlugin) == 0 && s.launch.Prop_swicth == 1) {
        if (prop.Prop_GameDllState == 0) links_.propControl.LoadPropDll();
    } else {
        if (prop.Prop_GameDllState > 0) links_.propControl.ExitPropDll(0);
        prop.Prop_GameDllState = -1;
    }

    info.seat &= 15;
    t.ExitCancelled = false;

    // Watching mode keeps the first four frames; the fourth places all four players and
    // goes on like any frame, as does any later one, which is not kept.
    if (s.launch.WatchMode) {
        auto& frames = s.proto.WatchFrames;
        auto slot = std::find_if(frames.begin(), frames.end(),
                                 [](const state::WireFrame& w) { return w[3] == 0; });
        if (slot != frames.end()) {
            *slot = msg;
            if (slot != frames.end() - 1) return;
            ArrangeSeats();
        }
    }

    // A seat value the table does not know, or a late player with no empty view left,
    // writes nothing: not the own view, not a label, count or plug-in seat.
    const std::optional<int> view = playerView(info.seat);
    if (!view) return;
    int v = *view;

    if (f.TimerShuffle.enabled() || f.LblShuffle.visible() || t.ShuffleOn) {
        links_.window.hideShuffleDisplay();
        t.ShuffleOn = false;
        t.ShufflePicClear = false;
    }
    f.WebBrowser2().hide();
    const QString account = byteText(msg, kInfoAccount, 16);
    if (h.SeatsArranged) h.NameCount = state::add16(h.NameCount, 1);

    if (info.seat == 15) {
        t.AnNiuPressed[2] = false;
    } else if (isSeatMask(info.seat)) {
        for (int16_t k = 1; k <= 3; ++k) rec_state(true, k);
        if (info.seat == s.custom[0].seat) {
            // The own record is not read again.
            ownSeatFrame();
            fourthPlayer();
            return;
        }
    } else {
        // A player who joined before the seat draw.
        state::at(s.custom, v).name = account;
        ++t.PlayersKnown;
        if (t.PlayersKnown == 3 && t.HandStarted == 0) {
            f.setFormState(platform::ui::Form::Normal);
            if (links_.process.ended()) return;
            links_.lobby.MinimizeLobby();
            if (links_.process.ended()) return;
            f.activateWindow();
        }
    }

    state::at(s.custom, v).name = account;
    if (state::frameByte(msg, kInfoReady) == 1) {
        f.OK[v].setVisible(true);
        f.OK[v].zOrder(0);
    }
    auto& d = state::at(s.Detail, v);
    ReadDetail(d, msg);
    matchLabels(v);
    if (prop.running() && d.money > 0) {
        setUserinfo(v);
        f.Tou[v].setVisible(false);
        f.Tou[v].setEnabled(false);
        if (v == 0 && t.VideoAvailable)
            rec_state(false, 0);
        else
            rec_state(true, static_cast<int16_t>(v));
    }

    // The three others ready again after a hand: continue offered, desk cleared.
    if (f.OK[1].visible() && f.OK[2].visible() && f.OK[3].visible() && t.HandStarted > 0) {
        common::LoadResToControl(links_.ids.BtnPicIds(kContinuePicture), kGif, f.AnNiu[2]);
        clearDeskForHand();
    }

    const int portrait = PortraitIndex(d.face);
    showSeatLabels(v);
    if (d.vip >= 0 && d.vip <= 6) f.Nid[v].setForeColor(kVipColours[d.vip]);
    auto& badge = f.img_vip[v];
    if (d.vip >= 1 && d.vip <= 6) {
        badge.setVisible(true);
        common::LoadResToControl(kVipBadgeBase + 4 * d.vip, kGif, badge);
        badge.zOrder(0);
        state::at(t.SeatAniA, v) = 0;
        state::at(t.SeatAniB, v) = 1;
        t.VipAnimOn = true;
    } else {
        badge.setVisible(false);
        state::at(t.SeatAniA, v) = 0;
    }
    links_.window.showRecordSeat(table_window::Side::Hero, v, d.username, links_.ids.FacePicIds(portrait));
    state::at(s.RoundSeats, v) = {d.username, QString::number(portrait)};

    if (t.PlayersKnown == 3 && !t.DeskCleared) {
        clearDeskForHand();
        f.setSysmsgLine(kStartsSoon);
    }
    tableWealth(v);
    if (v == 0) links_.play.VideoOnSit();
    fourthPlayer();
}

int Dispatcher::viewOf(uint8_t seatMask) const {
    return common::ViewPos(links_.shared.custom[0].seat, seatMask);
}

std::optional<int> Dispatcher::playerView(uint8_t seat) {
    if (seat == 15) return 0;
    if (isSeatMask(seat)) return viewOf(seat);
    if (seat != 0) return std::nullopt;
    // Before the seat draw: view 1 for the first player, then the first view whose name
    // line is empty.
    if (links_.table.PlayersKnown == 0) return 1;
    for (int v = 1; v <= 3; ++v)
        if (links_.form.Nid[v].caption().isEmpty()) return v;
    return std::nullopt;
}

void Dispatcher::ownSeatFrame() {
    auto& f = links_.form;
    if (links_.prop.running() && links_.shared.Detail[0].money > 0) {
        setUserinfo(0);
        f.Tou[0].setVisible(false);
        f.Tou[0].setEnabled(false);
    }
    ownWealth();
}

void Dispatcher::fourthPlayer() {
    auto& s = links_.shared;
    auto& h = s.hand;
    if (!h.SeatsArranged || h.NameCount != 4) return;
    // Once per seat draw.
    h.SeatsArranged = false;
    h.NameCount = 5;
    matchLabels(0);
    links_.setup.MoFeng(common::BitIndex(s.custom[0].seat));
    links_.setup.ShowZhiNan();
    links_.table.AnNiuPressed[5] = false;
    links_.table.AnNiuPressed[6] = false;
    AssignVoices(s.Detail, links_.random);
}

void Dispatcher::showSeatLabels(int v) {
    auto& f = links_.form;
    const auto& d = state::at(links_.shared.Detail, v);
    // A record no frame filled has no face code: no portrait rather than a guess.
    if (d.face.isEmpty())
        f.Tou[v].clearPicture();
    else
        common::LoadResToControl(links_.ids.FacePicIds(PortraitIndex(d.face)), kGif, f.Tou[v]);
    f.Nid[v].setCaption(QLatin1Char('[') + d.nameTag + QStringLiteral("] ") + d.username);
    // Money is a whole number: its digits without a decimal point.
    f.Cash[v].setCaption(QString::number(d.money, 'f', 0) + kGold);
    f.Level[v].setCaption(d.levelTitle);
}

void Dispatcher::matchLabels(int t) {
    const QString& name = state::at(links_.shared.custom, t).name;
    for (const auto& entry : links_.shared.MatchSeat) {
        if (entry.username != name) continue;
        links_.form.lbl_score[t].setCaption(QString::number(entry.match_score));
        links_.form.lbl_sort[t].setCaption(QString::number(entry.match_sort));
        return;
    }
}

void Dispatcher::setUserinfo(int t) {
    auto& prop = links_.prop;
    if (!prop.running()) return;
    auto& d = state::at(links_.shared.Detail, t);
    auto& c = state::at(links_.shared.custom, t);
    uint8_t unseated = static_cast<uint8_t>(common::Pow2(t));
    uint8_t& seat = c.seat != 0 ? c.seat : unseated;
    const bool member = d.memberLevel != 0;
    bool accepted = true;
    if (!prop.call([&](platform::PropPlugin& p) {
            accepted = p.SetUserinfo(d.username, c.name, seat, static_cast<int16_t>(t), member, d.sex,
                                     d.nameTag, d.face);
        }))
        return;
    if (!accepted) {
        links_.propControl.ExitPropDll(0);
        prop.Prop_GameDllState = -1;
    }
}

void Dispatcher::rec_state(bool on, int16_t view) {
    links_.prop.call([&](platform::PropPlugin& p) { p.rec_state(platform::PropPlugin::kSeatState, on, &view); });
}

void Dispatcher::ownWealth() {
    auto& f = links_.form;
    auto& h = links_.shared.hand;
    h.WealthMultiple = counter32(links_.shared.proto.Msg, kInfoWealth);
    const bool shown = h.WealthMultiple != 0;
    if (shown) {
        links_.shared.proto.TableOrder[0] = h.WealthMultiple;
        f.lbwealth.setCaption(QString::number(links_.connection.MinPositive()));
    }
    f.lbwealth.setVisible(shown);
    f.Imgwealth.setVisible(shown);
}

void Dispatcher::tableWealth(int t) {
    auto& f = links_.form;
    auto& h = links_.shared.hand;
    const auto& msg = links_.shared.proto.Msg;
    if (state::frameByte(msg, kInfoDiceDouble) == 1) f.lbfont[0].setVisible(true);
    if (state::frameByte(msg, kInfoGoldCap) == 1) f.lbfont[2].setVisible(true);
    h.WealthMultiple = counter32(msg, kInfoWealth);
    if (h.WealthMultiple == 0) {
        f.Imgwealth.setVisible(false);
        f.lbwealth.setVisible(false);
        return;
    }
    f.lbfont[1].setVisible(true);
    state::at(links_.shared.proto.TableOrder, t) = h.WealthMultiple;
    showWealth(links_.connection.MinPositive(), 52, 14);
}

void Dispatcher::showWealth(int32_t m, double wideBase, double wideSmall) {
    auto& f = links_.form;
    f.lbwealth.setCaption(QString::number(m));
    f.lbwealth.setFontSize(18);
    const double sx = links_.table.ScaleX;
    const bool wide = m >= 100;
    const double left = sx < 1 ? (wide ? wideBase * sx + wideSmall : 56 * sx + 12)
                               : (wide ? wideBase * sx + 7 : 56 * sx + 4);
    f.lbwealth.move(left, 310 * links_.table.ScaleY);
    f.Imgwealth.setVisible(true);
    f.lbwealth.setVisible(true);
}

void Dispatcher::clearDeskForHand() {
    links_.setup.ClearDesk();
    links_.setup.ResetWall();
    links_.setup.ResetHandState();
    links_.table.DeskCleared = true;
}

void Dispatcher::OnSeatDraw(state::MsgRecord&) {
    auto& s = links_.shared;
    auto& t = links_.table;
    auto& h = s.hand;
    auto& f = links_.form;
    t.SeatChangeB = false;
    // The heartbeat stops at the table; a watching client keeps it.
    if (!s.launch.WatchMode) {
        t.ElapsedCheckOn = false;
        f.TimerKeepAlive.setEnabled(false);
    }
    for (int v = 0; v < 4; ++v) {
        f.OK[v].setVisible(false);
        s.custom[v].zhuang = false;
    }
    h.NameCount = state::add16(h.NameCount, 1);
    h.SeatsArranged = true;
    t.BuyDeferred = true;

    if (h.NameCount == 4) {
        h.NameCount = 0;
        common::LoadResToControl(links_.ids.BtnPicIds(kContinuePicture), kGif, f.AnNiu[2]);
        t.AnNiuPressed[2] = true;
        // The own name's seat, searched from seat 3 down, gives every view its seat.
        const auto& names = s.proto.SeatNames;
        for (int seat = 3; seat >= 0; --seat) {
            if (names[seat] != s.custom[0].name) continue;
            for (int v = 0; v < 4; ++v) {
                auto& c = s.custom[v];
                c.seat = static_cast<uint8_t>(common::Pow2((seat + 4 - v) % 4));
                c.name = names[common::BitIndex(c.seat)];
            }
            break;
        }
        for (int16_t k = 1; k <= 3; ++k) links_.prop.call([k](platform::PropPlugin& p) { p.ClearUser(k); });
    }
    t.SeatBubbleOn = true;
}

}  // namespace dispatch
