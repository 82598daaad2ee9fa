// The jade reward: the prize broadcast that reports the own prize and the jades won, the
// five-second jade animation (congratulation, banner and the count's digits in its gap)
// and the pump's step that ends it and hands over to the own prize or the score window.

#include "common/numbers.h"
#include "tournament/tournament.h"

namespace tournament {

namespace {

// The jade animation stays at least this long.
constexpr uint32_t kJadeShowMs = 5000;
constexpr int kCongratulationFrameMs = 200;
// Own prizes below this are not shown.
constexpr double kLeastPrize = 1000;
constexpr int kDigitWidth = 22, kDigitHeight = 29;

// The left offset of digit i of n inside the banner, before scaling: centred on 200 with
// 20 between digits up to four digits, from 140 with 16 between them beyond.
int digitOffset(int n, int i) { return n >= 5 ? 140 + 16 * i : 200 - 10 * n + 20 * i; }

}  // namespace

void Tournament::JadePrizeBroadcast(const QString& text) {
    auto& t = links_.table;
    const QStringList fields = text.split(QLatin1Char(';'));
    if (fields.size() < 4) return;
    const auto prize = common::numberValue(fields[1]);
    const auto jades = common::numberValue(fields[3]);
    if (!prize || !jades) return;
    t.MyPrize = *prize < kLeastPrize ? 0 : *prize;
    if (*jades > 0) {
        JadeNumText = fields[3];
        PlayJadeAni();
    }
    if (t.MyPrize > 0) {
        t.PrizeAniOn = true;
    } else {
        // A roll under way would stop midway: the whole amount is drawn at once instead.
        t.PoolAniOn = false;
        links_.items.NewPrizePool();
    }
}

void Tournament::PlayJadeAni() {
    auto& f = links_.form;
    const double sx = links_.table.ScaleX;
    auto& finish = f.APNG_Jadefinish;
    finish.Start(-1, kCongratulationFrameMs);
    finish.show();
    finish.raise();
    auto& banner = f.APNG_JadeKuang;
    banner.show();
    banner.raise();

    auto& digits = f.APNG_JadeNum;
    const int n = static_cast<int>(JadeNumText.size());
    while (digits.ubound() > 0) digits.unload(digits.ubound());
    for (int i = 1; i < n; ++i) digits.load(i);
    const int top = banner.y() + qRound(30 * sx);
    for (int i = 0; i <= digits.ubound(); ++i) {
        auto& d = digits[i];
        d.Pause();
        d.hide();
        if (i < n) d.setGeometry(banner.x() + qRound(digitOffset(n, i) * sx), top, kDigitWidth, kDigitHeight);
    }
    // Element k shows the (k + 1)-th character, in front of the banner.
    for (int k = 0; k < n; ++k) {
        auto& d = digits[k];
        const char16_t c = JadeNumText[k].unicode();
        d.Pause(c >= u'0' && c <= u'9' ? c - u'0' : 0);
        d.show();
        d.raise();
    }
    JadeAniStart = links_.clock.tickCount();
    links_.table.JadeAniOn = true;
}

void Tournament::JadeAniTimer() {
    auto& t = links_.table;
    if (links_.clock.tickCount() - JadeAniStart < kJadeShowMs) return;
    stopJadeAni();
    if (t.PrizeAniOn)
        startOwnPrize();  // whose end shows a waiting result's window
    else if (t.JadePending)
        showScore();
}

void Tournament::stopJadeAni() {
    auto& f = links_.form;
    f.APNG_Jadefinish.Pause();
    f.APNG_Jadefinish.hide();
    f.APNG_JadeKuang.Pause();
    f.APNG_JadeKuang.hide();
    for (int i = 0; i <= f.APNG_JadeNum.ubound(); ++i) {
        if (!f.APNG_JadeNum.isLoaded(i)) continue;
        f.APNG_JadeNum[i].Pause();
        f.APNG_JadeNum[i].hide();
    }
    links_.table.JadeAniOn = false;
    HideJadeTask();
}

}  // namespace tournament
