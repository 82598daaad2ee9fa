// The warehouse button with the real goods window: shown at its tag's page, centred over
// the table window the first time and where it was left afterwards, hidden by a second click.

#include <gtest/gtest.h>

#include "support/client_fixture.h"

using testsupport::ClientFixture;

TEST_F(ClientFixture, WarehouseButtonShowsTheGoodsWindowAtItsPage) {
    startLaidOut();
    auto& goods = client->goods();
    goods.AllGoods.resize(1);
    items::GoodsInfo g;
    g.id = 7;
    g.na = QStringLiteral("茶");
    goods.AllGoods.push_back(g);
    goods.AllGoodsNum = 1;
    goods.MyGoods = {{}, {7, 13 * items::GoodsWindow::kSlotMost, 1}};  // two pages of slots
    client->goodsWindow().splitGoodsInfo();

    auto& table = client->mainForm();
    table.show();
    auto& w = client->loadFrmGoods();
    client->tableWindow().Bank_Click();
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.owner(), &table);
    EXPECT_EQ(w.LblshowPage.caption(), QStringLiteral("1/2"));
    const QPoint centre = table.frameGeometry().center();
    EXPECT_LE((w.frameGeometry().center() - centre).manhattanLength(), 2);

    client->goodsWindow().ImgPage_Click(1);
    w.move(10, 20);
    client->tableWindow().Bank_Click();
    EXPECT_FALSE(w.isVisible());

    client->tableWindow().Bank_Click();
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.LblshowPage.caption(), QStringLiteral("2/2"));
    EXPECT_EQ(w.tag, QStringLiteral("2"));
    EXPECT_EQ(w.pos(), QPoint(10, 20));
    // The window's own clicks reach the items module through the client.
    w.ImgPage[0].onClick();
    EXPECT_EQ(w.LblshowPage.caption(), QStringLiteral("1/2"));
}
