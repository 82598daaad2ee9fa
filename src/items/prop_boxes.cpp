// The treasure-box scene: the boxes laid out at the hand end, the choice and its
// countdown, the chosen boxes sliding to the centre, the rolling gold label and the
// opened boxes flying to their seats.

#include <cmath>

#include "common/utils.h"
#include "common/palette.h"
#include "items/prop_dll.h"
#include "platform/clock.h"
#include "settlement/settlement.h"
#include "state/checked.h"
#include "table_window/chat_windows.h"
#include "table_window/main_form.h"
#include "table_window/table_window.h"

namespace items {

namespace {

// Prompt for the own boxes: when view 0 has won, and in the countdown while the own seat has an
// amount or prize lines.
const QString kChoosePrompt = QStringLiteral("请选择一个宝箱打开");
// Prompt when only other views won and their boxes are placed disabled.
const QString kWatchPrompt = QStringLiteral("请等待其他玩家打开宝箱");
const QString kWaitPrompt = QStringLiteral("请等待玩家打开宝箱");
const QString kGold = QStringLiteral("金币");
// Separates the prompt from the seconds left, and the result lines from each other.
const QString kCrLf = QStringLiteral("\r\n");
using common::kRed;
using common::kYellow;
// Pixels per GBK byte when LbProp is sized: a 20-byte prompt gives a 280-pixel label, its left 140
// pixels before BoxLabelPos[0].
constexpr int kCharWidth = 14;
// Pump ticks that make up one countdown second.
constexpr int16_t kTicksPerSecond = 20;
constexpr int kMoveSteps = 5;
constexpr int16_t kMoveWaitMs = 37;
// An opening tick below 1 ms would never fire (a Timer of interval 0 never does: see
// docs/design.md, time and threads); it counts as 50 ms.
constexpr int16_t kLeastTickMs = 50;

// A number as text in its shortest form (a whole amount without a decimal point).
QString numberText(double v) { return QString::number(v, 'g', 15); }

}  // namespace

// A view has won when either of its two prize texts is non-empty; its score is not looked at.
bool PropControl::hasWon(int v) const {
    const auto& t = links_.table;
    return !t.PropTexts[0][static_cast<size_t>(v)].isEmpty() || !t.PropTexts[1][static_cast<size_t>(v)].isEmpty();
}

// Rounds next() * 4 to the nearest whole number; callers add it to 5 * k to pick one box of a
// group of five.
int16_t PropControl::randomBox() { return state::nearest(links_.random.next() * 4); }

// Puts box m at its plug-in position with the closed picture; clickable only when the own player
// chooses.
void PropControl::placeClosedBox(int m, bool enabled) {
    auto& img = links_.form.ImgProp[m];
    const auto& pos = box.BoxPos[static_cast<size_t>(m)];
    img.move(pos[0], pos[1], box.BoxSize[0], box.BoxSize[1]);
    img.setPicture(platform::ui::Picture(box.BoxPicture, {}, QStringLiteral("plugin:BoxPicture")));
    img.setVisible(true);
    img.setEnabled(enabled);
    img.zOrder(0);
}

// Finds the first view 0..3 that has won; with none, the result is shown and InitShowNext(false)
// sent. A winning own view gets its five boxes, placed only with box data (state 2). Otherwise
// each other winner, in order, takes the next group of five disabled boxes and a random pre-chosen
// box in Prop_BaoChs[v]. The label and a five-second countdown follow.
void PropControl::PlayBaoXiang() {
    auto& f = links_.form;
    auto& t = links_.table;
    auto& prop = links_.prop;
    f.LbProp.setCaption({});
    // -1 marks a view without a chosen box; PropShowStep(-1) skips these.
    t.Prop_BaoChs = {-1, -1, -1, -1};
    int w = 4;
    for (int v = 0; v <= 3; ++v)
        if (hasWon(v)) {
            w = v;
            break;
        }
    if (w == 4) {
        links_.settlement.ShowResult();
        prop.call([](platform::PropPlugin& p) { p.InitShowNext(false); });
        return;
    }
    QString prompt;
    // When view 0 has won, the other views get neither boxes nor choices: Prop_BaoChs[1..3] stay
    // -1.
    if (w == 0) {
        if (prop.Prop_GameDllState == 2)
            for (int j = 0; j <= 4; ++j) placeClosedBox(j, true);
        prompt = kChoosePrompt;
    } else {
        int k = 0;
        for (int v = 1; v <= 3; ++v) {
            if (!hasWon(v)) continue;
            for (int m = 5 * k; m <= 5 * k + 4; ++m) placeClosedBox(m, false);
            t.Prop_BaoChs[static_cast<size_t>(v)] = static_cast<int16_t>(5 * k + randomBox());
            ++k;
        }
        prompt = kWatchPrompt;
    }
    auto& lb = f.LbProp;
    lb.setAlignment(platform::ui::Label::Center);
    const int width = AnsiLen(prompt) * kCharWidth;
    lb.move(box.BoxLabelPos[0] - width / 2.0, box.BoxLabelPos[1], width, 50);
    lb.setCaption(prompt + kCrLf + QStringLiteral("5"));
    lb.setForeColor(kRed);
    lb.setVisible(true);
    lb.zOrder(0);
    // The countdown's start, matching the "5" in the caption.
    t.BaoOpening = false;
    t.BaoChoosing = true;
    t.BaoTicks = 0;
    t.BaoSeconds = 5;
}

// Every 20th call takes a second off. PropBusy ends the choice with nothing opened. An own seat
// with an amount or prize lines gets a random box at 0 seconds; otherwise the others' pre-chosen
// boxes open at 2 seconds.
void PropControl::propCountdown() {
    auto& t = links_.table;
    t.BaoTicks = state::add16(t.BaoTicks, 1);
    if (t.BaoTicks < kTicksPerSecond) return;
    t.BaoTicks = 0;
    t.BaoSeconds = state::sub16(t.BaoSeconds, 1);
    if (t.PropBusy) {
        t.BaoChoosing = false;
        return;
    }
    // The own seat waits when it has no amount and no prize lines of its own.
    if (!(t.PropScores[0] <= 0 && t.PropTexts[1][0].isEmpty())) {
        links_.form.LbProp.setCaption(kChoosePrompt + kCrLf + QString::number(t.BaoSeconds));
        if (t.BaoSeconds <= 0) {
            t.BaoChoosing = false;
            PropShowStep(randomBox());
        }
    } else {
        links_.form.LbProp.setCaption(kWaitPrompt + kCrLf + QString::number(t.BaoSeconds));
        if (t.BaoSeconds <= 2) {
            t.BaoChoosing = false;
            PropShowStep(-1);
        }
    }
}

// Slides the chosen boxes to the centre, hides them, asks for ShowGif with box data, then starts
// TimerProp for the opening. Each step that waits or calls the plug-in is followed by a running
// check, as the plug-in may have stopped meanwhile.
void PropControl::PropShowStep(int16_t n) {
    auto& t = links_.table;
    auto& prop = links_.prop;
    auto& f = links_.form;
    if (n == -1) {
        for (size_t v = 1; v <= 3; ++v)
            if (t.Prop_BaoChs[v] != -1) {
                MoveBao(t.Prop_BaoChs[v], true, 0);
                if (!prop.running()) return;
            }
    } else {
        // The own choice is kept as view 0's box.
        t.Prop_BaoChs[0] = n;
        MoveBao(n, true, 0);
        if (!prop.running()) return;
    }
    for (int16_t chosen : t.Prop_BaoChs)
        if (chosen != -1 && f.ImgProp.isLoaded(chosen)) {
            f.ImgProp[chosen].setVisible(false);
            f.ImgProp[chosen].setEnabled(false);
        }
    if (prop.Prop_GameDllState == 2) prop.call([](platform::PropPlugin& p) { p.ShowGif(1, true); });
    if (!prop.running()) return;
    // BoxTiming[0] is the tick interval; BoxTiming[1], kept at least 1, is the number of roll
    // steps ShowBaoResult divides each score by.
    f.TimerProp.setInterval(static_cast<uint32_t>(box.BoxTiming[0] < 1 ? kLeastTickMs : box.BoxTiming[0]));
    t.BaoMoveStep = 0;
    t.BaoMoving = true;
    t.BaoOpening = false;
    t.BaoMoveSteps = box.BoxTiming[1] < 1 ? int16_t{1} : box.BoxTiming[1];
    // Sizes the result label before the timer's first tick.
    ShowBaoResult(-1);
    f.TimerProp.setEnabled(true);
}

// An unloaded index, or a view outside 0..3, does nothing. Sliding disables the box, hides the
// rest of its group, moves it to the centre less half BoxSize and then hides it. Otherwise it is
// shown opened at the centre and moved to the view's seat.
void PropControl::MoveBao(int16_t index, bool sliding, int16_t view) {
    auto& f = links_.form;
    if (!f.ImgProp.isLoaded(index) || view < 0 || view > 3) return;
    auto& img = f.ImgProp[index];
    if (sliding) {
        img.setEnabled(false);
        // The box's group of five: index 7 gives group 1, members 5..9.
        const int g = index / 5;
        for (int m = 5 * g; m <= 5 * g + 4; ++m)
            if (m != index && f.ImgProp.isLoaded(m) && f.ImgProp[m].visible()) {
                f.ImgProp[m].setVisible(false);
                f.ImgProp[m].setEnabled(false);
            }
        MoveCtl(img.left(), img.top(), std::nearbyint(box.BoxCentre[0] - box.BoxSize[0] / 2.0),
                std::nearbyint(box.BoxCentre[1] - box.BoxSize[1] / 2.0), index);
        // Checked again, since the box may have been unloaded during the move's waits.
        if (f.ImgProp.isLoaded(index)) f.ImgProp[index].setVisible(false);
        return;
    }
    const double left = box.BoxCentre[0] - box.BoxOpenSize[0] / 2.0;
    const double top = box.BoxCentre[1] - box.BoxOpenSize[1] / 2.0;
    img.move(left, top, box.BoxOpenSize[0], box.BoxOpenSize[1]);
    img.setPicture(platform::ui::Picture(box.BoxOpenPicture, {}, QStringLiteral("plugin:BoxOpenPicture")));
    img.setVisible(true);
    const auto& seat = box.BoxSeatPos[static_cast<size_t>(view)];
    MoveCtl(left, top, seat[0], seat[1], index);
}

// Each step adds a fifth of the distance: from x 100 to 200 the box stands at 120, 140, 160, 180
// and 200, within float rounding.
bool PropControl::MoveCtl(double x0, double y0, double x1, double y1, int index) {
    auto& f = links_.form;
    const float dx = static_cast<float>((x1 - x0) / kMoveSteps);
    const float dy = static_cast<float>((y1 - y0) / kMoveSteps);
    for (int k = 1; k <= kMoveSteps; ++k) {
        // A pump tick during the wait may have shut the plug-in down and unloaded the box.
        if (!f.ImgProp.isLoaded(index) || links_.prop.Prop_GameDllState <= 0) return false;
        f.ImgProp[index].move(x0 + k * dx, y0 + k * dy);
        common::WaitMs(links_.clock, kMoveWaitMs);
    }
    return f.ImgProp.isLoaded(index) && links_.prop.Prop_GameDllState > 0;
}

void PropControl::ShowBaoResult(int16_t k) {
    auto& t = links_.table;
    auto& lb = links_.form.LbProp;
    if (k == -1) {
        // Each scored view rolls score / BaoMoveSteps per tick: 500 over 10 steps adds 50. Rows
        // counted are two per scored view and one per prize line, 30 pixels each, at least 50 in
        // all.
        BoxRollStep = {};
        BoxRollAmount = {};
        BoxNameWidth = 0;
        for (size_t v = 0; v < 4; ++v) {
            BoxNames[v] = t.PropTexts[0][v];
            BoxNameWidth = std::max(BoxNameWidth, AnsiLen(BoxNames[v]));
        }
        int n = 0;
        double top = 0;
        int wide = 0;
        for (size_t v = 0; v < 4; ++v) {
            if (t.PropScores[v] > 0) {
                top = std::max(top, t.PropScores[v]);
                BoxRollStep[v] = static_cast<float>(t.PropScores[v] / t.BaoMoveSteps);
                n += 2;
            }
            if (!t.PropTexts[1][v].isEmpty()) {
                // PropLines serves only as scratch here and is cleared after the loop.
                t.PropLines = t.PropTexts[1][v].split(QLatin1Char('|'));
                for (const QString& part : t.PropLines) {
                    wide = std::max<int>(wide, AnsiLen(part));
                    ++n;
                }
            }
        }
        t.PropLines.clear();
        const int height = n > 2 ? n * 30 : 50;
        // Characters in the largest score's text; amounts are padded to it so the rolling numbers
        // keep their width.
        BoxNumWidth = state::toInt16(numberText(top).size());
        // The wider of names plus digits and the longest prize line, plus four characters, at 14
        // pixels each.
        const int width = BoxNumWidth + BoxNameWidth > wide ? (BoxNumWidth + BoxNameWidth + 4) * kCharWidth
                                                            : (wide + 4) * kCharWidth;
        lb.setCaption({});
        lb.move(box.BoxLabelPos[0] - width / 2.0, box.BoxLabelPos[1], width, height);
        lb.setAlignment(platform::ui::Label::Center);
        lb.setForeColor(kYellow);
        lb.setVisible(true);
        lb.zOrder(0);
        return;
    }
    QStringList lines;
    // Each tick shows the amount before adding the step, so the first tick shows 0; views with no
    // score are left out.
    if (k < t.BaoMoveSteps) {
        for (size_t v = 0; v < 4; ++v) {
            if (t.PropScores[v] == 0) continue;
            lines << BoxNames[v] + common::PadLeft(numberText(std::nearbyint(BoxRollAmount[v])), BoxNumWidth) + kGold;
            BoxRollAmount[v] += BoxRollStep[v];
        }
        lb.setCaption(lines.join(kCrLf));
        lb.zOrder(0);
        return;
    }
    // The final lines also go to the chat history, and the whole text to the system messages.
    auto toHistory = [&](const QString& line) {
        lines << line;
        links_.window.addHistoryText(line);
    };
    for (size_t v = 0; v < 4; ++v) {
        if (t.PropScores[v] != 0)
            toHistory(BoxNames[v] + common::PadLeft(numberText(t.PropScores[v]), BoxNumWidth) + kGold);
        if (!t.PropTexts[1][v].isEmpty())
            for (const QString& part : t.PropTexts[1][v].split(QLatin1Char('|'))) toHistory(part);
    }
    t.PropLines.clear();
    const QString text = lines.join(kCrLf);
    links_.form.addSysmsgLine(text, false);
    // The roll state is cleared so that a later scene starts from zero.
    BoxRollStep = {};
    BoxRollAmount = {};
    lb.setCaption(text);
    lb.zOrder(0);
}

}  // namespace items
