// The shop and prize controls after a table reset on both layouts, the payment buttons'
// pages and the "?" button's explanation panel.

#include <gtest/gtest.h>

#include <QFile>

#include "items_rig.h"
#include "common/picture_loaders.h"
#include "support/client_fixture.h"

using items_rig::ItemsTest;

namespace {

namespace ui = platform::ui;

// Gives surfaces and elements one rectangle type, so both kinds of layout check compare the same
// way.
QRectF placeOf(const ui::Surface& s) { return {s.Left(), s.Top(), s.Width(), s.Height()}; }
QRectF placeOf(const ui::Element& e) { return e.rect(); }

// The ini file is rewritten on every call. A null web leaves it empty, so no operator address is
// configured.
void writeWeb(const QString& appPath, const char* web) {
    QFile ini(appPath + "/dunmarra.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    if (web) ini.write(QByteArray("[operator]\nweb=") + web + "\n");
}

}  // namespace

TEST_F(ItemsTest, AResetClosesEveryPanelAndPutsEveryButtonBack) {
    auto& f = form();
    auto& t = table();
    // No cigarettes owned, their price known and the bet showing 0: the box the reset
    // empties opens no purchase panel.
    setSmoke(200, 0);
    f.Txt_chip.setText("0");
    // Everything open, lit or running.
    for (auto* panel : {&f.Pic_buy, &f.Pic_chipinfo, &f.Pic_prizesort}) panel->show();
    f.Pic_prize.hide();
    f.bt_prizesort.setVisible(false);
    f.APNG_prize.show();
    for (int i = 0; i <= 10; ++i) f.APNG_prizenum(i).show();
    for (int i = 0; i <= 11; ++i) f.Lb_prize(i).setVisible(true);
    const std::pair<ui::Image*, QString> buttons[] = {
        {&f.Img_add_bt, "res:1649"},     {&f.Img_reduce_bt, "res:1651"},     {&f.Img_chip_bt, "res:1653"},
        {&f.Img_buy_bt, "res:1645"},     {&f.Img_buy_buy_bt, "res:1657"},    {&f.Img_buy_add_bt, "res:1847"},
        {&f.Img_buy_reduce_bt, "res:1849"}, {&f.Img_buy_close_bt, "res:1863"}, {&f.img_chzhi(1), "res:780"},
        {&f.img_chzhi(2), "res:783"},    {&f.Img_yan, "res:585"},            {&f.bt_prizesort, "res:587"}};
    // Every button gets tag "2" and picture 1648. None of their normal pictures is 1648, so the
    // reset visibly restores both the tag and the picture.
    for (auto [button, normal] : buttons) {
        button->tag = "2";
        common::LoadResToControl(1648, "GIF", *button);
    }
    f.Img_chip_bt.setEnabled(false);
    t.PoolAniOn = t.MyPrizeAniOn = t.ChipSkipOnce = true;
    // The non-zero IDs and the count prove that the reset clears the prize records rather than
    // leaving them.
    items().prizesorts[1].ID = 5;
    items().BigPrizes[2].ID = 6;
    items().BigPrizeCount = 1;

    client->release().ResetTable();

    for (auto* panel : {&f.Pic_buy, &f.Pic_chipinfo, &f.Pic_prizesort}) EXPECT_TRUE(panel->isHidden()) << panel->name().toStdString();
    EXPECT_FALSE(f.Pic_prize.isHidden());
    EXPECT_TRUE(f.bt_prizesort.visible());
    EXPECT_TRUE(f.APNG_prize.isHidden());
    for (int i = 0; i <= 10; ++i) EXPECT_TRUE(f.APNG_prizenum(i).isHidden()) << i;
    for (int i = 0; i <= 11; ++i) EXPECT_FALSE(f.Lb_prize(i).visible()) << i;
    for (auto [button, normal] : buttons) {
        EXPECT_EQ(button->tag, "0") << button->name().toStdString();
        EXPECT_EQ(button->pictureSource(), normal) << button->name().toStdString();
    }
    EXPECT_TRUE(f.Img_chip_bt.enabled());
    EXPECT_FALSE(t.PoolAniOn || t.MyPrizeAniOn || t.ChipSkipOnce);
    EXPECT_EQ(items().prizesorts[1].ID, 0);
    EXPECT_EQ(items().BigPrizes[2].ID, 0);
    EXPECT_EQ(items().BigPrizeCount, 0);
    EXPECT_TRUE(items().PrizeListFirst);

    // The purchase panel's place here is also expected unchanged on the 800x600 layout below.
    // Img_chip_bt's y is fractional, so it is compared within a tolerance.
    EXPECT_EQ(placeOf(f.Pic_buy), QRectF(408, 350, 353, 297));
    EXPECT_EQ(placeOf(f.Pic_prize), QRectF(104, 654, 526, 33));
    EXPECT_NEAR(placeOf(f.Img_chip_bt).y(), 3.333, 0.001);
    EXPECT_EQ(placeOf(f.Img_chip_bt).x(), 310);
    EXPECT_EQ(placeOf(f.Img_chip_bt).size(), QSizeF(47, 25));
    // Digit 10 sits 540 right of and 35 below the prize animation on this layout.
    EXPECT_EQ(f.APNG_prizenum(10).x() - f.APNG_prize.x(), 540);
    EXPECT_EQ(f.APNG_prizenum(10).y() - f.APNG_prize.y(), 35);
    EXPECT_EQ(f.APNG_prize.size(), QSize(603, 115));
    EXPECT_EQ(f.APNG_prize.pictureSource(), "res:802");
    EXPECT_EQ(f.APNG_prizenum(3).pictureSource(), "res:801");
    EXPECT_EQ(f.Txt_chip.Text(), "");
}

// This fixture derives from ClientFixture rather than ItemsTest, so it can lay the client out at
// 800x600 instead of the default.
class SmallLayout : public testsupport::ClientFixture {};

TEST_F(SmallLayout, ThePrizePanelsScaleButThePurchasePanelKeepsItsPlace) {
    startLaidOut({800, 600});
    auto& f = client->mainForm();
    // The prize panels and the digit offset scale by 0.78125 here; for example, digit 10's 540
    // becomes about 421.9. Pic_buy keeps the same place it has on the full layout.
    EXPECT_EQ(placeOf(f.Pic_prizesort), QRectF(117.1875, 156.25, 560.9375, 228.90625));
    EXPECT_EQ(placeOf(f.Pic_chipinfo), QRectF(196.875, 106.25, 406.25, 378.125));
    EXPECT_EQ(placeOf(f.Pic_buy), QRectF(408, 350, 353, 297));
    EXPECT_NEAR(f.APNG_prizenum(10).x() - f.APNG_prize.x(), 540 * 0.78125, 1);
}

TEST_F(ItemsTest, ThePaymentButtonsOpenTheOperatorsPagesOncePerHover) {
    auto& f = form();
    auto& opened = fakes.urlOpener->opened;
    writeWeb(appDir.path(), "https://op.test");
    f.img_chzhi(1).onClick();
    EXPECT_EQ(opened, QStringList{"https://op.test/netpay/netpaylog.php"});
    opened.clear();
    f.img_chzhi(2).onClick();
    // The first click switches the picture to res:785, and the repeated click opens nothing. A
    // mouse move re-arms the button, so the click at 833 opens a second page.
    f.img_chzhi(2).onClick();
    EXPECT_EQ(opened, QStringList{"https://op.test/alipay"});
    EXPECT_EQ(f.img_chzhi(2).pictureSource(), "res:785");
    f.img_chzhi(2).onMouseMove({});
    f.img_chzhi(2).onClick();
    EXPECT_EQ(opened.size(), 2);

    // Without an address nothing opens and nothing is said.
    writeWeb(appDir.path(), nullptr);
    // The system lines are snapshotted so the later check proves nothing was added when no address
    // exists.
    const QStringList lines = sysLines();
    f.img_chzhi(1).onMouseMove({});
    f.img_chzhi(1).onClick();
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(sysLines(), lines);
}

TEST_F(ItemsTest, TheHelpButtonTogglesTheExplanationInFront) {
    auto& f = form();
    auto& panel = f.Pic_chipinfo;
    f.Img_yan.onClick();
    EXPECT_FALSE(panel.isHidden());
    EXPECT_EQ(panel.tag, "0");
    // Being Pic1's last child puts the panel in front of its siblings.
    EXPECT_EQ(f.Pic1.children().last(), &panel);
    // The strip's move outside the prize figures leaves a clicked-open panel alone.
    f.Pic_prize.onMouseMove({0, 0, 4000, 200});
    EXPECT_FALSE(panel.isHidden());
    // A second click on the help button hides the panel again.
    f.Img_yan.onClick();
    EXPECT_TRUE(panel.isHidden());
}
