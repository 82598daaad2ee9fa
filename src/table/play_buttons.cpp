// The operation buttons 听 吃 碰 杠 胡 过 and the right click on the table: the user's
// answer to the server's prompt. A click counts once per prompt; it greys the buttons,
// stops or keeps the countdown, plays the own voice, and sends the ready-hand declaration
// or the pass itself or hands chi, peng, kong and hu to their choices and senders.

#include <algorithm>
#include <vector>

#include "common/picture_loaders.h"
#include "state/checked.h"
#include "table/play.h"

namespace table {

namespace {

constexpr uint32_t kGreen = 0x00FF00;
// The ready-hand discard's countdown, and how far the tiles it allows rise (x ScaleX).
constexpr int kReadyHandSeconds = 8;
constexpr double kReadyHandRaise = 10;

}  // namespace

void Play::resetOperationButtons(bool hide) {
    auto& f = links_.form;
    for (int k = 0; k <= 5; ++k) {
        auto& op = f.Operation[k];
        op.setEnabled(false);
        if (hide) op.setVisible(false);
        common::LoadResToControl(links_.ids.ActPicIds(3 * k), QStringLiteral("GIF"), op);
    }
}

void Play::hideOperationButtons() {
    for (int k = 0; k <= 5; ++k) links_.form.Operation[k].setVisible(false);
}

void Play::stopCountdown() {
    auto& t = links_.table;
    t.Countdown = t.CountdownDefault;
    t.CountdownOn = false;
    links_.form.Time_Img.setVisible(false);
    links_.form.Number.setVisible(false);
}

void Play::startCountdown(int seconds) {
    auto& f = links_.form;
    auto& t = links_.table;
    t.Countdown = seconds;
    t.CountdownOn = true;
    t.CountdownStamp = links_.clock.tickCount();
    f.Number.setCaption(QString::number(seconds));
    f.Number.setForeColor(kGreen);
    f.Number.setVisible(true);
    f.Time_Img.setVisible(true);
    f.Time_Img.zOrder(0);
    f.Number.zOrder(0);
}

void Play::sendAction(int16_t op, int16_t v1, int16_t v2, int16_t v3) {
    state::MsgRecord rec;
    rec.cmd = state::CmdAction;
    rec.seat = links_.shared.custom[0].seat;
    rec.Value = {op, v1, v2, v3};
    links_.connection.SendMsg(rec);
}

void Play::sendPassOnce() {
    auto& h = links_.shared.hand;
    if (h.SendPass) return;
    sendAction(OpPass);
    h.SendPass = true;
}

void Play::Operation_Click(int index) {
    auto& h = links_.shared.hand;
    auto& t = links_.table;
    auto& f = links_.form;
    if (state::at(h.Oper_Click, index) != 2 || !links_.pump.LoggedIn || h.AnswerState > 0) return;
    h.AnswerState = 2;
    h.Oper_Click.fill(0);
    auto& button = f.Operation[index];
    common::LoadResToControl(links_.ids.ActPicIds(3 * index), QStringLiteral("GIF"), button);
    button.setEnabled(false);
    // 胡 and 过 keep the countdown.
    if (index <= BtnGang) stopCountdown();
    ownStandingSize();
    t.TimeoutCount = 0;

    switch (index) {
        case BtnTing:
            declareReadyHand();
            break;
        case BtnChi:
            h.Click_MJ = false;
            hideOperationButtons();
            playVoice(0, QStringLiteral("01.wav"));
            Select_ChiPai(h.LastDiscard);
            break;
        case BtnPeng:
            h.Click_MJ = false;
            hideOperationButtons();
            playVoice(0, QStringLiteral("02.wav"));
            Send_PengPai(static_cast<uint8_t>(h.LastDiscard & 0xFF));  // the code's low byte
            break;
        case BtnGang:
            h.Click_MJ = false;
            hideOperationButtons();
            // A concealed kong on offer: the hand sorted first, equal tiles together.
            if ((h.OfferedGang & OpAnGang) == OpAnGang) ArrangeHand(0, links_.shared.custom[0].sum);
            playVoice(0, QStringLiteral("03.wav"));
            Select_GangPai();
            break;
        case BtnHu:
            h.HuSent = true;
            h.Click_MJ = false;
            Send_HuPai();
            playVoice(0, QStringLiteral("09.wav"));
            hideOperationButtons();
            break;
        default:
            passButton();
            break;
    }
    resetOperationButtons(false);
    h.AnswerState = 1;
}

void Play::declareReadyHand() {
    auto& s = links_.shared;
    auto& h = s.hand;
    auto& f = links_.form;
    const auto& c = s.custom[0];
    s.proto.g_readyTing = 1;
    h.Click_MJ = false;
    hideOperationButtons();
    // The frame writer marks byte 16 while g_readyTing is 1.
    sendAction(0);
    h.SendPass = true;
    s.proto.g_readyTing = 2;

    // Only the tiles the prompt named stay clickable, raised.
    std::vector<int16_t> raised;
    for (int i = c.first; i <= c.first + c.sum - 1; ++i) f.MJ_Image(slot(0, i).ind).setEnabled(false);
    for (int i = c.first; i <= c.first + c.sum - 1; ++i) {
        const auto& sl = slot(0, i);
        if (std::find(h.TingTiles.begin(), h.TingTiles.end(), sl.tile) == h.TingTiles.end()) continue;
        auto& sprite = f.MJ_Image(sl.ind);
        sprite.setEnabled(true);
        sprite.setTop(sprite.top() - kReadyHandRaise * links_.table.ScaleX);
        raised.push_back(sl.ind);
    }
    h.TingTiles2 = raised.empty() ? std::vector<int16_t>{0} : raised;

    startCountdown(kReadyHandSeconds);
}

void Play::passCountdown(bool readyHandExpires) {
    auto& t = links_.table;
    if (!discardDue()) {
        stopCountdown();
        t.CountdownStamp = links_.clock.tickCount();
    } else if (readyHandExpires && links_.shared.hand.TingShown) {
        // The pump's countdown ends at its next check and the ready hand plays on.
        t.Countdown = 0;
    }
}

void Play::passButton() {
    hideOperationButtons();
    passCountdown(true);
    sendPassOnce();
}

void Play::Pic1_MouseUp(int button) {
    auto& h = links_.shared.hand;
    auto& f = links_.form;
    if (!links_.pump.LoggedIn || button != platform::ui::kRightButton || !f.Operation[BtnHu].visible() || h.AnswerState > 0) return;
    h.AnswerState = 2;
    hideOperationButtons();
    passCountdown(false);
    sendPassOnce();
    resetOperationButtons(false);
    h.AnswerState = 1;
}

}  // namespace table
