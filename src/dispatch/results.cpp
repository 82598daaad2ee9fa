// The hand's results: one settlement row per seat (9), with the seat's amount of the
// hand, after the fourth of which the heartbeat resumes in match rooms, a purchase
// deferred during the hand goes out, the chip panel is re-armed and the remembered bet
// submitted; and one result row per seat (17) into the settlement store, after the
// fourth of which the hand's result is shown.

#include "common/picture_loaders.h"
#include "dispatch/dispatcher.h"
#include "platform/gbk.h"
#include "state/checked.h"

namespace dispatch {

namespace {

constexpr int kSignByte = 11;
constexpr int kAmountByte = 16;  // to 23, lowest first
constexpr int kRowByte = 16;     // the result row's cells 2 to 100 from here
constexpr int kTextByte = 235;   // the result text, to 254 (a lead byte at 254 takes 255)
constexpr int kTextEnd = 255;
constexpr int kChipConfirm = 1652;
constexpr int kFourth = 4;

}  // namespace

int32_t SettleRowAmount(const state::WireFrame& msg) {
    const uint8_t top = state::frameByte(msg, kAmountByte + 7);
    int32_t a = 0;
    if (top <= 128) {
        a = top;
        for (int j = 1; j <= 7; ++j)
            a = state::add32(state::mul32(a, 256), state::frameByte(msg, kAmountByte + 7 - j));
    } else {
        a = 255 - top;
        for (int j = 1; j <= 7; ++j)
            a = state::add32(state::mul32(a, 256), 255 - state::frameByte(msg, kAmountByte + 7 - j));
        a = -state::add32(a, 1);
    }
    return state::frameByte(msg, kSignByte) == 0 ? -a : a;
}

QString HandResultText(const state::WireFrame& msg) {
    QByteArray bytes;
    for (int i = kTextByte; i < kTextEnd;) {
        const uint8_t b = state::frameByte(msg, i);
        if (b == 0) break;
        if (b < 0x80) {
            bytes.append(static_cast<char>(b));
            ++i;
            continue;
        }
        // A lead byte with its trail; a zero trail ends the text without the lone lead.
        const uint8_t trail = state::frameByte(msg, i + 1);
        if (trail == 0) break;
        bytes.append(static_cast<char>(b));
        bytes.append(static_cast<char>(trail));
        i += 2;
    }
    QString text = platform::gbk::decode(bytes);
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from) == QLatin1Char(' ')) ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' ')) --to;
    return text.mid(from, to - from);
}

void Dispatcher::OnSettleRow(state::MsgRecord& info) {
    auto& p = links_.pump;
    auto& t = links_.table;
    auto& s = links_.shared;
    auto& f = links_.form;
    p.HoldFlag1 = true;
    p.HoldFlag2 = true;
    p.HeldFrame1.fill(0);
    p.HeldFrame2.fill(0);
    const int v = viewOf(info.seat & 0x0F);
    info.seat = state::toByte(v);
    t.ViewRecordMode = false;
    t.BuyDeferred = false;
    auto& score = links_.window.score();
    score.State(v).Clear();
    score.State(v + 4).Clear();
    state::at(s.custom, v).score = SettleRowAmount(s.proto.Msg);

    auto& h = s.hand;
    h.HandStateCount = state::add16(h.HandStateCount, 1);
    if (h.HandStateCount == kFourth) {
        if (t.G_MatchType >= 2) f.TimerKeepAlive.setEnabled(true);
        if (t.g_can_buy_flg) {
            links_.items.Send93(items::ItemOpBuy, items::SmokeItemId, t.g_buy_smoke_num);
            t.g_can_buy_flg = false;
            t.g_buy_smoke_num = 0;
        }
        f.Img_chip_bt.setEnabled(true);
        common::LoadResToControl(kChipConfirm, QStringLiteral("GIF"), f.Img_chip_bt);
        f.Img_chip_bt.tag = QStringLiteral("0");
        if (!t.ChipSkipOnce)
            links_.items.SubmitChip(false);
        else
            t.ChipSkipOnce = false;
        h.HandStateCount = 0;
        if (t.BossKey) {
            f.setFormState(platform::ui::Form::Normal);
            links_.lobby.RestoreLobby();
            if (links_.process.ended()) return;
            f.activateWindow();
            f.setFocus(Qt::OtherFocusReason);
        }
    }
    links_.play.VideoOnSettle();
}

void Dispatcher::OnHandResult(state::MsgRecord& info) {
    auto& s = links_.shared;
    auto& h = s.hand;
    auto& t = links_.table;
    const int v = viewOf(info.seat & 0x0F);
    info.seat = state::toByte(v);
    auto& row = state::at(h.SettleData, v);
    row[0] = state::add16(state::mul16(info.Value[0], 256), info.Value[1]);
    row[1] = info.Value[3];
    h.SettleRows = state::add16(h.SettleRows, 1);
    for (int i = 0; i <= 98; ++i) row[static_cast<size_t>(i + 2)] = state::frameByte(s.proto.Msg, kRowByte + i);
    h.SettleByte2 = info.Value[2];
    h.ResultText = HandResultText(s.proto.Msg);
    if (h.SettleRows != kFourth) return;
    h.SettleRows = 0;
    t.PropScoreReady = true;
    t.ResultArmed = true;
    if (links_.prop.Prop_GameDllState > 0) {
        // The plug-in's end of hand: its score data emptied and asked for by the pump,
        // which then shows the treasure boxes or the result.
        h.BoxPhase = 1;
        t.PropScores = {};
        t.PropNames = {};
        t.PropTexts = {};
        links_.prop.call([](platform::PropPlugin& p) { p.InitShowEnd(); });
    } else {
        links_.settlement.ShowResult();
    }
}

}  // namespace dispatch
