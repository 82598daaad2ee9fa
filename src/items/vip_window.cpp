/*
 * A badge click reads that player's VIP level, loads the matching card picture into the window and
 * shows it owned by the table window. The open-VIP button builds the recharge link on first use
 * and opens it.
 */
#include "items/vip_window.h"

#include "common/picture_loaders.h"
#include "items/recharge_link.h"
#include "state/checked.h"

namespace items {

void VipWindow::img_vip_Click(int index) {
    int16_t level = state::at(links_.shared.Detail, index).vip;
    if (level < 1 || level > 6) return;
    auto& w = links_.window();
    initFrm(level);
    w.showOwned(&links_.table);
}

void VipWindow::initFrm(int16_t& vipLevel) {
    if (vipLevel < 0 || vipLevel > 6) return;
    common::LoadResToControl(table_window::FrmVip::kCardBase + vipLevel, QStringLiteral("GIF"), links_.window());
}

void VipWindow::ImgOpenvip_Click() {
    // A held link of only spaces counts as none.
    if (RechargeLink.trimmed().isEmpty())
        RechargeLink = BuildRechargeLink(links_.appPath, links_.shared.launch.UserName, links_.shared.launch.Ticket);
    if (!RechargeLink.isEmpty()) links_.opener.open(RechargeLink);
}

}  // namespace items
