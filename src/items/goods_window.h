#pragma once
// What the goods window shows: the owned goods split into display slots, a page of twelve
// slots with their pictures and counts, the selected goods' picture, name, description and
// exchange button, and the paging. The window itself is the table window's FrmGoods.

#include <cstdint>
#include <functional>
#include <vector>

#include "items/goods_catalogue.h"
#include "platform/url_opener.h"
#include "table_window/frm_goods.h"

namespace items {

struct GoodsWindowLinks {
    GoodsCatalogue& goods;
    // The goods window, loaded (hidden) when it is not.
    std::function<table_window::FrmGoods&()> window;
    platform::UrlOpener& opener;
    // The program folder, where dunmarra.ini names the operator's web server.
    QString appPath;
};

class GoodsWindow {
  public:
    // The most a display slot holds; a larger owned count takes several slots.
    static constexpr int32_t kSlotMost = 9999999;

    explicit GoodsWindow(GoodsWindowLinks links) : links_(std::move(links)) {}

    // Rebuilds ShowGoods from MyGoods: each owned goods in the catalogue with a count
    // above 0 takes count / 9999999 slots of 9999999, plus one of the rest.
    void splitGoodsInfo();
    // Shows page `page` (below 1: the first; past the last: the last) and leaves the page
    // shown in `page` and in the window's tag, the page's first slot selected. With no slot
    // the window stays cleared and its tag unchanged.
    void ShowGoodsPage(int16_t& page);
    // Selects slot `index` as a click on it does.
    void selectOneGoods(int index) { iPic1_Click(index); }
    // A click on slot `index` (1..12) or its count: the goods shown in the detail area and
    // the frame moved to the slot; for the goods already shown only the frame moves.
    void iPic1_Click(int index);
    // A paging button: 0 the previous page, 1 the next; nothing past either end.
    void ImgPage_Click(int index);
    // The exchange button: the operator's exchange page opened in the browser. Nothing
    // else happens, whether or not a page opens.
    void imgExchange_Click();

    // Display slots 1.. (entry 0 stays empty): id, the slot's count, the catalogue index.
    std::vector<OwnedGoods> ShowGoods{OwnedGoods{}};

  private:
    // Slot k's picture: the goods' own when loaded, else the placeholder.
    void showSlotPicture(platform::ui::Image& slot, const GoodsInfo& goods);
    GoodsWindowLinks links_;
};

}  // namespace items
