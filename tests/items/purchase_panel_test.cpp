// The cigarette purchase panel: the quantity's bounds outside and during a hand, plus and
// minus, buying at once or ordering for the hand's end, the key filter and a missing price.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "items_rig.h"

using items_rig::ItemsTest;
using items_rig::itemOp;

namespace {

// Keys as the user types them into a box: each character's press (backspace as "\b").
void type(QLineEdit& box, const QString& keys) {
    // Each character becomes a key press whose text is the character itself. Backspace gets
    // Key_Backspace and a digit gets its own digit key. Every other character is sent as Key_A, so
    // letters and punctuation differ only in their text.
    for (QChar c : keys) {
        const int key = c == u'\b' ? Qt::Key_Backspace : c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&box, &press);
    }
}

// The box emptied, then the keys typed.
void retype(QLineEdit& box, const QString& keys) {
    // With the whole text selected, the first typed key replaces it, as QLineEdit does with a
    // selection, so the box ends up holding just the new keys.
    box.selectAll();
    type(box, keys);
}

}  // namespace

// The default gold leaves 950 available and the price is 200. So typing 9 is cut to 4: 4 × 200 =
// 800 fits in 950, and 5 × 200 = 1000 does not.
TEST_F(ItemsTest, QuantityIsBoundedByWhatTheAvailableGoldBuys) {
    auto& f = form();
    f.Img_buy_bt.onClick();
    ASSERT_TRUE(!f.Pic_buy.isHidden());
    EXPECT_EQ(f.Txt_buy_num.Text(), "1");
    EXPECT_EQ(f.Lb_buy_my.caption(), QStringLiteral("可用金额：950金"));

    retype(f.Txt_buy_num, "9");
    EXPECT_EQ(f.Txt_buy_num.Text(), "4");
    EXPECT_EQ(f.Lb_buy_all.caption(), QStringLiteral("合计：800"));

    // Outside a hand, buying queues the item operation at once and takes its cost off the
    // available gold (950 − 800 = 150). The panel stays open.
    f.Img_buy_buy_bt.onClick();
    EXPECT_EQ(takeQueued(), std::vector{itemOp(2, 4)});
    EXPECT_EQ(f.Lb_buy_my.caption(), QStringLiteral("可用金额：150金"));
    EXPECT_TRUE(!f.Pic_buy.isHidden());

    // Available gold equal to the price buys one; a huge typed number counts as too many.
    setGold(400);
    // setGold(400) leaves 200 available, exactly one piece, so 3 is cut to 1.
    retype(f.Txt_buy_num, "3");
    EXPECT_EQ(f.Txt_buy_num.Text(), "1");
    retype(f.Txt_buy_num, "99999999999999999999");
    EXPECT_EQ(f.Txt_buy_num.Text(), "1");
}

TEST_F(ItemsTest, PlusAndMinusStepByHundredsWithinTheCap) {
    auto& f = form();
    setGold(1000200);
    f.Img_buy_bt.onClick();
    // 1,000,000 available would pay for 5000 pieces, but the quantity is also capped at 1000.
    retype(f.Txt_buy_num, "5000");
    EXPECT_EQ(f.Txt_buy_num.Text(), "1000");
    const struct {
        const char* from;
        bool plus;
        const char* to;
    } cases[] = {{"1", true, "100"}, {"150", true, "200"}, {"950", true, "1000"},
                 {"150", false, "50"}, {"100", false, "1"}, {"60", false, "60"}};
    // Plus goes to the next multiple of 100 (1 → 100, 150 → 200) and stops at the cap (950 →
    // 1000). Minus takes 100 off (150 → 50) and gives 1 instead of reaching 0. It leaves anything
    // under 100 as it is (60). The total follows at 200 a piece, and no step buys anything.
    for (const auto& c : cases) {
        f.Txt_buy_num.setText(c.from);
        (c.plus ? f.Img_buy_add_bt : f.Img_buy_reduce_bt).onClick();
        EXPECT_EQ(f.Txt_buy_num.Text(), c.to) << c.from << (c.plus ? " plus" : " minus");
        EXPECT_EQ(f.Lb_buy_all.caption(), QStringLiteral("合计：") + QString::number(200 * f.Txt_buy_num.Text().toInt()));
    }
    EXPECT_TRUE(takeQueued().empty());
}

TEST_F(ItemsTest, TooLittleGoldIsSaidAndNothingIsBought) {
    auto& f = form();
    setGold(399);  // 199 available, below the price
    f.Img_buy_bt.onClick();
    // Even when not one piece is affordable, the quantity stays at 1 rather than 0. Buying then
    // only writes the warning to the system lines.
    retype(f.Txt_buy_num, "7");
    EXPECT_EQ(f.Txt_buy_num.Text(), "1");
    f.Img_buy_buy_bt.onClick();
    EXPECT_TRUE(takeQueued().empty());
    EXPECT_TRUE(sysLines().contains(QStringLiteral("您的可用金额不足！"))) << sysLines().join('|').toStdString();
}

