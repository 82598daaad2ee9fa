#include "table_window/main_form.h"

namespace table_window {

MainForm::MainForm(platform::ui::Forms* forms, platform::Clock& clock,
                   std::unique_ptr<platform::TcpSocket> socket,
                   const platform::WebPanelFactory& makeWebPanel)
    : Form(forms, kDesignCaption),
      TimerBong(clock, 50, false),
      TimerKeepAlive(clock, 5000, false),
      socket_(std::move(socket)) {
    resize(1040, 796);
    setBackColor(0x000000);
    Pic1.move(8, 20, 1024, 768);
    Pic1.setBackColor(0x4A7A1F);
    Pic2.move(0, 0, 800, 600);
    Pic2.hide();

    TimerBong.setPrecise(true);

    Location.setFontName(QStringLiteral("宋体"));
    Location.setFontSize(12);
    Location.setBackTransparent(true);
    Location.setForeColor(0xFFFFFF);
    Location.move(12, 8, 300, 20);

    for (size_t i = 0; i < sysmsg_.size(); ++i) {
        auto list = std::make_unique<platform::ui::ListBox>(&Pic1);
        list->setGeometry(8, 700 + static_cast<int>(i) * 22, 300, 20);
        sysmsg_[i] = std::move(list);
    }
    setSysmsgFontSize(9);

    auto makePanel = [&](int left, int top, int width, int height) {
        std::unique_ptr<platform::WebPanel> panel =
            makeWebPanel ? makeWebPanel(&Pic1) : std::make_unique<platform::QtWebPanel>(&Pic1);
        panel->setGeometry(left, top, width, height);
        panel->hide();
        return panel;
    };
    webBrowser1_ = makePanel(790, 370, 33, 31);
    webBrowser2_ = makePanel(847, 363, 53, 62);
}

void MainForm::setSysmsgFontSize(double pt) {
    sysmsgFontSize_ = pt;
    for (auto& list : sysmsg_)
        list->setFont(platform::ui::makeFont(QStringLiteral("宋体"), pt, false));
}

void MainForm::setSysmsgLine(const QString& line) {
    Sysmsg(0).Clear();
    Sysmsg(0).AddItem(line);
}

}  // namespace table_window
