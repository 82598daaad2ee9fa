// The goods window as the item messages and the player see it: slots split from the owned
// counts, pages of twelve, the first slot selected after each page, the detail area, the
// window's layout, its hovers and its paging.

#include "items/goods_window.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "support/fake_url_opener.h"

namespace {

namespace ui = platform::ui;
using items::GoodsWindow;

class GoodsWindowTest : public ::testing::Test {
  protected:
    GoodsWindowTest() {
        // Goods 1..14: id 100 + k, named G<k>; goods 2 has a picture, goods 3 can be exchanged.
        for (int k = 1; k <= 14; ++k) {
            items::GoodsInfo g;
            g.id = 100 + k;
            g.na = QStringLiteral("G%1").arg(k);
            g.des = QStringLiteral("D%1").arg(k);
            g.exchange = k == 3 ? 1 : 0;
            goods.AllGoods.push_back(g);
        }
        goods.AllGoodsNum = 14;
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::red);
        goods.AllGoods[2].picture = ui::Picture(img, {}, QStringLiteral("url:g2"));
        goods.AllGoods[2].loaded = true;
    }

    // Owns `n` different goods (catalogue entries 1..n), one each.
    void own(int n) {
        goods.MyGoods.assign(1, {});
        for (int k = 1; k <= n; ++k) goods.MyGoods.push_back({100 + k, 1, int16_t(k)});
        view.splitGoodsInfo();
    }
    int16_t show(int16_t page) {
        view.ShowGoodsPage(page);
        return page;
    }
    std::vector<QString> visibleCounts() {
        std::vector<QString> out;
        for (int k = 1; k <= 12; ++k)
            if (w.iPic1[k].visible()) out.push_back(w.LblNum[k].caption());
        return out;
    }

    ui::Forms forms;
    platform::ManualClock clock;
    table_window::FrmGoods w{&forms, clock};
    items::GoodsCatalogue goods;
    testsupport::RecordingUrlOpener opener;
    GoodsWindow view{{goods, [this]() -> table_window::FrmGoods& { return w; }, opener, {}}};
};

TEST_F(GoodsWindowTest, OwnedCountsSplitIntoSlots) {
    const struct {
        int32_t count;
        int16_t index;
        std::vector<int32_t> counts;
    } cases[] = {
        {2 * GoodsWindow::kSlotMost + 5, 1, {9999999, 9999999, 5}},
        {2 * GoodsWindow::kSlotMost, 1, {9999999, 9999999}},
        {7, 1, {7}},
        {0, 1, {}},
        {-3, 1, {}},
        {5, 0, {}},  // not in the catalogue
        {2147483647, 1, std::vector<int32_t>(214, 9999999)},
    };
    for (const auto& c : cases) {
        goods.MyGoods = {{}, {101, c.count, c.index}};
        view.splitGoodsInfo();
        std::vector<int32_t> got;
        for (size_t j = 1; j < view.ShowGoods.size(); ++j) got.push_back(view.ShowGoods[j].count);
        auto want = c.counts;
        if (c.count == 2147483647) want.push_back(2147483647 % 9999999);
        EXPECT_EQ(got, want) << c.count;
    }
    // The slots' captions as shown.
    goods.MyGoods = {{}, {101, 2 * GoodsWindow::kSlotMost + 5, 1}};
    view.splitGoodsInfo();
    show(1);
    EXPECT_EQ(visibleCounts(), (std::vector<QString>{"9999999", "9999999", "5"}));
}

