/*
 * Fills the exchange window from a fixed catalogue that is built once, at its first use, and pages
 * through it. LoadExchangeList must run before any paging: it takes the catalogue in and sets
 * PageCount, which the page buttons keep CurrentPage inside. ShowExchangePage clears every slot,
 * then fills the slots of one page from Items. The jade button toggles the window and centres it
 * over the table window before showing it. The remaining two buttons hand off to the operator's
 * exchange page or to the recharge link.
 */
#include "items/exchange_window.h"

#include "common/picture_loaders.h"
#include "items/operator_page.h"
#include "items/recharge_link.h"
#include "state/checked.h"
#include "table_window/hover_marks.h"

namespace items {

namespace {

constexpr int kPerPage = table_window::ExchangeFrm::kSlots;
constexpr int kFirstPicture = 810;

}  // namespace

const std::vector<ExchangeItem>& ExchangeCatalogue() {
    // Built only once, at the first call; every later call returns the same vector.
    static const std::vector<ExchangeItem> catalogue = [] {
        const QStringList entries[] = {
            {"手机话费-10元", "翡翠20000个"},
            {"手机话费-10元", "翡翠200个", "1张手机充值卡10元"},
            {"苏泊尔电压力锅", "翡翠578000个"},
            {"美的微波炉", "翡翠918000个"},
            {"iPad4-16G", "翡翠7376000个"},
            {"42寸创维电视", "翡翠6000000个"},
            {"华为手机", "翡翠2000000个"},
            {"骏网一卡通10元", "翡翠20000个"},
            {"手机话费-20元", "翡翠40000个"},
            {"手机话费-30元", "翡翠60000个"},
            {"手机话费-50元", "翡翠100000个"},
            {"骏网一卡通15元", "翡翠30000个"},
            {"小胡鸭30元", "翡翠60000个"},
            {"小胡鸭138元礼盒", "翡翠276000个"},
            {"小胡鸭238元礼盒", "翡翠476000个"},
            {"哈尔斯不锈钢保温杯", "翡翠276000个"},
            {"九阳1.5L电水壶", "翡翠178000个"},
            {"TCL电话机", "翡翠94000个"},
            {"朗科朗盛系列闪存盘", "翡翠118000个"},
            {"朗科高速优盘", "翡翠138000个"},
        };
        std::vector<ExchangeItem> out;
        // The picture id is read from out.size() before the push, so the entries get 810, 811 and
        // so on in order, and the twentieth gets 829.
        for (const QStringList& lines : entries) out.push_back({lines, int16_t(kFirstPicture + out.size())});
        return out;
    }();
    return catalogue;
}

void ExchangeWindow::LoadExchangeList() {
    if (auto* w = links_.windowIfLoaded()) w->dragging = false;
    Items = ExchangeCatalogue();
    CurrentPage = 1;
    // With 20 entries, LastIndex is 19 and PageCount is 19 / 8 + 1 = 3. An empty catalogue would
    // give a LastIndex of -1 and a PageCount of 1.
    LastIndex = int32_t(Items.size()) - 1;
    PageCount = int16_t(LastIndex / kPerPage + 1);
}

void ExchangeWindow::ShowExchangePage(int16_t p) {
    auto& w = links_.window();
    // This is the zero-based index of the page's first entry, so page 3 starts at index 16.
    const int64_t first = (int64_t(p) - 1) * kPerPage;
    for (int k = 1; k <= kPerPage; ++k) {
        w.title1[k].setCaption({});
        w.title2[k].setCaption({});
        w.exchangelist[k].clearPicture();
    }
    // The count of entries on this page, capped at a full page. For page 3 of 20 entries, 19 - 16
    // = 3 is less than 8, so n = 4 and only slots 1..4 fill.
    const int64_t n = LastIndex - first < kPerPage ? LastIndex - first + 1 : kPerPage;
    for (int64_t j = first + 1; j <= first + n; ++j) {
        const int k = int(j - first);
        const ExchangeItem& e = state::at(Items, j - 1);
        common::LoadResToControl(e.picture, QStringLiteral("GIF"), w.exchangelist[k]);
        w.title1[k].setCaption(e.lines.value(0));
        QString price;
        for (qsizetype t = 1; t < e.lines.size() && t <= 2; ++t) price += e.lines[t] + QStringLiteral("\r\n");
        w.title2[k].setCaption(price);
    }
    for (int k = 1; k <= kPerPage; ++k) w.placeTitles(k);
    // The label shows CurrentPage rather than p, so callers must keep the two equal.
    w.page.setCaption(QString::number(CurrentPage) + u'/' + QString::number(PageCount));
}

void ExchangeWindow::pageUp_Click() {
    if (CurrentPage <= 1) return;
    --CurrentPage;
    ShowExchangePage(CurrentPage);
}

void ExchangeWindow::pageDown_Click() {
    if (CurrentPage >= PageCount) return;
    ++CurrentPage;
    ShowExchangePage(CurrentPage);
}

void ExchangeWindow::exchange_MouseDown() {
    OpenOperatorPage(links_.appPath, QStringLiteral("/duihuan"), links_.opener);
}

void ExchangeWindow::img_buyvip_MouseDown() {
    const QString name = links_.shared.custom[0].name.trimmed();
    if (name.isEmpty()) return;
    // An empty link opens nothing.
    if (const QString link = BuildRechargeLink(links_.appPath, name, links_.shared.launch.Ticket); !link.isEmpty())
        links_.opener.open(link);
}

void ExchangeWindow::ImgJadeExch_MouseUp() {
    auto& w = links_.window();
    if (w.isVisible()) {
        w.hide();
        return;
    }
    const auto& table = links_.form;
    // Centring adds half the size difference to the table window's own position.
    w.moveTw((table.widthTw() - w.widthTw()) / 2 + table.leftTw(), (table.heightTw() - w.heightTw()) / 2 + table.topTw());
    w.show();
}

void ExchangeWindow::ImgJadeExch_MouseMove() {
    table_window::hover::putHover(links_.form.ImgJadeExch, kJadeHover);
}

void ExchangeWindow::hideExchangeFrm() {
    if (auto* w = links_.windowIfLoaded()) w->hide();
}

}  // namespace items
