// The bet on the lucky draw: the bet box on the prize strip, bounded by the room's largest
// bet, confirmed with its button, remembered per account in userinfo.ini and submitted
// again before each hand.

#include <cmath>

#include "common/ini_file.h"
#include "items/items.h"
#include "platform/profile_ini.h"
#include "table_window/hover_marks.h"

namespace items {

namespace {

namespace hover = table_window::hover;

// The bet when a room is not in the table (or no table is known).
constexpr int32_t kDefaultChipRate = 99;
// userinfo.ini's accounts looked at, whatever its num says.
constexpr double kMaxAccounts = 10000;
constexpr double kMaxChip = 32767;
constexpr int kAddHover = 1648, kReduceHover = 1650;
constexpr int kChipHover = 1652, kChipConfirmed = 1654;

const QString kSection = QStringLiteral("user");

QString userInfoPath(const QString& appPath) { return appPath + QStringLiteral("/userinfo.ini"); }

// A number of the file rounded to a whole one, halves to even.
double wholeValue(const QString& text) { return std::nearbyint(common::Val(text)); }

// The accounts the file records: its num, 0 to 10 000.
int accountCount(const QByteArray& content) {
    const double n = wholeValue(common::classIniFile::GetIniKeyFrom(content, kSection, QStringLiteral("num")));
    return static_cast<int>(std::clamp(n, 0.0, kMaxAccounts));
}

// The entry 1..count whose username is `name` (exact, case-sensitive); 0 for none.
int accountEntry(const QByteArray& content, int count, const QString& name) {
    for (int i = 1; i <= count; ++i) {
        if (common::classIniFile::GetIniKeyFrom(content, kSection, QStringLiteral("username%1").arg(i)) == name)
            return i;
    }
    return 0;
}

}  // namespace

void Items::GetChipRate() {
    const auto& t = links_.table;
    ChipRate = 0;
    const int room = links_.shared.Detail[0].roomByte;
    if (room == 0 || t.RoomChipNum < 1) ChipRate = kDefaultChipRate;
    const int last = std::min<int>(t.RoomChipNum, static_cast<int>(t.RoomChip.size()) - 1);
    for (int i = 1; i <= last; ++i) {
        if (common::Val(t.RoomChip[size_t(i)].RoomKey) == room) {
            ChipRate = t.RoomChip[size_t(i)].RoomChipVal;
            break;
        }
    }
    if (ChipRate >= 1) return;
    for (int i = 1; i <= last; ++i) {
        if (t.RoomChip[size_t(i)].RoomKey == QLatin1String("other")) {
            ChipRate = t.RoomChip[size_t(i)].RoomChipVal;
            return;
        }
    }
}

int16_t Items::ReadUserChip() const {
    const QByteArray content = platform::ProfileIni::readAll(userInfoPath(links_.appPath));
    const int entry = accountEntry(content, accountCount(content), links_.shared.custom[0].name);
    if (entry == 0) return 1;
    const double chip = wholeValue(common::classIniFile::GetIniKeyFrom(content, kSection, QStringLiteral("chip%1").arg(entry)));
    return static_cast<int16_t>(std::clamp(chip, 1.0, kMaxChip));
}

void Items::SaveUserChip(int32_t amount) const {
    const QString path = userInfoPath(links_.appPath);
    const QByteArray content = platform::ProfileIni::readAll(path);
    const int count = accountCount(content);
    const QString& name = links_.shared.custom[0].name;
    common::classIniFile ini;
    ini.setINIFileName(path);
    if (const int entry = accountEntry(content, count, name); entry > 0) {
        ini.WriteIniKey(kSection, QStringLiteral("chip%1").arg(entry), QString::number(amount));
        return;
    }
    const int next = count + 1;
    ini.WriteIniKeys(kSection, {{QStringLiteral("num"), QString::number(next)},
                                {QStringLiteral("username%1").arg(next), name},
                                {QStringLiteral("chip%1").arg(next), QString::number(amount)}});
}

double Items::chipValue() const { return std::nearbyint(common::Val(links_.form.Txt_chip.Text())); }

void Items::SubmitChip(bool force) {
    auto& box = links_.form.Txt_chip;
    const int16_t chip = ReadUserChip();
    const int32_t owned = links_.goods.GetGoodsCount(SmokeItemId);
    const double old = chipValue();
    box.setText(owned < 1 ? QStringLiteral("0") : chip <= owned ? QString::number(chip) : QStringLiteral("1"));
    const double now = chipValue();
    if (now > 0 && (force || now != old)) Send93(ItemOpChip, SmokeItemId, static_cast<int32_t>(std::min(now, kMaxChip)));
}

void Items::Txt_chip_Change() {
    auto& box = links_.form.Txt_chip;
    const int32_t owned = links_.goods.GetGoodsCount(SmokeItemId);
    // Setting the text runs the rule again inside this run; that run finds it in bounds.
    if (!box.Text().isEmpty()) box.setText(plainNumber(std::trunc(common::Val(box.Text()))));
    if (chipValue() < 0) box.setText(QStringLiteral("1"));
    if (ChipRate <= 0) GetChipRate();
    if (chipValue() > ChipRate) box.setText(QString::number(ChipRate));
    // An empty box counts as 0 but opens no panel: the table reset empties it and leaves
    // the purchase panel closed, cigarettes owned or not.
    if (!box.Text().isEmpty() && chipValue() >= owned) openFilledPanel();
}

void Items::Img_add_bt_Click() {
    if (ChipRate < 1) GetChipRate();
    if (const double v = chipValue(); v <= ChipRate) links_.form.Txt_chip.setText(plainNumber(v + 1));
}

void Items::Img_reduce_bt_Click() {
    if (const double v = chipValue(); v > 1) links_.form.Txt_chip.setText(plainNumber(v - 1));
}

void Items::Img_chip_bt_Click() {
    if (ChipRate < 1) GetChipRate();
    const int32_t owned = links_.goods.GetGoodsCount(SmokeItemId);
    const double v = chipValue();
    if (!(v > 0 && v <= ChipRate && v <= owned)) return;
    const auto bet = static_cast<int32_t>(v);
    Send93(ItemOpChip, SmokeItemId, bet);
    auto& button = links_.form.Img_chip_bt;
    button.setEnabled(false);
    common::LoadResToControl(kChipConfirmed, QStringLiteral("GIF"), button);
    button.tag = QStringLiteral("2");
    SaveUserChip(bet);
}

void Items::Img_yan_Click() {
    auto& panel = links_.form.Pic_chipinfo;
    if (!panel.isHidden()) {
        panel.hide();
        return;
    }
    panel.show();
    panel.QWidget::raise();
    panel.tag = QStringLiteral("0");
}

void Items::Img_add_bt_MouseMove() { hover::putHover(links_.form.Img_add_bt, kAddHover); }
void Items::Img_reduce_bt_MouseMove() { hover::putHover(links_.form.Img_reduce_bt, kReduceHover); }

void Items::Img_chip_bt_MouseMove() {
    auto& button = links_.form.Img_chip_bt;
    if (!button.enabled() || button.tag != QLatin1String("0")) return;
    button.tag = QStringLiteral("1");
    common::LoadResToControl(kChipHover, QStringLiteral("GIF"), button);
}

}  // namespace items