TEST_F(GoodsWindowTest, PagesOfTwelve) {
    own(13);
    EXPECT_EQ(show(1), 1);
    EXPECT_EQ(visibleCounts().size(), 12u);
    EXPECT_EQ(w.LblshowPage.caption(), QStringLiteral("1/2"));
    EXPECT_TRUE(w.ImgPage[0].visible() && w.ImgPage[1].visible() && w.LblshowPage.visible());
    EXPECT_EQ(w.tag, QStringLiteral("1"));

    // Past the last page: the last one, to the caller and into the tag.
    EXPECT_EQ(show(5), 2);
    EXPECT_EQ(w.tag, QStringLiteral("2"));
    EXPECT_EQ(visibleCounts().size(), 1u);
    EXPECT_EQ(w.iPic1[1].tag, QStringLiteral("13"));
    EXPECT_EQ(w.iPic1[1].toolTipText(), QStringLiteral("G13"));
    EXPECT_EQ(w.LblshowPage.caption(), QStringLiteral("2/2"));
    EXPECT_EQ(show(0), 1);

    // The paging buttons: nothing before the first or after the last page.
    const struct {
        int16_t from;
        int button;
        QString after;
    } clicks[] = {{1, 0, "1/2"}, {1, 1, "2/2"}, {2, 1, "2/2"}, {2, 0, "1/2"}};
    for (const auto& c : clicks) {
        show(c.from);
        w.ImgPage[c.button].onClick();  // unwired here: the test calls the items module
        view.ImgPage_Click(c.button);
        EXPECT_EQ(w.LblshowPage.caption(), c.after) << c.from << " " << c.button;
    }

    // Nothing owned: everything cleared, the tag kept.
    w.tag = QStringLiteral("2");
    own(0);
    EXPECT_EQ(show(3), 3);
    EXPECT_EQ(w.tag, QStringLiteral("2"));
    EXPECT_TRUE(visibleCounts().empty());
    EXPECT_FALSE(w.ImgPage[0].visible() || w.ImgPage[1].visible() || w.ImgSelected.visible());
    EXPECT_TRUE(w.LblshowPage.caption().isEmpty());
    view.ImgPage_Click(1);  // no page label: nothing
    EXPECT_TRUE(w.LblshowPage.caption().isEmpty());
}

TEST_F(GoodsWindowTest, FirstSlotSelectedAndTheDetailArea) {
    goods.AllGoods[3].des = QStringLiteral("<b>x</b>");
    goods.MyGoods = {{}, {103, 4, 3}, {102, 9, 2}, {104, 1, 4}};
    view.splitGoodsInfo();
    show(1);
    EXPECT_EQ(w.LblNum[0].caption(), QStringLiteral("G3"));
    EXPECT_EQ(w.LblNum[0].tag, QStringLiteral("3"));
    EXPECT_EQ(w.RTBGoodsDes.toPlainText(), QStringLiteral("<b>x</b>"));
    EXPECT_TRUE(w.RTBGoodsDes.isReadOnly());
    EXPECT_TRUE(w.imgExchange.visible());
    EXPECT_EQ(w.ImgSelected.rect(), QRectF(27, 46, 58, 71));
    // Goods 3 has no picture: its slot shows the placeholder, the detail area nothing.
    EXPECT_EQ(w.iPic1[1].pictureSource(), ui::resourceSource(786));
    EXPECT_TRUE(w.iPic1[0].picture().isNull());

    // Another slot: its goods in the detail area, the frame moved with it.
    w.iPic1[2].onClick();  // unwired here
    view.iPic1_Click(2);
    EXPECT_EQ(w.LblNum[0].caption(), QStringLiteral("G2"));
    EXPECT_FALSE(w.imgExchange.visible());
    EXPECT_EQ(w.iPic1[0].pictureSource(), QStringLiteral("url:g2"));
    EXPECT_EQ(w.iPic1[2].pictureSource(), QStringLiteral("url:g2"));
    EXPECT_EQ(w.ImgSelected.rect().topLeft(), QPointF(89, 46));

    // The goods already shown: only the frame moves.
    w.RTBGoodsDes.setPlainText(QStringLiteral("changed"));
    view.iPic1_Click(2);
    EXPECT_EQ(w.RTBGoodsDes.toPlainText(), QStringLiteral("changed"));
    // Slot 0 and empty slots do nothing.
    view.iPic1_Click(0);
    view.iPic1_Click(12);
    EXPECT_EQ(w.LblNum[0].caption(), QStringLiteral("G2"));
    EXPECT_EQ(w.ImgSelected.rect().topLeft(), QPointF(89, 46));

    // Every page shown selects its first slot again.
    show(1);
    EXPECT_EQ(w.LblNum[0].caption(), QStringLiteral("G3"));
    EXPECT_EQ(w.ImgSelected.rect().topLeft(), QPointF(27, 46));
}

