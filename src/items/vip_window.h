#pragma once
// What the VIP window shows and opens: a badge's click shows the card of that player's VIP
// level, and the open-VIP button opens the signed recharge link, built once per run from
// the account name and the ticket of the launch line. The window itself is the table
// window's FrmVip.

#include <QString>
#include <cstdint>
#include <functional>

#include "platform/url_opener.h"
#include "state/shared.h"
#include "table_window/frm_vip.h"

namespace items {

struct VipWindowLinks {
    const state::Shared& shared;
    // The VIP window, loaded (hidden) when it is not.
    std::function<table_window::FrmVip&()> window;
    // The table window, which owns the VIP window while it is shown.
    QWidget& table;
    platform::UrlOpener& opener;
    // The program folder, where dunmarra.ini holds the operator's settings.
    QString appPath;
};

class VipWindow {
  public:
    explicit VipWindow(VipWindowLinks links) : links_(std::move(links)) {}

    // A click on the badge of view `index`: for a VIP level 1..6 of that player the window
    // loaded, showing that level's card, owned by the table window; any other level does
    // nothing.
    void img_vip_Click(int index);
    // The card of level 0..6; any other value changes nothing.
    void initFrm(int16_t& vipLevel);
    // The open-VIP button: the link built when none is held, then opened. Without usable
    // settings nothing opens and nothing is held, so a later click builds it.
    void ImgOpenvip_Click();

    // The signed link as last built; held in memory only, for the run.
    QString RechargeLink;

  private:
    VipWindowLinks links_;
};

}  // namespace items
