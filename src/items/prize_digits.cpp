// The rolling prize digits: the own prize spinning in the 奖金 box and settling on its
// amount, and the prize pool on the strip counted up digit by digit from the right. The
// pump calls each at most once per tick; every pause is measured on the clock as the
// unsigned difference of two readings, so the count's wrap does not stall them.

#include <cmath>

#include "items/items.h"

namespace items {

namespace {

// The digit controls: the own prize's sprites 0..10 and the pool's labels 0..11, the
// highest index showing the units.
constexpr int kPrizeDigitsTop = 10;
constexpr int kPoolDigitsTop = 11;
// The own prize's states: start, slow spin, fast spin, settle, hold.
constexpr uint8_t kStart = 0, kSlowSpin = 1, kFastSpin = 5, kSettle = 10, kHold = 11;
constexpr uint32_t kSlowSpinMs = 1000, kFastSpinMs = 2000, kHoldMs = 5000;
constexpr int kBoxFrameMs = 200, kSlowFrameMs = 100, kFastFrameMs = 50;
// The pool's rolls: values 0..4 every 200 ms, 5..9 every 100 ms, then the settle.
constexpr uint8_t kFastRoll = 5, kPoolSettle = 10;
constexpr uint32_t kSlowRollMs = 200, kFastRollMs = 100;

// The decimal digits of a whole amount that fits `places` digits; empty for an amount
// the display cannot hold (negative, a fraction, too many digits).
QString digitsOf(double amount, int places) {
    if (!std::isfinite(amount) || amount < 0 || std::trunc(amount) != amount) return {};
    const QString s = QString::number(amount, 'f', 0);
    return s.size() <= places ? s : QString();
}

}  // namespace

void Items::NewMyPrize() {
    auto& t = links_.table;
    auto& f = links_.form;
    if (!t.PrizeAniOn) {
        t.MyPrizeAniOn = false;
        return;
    }
    const QString s = digitsOf(t.MyPrize, kPrizeDigitsTop + 1);
    const int n = static_cast<int>(s.size());
    const uint32_t now = links_.clock.tickCount();
    const uint32_t elapsed = now - t.MyPrizeAniTick;
    auto digit = [&](int position) -> widgets::APNG& { return f.APNG_prizenum(kPrizeDigitsTop - position); };
    // An amount the box cannot show ends the display at once.
    const uint8_t state = s.isEmpty() ? kHold : t.MyPrizeAniState;
    switch (state) {
        case kStart:
            if (f.APNG_prize.isHidden()) {
                f.APNG_prize.show();
                f.APNG_prize.raise();
                f.APNG_prize.Start(-1, kBoxFrameMs);
            }
            for (int i = t.MyPrizeAniStep; i < n; ++i) {
                auto& sprite = digit(i);
                if (sprite.isHidden()) {
                    sprite.Pause(static_cast<int>(links_.random.next() * 9));
                    sprite.show();
                    sprite.raise();
                }
                sprite.Start(-1, kSlowFrameMs);
            }
            t.MyPrizeAniState = kSlowSpin;
            t.MyPrizeAniTick = now;
            return;
        case 1: case 2: case 3: case 4:
            if (elapsed <= kSlowSpinMs) return;
            for (int i = 0; i < n; ++i) digit(i).Start(-1, kFastFrameMs);
            t.MyPrizeAniState = kFastSpin;
            t.MyPrizeAniTick = now;
            return;
        case kFastSpin:
            if (elapsed <= kFastSpinMs) return;
            t.MyPrizeAniState = kSettle;
            t.MyPrizeAniTick = now;
            return;
        case kSettle:
            for (int i = 0; i < n; ++i) digit(i).Pause(s[n - 1 - i].digitValue());
            t.MyPrizeAniTick = now;
            t.MyPrizeAniState = kHold;
            return;
        case kHold:
            if (!s.isEmpty() && elapsed <= kHoldMs) return;
            break;
        default:
            return;
    }
    for (int i = 0; i <= kPrizeDigitsTop; ++i) {
        f.APNG_prizenum(i).Pause();
        f.APNG_prizenum(i).hide();
    }
    f.APNG_prize.Pause();
    f.APNG_prize.hide();
    t.MyPrizeAniOn = false;
    t.PrizeAniOn = false;
    if (t.JadePending) {
        auto& score = links_.window.score();
        links_.window.centre(score);
        score.show();
        t.JadePending = false;
    }
}

void Items::NewPrizePool() {
    auto& t = links_.table;
    auto& labels = links_.form.Lb_prize;
    const QString s = digitsOf(t.PrizePool, kPoolDigitsTop + 1);
    if (s.isEmpty()) {
        // An amount the strip cannot show leaves the digits as they are.
        t.PoolAniOn = false;
        return;
    }
    const int n = static_cast<int>(s.size());
    auto emptyAll = [&] {
        for (int i = 0; i <= kPoolDigitsTop; ++i) {
            labels(i).setCaption({});
            labels(i).setVisible(false);
        }
    };
    auto put = [&](int position, const QString& text) {
        auto& label = labels(kPoolDigitsTop - position);
        label.setCaption(text);
        label.setVisible(true);
        label.update();
    };
    if (!t.PoolAniOn) {
        emptyAll();
        for (int k = 0; k < n; ++k) put(k, s[n - 1 - k]);
        return;
    }
    if (t.PoolAniStep == 0) emptyAll();
    if (n <= t.PoolAniStep) {
        t.PoolAniOn = false;
        return;
    }
    if (t.PoolAniState >= kPoolSettle) {
        put(t.PoolAniStep, s[n - 1 - t.PoolAniStep]);
        ++t.PoolAniStep;
        t.PoolAniState = 0;
    }
    const uint32_t now = links_.clock.tickCount();
    const uint32_t elapsed = now - t.PoolAniTick;
    const bool due = t.PoolAniState < kFastRoll ? elapsed > kSlowRollMs : elapsed > kFastRollMs;
    if (!due) return;
    for (int i = t.PoolAniStep; i < n; ++i) put(i, QString::number(t.PoolAniState));
    ++t.PoolAniState;
    t.PoolAniTick = now;
}

}  // namespace items
