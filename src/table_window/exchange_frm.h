#pragma once
// The jade prize-exchange window: eight prize pictures a page with their names and prices,
// the page strip with its two page buttons and the page label, the buttons to the
// operator's exchange page and to the signed recharge page, and a close button. Borderless,
// topmost and measured in twips (its elements stand in pixels, a fifteenth of that). Its
// own handlers here build, drag, hover and close it; the catalogue, its pages and the two
// web buttons are the items module's, bound by the client through the click handlers below.

#include <functional>

#include "platform/ui.h"

namespace table_window {

class ExchangeFrm : public platform::ui::Form {
  public:
    // Picture ids, normal and hovered; the strip with no page button hovered, with the
    // next-page and with the previous-page button hovered.
    static constexpr int kExchange = 830, kExchangeHover = 831;
    static constexpr int kBuyVip = 421, kBuyVipHover = 422;
    static constexpr int kClose = 933, kCloseHover = 934;
    static constexpr int kStrip = 932, kStripNext = 930, kStripPrevious = 931;
    static constexpr int kSlots = 8;
    // The window and a prize picture, in twips.
    static constexpr int kWidthTw = 7800, kHeightTw = 7260;
    static constexpr int kPictureTw = 1215;

    explicit ExchangeFrm(platform::ui::Forms* forms);

    // Slots 1..8; member 0 of each array is the template and shows nothing.
    platform::ui::ControlArray<platform::ui::Image> exchangelist{this, QStringLiteral("exchangelist")};
    platform::ui::ControlArray<platform::ui::Label> title1{this, QStringLiteral("title1")};
    platform::ui::ControlArray<platform::ui::Label> title2{this, QStringLiteral("title2")};
    platform::ui::Image scroll{this, QStringLiteral("scroll")};
    platform::ui::Image pageUp{this, QStringLiteral("pageUp")};
    platform::ui::Image pageDown{this, QStringLiteral("pageDown")};
    platform::ui::Label page{this, QStringLiteral("page")};
    platform::ui::Image exchange{this, QStringLiteral("exchange")};
    platform::ui::Image img_buyvip{this, QStringLiteral("img_buyvip")};
    platform::ui::Image Image_close{this, QStringLiteral("Image_close")};

    // The clicks that need the items module, bound by the client.
    std::function<void()> pageUp_Click;
    std::function<void()> pageDown_Click;
    std::function<void()> exchange_MouseDown;
    std::function<void()> img_buyvip_MouseDown;

    // Slot k's name and price lines centred under its picture, at their present widths.
    void placeTitles(int k);

    // The drag: a press remembers the pointer (twips in the window), a move while
    // dragging moves the window by the pointer's offset, a release ends it.
    void Form_MouseDown(double x, double y);
    void Form_MouseMove(double x, double y);
    void Form_MouseUp() { dragging = false; }
    bool dragging = false;

    // Hovers: each sets its control's mark and a picture at every move.
    void exchange_MouseMove();
    void img_buyvip_MouseMove();
    void Image_close_MouseMove();
    void scroll_MouseMove();
    void pageDown_MouseMove();
    void pageUp_MouseMove();
    void Image_close_Click() { hide(); }

  private:
    // The window's controls built and placed, the window topmost.
    void InitExchangeForm();
    double dragX_ = 0, dragY_ = 0;
};

}  // namespace table_window
