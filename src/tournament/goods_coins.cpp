// The owned goods, the gold coins and the marquee notices of the item frames.

#include <algorithm>
#include <cmath>

#include "common/utils.h"
#include "state/checked.h"
#include "tournament/frame_read.h"
#include "tournament/tournament.h"

namespace tournament {

namespace {
// CmdItemList: the record count, then records of a 16-bit id and a 32-bit count.
constexpr int kListCountByte = 16;
constexpr int kListFirst = 17;
constexpr int kListRecord = 6;
constexpr int kListCountOffset = 2;
// CmdItemCount.
constexpr int kItemIdByte = 16;
constexpr int kItemCountByte = 18;
// CmdOwnCoins and CmdPlayerCoins: sign, 64-bit amount, notice text or account name.
constexpr int kSignByte = 16;
constexpr int kAmountByte = 17;
constexpr int kNoticeFirst = 25;
constexpr int kNoticeLast = 255;
constexpr int kNameFirst = 25;
constexpr int kNameLast = 41;
// CmdItemOp: the marquee text.
constexpr int kMarqueeFirst = 16;
constexpr int kMarqueeLast = 255;

const QString kGold = QStringLiteral("金币");

// The signed amount of a coin frame: the 64-bit magnitude, negative for a sign other
// than 0.
double coinAmount(const state::WireFrame& msg) {
    const double magnitude = static_cast<double>(frame_read::u64(msg, kAmountByte));
    return state::frameByte(msg, kSignByte) == 0 ? magnitude : -magnitude;
}

// The account name of a coin frame, one character per byte as the players' account names
// are kept, up to the first 0 or the field's last byte.
QString accountName(const state::WireFrame& msg) {
    QString out;
    for (int i = kNameFirst; i <= kNameLast; ++i) {
        const uint8_t b = state::frameByte(msg, i);
        if (b == 0) break;
        out += QChar(b);
    }
    return out;
}

// The whole decimal number of gold coins (no exponent at any size).
QString wholeNumber(double v) {
    return QString::number(v, 'f', 0);
}
}  // namespace

void Tournament::CmdItemList(const state::WireFrame& msg) {
    const int n = frame_read::recordsInFrame(state::frameByte(msg, kListCountByte), kListFirst, kListRecord);
    std::vector<items::OwnedGoods> owned(static_cast<size_t>(n) + 1);
    for (int k = 1; k <= n; ++k) {
        const int at = kListFirst + kListRecord * (k - 1);
        const auto count = frame_read::count32(msg, at + kListCountOffset);
        if (!count) return;
        const int32_t id = frame_read::u16(msg, at);
        owned[static_cast<size_t>(k)] = {id, *count, catalogIndex(id)};
    }
    links_.goods.MyGoods = std::move(owned);

    auto& bank = links_.form.Bank;
    if (!bank.enabled() || !bank.visible()) {
        bank.setEnabled(true);
        bank.setVisible(true);
        bank.zOrder(0);
    }
    refreshGoodsWindow();
    links_.form.Lb_mysmoke.setCaption(QString::number(links_.goods.GetGoodsCount(items::SmokeItemId)));
    links_.items.SubmitChip(false);
    links_.items.Send95();
}

void Tournament::CmdItemCount(const state::WireFrame& msg) {
    const auto count = frame_read::count32(msg, kItemCountByte);
    if (!count) return;
    const int32_t id = frame_read::u16(msg, kItemIdByte);
    const bool smoke = id == items::SmokeItemId;
    const int32_t before = smoke ? links_.goods.GetGoodsCount(id) : 0;

    auto& mine = links_.goods.MyGoods;
    if (mine.empty()) mine.resize(1);
    const auto entry = std::find_if(mine.begin() + 1, mine.end(), [&](const auto& g) { return g.id == id; });
    if (entry != mine.end()) {
        if (*count == 0) {
            mine.erase(entry);
        } else {
            entry->count = *count;
        }
    } else if (*count > 0) {
        mine.push_back({id, *count, catalogIndex(id)});
    }
    refreshGoodsWindow();

    if (!smoke) return;
    const int16_t remembered = links_.items.ReadUserChip();
    const int32_t now = links_.goods.GetGoodsCount(id);
    const double shown = common::Val(links_.form.Txt_chip.Text());
    if ((before > now && shown > now) || (before < now && shown != remembered)) links_.items.SubmitChip(false);
    if (before > now) links_.table.ChipSkipOnce = true;
    links_.form.Lb_mysmoke.setCaption(QString::number(now));
}

void Tournament::CmdOwnCoins(const state::WireFrame& msg) {
    const double amount = coinAmount(msg);
    addCoins(0, amount);
    // A plain replacement: the notice is never used as a format.
    QString notice = frame_read::text(msg, kNoticeFirst, kNoticeLast);
    notice.replace(QStringLiteral("%d"), wholeNumber(std::fabs(amount)), Qt::CaseInsensitive);
    AddSysMsg(notice);
}

void Tournament::CmdPlayerCoins(const state::WireFrame& msg) {
    const double amount = coinAmount(msg);
    const QString name = accountName(msg);
    for (int v = 1; v <= 3; ++v) {
        if (links_.shared.Detail[static_cast<size_t>(v)].uid != name) continue;
        addCoins(v, amount);
        return;
    }
}

void Tournament::CmdItemOp(const state::WireFrame& msg) {
    // A full marquee refuses the line; nothing else follows from that.
    links_.form.moveWord1.Add(frame_read::text(msg, kMarqueeFirst, kMarqueeLast));
}

int16_t Tournament::catalogIndex(int32_t id) const {
    return std::max<int16_t>(0, links_.goods.FindGoodsIndex(id));
}

void Tournament::refreshGoodsWindow() {
    links_.goodsWindow.splitGoodsInfo();
    int16_t page = state::nearest(common::Val(links_.frmGoods().tag));
    links_.goodsWindow.ShowGoodsPage(page);
}

void Tournament::addCoins(int view, double amount) {
    double& money = links_.shared.Detail[static_cast<size_t>(view)].money;
    money = std::max(0.0, money + amount);
    if (links_.form.Cash.isLoaded(view)) links_.form.Cash[view].setCaption(wholeNumber(money) + kGold);
}

}  // namespace tournament
