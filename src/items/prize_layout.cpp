// The shop and prize controls' places, pictures and first states, set at start-up and at
// every table reset, the handlers they are bound to, and the purchase panel's two payment
// buttons, which open the operator's pages in the browser.

#include "items/items.h"
#include "items/operator_page.h"
#include "table_window/hover_marks.h"

namespace items {

namespace {

namespace ui = platform::ui;

// Places inside the prize strip are given in twips.
constexpr double kTwips = 15;
constexpr int kPoolDigits = 12, kPrizeDigits = 11;
constexpr int kPayNormal = 777, kPayHover = 779;  // + 3 * index

void picture(ui::Image& button, int id) { common::LoadResToControl(id, QStringLiteral("GIF"), button); }

void normal(ui::Image& button, int id) {
    button.tag = QStringLiteral("0");
    picture(button, id);
}

void emptyRecord(PrizeSortRec& rec) {
    rec.ID = 0;
    rec.ItemCount = 0;
    rec.ItemIds.assign(1, 0);
    rec.ItemCounts.assign(1, 0);
}

}  // namespace

Items::Items(ItemsLinks links) : links_(std::move(links)) { bindControls(); }

void Items::bindControls() {
    auto& f = links_.form;
    f.Img_buy_bt.onClick = [this] { Img_buy_bt_Click(); };
    f.Img_buy_bt.onMouseMove = [this](const ui::MouseArgs&) { Img_buy_bt_MouseMove(); };
    f.Txt_buy_num.onKeyPress = [this](int& k) { Txt_buy_num_KeyPress(k); };
    f.Txt_buy_num.onChange = [this] { Txt_buy_num_Change(); };
    const std::pair<ui::Image*, void (Items::*)()> clicks[] = {
        {&f.Img_buy_add_bt, &Items::Img_buy_add_bt_Click},     {&f.Img_buy_reduce_bt, &Items::Img_buy_reduce_bt_Click},
        {&f.Img_buy_buy_bt, &Items::Img_buy_buy_bt_Click},     {&f.Img_buy_close_bt, &Items::Img_buy_close_bt_Click},
        {&f.Img_add_bt, &Items::Img_add_bt_Click},             {&f.Img_reduce_bt, &Items::Img_reduce_bt_Click},
        {&f.Img_chip_bt, &Items::Img_chip_bt_Click},           {&f.Img_yan, &Items::Img_yan_Click}};
    for (auto [button, handler] : clicks) button->onClick = [this, h = handler] { (this->*h)(); };
    const std::pair<ui::Image*, void (Items::*)()> moves[] = {
        {&f.Img_buy_add_bt, &Items::Img_buy_add_bt_MouseMove},   {&f.Img_buy_reduce_bt, &Items::Img_buy_reduce_bt_MouseMove},
        {&f.Img_buy_buy_bt, &Items::Img_buy_buy_bt_MouseMove},   {&f.Img_buy_close_bt, &Items::Img_buy_close_bt_MouseMove},
        {&f.Img_add_bt, &Items::Img_add_bt_MouseMove},           {&f.Img_reduce_bt, &Items::Img_reduce_bt_MouseMove},
        {&f.Img_chip_bt, &Items::Img_chip_bt_MouseMove}};
    for (auto [button, handler] : moves) button->onMouseMove = [this, h = handler](const ui::MouseArgs&) { (this->*h)(); };
    f.Txt_chip.onChange = [this] { Txt_chip_Change(); };
    f.img_chzhi.bindMembers([this](ui::Image& button, int index) {
        button.onClick = [this, index] { img_chzhi_Click(index); };
        button.onMouseMove = [this, index](const ui::MouseArgs&) { img_chzhi_MouseMove(index); };
    });
}

void Items::InitPrizeChipUI() {
    auto& f = links_.form;
    auto& t = links_.table;
    const double sx = t.ScaleX, sy = t.ScaleY;
    // 1-3: the panel, the strip, the confirm button and the pool's digits.
    f.Pic_buy.move(408, 350, 353, 297);
    f.Pic_prize.move(104, 654, 526, 33);
    f.Pic_buy.hide();
    f.Pic_prize.show();
    f.Img_chip_bt.move(4650 / kTwips, 50 / kTwips, 705 / kTwips, 375 / kTwips);
    for (int i = 0; i < kPoolDigits; ++i) {
        auto& digit = f.Lb_prize(i);
        digit.move((350 + 150 * i) / kTwips, 100 / kTwips);
        digit.setVisible(false);
    }
    // 4-5: every button's tag "0" and (as the reset decides here) its normal picture.
    for (int i = 1; i <= 2; ++i) normal(f.img_chzhi(i), kPayNormal + 3 * i);
    const std::pair<ui::Image*, int> buttons[] = {
        {&f.Img_add_bt, 1649},     {&f.Img_reduce_bt, 1651},     {&f.Img_chip_bt, 1653},       {&f.Img_buy_bt, 1645},
        {&f.Img_buy_buy_bt, 1657}, {&f.Img_buy_add_bt, 1847}, {&f.Img_buy_reduce_bt, 1849}, {&f.Img_buy_close_bt, 1863}};
    for (auto [button, id] : buttons) normal(*button, id);
    // 6-7: the bet box's place; the boxes and labels emptied (the bet rule runs).
    f.Txt_chip.Move(3800 / kTwips, f.Txt_chip.Top(), f.Txt_chip.Width(), 225 / kTwips);
    f.Txt_buy_num.setText({});
    f.Lb_buy_all.setCaption({});
    f.Lb_buy_my.setCaption({});
    f.Lb_mysmoke.setCaption({});
    f.Txt_chip.setText({});
    // 8-9: the pool's state, the skip mark, the confirm button, the room's bet limit.
    t.PoolAniTick = 0;
    t.PoolAniOn = false;
    t.PoolAniStep = 0;
    t.PoolAniState = 0;
    t.PrizePool = 0;
    t.ChipSkipOnce = false;
    f.Img_chip_bt.setEnabled(true);
    ChipRate = 0;
    // 10-11: the 奖金 box behind everything, its digits in front, all paused and hidden.
    auto& box = f.APNG_prize;
    box.setGeometry(qRound(200 * sx), qRound(280 * sy), 603, 115);
    box.LoadAnimation(802, 0, 0, 1, 3);
    box.Pause();
    box.hide();
    box.lower();
    for (int i = 0; i < kPrizeDigits; ++i) {
        auto& digit = f.APNG_prizenum.load(i);
        digit.LoadAnimation(801, 0, 0, 1, 10);
        digit.hide();
        digit.setGeometry(box.x() + qRound((140 + 40 * i) * sx), box.y() + qRound(35 * sy), 38, 53);
        digit.raise();
    }
    for (int i = 0; i < kPrizeDigits; ++i) {
        f.APNG_prizenum(i).Pause();
        f.APNG_prizenum(i).hide();
    }
    // 12-14: the own prize's state, the "?" button, the draw's explanation.
    t.MyPrizeAniTick = 0;
    t.MyPrizeAniOn = false;
    t.MyPrizeAniStep = 0;
    t.MyPrizeAniState = 0;
    t.MyPrize = 0;
    normal(f.Img_yan, 585);
    f.Pic_chipinfo.move(252 * sx, 136 * sy, 520 * sx, 484 * sy);
    f.Pic_chipinfo.hide();
    // 16-18: the prize list's button and panel.
    normal(f.bt_prizesort, 587);
    f.Pic_prizesort.move(150 * sx, 200 * sy, 718 * sx, 293 * sy);
    f.Pic_prizesort.hide();
    f.bt_prizesort.move(930 * sx, 625 * sy);
    f.bt_prizesort.tag = QStringLiteral("0");
    f.bt_prizesort.setVisible(true);
    f.bt_prizesort.zOrder(0);
    // 19: the prize list emptied.
    prizeNeedUpdate = false;
    PrizeListFirst = true;
    for (int i = 1; i <= 9 && prizesorts[size_t(i)].ID >= 1; ++i) emptyRecord(prizesorts[size_t(i)]);
    for (int k = 1; k <= 3; ++k) emptyRecord(BigPrizes[size_t(k)]);
    BigPrizeCount = 0;
}

void Items::img_chzhi_Click(int index) {
    auto& button = links_.form.img_chzhi(index);
    if (button.tag == QLatin1String("2")) return;
    button.tag = QStringLiteral("2");
    picture(button, kPayHover + 3 * index);
    const QString path = index == 1 ? QStringLiteral("/netpay/netpaylog.php")
                         : index == 2 ? QStringLiteral("/alipay")
                                      : QString();
    if (path.isEmpty()) return;
    // Only an http or https address of the operator's server is opened; the result is
    // not looked at, and nothing is reported.
    if (const QString page = OperatorPage(links_.appPath, path); !page.isEmpty()) links_.urlOpener.open(page);
}

void Items::img_chzhi_MouseMove(int index) {
    auto& button = links_.form.img_chzhi(index);
    if (button.tag == QLatin1String("1")) return;
    button.tag = QStringLiteral("1");
    picture(button, kPayHover + 3 * index);
}

}  // namespace items
