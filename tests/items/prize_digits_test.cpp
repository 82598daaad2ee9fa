// The rolling prize digits on the manual clock: the own prize spinning, settling and
// vanishing (and handing over a waiting score window), the prize pool shown at once or
// counted up from the right, and amounts the displays cannot hold.

#include <gtest/gtest.h>

#include <cmath>

#include "items_rig.h"

using items_rig::ItemsTest;

namespace {

class PrizeDigits : public ItemsTest {
  protected:
    // The own prize's display started as the jade animation's end starts it.
    void startPrize(double amount) {
        auto& t = table();
        t.MyPrize = amount;
        t.PrizeAniOn = true;
        t.MyPrizeAniOn = true;
        t.MyPrizeAniState = t.MyPrizeAniStep = 0;
        t.MyPrizeAniTick = 0;
    }
    // One pump tick of 50 ms.
    void tick() {
        fakes.clock->advance(50);
        if (table().MyPrizeAniOn) items().NewMyPrize();
        if (table().PoolAniOn) items().NewPrizePool();
    }
    std::vector<int> shownDigits() {
        std::vector<int> out;
        for (int i = 0; i <= 10; ++i)
            if (!form().APNG_prizenum(i).isHidden()) out.push_back(i);
        return out;
    }
    QString poolText() {
        QString s;
        for (int i = 0; i <= 11; ++i) s += form().Lb_prize(i).visible() ? form().Lb_prize(i).caption() : QStringLiteral("_");
        return s;
    }
    // The pool's count-up from `from` to `to`, as the broadcast starts it.
    void countUp(double from, double to) {
        auto& t = table();
        t.PrizePool = from;
        t.PoolAniOn = false;
        items().NewPrizePool();
        t.PrizePool = to;
        t.PoolAniTick = 0;
        t.PoolAniStep = t.PoolAniState = 0;
        t.PoolAniOn = true;
    }
};

}  // namespace

TEST_F(PrizeDigits, TheOwnPrizeSpinsSettlesHoldsAndHandsOverTheScoreWindow) {
    auto& t = table();
    auto& f = form();
    t.JadePending = true;
    startPrize(12345);
    const uint32_t start = fakes.clock->tickCount();
    tick();
    EXPECT_FALSE(f.APNG_prize.isHidden());
    EXPECT_EQ(shownDigits(), (std::vector<int>{6, 7, 8, 9, 10}));
    // Ticks until the amount stands, then until it is gone.
    uint32_t settled = 0;
    while (t.MyPrizeAniOn && fakes.clock->tickCount() - start < 20000) {
        tick();
        if (!settled && t.MyPrizeAniState == 11) {
            settled = fakes.clock->tickCount() - start;
            std::vector<int> frames;
            for (int i = 6; i <= 10; ++i) frames.push_back(f.APNG_prizenum(i).frameIndex());
            EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5}));
            EXPECT_FALSE(f.APNG_prizenum(10).Timer1.enabled());
        }
    }
    const uint32_t ended = fakes.clock->tickCount() - start;
    EXPECT_NEAR(settled, 3200, 100);  // 1 s slow, 2 s fast, then the settle
    EXPECT_NEAR(ended, 8250, 100);  // and 5 s on the amount
    EXPECT_FALSE(t.MyPrizeAniOn);
    EXPECT_FALSE(t.PrizeAniOn);
    EXPECT_TRUE(f.APNG_prize.isHidden());
    EXPECT_TRUE(shownDigits().empty());
    auto& score = client->tableWindow().score();
    EXPECT_FALSE(score.isHidden());
    EXPECT_FALSE(t.JadePending);
    EXPECT_EQ(score.leftTw(), (f.widthTw() - score.widthTw()) / 2 + f.leftTw());
}

TEST_F(PrizeDigits, ATickWithoutAWaitingPrizeOnlyStopsTheDisplay) {
    auto& t = table();
    startPrize(12345);
    tick();
    t.PrizeAniOn = false;
    tick();
    EXPECT_FALSE(t.MyPrizeAniOn);
    EXPECT_EQ(shownDigits().size(), 5u);
}

TEST_F(PrizeDigits, AmountsTheBoxCannotShowEndTheDisplayAtOnce) {
    for (double amount : {123456789012.0, -5000.0, 1500.5, std::nan("")}) {
        auto& t = table();
        t.JadePending = true;
        startPrize(amount);
        tick();
        EXPECT_FALSE(t.MyPrizeAniOn) << amount;
        EXPECT_FALSE(t.PrizeAniOn) << amount;
        EXPECT_FALSE(t.JadePending) << amount;
        EXPECT_TRUE(shownDigits().empty()) << amount;
        EXPECT_TRUE(form().APNG_prize.isHidden()) << amount;
        client->tableWindow().score().hide();
    }
}

TEST_F(PrizeDigits, ThePoolIsShownAtOnceOrCountedUpFromTheRight) {
    auto& t = table();
    t.PrizePool = 5000;
    items().NewPrizePool();
    EXPECT_EQ(poolText(), "________5000");

    countUp(5000, 5123);
    std::vector<QString> settles;  // the label settled by each settle step, in order
    int callsAfterLast = -1;
    for (int k = 0; k < 400 && t.PoolAniOn; ++k) {
        const int step = t.PoolAniStep;
        tick();
        for (int i = 0; i <= 7; ++i) EXPECT_FALSE(form().Lb_prize(i).visible());
        if (t.PoolAniStep != step) settles.push_back(QString::number(11 - step) + "=" + form().Lb_prize(11 - step).caption());
        if (t.PoolAniStep == 4) ++callsAfterLast;
    }
    EXPECT_EQ(settles, (std::vector<QString>{"11=3", "10=2", "9=1", "8=5"}));
    EXPECT_EQ(callsAfterLast, 1);
    EXPECT_EQ(poolText(), "________5123");

    countUp(25, 7);
    tick();
    EXPECT_EQ(poolText(), "___________0");

    // An amount the strip cannot show leaves the digits as they are.
    for (double amount : {1234567890123.0, -1.0, 0.5}) {
        countUp(7, 7);
        t.PoolAniOn = false;
        items().NewPrizePool();
        const QString before = poolText();
        t.PrizePool = amount;
        t.PoolAniOn = true;
        items().NewPrizePool();
        EXPECT_EQ(poolText(), before) << amount;
        EXPECT_FALSE(t.PoolAniOn);
    }
}
