/*
 * Turns the owned goods into display slots and shows them a page at a time. splitGoodsInfo
 * rebuilds ShowGoods from MyGoods, so it must run before ShowGoodsPage for the page to reflect
 * current holdings. ShowGoodsPage clears every control, clamps the page, fills up to kSlots
 * pictures and counts, then selects slot 1 through iPic1_Click. Each filled slot's tag holds its
 * catalogue index, which clicks read back. ImgPage_Click recovers the current and total pages from
 * the "page/total" caption rather than from stored state.
 */
#include "items/goods_window.h"

#include "common/picture_loaders.h"
#include "common/utils.h"
#include "items/operator_page.h"
#include "state/checked.h"

namespace items {

namespace {

constexpr int kSlots = table_window::FrmGoods::kSlots;
constexpr int kEmptyPicture = 48;
constexpr int kFrameMargin = 5;

// The number of pages (or slots) that n things fill, `per` a page (or slot).
int64_t pagesOf(int64_t n, int64_t per) { return n / per + (n % per != 0 ? 1 : 0); }

}  // namespace

void GoodsWindow::splitGoodsInfo() {
    // Entry 0 stays empty so that slots number from 1.
    ShowGoods.assign(1, {});
    const auto& mine = links_.goods.MyGoods;
    for (size_t i = 1; i < mine.size(); ++i) {
        const OwnedGoods& owned = mine[i];
        // Goods not in the catalogue (index 0 or below) and goods with no count take no slot.
        if (owned.index <= 0 || owned.count <= 0) continue;
        const int64_t slotCount = pagesOf(owned.count, kSlotMost);
        for (int64_t n = 1; n <= slotCount; ++n) {
            OwnedGoods slot = owned;
            // A count of 20000000 gives 3 slots of 9999999, 9999999 and 2. A count of 19999998 has
            // remainder 0, so it gives 2 full slots.
            slot.count = n < slotCount || owned.count % kSlotMost == 0 ? kSlotMost : owned.count % kSlotMost;
            ShowGoods.push_back(slot);
        }
    }
}

void GoodsWindow::showSlotPicture(platform::ui::Image& slot, const GoodsInfo& goods) {
    if (goods.loaded)
        slot.setPicture(goods.picture);
    else
        common::LoadResToControl(table_window::FrmGoods::kPlaceholder, QStringLiteral("GIF"), slot);
}

void GoodsWindow::ShowGoodsPage(int16_t& page) {
    auto& w = links_.window();
    // k = 0 is the detail picture, which is cleared along with the slots.
    for (int k = 0; k <= kSlots; ++k) {
        auto& pic = w.iPic1[k];
        pic.clearPicture();
        pic.setWidth(kEmptyPicture);
        pic.setHeight(kEmptyPicture);
        pic.setToolTipText({});
        pic.tag.clear();
        pic.setVisible(false);
        w.LblNum[k].setCaption({});
    }
    w.LblshowPage.setCaption({});
    w.ImgPage[0].setVisible(false);
    w.ImgPage[1].setVisible(false);
    w.ImgSelected.setVisible(false);
    w.imgExchange.setVisible(false);
    w.RTBGoodsDes.clear();
    // Clearing the shown goods' mark makes the next selection refill the detail area even for the
    // same goods.
    w.LblNum[0].tag.clear();

    if (page < 1) page = 1;
    const int64_t slotCount = int64_t(ShowGoods.size()) - 1;
    if (slotCount <= 0) return;  // nothing owned: the window's tag stays as it was
    const int64_t total = pagesOf(slotCount, kSlots);
    if (page > total) page = int16_t(total);  // total > page here, so it fits
    w.tag = QString::number(page);

    // Index of the page's first slot, e.g. page 3 with 12 slots gives 25. The loop below stops at
    // slotCount, so the last page may be partial.
    const int64_t first = (int64_t(page) - 1) * kSlots + 1;
    for (int k = 1; k <= kSlots && first + k - 1 <= slotCount; ++k) {
        const OwnedGoods& slot = ShowGoods[size_t(first + k - 1)];
        const GoodsInfo& goods = state::at(links_.goods.AllGoods, slot.index);
        auto& pic = w.iPic1[k];
        showSlotPicture(pic, goods);
        w.LblNum[k].setCaption(QString::number(slot.count));
        pic.setToolTipText(goods.na);
        // iPic1_Click reads this catalogue index back.
        pic.tag = QString::number(slot.index);
    }
    w.LblshowPage.setCaption(QString::number(page) + u'/' + QString::number(total));
    w.ImgPage[0].setVisible(true);
    w.ImgPage[1].setVisible(true);
    w.LblshowPage.setVisible(true);
    for (int k = 1; k <= kSlots; ++k) {
        // Only filled slots have a count caption, so empty slots stay hidden.
        if (w.LblNum[k].caption().isEmpty()) continue;
        w.LblNum[k].setVisible(true);
        w.iPic1[k].setVisible(true);
    }
    selectOneGoods(1);
}

void GoodsWindow::iPic1_Click(int index) {
    // Index 0 is the detail picture, not a slot.
    if (index == 0) return;
    auto& w = links_.window();
    auto& pic = w.iPic1[index];
    // An empty tag marks an empty slot.
    if (pic.tag.isEmpty()) return;
    const int16_t g = state::nearest(common::Val(pic.tag));
    auto& name = w.LblNum[0];
    // LblNum[0].tag remembers the goods in the detail area. For the same goods only the frame
    // moves.
    if (name.tag != QString::number(g)) {
        const GoodsInfo& goods = state::at(links_.goods.AllGoods, g);
        name.tag = QString::number(g);
        name.setCaption(goods.na);
        w.RTBGoodsDes.setPlainText(goods.des);
        w.imgExchange.setVisible(goods.exchange != 0);
        auto& detail = w.iPic1[0];
        if (goods.loaded) {
            detail.setPicture(goods.picture);
        } else {
            detail.clearPicture();  // no picture is shown for goods still without one
            detail.setWidth(kEmptyPicture);
            detail.setHeight(kEmptyPicture);
        }
        detail.setVisible(true);
    }
    // Places the selection frame kFrameMargin above and left of the slot.
    w.ImgSelected.move(pic.left() - kFrameMargin, pic.top() - kFrameMargin);
    w.ImgSelected.setVisible(true);
}

void GoodsWindow::ImgPage_Click(int index) {
    const QStringList parts = links_.window().LblshowPage.caption().split(u'/');
    // An empty caption (no slots) splits into one part, so paging does nothing.
    if (parts.size() != 2) return;
    const int64_t cur = parts[0].toLongLong(), total = parts[1].toLongLong();
    int64_t next = cur;
    // Page 1 has no previous page, and the last page has no next one. In either case next equals
    // cur and the method returns.
    if (index == 0 && cur != 1) next = cur - 1;
    if (index == 1 && cur < total) next = cur + 1;
    // A page beyond 16 bits cannot be asked for; the page stays.
    if (next == cur || next < INT16_MIN || next > INT16_MAX) return;
    int16_t page = int16_t(next);
    ShowGoodsPage(page);
}

void GoodsWindow::imgExchange_Click() {
    // Opens the "/duihuan" page of the operator's web server.
    OpenOperatorPage(links_.appPath, QStringLiteral("/duihuan"), links_.opener);
}

}  // namespace items
