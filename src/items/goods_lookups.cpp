// Lookups of goods ids in the catalogue and in the owned goods.

#include "items/goods_catalogue.h"
#include "state/checked.h"

namespace items {

int32_t GoodsCatalogue::GetGoodsPrice(int32_t id) const {
    // Scans entries 1..last only, bounded by both the vector and AllGoodsNum. With 5 entries and
    // AllGoodsNum 10, last is 4.
    const size_t last = std::min(AllGoods.size() - 1, size_t(std::max<int16_t>(AllGoodsNum, 0)));
    for (size_t k = 1; k <= last; ++k)
        if (AllGoods[k].id == id) return AllGoods[k].price;
    return 0;
}

int32_t GoodsCatalogue::GetGoodsCount(int32_t id) const {
    // Entry 0 is skipped. The first matching entry's count is returned.
    for (size_t k = 1; k < MyGoods.size(); ++k)
        if (MyGoods[k].id == id) return MyGoods[k].count;
    return 0;
}

int16_t GoodsCatalogue::FindGoodsIndex(int32_t id) const {
    // Unlike GetGoodsPrice, this scans from entry 0 and the whole vector; -1 means not found.
    for (size_t k = 0; k < AllGoods.size(); ++k)
        if (AllGoods[k].id == id) return int16_t(k);
    return -1;
}

QString GoodsCatalogue::GetPrizeItemsText(uint8_t count, const std::vector<int32_t>& ids,
                                          const std::vector<int32_t>& counts) const {
    QString text;
    // Runs count + 1 times, over i = 0..count.
    for (int i = 0; i <= count; ++i) {
        const int16_t g = FindGoodsIndex(state::at(ids, i));
        // Skips both ids not found (-1) and catalogue entry 0.
        if (g <= 0) continue;
        const GoodsInfo& goods = AllGoods[size_t(g)];
        // Name, count, unit and a trailing space per goods.
        text += goods.na + QString::number(state::at(counts, i)) + goods.un + u' ';
    }
    return text;
}

}  // namespace items