TEST_F(ItemsTest, OnlyDigitsAndBackspaceReachTheQuantity) {
    auto& f = form();
    setGold(1000200);
    f.Img_buy_bt.onClick();
    f.Txt_buy_num.setText("12");
    f.Txt_buy_num.end(false);
    type(f.Txt_buy_num, "a-.+ 3");
    EXPECT_EQ(f.Txt_buy_num.Text(), "123");
    type(f.Txt_buy_num, "\b");
    EXPECT_EQ(f.Txt_buy_num.Text(), "12");
}

TEST_F(ItemsTest, DuringAHandTheOrderIsSettledWithTheHand) {
    auto& f = form();
    auto& t = table();
    setGold(1200);  // 1000 available: limit 5
    t.BuyDeferred = true;
    t.g_buy_smoke_num = 3;
    f.Img_buy_bt.onClick();
    // Three are already ordered for this hand, so only 5 − 3 = 2 more fit.
    retype(f.Txt_buy_num, "4");
    EXPECT_EQ(f.Txt_buy_num.Text(), "2");
    // With BuyDeferred set, buying queues nothing. Instead it raises g_can_buy_flg, adds the 2 to
    // make an ordered total of 5, and announces the whole order of 5.
    f.Img_buy_buy_bt.onClick();
    EXPECT_TRUE(takeQueued().empty());
    EXPECT_TRUE(t.g_can_buy_flg);
    EXPECT_EQ(t.g_buy_smoke_num, 5);
    EXPECT_EQ(sysLines().last(), QStringLiteral("您提交购买5根香烟的订单，游戏结束时交易生效！"));

    // Nothing is left of the limit: the quantity is 0 and buying orders and says nothing.
    t.g_can_buy_flg = false;
    const QStringList before = sysLines();
    retype(f.Txt_buy_num, "3");
    EXPECT_EQ(f.Txt_buy_num.Text(), "0");
    f.Img_buy_buy_bt.onClick();
    EXPECT_FALSE(t.g_can_buy_flg);
    EXPECT_EQ(t.g_buy_smoke_num, 5);
    EXPECT_EQ(sysLines(), before);
    EXPECT_TRUE(takeQueued().empty());
}

TEST_F(ItemsTest, WithoutAPriceThePanelOpensUnfilledAndItsButtonsDoNothing) {
    auto& f = form();
    // After setSmoke(0, 0) the panel still opens, but it fills in neither the quantity nor the
    // available gold.
    setSmoke(0, 0);
    const QStringList lines = sysLines();
    f.Img_buy_bt.onClick();
    EXPECT_TRUE(!f.Pic_buy.isHidden());
    EXPECT_EQ(f.Txt_buy_num.Text(), "");
    EXPECT_EQ(f.Lb_buy_my.caption(), "");
    f.Txt_buy_num.setText("5");
    // Plus, minus and buy all leave a typed 5 untouched, show no total, queue nothing and write no
    // system line.
    for (auto* button : {&f.Img_buy_add_bt, &f.Img_buy_reduce_bt, &f.Img_buy_buy_bt}) button->onClick();
    EXPECT_EQ(f.Txt_buy_num.Text(), "5");
    EXPECT_EQ(f.Lb_buy_all.caption(), "");
    EXPECT_TRUE(takeQueued().empty());
    EXPECT_EQ(sysLines(), lines);
}

TEST_F(ItemsTest, OpeningHidesTheSideWindowsWithoutLoadingThem) {
    // Opening the panel hides a visible score window. The Hero and frmBiaoqing side windows and
    // the rule window stay unloaded.
    auto& w = client->tableWindow();
    w.score().show();
    form().Img_buy_bt.onClick();
    EXPECT_FALSE(w.score().isVisible());
    EXPECT_EQ(w.windowIfLoaded(table_window::Side::Hero), nullptr);
    EXPECT_EQ(w.windowIfLoaded(table_window::Side::frmBiaoqing), nullptr);
    EXPECT_FALSE(client->frmRuleLoaded());
    // A second click on the same button hides the panel again.
    form().Img_buy_bt.onClick();
    EXPECT_FALSE(!form().Pic_buy.isHidden());
}

TEST_F(ItemsTest, TheOrderGoesOutWithTheFourthSettlementRow) {
    auto& t = table();
    setGold(1200);
    t.BuyDeferred = true;
    t.g_buy_smoke_num = 3;
    form().Img_buy_bt.onClick();
    form().Txt_buy_num.setText("2");
    form().Img_buy_buy_bt.onClick();
    ASSERT_TRUE(takeQueued().empty());
    client->shared().custom[0].seat = 1;
    // Three rows with seat values 1, 8 and 4 leave the order pending. The fourth row, seat 2,
    // sends it as one operation for the whole 5 (3 earlier plus 2). It also clears g_can_buy_flg,
    // the ordered count and BuyDeferred.
    for (int mask : {1, 8, 4}) feed("cmd=9 seat=" + std::to_string(mask) + " v=0,1,0,0 b16=E803000000000000 echo=1234");
    EXPECT_TRUE(takeQueued().empty());
    feed("cmd=9 seat=2 v=0,1,0,0 b16=E803000000000000 echo=1234");
    EXPECT_EQ(takeQueued(), std::vector{itemOp(2, 5)});
    EXPECT_FALSE(t.g_can_buy_flg);
    EXPECT_EQ(t.g_buy_smoke_num, 0);
    EXPECT_FALSE(t.BuyDeferred);
}
