// The result display: the hand's settlement rows applied once per hand. Each seat's
// amount goes into its gold, points and running total, the hand counts as won or lost,
// the level titles change; the score window gets the statement of the hand (opening
// lines, the breakdown, the closing lines and each seat's final total), the record
// window one row per seat; the score window is scheduled, the countdown to the next hand
// starts, and the hand is saved to the record file.

#include <cmath>

#include "common/picture_loaders.h"
#include "common/utils.h"
#include "platform/gbk.h"
#include "settlement/settle_rows.h"
#include "settlement/settlement.h"
#include "state/checked.h"

namespace settlement {

namespace {

constexpr int kLossMark = 3;
// A plug-in line ends in its colour, as eight decimal digits.
constexpr qsizetype kColourDigits = 8;
constexpr int kGreen = 0x00FF00;
const QString kGold = QStringLiteral("金币");
const QString kBars = QStringLiteral("金条");
const QString kContinueLine = QStringLiteral("请点击【继续】按钮继续游戏！");
const QString kStartsLine = QStringLiteral("游戏将在15秒内开始");
const QString kRecordFailed = QStringLiteral("本局战绩未能写入记录文件！");

// The seat's unit of money: the unit field's low byte 1 gives gold coins, anything else bars.
const QString& unitOf(const SettleRows& rows, int v) {
    return (field(rows, v, fields::kMoneyUnit) & 0xFF) == 1 ? kGold : kBars;
}

// The seat's money of the hand (lowest byte first), negative when its sign field is 2.
double seatTotal(const SettleRows& rows, int v) {
    double t = 0;
    for (int k = fields::kMoneyLast; k >= fields::kMoneyFirst; --k)
        t = t * 256 + (field(rows, v, k) & 0xFF);
    return field(rows, v, fields::kMoneyNegative) == 2 ? -t : t;
}

// The new level title: GBK text that ends at its first zero byte.
QString levelTitle(const SettleRows& rows, int v) {
    QByteArray bytes;
    for (int k = fields::kTitleFirst; k <= fields::kTitleLast && field(rows, v, k) != 0; ++k)
        bytes.append(static_cast<char>(field(rows, v, k)));
    return platform::gbk::decode(bytes);
}

// A caption read as a number and rounded half to even; text that is no number gives 0.
double roundedNumber(const QString& text) {
    bool ok = false;
    const double x = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(x) ? std::nearbyint(x) : 0;
}

}  // namespace

Settlement::Settlement(SettlementLinks links) : links_(std::move(links)) {}

void Settlement::addPropLines(platform::ui::ListBox& list, int v) {
    auto& t = links_.table;
    auto& h = links_.shared.hand;
    auto& d = links_.shared.Detail[static_cast<size_t>(v)];
    const size_t k = static_cast<size_t>(v);
    t.PropLines = t.PropNames[k].split(QLatin1Char('|'));
    list.AddItem(QString());
    for (QString part : t.PropLines) {
        // A part ends in its colour as eight digits (0x00BBGGRR as a decimal number); the
        // last valid one colours the column. Anything else there sets no colour.
        const QString tail = part.right(kColourDigits);
        bool digits = tail.size() == kColourDigits;
        for (QChar c : tail) digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (digits && tail.toLongLong() <= 0xFFFFFF) list.setForeColor(static_cast<uint32_t>(tail.toLongLong()));
        if (part.size() >= kColourDigits) part.chop(kColourDigits);
        list.AddItem(part);
    }
    list.AddItem(QString());
    const double amount = t.PropScores[k];
    h.SeatTotal[k] += amount;
    d.money += amount;
    t.HandMoney[k] += amount;
    t.PropScores[k] = 0;
    t.PropNames[k].clear();
    t.PropTexts = {};
}

void Settlement::ShowResult() {
    auto& t = links_.table;
    auto& s = links_.shared;
    auto& h = s.hand;
    auto& f = links_.form;
    // Once per hand: a second call for the same rows would add everything again.
    if (!t.ResultArmed) return;
    t.ResultArmed = false;
    const SettleRows& rows = h.SettleData;
    auto& score = links_.window.score();
    auto& hero = links_.window.hero();

    const bool draw = winnerColumn(rows) < 0;
    for (int v = 0; v < 4; ++v) {
        auto& d = s.Detail[static_cast<size_t>(v)];
        h.SeatTotal[static_cast<size_t>(v)] = seatTotal(rows, v);
        t.HandMoney[static_cast<size_t>(v)] += h.SeatTotal[static_cast<size_t>(v)];
        d.levelTitle = levelTitle(rows, v);
        f.Level[v].setCaption(d.levelTitle);
    }
    hero.Num.AddItem(common::PadLeft(QString::number(t.juNum), 12));
    for (int v = 0; v < 4; ++v) {
        auto& list = score.State(v);
        list.AddItem(QStringLiteral(" 初始：") + plainNumber(s.Detail[static_cast<size_t>(v)].money));
        list.AddItem(QStringLiteral(" -------------------  "));
        list.AddItem(QStringLiteral(" 房间底金:  ") + QString::number(field(rows, v, fields::kRoomStake)));
    }
    ShowScoreDetail();
    for (int v = 0; v < 4; ++v) score.State(v).AddItem(QString(30, QLatin1Char('-')));

    bool lossMark = false;
    for (int v = 0; v < 4; ++v) lossMark = lossMark || field(rows, v, fields::kCharged) == kLossMark;
    const double wealth = h.WealthMultiple != 0 ? roundedNumber(h.WealthText) : 0;
    const double dice = h.DiceDouble != 0 ? roundedNumber(f.lblDifen.caption()) : 0;
    for (int v = 0; v < 4; ++v) {
        auto& d = s.Detail[static_cast<size_t>(v)];
        auto& list = score.State(v);
        const double total = h.SeatTotal[static_cast<size_t>(v)];
        d.money = std::max(0.0, d.money + total);
        if (lossMark) {
            if (field(rows, v, fields::kCharged) == kLossMark)
                d.loseCount = state::add32(d.loseCount, 1);
            else if (v == h.WinSeat)
                d.winCount = state::add32(d.winCount, 1);
        } else if (total > 0) {
            d.winCount = state::add32(d.winCount, 1);
        } else if (total < 0) {
            d.loseCount = state::add32(d.loseCount, 1);
        }
        d.points += total;
        if (d.points < 0) d.points = 1;
        if (!draw && (wealth != 0 || dice != 0)) {
            double q = s.custom[static_cast<size_t>(v)].score;
            if (wealth != 0) q /= wealth;
            if (dice != 0) q /= dice;
            list.AddItem(QStringLiteral("小计:") + plainNumber(std::nearbyint(q)) + kGold);
        }
        if (h.DiceDouble != 0 && !draw) list.AddItem(QStringLiteral("骰子加倍 ×") + f.lblDifen.caption());
        if (h.WealthMultiple != 0 && !draw) list.AddItem(QStringLiteral("财富加倍 ×") + h.WealthText);
        list.AddItem(QStringLiteral("胡牌总分：") + QString::number(s.custom[static_cast<size_t>(v)].score) + unitOf(rows, v));
    }
    const bool resultText = h.SettleByte2 == 1;
    if (resultText)
        for (int v = 0; v < 4; ++v)
            if (h.SeatTotal[static_cast<size_t>(v)] > 0) score.State(v).AddItem(h.ResultText);
    for (int v = 0; v < 4; ++v) {
        auto& list = score.State(v);
        const double total = h.SeatTotal[static_cast<size_t>(v)];
        const QString& unit = unitOf(rows, v);
        if (resultText && total <= 0) list.AddItem(QStringLiteral("    "));
        list.AddItem(QStringLiteral("总  分：") + plainNumber(total) + unit);
        list.setForeColor(0);
        if (!t.PropNames[static_cast<size_t>(v)].isEmpty()) addPropLines(list, v);
        f.Cash[v].setCaption(plainNumber(s.Detail[static_cast<size_t>(v)].money) + unit);
        const double final = h.SeatTotal[static_cast<size_t>(v)];
        score.State(v + 4).AddItem(QStringLiteral("最终分：") + plainNumber(final) + unit);
        hero.Grade(v).AddItem(common::PadLeft(plainNumber(final), 9) + unit);
        hero.sumScore[v].setCaption(plainNumber(t.HandMoney[static_cast<size_t>(v)]) + unit);
    }

    for (int j = 0; j < 4; ++j) {
        const auto& seat = s.RoundSeats[static_cast<size_t>(j)];
        const int k = static_cast<int>(roundedNumber(seat.picIndex));
        common::LoadResToControl(links_.ids.FacePicIds(k), QStringLiteral("GIF"), score.Tou[j]);
        score.ID[j].setCaption(seat.name);
    }

    if (f.bombPlayer.Action() == 0) {
        if (!t.BossKey) {
            links_.window.centre(score);
            t.JadePending = true;
            t.JadeTick = links_.clock.tickCount();
        }
    } else {
        h.ResultPending = true;
    }

    f.setSysmsgLine(kContinueLine);
    t.AnNiuPressed[2] = false;
    t.InGame = false;
    t.ContinuePressed = false;
    t.DeskCleared = false;
    t.CountdownOn = false;
    f.Sysmsg(1).Clear();
    f.Sysmsg(1).AddItem(kStartsLine);

    if (!s.launch.WatchMode) {
        t.NextHandCountdown = true;
        t.NextHandStamp = links_.clock.tickCount();
        t.AnNiuPressed[2] = false;
        t.DeskCleared = false;
        t.ContinuePressed = false;
        t.Countdown = t.NoTurnLimit ? 3 : 15;
        f.Number.setCaption(QString::number(t.Countdown));
        f.Number.setForeColor(kGreen);
        f.Number.setVisible(true);
        f.Time_Img.setVisible(true);
        f.Time_Img.zOrder(0);
        f.Number.zOrder(0);
    }

    // A hand missing from the record is said once; the display goes on.
    if (!SaveRecord(t.juNum)) links_.sysMsg.AddSysMsg(kRecordFailed);

    // The treasure boxes outlived a player who had to leave: the plug-in shuts down now.
    if (h.BoxResultPending) {
        links_.port.ExitPropDll(0);
        h.BoxPhase = 0;
    } else {
        h.BoxPhase = 2;
    }
}

}  // namespace settlement
