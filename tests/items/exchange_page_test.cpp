// The operator's pages and the goods window's exchange button.

#include <gtest/gtest.h>

#include "items/operator_page.h"
#include "support/client_fixture.h"
#include "support/operator_settings.h"

using testsupport::ClientFixture;

namespace {

// Writes the operator settings with a single web= line, or with no lines at all when `web` is
// null, so the null case checks a missing key and the "" case an empty value.
void writeWeb(const QString& appPath, const char* web) {
    testsupport::writeOperatorSettings(appPath, web ? QStringList{QStringLiteral("web=") + web} : QStringList{});
}

}  // namespace

// Traced: a base without a slash plus "/duihuan" keeps one slash; a base ending in "/" plus a path
// without one gains none; "//" on both sides collapses to one. A non-http scheme, a bare host, a
// scheme with no host, an empty value and a missing key all give an empty page.
TEST_F(ClientFixture, OperatorPageJoinsWithOneSlashAndOnlyForWebAddresses) {
    const struct {
        const char* web;
        const char* path;
        QString page;
    } cases[] = {
        {"https://op.test", "/duihuan", "https://op.test/duihuan"},
        {"https://op.test/base/", "duihuan", "https://op.test/base/duihuan"},
        {"http://op.test//", "//duihuan", "http://op.test/duihuan"},
        {"ftp://op.test", "/duihuan", ""},
        {"op.test", "/duihuan", ""},
        {"https://", "/duihuan", ""},
        {"", "/duihuan", ""},
        {nullptr, "/duihuan", ""},
    };
    for (const auto& c : cases) {
        writeWeb(appDir.path(), c.web);
        EXPECT_EQ(items::OperatorPage(appDir.path(), c.path), c.page) << (c.web ? c.web : "(none)");
    }
}

TEST_F(ClientFixture, ExchangeButtonOpensTheExchangePageOnly) {
    auto& goods = client->goods();
    items::GoodsInfo g;
    g.id = 5;
    g.na = QStringLiteral("券");
    g.exchange = 1;
    // Index 0 of both lists is left default and the goods start at index 1; AllGoodsNum counts
    // only the real entries.
    goods.AllGoods = {{}, g};
    goods.AllGoodsNum = 1;
    goods.MyGoods = {{}, {5, 2, 1}};
    client->goodsWindow().splitGoodsInfo();
    int16_t page = 1;
    client->goodsWindow().ShowGoodsPage(page);
    auto& w = client->loadFrmGoods();
    ASSERT_TRUE(w.imgExchange.visible());
    auto& opened = fakes.urlOpener->opened;

    writeWeb(appDir.path(), "https://op.test");
    // Two clicks open the page twice, so a repeat press is not suppressed.
    w.imgExchange.onClick();
    w.imgExchange.onClick();
    EXPECT_EQ(opened, QStringList({"https://op.test/duihuan", "https://op.test/duihuan"}));

    // A missing web key and an ftp address open nothing, so the list keeps only the two earlier
    // opens.
    for (const char* web : {static_cast<const char*>(nullptr), "ftp://op.test"}) {
        writeWeb(appDir.path(), web);
        w.imgExchange.onClick();
    }
    EXPECT_EQ(opened.size(), 2);

    // A failing opener: nothing else in the window or the table changes.
    writeWeb(appDir.path(), "https://op.test");
    // With the opener failing nothing is added to the list. The checks below show the click leaves
    // the caption, the button, the hidden goods window, the table window's visibility and the
    // process as they were.
    fakes.urlOpener->fail = true;
    const bool tableShown = client->mainForm().isVisible();
    w.imgExchange.onClick();
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(w.LblNum[0].caption(), QStringLiteral("券"));
    EXPECT_TRUE(w.imgExchange.visible());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(client->mainForm().isVisible(), tableShown);
    EXPECT_FALSE(fakes.process->ended());
}
