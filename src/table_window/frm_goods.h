#pragma once
// The goods window (warehouse): twelve goods slots a page with their counts, the selected
// goods' picture, name and description, the paging and exchange buttons, and the timer and
// transfer of the goods picture download. Loaded hidden at start-up, it stays loaded until
// the program ends. Its own handlers here move, hover and close it; what fills it (pages,
// selection, downloads, the exchange page) is the items module's, bound by the client
// through the click handlers below.

#include <functional>

#include "platform/clock.h"
#include "platform/http_get.h"
#include "platform/ui.h"

namespace table_window {

class FrmGoods : public platform::ui::Form {
  public:
    // Picture ids of the window's buttons: normal and hovered.
    static constexpr int kPagePrevious = 1640, kPagePreviousHover = 1641;
    static constexpr int kPageNext = 1642, kPageNextHover = 1643;
    static constexpr int kClose = 1550, kCloseHover = 1551;
    static constexpr int kExchange = 1871, kExchangeHover = 1872;
    // The picture of a slot whose goods has no picture yet.
    static constexpr int kPlaceholder = 786;
    static constexpr int kSlots = 12;

    FrmGoods(platform::ui::Forms* forms, platform::Clock& clock);
    ~FrmGoods() override;

    // Slots 1..12 and, as member 0, the selected goods' picture and name.
    platform::ui::ControlArray<platform::ui::Image> iPic1{this, QStringLiteral("iPic1")};
    platform::ui::ControlArray<platform::ui::Label> LblNum{this, QStringLiteral("LblNum")};
    platform::ui::Image ImgSelected{this, QStringLiteral("ImgSelected")};
    platform::ui::ControlArray<platform::ui::Image> ImgPage{this, QStringLiteral("ImgPage")};
    platform::ui::Label LblshowPage{this, QStringLiteral("LblshowPage")};
    platform::ui::Image ImgClose{this, QStringLiteral("ImgClose")};
    platform::ui::Image imgExchange{this, QStringLiteral("imgExchange")};
    // The selected goods' description: read-only plain text, never read as rich text.
    platform::ui::MultiLineTextBox RTBGoodsDes{this, QStringLiteral("RTBGoodsDes")};
    // The picture download: a 50 ms timer and one transfer at a time (a child object of
    // the window, unbound with it).
    platform::Timer Timer1;
    platform::HttpGet Inetdownpic;

    // The clicks that need the items module, bound by the client: a slot or its count
    // (index 1..12), a paging button (0 previous, 1 next), the exchange button, and the
    // window's unload (the transfer cancelled).
    std::function<void(int index)> iPic1_Click;
    std::function<void(int index)> ImgPage_Click;
    std::function<void()> imgExchange_Click;

    // The window's own handlers.
    void ImgPage_MouseMove(int index);
    void ImgClose_MouseMove();
    void imgExchange_MouseMove();
    void Form_MouseMove();
    void Form_MouseDown(int button);
    void ImgClose_Click() { hide(); }
    void Form_Unload() { Inetdownpic.Cancel(); }

    // Whether the window has been shown once (its later showings keep its place).
    bool placed() const { return placed_; }

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void Form_Load();
    bool placed_ = false;
};

}  // namespace table_window
