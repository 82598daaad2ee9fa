// The cigarette purchase panel: the quantity held between 1 and what the available gold
// buys (at most 1000), bought at once outside a hand or ordered during one, the order
// being sent when the hand is settled.

#include <cmath>

#include "items/items.h"
#include "platform/key_codes.h"
#include "table_window/hover_marks.h"

namespace items {

namespace {

namespace hover = table_window::hover;

// The most cigarettes one purchase holds.
constexpr double kBuyCap = 1000;
using platform::keys::kBackspace;
// Hover pictures, also shown pressed.
constexpr int kAddHover = 1848;
constexpr int kReduceHover = 1850;
constexpr int kBuyHover = 1658;
constexpr int kCloseHover = 1864;
constexpr int kBuyButtonHover = 1644;
// Add and reduce move the quantity by this much, and add also rounds down to a multiple of it.
constexpr int kStep = 100;

// Sets the button's tag to "2" and loads the given picture onto it, so each button's hover picture
// also serves as its pressed picture.
void pressed(platform::ui::Image& button, int picture) {
    button.tag = QStringLiteral("2");
    common::LoadResToControl(picture, QStringLiteral("GIF"), button);
}

}  // namespace

// Whole values print with no decimals and others with two, so 12 gives "12" and 12.5 gives
// "12.50"; infinities and NaN give "0".
QString plainNumber(double v) {
    if (!std::isfinite(v)) return QStringLiteral("0");
    return std::trunc(v) == v ? QString::number(v, 'f', 0) : QString::number(v, 'f', 2);
}

int32_t Items::smokePrice() const { return links_.goods.GetGoodsPrice(SmokeItemId); }

// Own gold minus the room's base; this is negative when the player holds less than the base.
double Items::availableGold() const { return links_.shared.Detail[0].money - links_.shared.hand.RoomBase; }

// Gives the count that the available gold buys, capped at kBuyCap and never below 1. With 2500
// available and a price of 300, floor(8.33) gives 8; with only 200 available the division is
// skipped and the limit is 1.
int32_t Items::buyLimit(int32_t price) const {
    const double available = availableGold();
    double limit = available > price ? std::floor(available / price) : 1;
    limit = std::min(limit, kBuyCap);
    return limit <= 0 ? 1 : static_cast<int32_t>(limit);
}

// The number the quantity box starts with, with its fraction cut off toward zero, so "7.9" gives
// 7.
double Items::quantity() const { return std::trunc(common::Val(links_.form.Txt_buy_num.Text())); }

void Items::fillBuyLabels(double q, int32_t price) {
    auto& f = links_.form;
    const auto& own = links_.shared.Detail[0];
    f.Lb_buy_all.setCaption(QStringLiteral("合计：") + plainNumber(q * price));
    // Spendable is the gold above the base when the player holds at least the base, otherwise the
    // whole of own gold rather than a negative difference.
    const double spendable = own.money >= links_.shared.hand.RoomBase ? availableGold() : own.money;
    f.Lb_buy_my.setCaption(QStringLiteral("可用金额：") + plainNumber(spendable) + QStringLiteral("金"));
}

void Items::openFilledPanel() {
    auto& f = links_.form;
    // The panel is shown only when the price is positive, but the quantity is reset to 1 either
    // way.
    if (smokePrice() > 0) {
        f.Pic_buy.move(408, 350);
        f.Pic_buy.show();
    }
    f.Lb_buy_all.setCaption({});
    f.Txt_buy_num.setText(QStringLiteral("1"));
    if (const int32_t price = smokePrice(); price > 0) fillBuyLabels(quantity(), price);
}

// Toggles the panel. A shown panel is hidden. Otherwise the side windows and the rule are hidden
// first, then the panel is shown, and with a non-zero price it is reset to a quantity of 1 with
// its labels filled.
void Items::Img_buy_bt_Click() {
    auto& f = links_.form;
    if (!f.Pic_buy.isHidden()) {
        f.Pic_buy.hide();
        return;
    }
    // Only the windows that are loaded are hidden; none is created for it.
    for (auto side : {table_window::Side::frmBiaoqing, table_window::Side::Hero, table_window::Side::Score})
        if (auto* w = links_.window.windowIfLoaded(side)) w->hide();
    links_.window.hideRule();
    f.Pic_buy.show();
    if (const int32_t price = smokePrice(); price != 0) {
        f.Pic_buy.move(408, 350);
        f.Lb_buy_all.setCaption({});
        f.Txt_buy_num.setText(QStringLiteral("1"));
        fillBuyLabels(quantity(), price);
    }
}

void Items::Txt_buy_num_KeyPress(int& keyAscii) {
    // Digits and backspace pass; any other key code is set to 0 through the reference.
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == kBackspace) return;
    keyAscii = 0;
}