TEST_F(GoodsWindowTest, LayoutPicturesAndHovers) {
    EXPECT_EQ(w.size(), QSize(435, 310));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.tag, QStringLiteral("1"));
    EXPECT_TRUE(w.Timer1.enabled());
    EXPECT_EQ(w.Timer1.interval(), 50u);
    EXPECT_TRUE(w.topmost());
    EXPECT_FALSE(w.showInTaskbar());
    EXPECT_EQ(w.pictureSource(), ui::designSource("FrmGoods", "Picture"));
    const struct {
        const ui::Element& e;
        QRectF rect;
    } places[] = {{w.iPic1[1], {32, 51, 48, 48}},    {w.iPic1[6], {94, 123, 48, 48}},
                  {w.iPic1[12], {217, 194, 48, 48}}, {w.LblNum[6], {94, 171, 49, 14}},
                  {w.iPic1[0], {334, 63, 48, 48}},   {w.LblNum[0], {293, 42, 130, 24}},
                  {w.ImgPage[0], {72, 274, 43, 17}}, {w.ImgPage[1], {176, 274, 43, 17}},
                  {w.imgExchange, {368, 244, 46, 18}}, {w.ImgClose, {410, 9, 16, 16}}};
    for (const auto& p : places) EXPECT_EQ(p.e.rect(), p.rect) << p.e.name().toStdString();
    EXPECT_EQ(w.RTBGoodsDes.geometry(), QRect(296, 112, 121, 133));
    EXPECT_TRUE(w.LblNum[0].fontBold());
    EXPECT_FALSE(w.LblNum[6].fontBold());
    EXPECT_EQ(w.LblNum[6].foreColor(), 0xB4B4B4u);
    EXPECT_EQ(w.LblNum[6].alignment(), ui::Label::Center);

    // A slot that showed a picture is 48 x 48 again once empty.
    goods.MyGoods = {{}, {102, 1, 2}};
    view.splitGoodsInfo();
    show(1);
    EXPECT_EQ(w.iPic1[1].rect().size(), QSizeF(40, 30));
    own(0);
    show(1);
    EXPECT_EQ(w.iPic1[1].rect().size(), QSizeF(48, 48));

    // Hovers and the reset over the background.
    const struct {
        std::function<void()> hover;
        ui::Image& button;
        int normal, hovered;
    } buttons[] = {{[&] { w.ImgPage[1].onMouseMove({}); }, w.ImgPage[1], 1642, 1643},
                   {[&] { w.ImgPage[0].onMouseMove({}); }, w.ImgPage[0], 1640, 1641},
                   {[&] { w.ImgClose.onMouseMove({}); }, w.ImgClose, 1550, 1551},
                   {[&] { w.imgExchange.onMouseMove({}); }, w.imgExchange, 1871, 1872}};
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button.pictureSource(), ui::resourceSource(b.normal));
        EXPECT_EQ(b.button.tag, QStringLiteral("0"));
        b.hover();
        EXPECT_EQ(b.button.pictureSource(), ui::resourceSource(b.hovered));
        EXPECT_EQ(b.button.tag, QStringLiteral("1"));
        w.onMouseMove({});
        EXPECT_EQ(b.button.pictureSource(), ui::resourceSource(b.normal));
        EXPECT_EQ(b.button.tag, QStringLiteral("0"));
    }

    // The left button drags the window; close hides it.
    w.onMouseDown({ui::kRightButton});
    EXPECT_EQ(w.systemMoveRequests(), 0);
    w.onMouseDown({ui::kLeftButton});
    EXPECT_EQ(w.systemMoveRequests(), 1);
    w.show();
    w.ImgClose.onClick();
    EXPECT_FALSE(w.isVisible());
}

}  // namespace
