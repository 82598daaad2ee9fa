// Between hands: the continue frame (16) with its query, completed seat change, departure
// and gold-shortage branches; a player leaving (21); the server's closing notice (22);
// ready marks (23); and the reconnect verdict (29).

#include "common/utils.h"
#include "connection/socks5.h"
#include "connection/table_release.h"
#include "dispatch/dispatcher.h"
#include "dispatch/player_record.h"
#include "state/checked.h"
#include "table_window/score_window.h"
#include "table_window/side_windows.h"
#include "table_window/speak_box.h"

namespace dispatch {

namespace {

// Values of frame byte 15 that OnContinue switches on; any other value takes the gold-shortage
// branch.
constexpr int kBranchQuery = 0;
constexpr int kBranchDeparture = 1;
constexpr int kBranchSeatChange = 2;
constexpr int kWealthByte = 16;  // to 19, lowest first
constexpr int kNameByte = 16;    // to 31
// An exclusive bound, so accountName reads at most 16 bytes: the first one, passed in, and bytes
// 17 to 31. A field with no zero byte gives a 16-character name.
constexpr int kNameEnd = 32;
constexpr int kNoticeByte = 16;  // the notice text, to 215
constexpr int kNoticeEnd = 216;

const QString kLeftGame = QStringLiteral("退出了游戏！ ");
const QString kRestartGame = QStringLiteral("请退出重新开始游戏.");
const QString kWatchingEnds = QStringLiteral("有用户退出，旁观结束！");
const QString kShortOfGold = QStringLiteral("金币不够，退出游戏！");
const QString kChangeRoom = QStringLiteral("您的金币不够，请更换房间或充值后继续游戏！");
const QString kClaimAllowance = QStringLiteral("您的金币不够，请领取低保或充值后继续游戏！");
const QString kReconnecting = QStringLiteral("正在重连服务器，请等待...！");
const QString kReconnectRefused = QStringLiteral("重连服务器失败，退出后请重新入座！");
const QString kFullComma = QStringLiteral("，");

// True only for a single seat bit; 0, a mixed mask such as 3, or 16 give false, so shortageBranch
// never counts the own player as short without a proper own seat.
bool isSeatMask(uint8_t seat) {
    return seat == 1 || seat == 2 || seat == 4 || seat == 8;
}

// An account name of bytes 16 to 31, one character per byte, up to the first zero.
QString accountName(const state::WireFrame& msg, uint8_t first) {
    QString name;
    // The first character comes from the caller, not the frame, and is appended even when zero;
    // OnPlayerLeft may pass an adjusted byte, and OnReady never passes zero.
    name.append(QChar(first));
    // Each byte becomes the character with that code point, so byte 0xE9 gives U+00E9.
    for (int i = kNameByte + 1; i < kNameEnd; ++i) {
        const uint8_t b = state::frameByte(msg, i);
        if (b == 0) break;
        name.append(QChar(b));
    }
    return name;
}

}  // namespace

QString Dispatcher::timeOfDay() const {
    const QTime now = links_.clock.timeOfDay();
    // No zero padding: 9:05:07 shows as "9:5:7".
    return QStringLiteral("%1:%2:%3").arg(now.hour()).arg(now.minute()).arg(now.second());
}

void Dispatcher::stopCountdownAnim() {
    // Only an animation object that already exists is stopped, so stopping never creates one; the
    // flag below is cleared either way.
    if (auto* ani = links_.window.aniObjIfMade()) ani->Play(false, 1000, false);
    links_.table.CountdownAnim = false;
}

void Dispatcher::showNotice(const QString& text) {
    // The same exit dialog serves every notice; only its caption changes between uses.
    auto& d = links_.window.frmOtherExit();
    d.Label1.setCaption(text);
    table_window::SetTopMost(d, true);
    links_.window.centre(d);
    d.show();
}

void Dispatcher::watchingEnds() {
    platform::MessageBox(links_.prompter)
        .show(kWatchingEnds, platform::MbOk, connection::kProgramTitle);
    // The check keeps the process from being ended a second time if the message box path already
    // ended it.
    if (!links_.process.ended()) links_.process.end();
}

// Clears one view's labels, portrait, ready mark and name. Afterwards name lookups in OnPlayerLeft
// and OnReady no longer match this view. With vip, it also hides the VIP badge and zeroes the
// seat's two animation values.
void Dispatcher::emptyView(int v, bool vip) {
    auto& f = links_.form;
    auto& s = links_.shared;
    f.OK[v].setVisible(false);
    f.Tou[v].clearPicture();
    for (auto* l : {&f.Nid[v], &f.Cash[v], &f.Level[v], &f.lbl_score[v], &f.lbl_sort[v]})
        l->setCaption({});
    f.Sysmsg(0).Clear();
    state::at(s.custom, v).name.clear();
    state::ClearPlayerDetail(state::at(s.Detail, v), vip);
    if (vip) {
        f.img_vip[v].setVisible(false);
        state::at(links_.table.SeatAniA, v) = 0;
        state::at(links_.table.SeatAniB, v) = 0;
    }
}

// ---- The continue frame ----

void Dispatcher::OnContinue(state::MsgRecord& info) {
    if (links_.window.aniObjIfMade()) {
        stopCountdownAnim();
        auto& exit = links_.window.frmExit();
        exit.Image2.setVisible(true);
        exit.Image1.setVisible(false);
    }
    // The low four bits are the seats still present; the branches work on 15 - mask, the seats
    // missing. Mask 13 (1101) gives 2, seat bit 1.
    const uint8_t mask = info.seat & 15;
    switch (state::frameByte(links_.shared.proto.Msg, 15)) {
        case kBranchQuery:
            continueQuery();
            break;
        case kBranchDeparture:
            departureBranch(mask);
            break;
        case kBranchSeatChange:
            seatChanged(info);
            break;
        default:
            shortageBranch(mask);
            break;
    }
}

void Dispatcher::continueQuery() {
    auto& t = links_.table;
    auto& f = links_.form;
    auto& h = links_.shared.hand;
    const auto& msg = links_.shared.proto.Msg;
    // Byte 13 equal to 1 shows the shuffle display now and skips the wealth update below.
    const bool displayNow = state::frameByte(msg, 13) == 1;
    // JingLayout is set by seatChanged and OnPlayerLeft, so this layout runs once after each of
    // them.
    if (h.JingLayout) {
        h.JingLayout = false;
        t.InGame = false;
        t.BuyDeferred = false;
        if (!links_.shared.launch.WatchMode) {
            if (state::frameByte(msg, 11) == 1) t.SeatChangeB = true;
            const double sx = t.ScaleX, sy = t.ScaleY;
            // Offsets scale with the table. At ScaleY 0.8 the timer sits 160 px below the wealth
            // image.
            f.Time_Img.move(f.Imgwealth.left(), f.Imgwealth.top() + 200 * sy);
            f.Number.move(f.Time_Img.left() + 48 * sx, f.Time_Img.top() + 5 * sy);
            f.ImgShuffle.move(136 * sx, 520 * sy);
            f.LblShuffle.move(f.ImgShuffle.left(), f.ImgShuffle.top() + 6 * sy);
            t.ShuffleOn = true;
            auto& web = f.WebBrowser2();
            web.Move(f.ImgShuffle.left(), f.ImgShuffle.top() + f.ImgShuffle.height(),
                     f.ImgShuffle.width(), 2 * f.ImgShuffle.height());
            // The display as the continue starts it, with the masks and ShuffleOn kept.
            if (displayNow) links_.window.showShuffleDisplay();
        }
    }
    if (displayNow) return;
    // A zero multiple stays zero: bytes 16 to 19 are read only while the multiple is already
    // nonzero.
    if (h.WealthMultiple == 0) {
        f.Imgwealth.setVisible(false);
        f.lbwealth.setVisible(false);
        return;
    }
    h.WealthMultiple = counter32(msg, kWealthByte);
    showWealth(h.WealthMultiple, 52, 12);
}

void Dispatcher::seatChanged(state::MsgRecord& info) {
    auto& s = links_.shared;
    auto& f = links_.form;
    // Masked in place, so the caller's record keeps the masked seat. Only the first custom record
    // with that seat is marked as dealer, and no other record's flag changes here.
    info.seat &= 15;
    f.Zhuang.setCaption(common::DealerWind(info.seat));
    for (auto& c : s.custom) {
        if (c.seat != info.seat) continue;
        c.zhuang = true;
        break;
    }
    // The window is restored unless BossKey is set. MinimizeLobby may end the process, so the
    // window is not touched after that.
    if (f.formState() != platform::ui::Form::Normal && !links_.table.BossKey) {
        f.setFormState(platform::ui::Form::Normal);
        links_.lobby.MinimizeLobby();
        if (links_.process.ended()) return;
        f.activateWindow();
        f.setFocus(Qt::OtherFocusReason);
    }
    // Four unsigned bytes kept as they come: the reconnect frame carries them back.
    for (int i = 0; i < 4; ++i)
        s.proto.ReconnectId[static_cast<size_t>(i)] =
            state::frameByte(s.proto.Msg, state::kFrameReconnectId + i);
    f.ImgShuffle.setVisible(false);
    f.LblShuffle.setVisible(false);
    f.WebBrowser2().hide();
    // Arms the layout reset for the next continue query.
    s.hand.JingLayout = true;
}

void Dispatcher::departureBranch(uint8_t mask) {
    // All four seats present means nobody left.
    if (mask == 15) return;
    auto& s = links_.shared;
    auto& t = links_.table;
    auto& f = links_.form;
    const uint8_t d = 15 - mask;
    const int own = common::BitIndex(s.custom[0].seat);
    // r is 0 when d's bit index equals the own seat's, meaning the own player is the one reported
    // gone; that path closes the socket and unloads the window.
    const int r = (own + 4 - common::BitIndex(d)) % 4;
    t.NextHandCountdown = false;
    t.InGame = false;
    t.ExitCancelled = true;
    t.BuyDeferred = false;
    if (r == 0) {
        if (links_.prop.running()) links_.propControl.ExitPropDll(0);
        links_.form.Winsock1().close();
        // The window's close ends the process.
        links_.Form_Unload();
        return;
    }
    t.DeskCleared = false;
    QString names;
    // Each missing seat maps to view (own + 4 - seat) % 4. With own 1 and seat 3, that is view 2.
    // Each name gets a trailing comma, and PlayersKnown drops once per missing seat.
    for (int seat = 0; seat < 4; ++seat) {
        if (!(d & (1 << seat))) continue;
        names += state::at(s.Detail, (own + 4 - seat) % 4).username + QLatin1Char(',');
        --t.PlayersKnown;
    }
    // All three other views are emptied, VIP marks included, not only the departed ones.
    for (int v = 1; v <= 3; ++v) emptyView(v, true);
    f.Sysmsg(0).Clear();
    f.Sysmsg(1).Clear();
    f.Sysmsg(0).AddItem(names + kLeftGame + timeOfDay());
    f.Sysmsg(1).AddItem(names + kRestartGame);
    links_.window.hero().show();
    f.repaint();
    // The repaint above puts the emptied table on screen before the two-second pause and the
    // notice.
    common::SleepSec(links_.clock, 2);
    showNotice(QStringLiteral("玩家") + names + QStringLiteral("退出了游戏！游戏结束！"));
    links_.form.Winsock1().close();
    // The table is left before a spectator's session ends, so the process end comes last.
    links_.release.LeaveTable();
    if (links_.shared.launch.WatchMode) watchingEnds();
}

void Dispatcher::shortageBranch(uint8_t mask) {
    auto& s = links_.shared;
    auto& t = links_.table;
    auto& f = links_.form;
    auto& p = links_.pump;
    t.InGame = false;
    t.BuyDeferred = true;
    f.LblShuffle.setVisible(false);
    f.ImgShuffle.setVisible(false);
    t.ShuffleOn = false;
    t.ShufflePicClear = false;
    f.WebBrowser2().hide();
    // g holds the missing seats. The loop skips the own seat and joins the other names with
    // full-width commas; chopped(1) below drops the last comma.
    const uint8_t g = 15 - mask;
    const uint8_t ownSeat = s.custom[0].seat;
    QString others;
    for (int i = 0; i < 4; ++i) {
        const uint8_t bit = static_cast<uint8_t>(1 << i);
        if (bit == ownSeat || !(g & bit)) continue;
        others +=
            state::at(s.Detail, (common::BitIndex(ownSeat) + 4 - i) % 4).username + kFullComma;
    }
    if (!others.isEmpty()) others = QStringLiteral("玩家") + others.chopped(1);
    // The own player is short when its own seat's bit is in g; an empty own name only
    // leaves the line without it.
    const bool ownShort = isSeatMask(ownSeat) && (g & ownSeat);
    QString own;
    // With others listed, the own name follows a comma; alone, it stands first.
    if (ownShort) own = others.isEmpty() ? s.custom[0].name : kFullComma + s.custom[0].name;
    f.setSysmsgLine(others + own + kShortOfGold);
    t.NextHandCountdown = false;
    // The score window appears only when the form is not minimized, and the tick when it appeared
    // is stamped.
    if (f.formState() != platform::ui::Form::Minimized) {
        auto& score = links_.window.score();
        links_.window.centre(score);
        score.show();
        t.JadePending = true;
        t.JadeTick = links_.clock.tickCount();
    }
    if (ownShort) {
        t.ExitCancelled = true;
        // Byte 11 with the own seat bit picks the change-room text; without it, the allowance
        // text.
        showNotice((state::frameByte(s.proto.Msg, 11) & ownSeat) ? kChangeRoom : kClaimAllowance);
        // In box phase 1 the box result is deferred instead of closing the prop plugin.
        if (s.hand.BoxPhase == 1)
            s.hand.BoxResultPending = true;
        else if (links_.prop.running())
            links_.propControl.ExitPropDll(0);
        p.LoginPending = false;
        p.g_bCanRecon = false;
        p.LoginSent = false;
        f.TimerBong.setEnabled(false);
        links_.form.Winsock1().close();
        t.NextHandCountdown = false;
        // Views 1 to 3 are emptied without clearing VIP data, and PlayersKnown drops by three.
        for (int v = 1; v <= 3; ++v) {
            t.DeskCleared = false;
            --t.PlayersKnown;
            emptyView(v, false);
            links_.prop.call([&](platform::PropPlugin& p) { p.ClearUser(static_cast<int16_t>(v)); });
            if (s.hand.WealthMultiple != 0) {
                state::at(s.proto.TableOrder, v) = 0;
                const int32_t m = links_.connection.MinPositive();
                f.lbwealth.setCaption(QString::number(m));
                // The font shrinks for three or more digits and below unit scale. m = 250 at
                // ScaleX 0.8 gives 11, and m = 40 at ScaleX 1 gives 16.
                f.lbwealth.setFontSize(t.ScaleX < 1 ? (m >= 100 ? 11 : 15) : (m >= 100 ? 12 : 16));
                f.Imgwealth.setVisible(true);
                f.lbwealth.setVisible(true);
            } else {
                f.Imgwealth.setVisible(false);
                f.lbwealth.setVisible(false);
            }
        }
        // The keep-alive timer stops only for match types 0 and 1 and below.
        if (t.G_MatchType <= 1) f.TimerKeepAlive.setEnabled(false);
        links_.release.LeaveTable();
    }
    // These resets run whether or not the own player was short.
    p.LoginSent = false;
    t.InGame = false;
    t.DeskCleared = false;
    if (s.launch.WatchMode) watchingEnds();
}

// ---- A player leaving ----

void Dispatcher::OnPlayerLeft(state::MsgRecord&) {
    auto& s = links_.shared;
    auto& t = links_.table;
    auto& f = links_.form;
    const auto& msg = s.proto.Msg;
    f.LblShuffle.setVisible(false);
    f.ImgShuffle.setVisible(false);
    t.ShuffleOn = false;
    t.ShufflePicClear = false;
    f.WebBrowser2().hide();
    // A first byte of 0 less 1 wraps to 255 and matches no seat.
    uint8_t first = state::frameByte(msg, kNameByte);
    if (state::frameByte(msg, 8) == 1) first = static_cast<uint8_t>(first - 1);
    const QString name = accountName(msg, first);
    // The own name ends the process at once, with none of the view clearing below.
    if (name == s.custom[0].name) {
        links_.process.end();
        return;
    }
    // Every view whose name matches is cleared, so duplicate names are all removed.
    for (int v = 1; v <= 3; ++v) {
        if (s.custom[v].name != name) continue;
        t.DeskCleared = false;
        --t.PlayersKnown;
        // The line is built first because emptyView clears this view's detail record, username
        // included.
        const QString line = s.Detail[v].username + QStringLiteral("退出了游戏 ") + timeOfDay();
        emptyView(v, true);
        f.Sysmsg(0).Clear();
        f.Sysmsg(0).AddItem(line);
        f.Sysmsg(1).Clear();
        links_.prop.call([&](platform::PropPlugin& p) { p.ClearUser(static_cast<int16_t>(v)); });
        if (s.hand.WealthMultiple != 0) {
            s.proto.TableOrder[static_cast<size_t>(v)] = 0;
            showWealth(links_.connection.MinPositive(), 54, 14);
        } else {
            f.Imgwealth.setVisible(false);
            f.lbwealth.setVisible(false);
        }
    }
    // The prop seats reset at most once per PropSeatResetDue; Ainit receives "newqxp.xml".
    if (links_.prop.running() && t.HandStarted != 0 && t.PropSeatResetDue) {
        t.PropSeatResetDue = false;
        for (int16_t v = 1; v <= 3; ++v) {
            rec_state(false, v);
            f.Tou[v].setVisible(true);
        }
        links_.prop.call([](platform::PropPlugin& p) { p.Ainit(QStringLiteral("newqxp") + QStringLiteral(".xml")); });
    }
    // Seat 0 is no seat bit, so isSeatMask rejects it until seats arrive again.
    for (auto& c : s.custom) c.seat = 0;
    auto& h = s.hand;
    if (h.JingLayout) {
        h.JingLayout = false;
        t.AnNiuPressed[2] = false;
        t.InGame = false;
        t.DeskCleared = false;
        if (!s.launch.WatchMode) {
            t.NextHandCountdown = true;
            t.NextHandStamp = links_.clock.tickCount();
            // Byte 11 equal to 1 gives a 10-second next-hand countdown, else 15; BossKey cuts it
            // to 1.
            t.Countdown = state::frameByte(msg, 11) == 1 ? 10 : 15;
            if (t.BossKey) t.Countdown = 1;
            f.Number.setCaption(QString::number(t.Countdown));
            f.Number.setVisible(true);
            f.Time_Img.setVisible(true);
            f.Time_Img.zOrder(0);
            f.Number.zOrder(0);
        }
    }
    // Set whether or not the layout ran, so the next continue query redoes the layout.
    h.JingLayout = true;
    if (!f.TimerKeepAlive.enabled()) f.TimerKeepAlive.setEnabled(true);
    if (t.CountdownAnim) stopCountdownAnim();
    if (s.launch.WatchMode) watchingEnds();
}

// ---- The closing notice, ready marks, the reconnect verdict ----

void Dispatcher::OnNotice(state::MsgRecord&) {
    auto& t = links_.table;
    auto& p = links_.pump;
    auto& f = links_.form;
    p.LoginSent = false;
    t.NextHandCountdown = false;
    t.InGame = false;
    f.repaint();
    // The repaint lets the table update show during the two-second pause before the notice.
    common::SleepSec(links_.clock, 2);
    t.ExitCancelled = true;
    // Up to its first zero byte, nothing past byte 216 read; a lead byte right before the
    // zero, or a pair that is no GBK character, shows U+FFFD.
    const QString text = common::FrameGbkText(links_.shared.proto.Msg, kNoticeByte, kNoticeEnd);
    for (int v = 0; v < 4; ++v) f.Tou[v].clearPicture();
    showNotice(text);
    t.ExitCancelled = true;
    links_.release.LeaveTable();
    t.NextHandCountdown = false;
    p.LoginSent = false;
    // Zeroes the connection tick count along with the login flags.
    p.ConnTicks = 0;
    t.InGame = false;
    t.DeskCleared = false;
}

void Dispatcher::OnReady(state::MsgRecord& info) {
    auto& s = links_.shared;
    const uint8_t first = state::frameByte(s.proto.Msg, kNameByte);
    // A name field that starts with a zero byte is the empty name.
    const QString wanted = first == 0 ? QString() : accountName(s.proto.Msg, first);
    if (info.Value[3] != 1) return;
    for (int v = 0; v < 4; ++v) {
        // A view with an empty Nid caption is skipped, so an emptied view, whose name is also
        // empty, never takes a mark for an empty wanted name.
        if (links_.form.Nid[v].caption().isEmpty() || s.custom[v].name != wanted) continue;
        links_.form.OK[v].setVisible(true);
        links_.form.OK[v].zOrder(0);
    }
}

void Dispatcher::OnReconnectResult(state::MsgRecord&) {
    auto& f = links_.form;
    // Byte 15 equal to 1 means the server accepts the reconnect. The table keeps running, a
    // pending send is flagged, and the prop plugin is told the link is up.
    if (state::frameByte(links_.shared.proto.Msg, 15) == 1) {
        f.Sysmsg(0).Clear();
        f.Sysmsg(1).Clear();
        f.Sysmsg(0).AddItem(kReconnecting);
        links_.pump.LoggedIn = true;
        links_.table.LongLeaveWait = true;
        links_.shared.rings.SendPending = true;
        if (links_.table.CountdownAnim) stopCountdownAnim();
        links_.prop.call([](platform::PropPlugin& p) {
            bool up = true;
            p.rec_state(platform::PropPlugin::kLinkState, up);
        });
        return;
    }
    // On refusal the plugin closes first, then the message shows and the lobby is restored before
    // the process ends.
    if (links_.prop.running()) links_.propControl.ExitPropDll(0);
    platform::MessageBox(links_.prompter)
        .show(kReconnectRefused, platform::MbOk, connection::kProgramTitle);
    links_.lobby.RestoreLobby();
    if (!links_.process.ended()) links_.process.end();
}

}  // namespace dispatch
