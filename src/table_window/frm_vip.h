#pragma once
// The VIP window: a small borderless card of one VIP level with an open-VIP button and a
// close button. Its own handlers here hover, close and drag it; what it shows and what the
// open-VIP button opens are the items module's, bound by the client through its click handler.

#include <functional>

#include "platform/ui.h"

namespace table_window {

class FrmVip : public platform::ui::Form {
  public:
    // Picture ids: the open-VIP and close buttons, normal and hovered; the level cards are
    // kCardBase + level (0..6).
    static constexpr int kOpenVip = 423, kOpenVipHover = 424;
    static constexpr int kClose = 1551, kCloseHover = 1550;
    static constexpr int kCardBase = 424;

    explicit FrmVip(platform::ui::Forms* forms);

    platform::ui::Image ImgOpenvip{this, QStringLiteral("ImgOpenvip")};
    platform::ui::Image ImgClose{this, QStringLiteral("ImgClose")};

    // The open-VIP click, bound by the client.
    std::function<void()> ImgOpenvip_Click;

    void ImgOpenvip_MouseMove();
    void ImgClose_MouseMove();
    void Form_MouseMove();
    void ImgClose_Click() { hide(); }
    void Form_MouseDown() { startSystemMove(); }

  protected:
    // The first showing centres the window over its owner; later showings keep its place.
    void showEvent(QShowEvent* e) override;

  private:
    void Form_Load();
    bool placed_ = false;
};

}  // namespace table_window
