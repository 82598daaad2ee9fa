#pragma once
// The table window MainForm: a borderless skinned window around the 1024 x 768 table picture Pic1.
// It owns the game socket Winsock1, the pump timer TimerBong (50 ms, precise) and the
// heartbeat TimerKeepAlive (5 s), both off until the connection code switches them on.

#include <array>
#include <memory>

#include "platform/clock.h"
#include "platform/tcp_socket.h"
#include "platform/ui.h"
#include "platform/web_panel.h"

namespace table_window {

class MainForm : public platform::ui::Form {
  public:
    // The caption of the table window unless the launch line gives its own.
    static inline const QString kDesignCaption = QStringLiteral("Dunmarra");

    // Without a web panel factory the panels are the real embedded web engine.
    MainForm(platform::ui::Forms* forms, platform::Clock& clock,
             std::unique_ptr<platform::TcpSocket> socket,
             const platform::WebPanelFactory& makeWebPanel = {});

    // The table picture: the design surface that holds the table's controls.
    platform::ui::Surface Pic1{this, "Pic1"};
    // Hidden holder of the 800 x 600 table picture of the small layout.
    platform::ui::Surface Pic2{this, "Pic2"};
    // Dealer marks.
    platform::ui::Image Host{&Pic1, "Host"};
    platform::ui::Image Zhuang{&Pic1, "Zhuang"};
    // The room title.
    platform::ui::Label Location{&Pic1, "Location"};

    // The logo in the bottom-right corner; WebBrowser1 sits inside it.
    platform::ui::Image Bird{&Pic1, "Bird"};
    // The chat line.
    platform::ui::TextBox Chat{&Pic1, "Chat"};
    // The nine-button bar and the four seat portraits (members 1.. loaded by the layout).
    platform::ui::ControlArray<platform::ui::Image> AnNiu{&Pic1, "AnNiu"};
    platform::ui::ControlArray<platform::ui::Image> Tou{&Pic1, "Tou"};
    // Floating panels on the table, hidden until their owners show them.
    platform::ui::Surface Pic_buy{&Pic1, "Pic_buy"};
    platform::ui::Surface Pic_chipinfo{&Pic1, "Pic_chipinfo"};
    platform::ui::Surface Pic_prizesort{&Pic1, "Pic_prizesort"};
    platform::ui::Surface Pic_matchDetail{&Pic1, "Pic_matchDetail"};
    platform::ui::Surface Pic_sortDetail{&Pic1, "Pic_sortDetail"};

    // The title strip: close and minimise buttons (member 0 shown; 1 normal, 2 hover and
    // 3 pressed pictures held hidden), the drag strip, the title and the icon.
    platform::ui::ControlArray<platform::ui::Image> ImgClose{this, "ImgClose"};
    platform::ui::ControlArray<platform::ui::Image> ImgMin{this, "ImgMin"};
    platform::ui::Label LbMove{this, "LbMove"};
    platform::ui::Label lcaption{this, "lcaption"};
    platform::ui::Image ImgIcon{this, "ImgIcon"};

    // A system move of the window was asked for (the window manager follows the mouse).
    void startSystemMove();
    int systemMoveRequests() const { return systemMoves_; }

    // The two one-line system message lists.
    platform::ui::ListBox& Sysmsg(int i) { return *sysmsg_.at(static_cast<size_t>(i)); }

    // The two embedded web panels on Pic1, hidden until shown: the page of the login reply
    // over the logo, and the advertisement under the seat-change banner.
    platform::WebPanel& WebBrowser1() { return *webBrowser1_; }
    platform::WebPanel& WebBrowser2() { return *webBrowser2_; }

    platform::Timer TimerBong;
    platform::Timer TimerKeepAlive;
    platform::TcpSocket& Winsock1() { return *socket_; }

    // Clears Sysmsg(0) and adds one line.
    void setSysmsgLine(const QString& line);
    // Font size of both system message lists, in points.
    double sysmsgFontSize() const { return sysmsgFontSize_; }
    void setSysmsgFontSize(double pt);

  private:
    std::array<std::unique_ptr<platform::ui::ListBox>, 2> sysmsg_;
    std::unique_ptr<platform::TcpSocket> socket_;
    std::unique_ptr<platform::WebPanel> webBrowser1_;
    std::unique_ptr<platform::WebPanel> webBrowser2_;
    double sysmsgFontSize_ = 9;
    int systemMoves_ = 0;
};

}  // namespace table_window
