#pragma once
// The table window: a borderless skinned window around the 1024 x 768 table picture Pic1.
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
    platform::ui::Surface Pic1{this};
    // Hidden holder of the 800 x 600 table picture of the small layout.
    platform::ui::Surface Pic2{this};
    // Dealer marks.
    platform::ui::Image Host{&Pic1};
    platform::ui::Image Zhuang{&Pic1};
    // The room title.
    platform::ui::Label Location{&Pic1};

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
};

}  // namespace table_window
