// The goods lookups: prices, owned counts, catalogue positions and a prize's goods text.

#include <gtest/gtest.h>

#include "items/goods_catalogue.h"
#include "platform/runtime_error.h"

using items::GoodsCatalogue;

namespace {

GoodsCatalogue catalogue() {
    GoodsCatalogue g;
    // Entry 0 is the empty record (id 0); goods 3 twice, at 2 and 5.
    const struct {
        int32_t id;
        int32_t price;
        const char* na;
        const char* un;
    } entries[] = {{7, 11, "茶", "杯"}, {3, 40000, "香烟", "支"}, {8, 13, "酒", "瓶"},
                   {-4, 14, "负", "个"}, {3, 99, "假烟", "包"}};
    g.AllGoods.resize(1);
    for (const auto& e : entries) {
        items::GoodsInfo info;
        info.id = e.id;
        info.price = e.price;
        info.na = QString::fromUtf8(e.na);
        info.un = QString::fromUtf8(e.un);
        g.AllGoods.push_back(info);
    }
    g.AllGoodsNum = int16_t(g.AllGoods.size() - 1);
    return g;
}

}  // namespace

TEST(GoodsLookups, FirstMatchInIndexOrder) {
    GoodsCatalogue g = catalogue();
    g.MyGoods = {{}, {8, 5, 3}, {3, 12, 2}, {3, 77, 2}};
    const struct {
        int32_t id;
        int32_t price;
        int16_t index;
        int32_t count;
    } cases[] = {
        {0, 0, 0, 0},            // only entry 0 would match: no goods
        {3, 40000, 2, 12},       // first of the two entries; a price above 16 bits kept
        {-4, 14, 4, 0},          // a negative id is an id like any other
        {99, 0, -1, 0},          // unknown
    };
    for (const auto& c : cases) {
        EXPECT_EQ(g.GetGoodsPrice(c.id), c.price) << c.id;
        EXPECT_EQ(g.FindGoodsIndex(c.id), c.index) << c.id;
        EXPECT_EQ(g.GetGoodsCount(c.id), c.count) << c.id;
    }
    // No owned entry 1, or an empty catalogue.
    g.MyGoods.assign(1, {});
    EXPECT_EQ(g.GetGoodsCount(8), 0);
    GoodsCatalogue empty;
    EXPECT_EQ(empty.GetGoodsPrice(0), 0);
    EXPECT_EQ(empty.FindGoodsIndex(3), -1);
}

TEST(GoodsLookups, PrizeItemsText) {
    const GoodsCatalogue g = catalogue();
    EXPECT_EQ(g.GetPrizeItemsText(2, {0, 3, 99}, {0, 5, 1}), QStringLiteral("香烟5支 "));
    EXPECT_EQ(g.GetPrizeItemsText(2, {0, 8, 3}, {0, 2, 10}), QStringLiteral("酒2瓶 香烟10支 "));
    EXPECT_EQ(g.GetPrizeItemsText(0, {0}, {0}), QString());
    // A count beyond the lists is the run-time error, never a read past them.
    EXPECT_THROW(g.GetPrizeItemsText(3, {0, 3, 8}, {0, 1, 1}), platform::RuntimeError);
}
