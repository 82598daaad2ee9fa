// The opening of a hand: the dealer-and-winds frame (41), which clears the table, locks
// the first three buttons and marks the dealer; the hand-start frame (4), which sends the
// held plug-in frames, builds the walls, rolls the dice at the dealer and sets the wall
// ends, and shows the multipliers, the compass and the dealer marks; and the countdown
// before a hand (13).

#include "common/picture_loaders.h"
#include "common/utils.h"
#include "dispatch/dispatcher.h"
#include "state/checked.h"

namespace dispatch {

namespace {

using common::kGif;
constexpr int kDiceDoubleByte = 18;

bool isDie(int16_t d) {
    return d >= 1 && d <= 6;
}

}  // namespace

void Dispatcher::OnDealerWinds(state::MsgRecord& info) {
    auto& f = links_.form;
    auto& t = links_.table;
    auto& h = links_.shared.hand;
    for (int i = 0; i <= 2; ++i) t.AnNiuPressed[static_cast<size_t>(i)] = true;
    clearDeskForHand();
    info.seat &= 0xF;
    for (int i = 0; i <= 2; ++i) f.AnNiu[i].setEnabled(false);
    for (int i = 0; i <= 2; ++i) common::LoadResToControl(links_.ids.BtnPicIds(2 * i + 1), kGif, f.AnNiu[i]);
    f.Zhuang.setCaption(common::DealerWind(info.seat));
    f.Host.setVisible(true);
    f.Zhuang.setVisible(true);
    f.Zhuang.zOrder(0);
    // Kept for the deal and the watching client's seat arrangement.
    h.DealerSeatMask = info.seat;
    h.DealPhase = info.Value[2];
    h.DealerVar = info.Value[3];
    h.DealerDice[0] = info.Value[0];
    h.DealerDice[1] = info.Value[1];
}

void Dispatcher::OnHandStart(state::MsgRecord& info) {
    auto& s = links_.shared;
    auto& f = links_.form;
    auto& t = links_.table;
    auto& p = links_.pump;
    auto& h = s.hand;
    const auto& msg = s.proto.Msg;

    links_.play.VideoOnSit();
    links_.play.VideoOnStart();

    // The plug-in frames held since the settlement leave with this frame's echo bytes,
    // unless their capture is still on.
    auto release = [&](state::WireFrame& held, bool holding) {
        if (held[3] == 0 || holding) return;
        held[6] = s.custom[0].seat;
        links_.connection.EnqueueFrame(held);
        held[3] = 0;
    };
    release(p.HeldFrame1, p.HoldFlag1);
    release(p.HeldFrame2, p.HoldFlag2);

    h.isMyClickMJ = 0;
    t.BossKey = false;
    t.TimeoutCount = 0;
    p.HoldFlag1 = false;
    t.HandStarted = 1;
    t.SeatChangeB = false;
    t.PropSeatResetDue = true;

    if (auto* exit = links_.window.frmExitIfLoaded(); exit && exit->isVisible()) links_.window.unloadFrmExit();
    t.ExitCancelled = false;
    if (s.launch.WatchMode) clearDeskForHand();
    t.BlinkOn = true;
    t.BlinkTicks = 0;
    t.InGame = true;
    t.BuyDeferred = true;
    for (int v = 0; v <= 3; ++v) f.OK[v].setVisible(false);
    t.ViewRecordMode = true;
    t.juNum = state::add16(t.juNum, 1);

    links_.setup.ResetWall();
    links_.setup.XiPai();
    if (links_.process.ended()) return;

    // The dealer rolls; the dice as the roll left them (no 0) give the wall ends.
    for (int v = 0; v < 4; ++v) {
        auto& c = s.custom[static_cast<size_t>(v)];
        if (c.seat != info.seat) continue;
        c.zhuang = true;
        links_.setup.ZhiSe(v, info.Value, 2);
        const auto& d = info.Value;
        setWallEnds(v, d[0] + d[1], d[0] + d[1] + d[2] + d[3]);
        break;
    }

    h.DiceDouble = state::frameByte(msg, kDiceDoubleByte);
    const int16_t d2 = info.Value[2], d3 = info.Value[3];
    if (h.DiceDouble != 0) {
        for (int k = 0; k <= 2; ++k) f.lbfont[k].setVisible(false);
        f.lblDifen.setCaption(QString::number(d2 + d3));
        f.lblDifen.setVisible(true);
        f.imgBeishu.setVisible(true);
        // A die outside 1..6 has no small picture: it stays hidden.
        const int16_t small[2] = {d2, d3};
        for (int i = 0; i <= 1; ++i) {
            if (isDie(small[i]))
                common::LoadResToControl(links_.ids.SmallDicePicIds(small[i] - 1), kGif, f.imgsezi[i]);
            f.imgsezi[i].setVisible(isDie(small[i]));
        }
    } else {
        f.lblDifen.setVisible(false);
        f.imgBeishu.setVisible(false);
        f.imgsezi[0].setVisible(false);
        f.imgsezi[1].setVisible(false);
        for (int k = 0; k <= 2; ++k) {
            f.lbfont[k].setVisible(false);
            f.lbfont[k].zOrder(0);
        }
    }

    h.WealthText = QStringLiteral("0");
    const bool wealth = h.WealthMultiple != 0;
    if (wealth) h.WealthText = f.lbwealth.caption();
    f.Imgwealth.setVisible(wealth);
    f.lbwealth.setVisible(wealth);

    f.ZhiNan.setVisible(true);
    f.Host.setVisible(true);
    f.Zhuang.setVisible(true);
    f.Zhuang.zOrder(0);
    links_.play.resetOperationButtons(true);
}

void Dispatcher::setWallEnds(int v, int sideDice, int diceSum) {
    // Dice outside 1..6 could make the remainders negative; they are taken non-negative,
    // which changes nothing for real dice, so both ends stay within the wall.
    auto& h = links_.shared.hand;
    const int side = common::NonNegativeMod(v + 13 - sideDice, 4);
    h.WallHead = static_cast<int16_t>(common::NonNegativeMod((side * 17 + diceSum) * 2, 136));
    h.WallTail = static_cast<int16_t>((h.WallHead + 134) % 136);
}

void Dispatcher::OnCountdownStart(state::MsgRecord& info) {
    if (info.Value[0] != 2) return;
    auto& f = links_.form;
    auto& t = links_.table;
    auto& first = f.Picture_ani1;
    first.move(458 * t.ScaleX, 370 * t.ScaleY, 111 * t.ScaleX, 133 * t.ScaleY);
    for (auto* digit : {&f.Picture_ani1, &f.Picture_ani2, &f.Picture_ani3}) digit->zOrder(0);
    // The flip-book takes the first picture's place, read back and rounded, for all three.
    widgets::Animation& ani = links_.window.ensureAniObj();
    ani.SetControl({.timer = &f.Timer_ani, .frames = {&f.Picture_ani1, &f.Picture_ani2, &f.Picture_ani3}},
                   state::nearest(first.top()), state::nearest(first.left()), state::nearest(first.width()),
                   state::nearest(first.height()), true);
    ani.Play(true, 1500, false);
    t.CountdownAnim = true;
}

}  // namespace dispatch