void Items::Txt_buy_num_Change() {
    auto& box = links_.form.Txt_buy_num;
    // Setting the text runs the rule again inside this run; that run finds it in bounds.
    box.setText(plainNumber(quantity()));
    const int32_t price = smokePrice();
    // Without a price there is nothing to bound by: the panel stays unfilled.
    if (price == 0) return;
    const double limit = buyLimit(price);
    const auto& t = links_.table;
    // For an immediate purchase with a limit of 8, "0" becomes "1" and "20" becomes "8".
    if (!t.BuyDeferred) {
        if (quantity() <= 0) box.setText(QStringLiteral("1"));
        if (quantity() > limit) box.setText(plainNumber(limit));
    } else {
        // For a deferred order with a limit of 8 and 5 already ordered, "6" becomes "3"; with 8
        // already ordered it becomes "0".
        const double ordered = t.g_buy_smoke_num;
        if (quantity() + ordered <= 0) box.setText(QStringLiteral("1"));
        if (quantity() + ordered > limit) box.setText(limit - ordered > 0 ? plainNumber(limit - ordered) : QStringLiteral("0"));
    }
    fillBuyLabels(quantity(), price);
}

void Items::Img_buy_add_bt_Click() {
    const int32_t price = smokePrice();
    if (price == 0) return;
    pressed(links_.form.Img_buy_add_bt, kAddHover);
    // Adds a step, then drops the remainder modulo 100: 1 becomes 100, 150 becomes 200 and 200
    // becomes 300.
    const double up = std::trunc(quantity() + kStep);
    links_.form.Txt_buy_num.setText(plainNumber(up - std::fmod(up, kStep)));
    fillBuyLabels(quantity(), price);
}

void Items::Img_buy_reduce_bt_Click() {
    const int32_t price = smokePrice();
    if (price == 0) return;
    pressed(links_.form.Img_buy_reduce_bt, kReduceHover);
    // Only a quantity of at least one step is reduced: 250 becomes 150, 100 becomes 1 rather than
    // 0, and 99 stays as it is.
    if (const double q = quantity(); q >= kStep)
        links_.form.Txt_buy_num.setText(q - kStep <= 0 ? QStringLiteral("1") : plainNumber(q - kStep));
    fillBuyLabels(quantity(), price);
}

void Items::Img_buy_buy_bt_Click() {
    auto& f = links_.form;
    auto& t = links_.table;
    const int32_t price = smokePrice();
    if (price == 0) return;
    pressed(f.Img_buy_buy_bt, kBuyHover);
    const double available = availableGold();
    // The check is against a single cigarette's price; the quantity is bounded afterwards.
    if (available < price) {
        links_.sysMsg.AddSysMsg(QStringLiteral("您的可用金额不足！"));
        return;
    }
    const double limit = buyLimit(price);
    auto& box = f.Txt_buy_num;
    // During a hand the box is bounded by what is left after the earlier order, and the sum is
    // stored as the new order even when no flag or notice follows. With a limit of 8 and 5
    // ordered, a box of 3 gives an order of 8, which is flagged; with 8 already ordered the box
    // becomes 0, the order stays 8, and nothing is flagged.
    if (t.BuyDeferred) {
        const double ordered = t.g_buy_smoke_num;
        if (quantity() + ordered <= 0) box.setText(QStringLiteral("1"));
        if (quantity() + ordered >= limit) box.setText(limit - ordered > 0 ? plainNumber(limit - ordered) : QStringLiteral("0"));
        const double q = quantity();
        // What is left of the limit bounds q, so the order never passes the larger of the
        // limit and what was ordered (both at most 1000).
        const double order = ordered + q;
        t.g_buy_smoke_num = static_cast<int32_t>(order);
        if (q > 0 && order >= 1 && order <= limit && order <= kBuyCap) {
            t.g_can_buy_flg = true;
            links_.sysMsg.AddSysMsg(QStringLiteral("您提交购买") + plainNumber(order) +
                                QStringLiteral("根香烟的订单，游戏结束时交易生效！"));
        }
        return;
    }
    // Outside a hand the quantity is bounded to 1..limit and sent as one buy request. The
    // spendable label then shows the gold left, for example 2500 - 300 × 8 = 100, and it is left
    // unchanged when nothing remains.
    if (quantity() <= 0) box.setText(QStringLiteral("1"));
    if (quantity() > limit) box.setText(plainNumber(limit));
    const double q = quantity();
    if (q < 1 || q > limit) return;
    Send93(ItemOpBuy, SmokeItemId, static_cast<int32_t>(q));
    if (const double left = available - price * q; left > 0)
        f.Lb_buy_my.setCaption(QStringLiteral("可用金额：") + plainNumber(left) + QStringLiteral("金"));
}

void Items::Img_buy_close_bt_Click() {
    pressed(links_.form.Img_buy_close_bt, kCloseHover);
    links_.form.Pic_buy.hide();
}

// Each hover handler passes the same picture number that its click loads as the pressed picture.
void Items::Img_buy_add_bt_MouseMove() { hover::putHover(links_.form.Img_buy_add_bt, kAddHover); }
void Items::Img_buy_reduce_bt_MouseMove() { hover::putHover(links_.form.Img_buy_reduce_bt, kReduceHover); }
void Items::Img_buy_buy_bt_MouseMove() { hover::putHover(links_.form.Img_buy_buy_bt, kBuyHover); }
void Items::Img_buy_close_bt_MouseMove() { hover::putHover(links_.form.Img_buy_close_bt, kCloseHover); }
void Items::Img_buy_bt_MouseMove() { hover::putHover(links_.form.Img_buy_bt, kBuyButtonHover); }

}  // namespace items
