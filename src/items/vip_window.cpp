#include "items/vip_window.h"

#include "common/picture_loaders.h"
#include "items/recharge_link.h"
#include "state/checked.h"

namespace items {

void VipWindow::img_vip_Click(int index) {
    int16_t level = state::at(l_.shared.Detail, index).vip;
    if (level < 1 || level > 6) return;
    auto& w = l_.window();
    initFrm(level);
    w.showOwned(&l_.table);
}

void VipWindow::initFrm(int16_t& vipLevel) {
    if (vipLevel < 0 || vipLevel > 6) return;
    common::LoadResToControl(table_window::FrmVip::kCardBase + vipLevel, QStringLiteral("GIF"), l_.window());
}

void VipWindow::ImgOpenvip_Click() {
    if (RechargeLink.trimmed().isEmpty())
        RechargeLink = BuildRechargeLink(l_.appPath, l_.shared.launch.UserName, l_.shared.launch.Ticket);
    if (!RechargeLink.isEmpty()) l_.opener.open(RechargeLink);
}

}  // namespace items
