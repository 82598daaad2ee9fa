#include "table_window/main_form.h"

#include <QWindow>

#include "common/design_pictures.h"

namespace table_window {

MainForm::MainForm(platform::ui::Forms* forms, platform::Clock& clock,
                   std::unique_ptr<platform::TcpSocket> socket,
                   const platform::WebPanelFactory& makeWebPanel)
    : Form(forms, QStringLiteral("MainForm"), kDesignCaption),
      TimerBong(clock, QStringLiteral("TimerBong"), objectName(), 50, false),
      TimerKeepAlive(clock, QStringLiteral("TimerKeepAlive"), objectName(), 5000, false),
      socket_(std::move(socket)) {
    resize(1040, 796);
    setBackColor(0x000000);
    Pic1.move(8, 20, 1024, 768);
    Pic1.setBackColor(0x4A7A1F);
    Pic2.move(0, 0, 800, 600);
    Pic2.setPicture(common::LoadDesignPicture(QStringLiteral("MainForm"), QStringLiteral("Pic2")));
    Pic2.hide();

    TimerBong.setPrecise(true);

    Location.setFontName(QStringLiteral("宋体"));
    Location.setFontSize(12);
    Location.setBackTransparent(true);
    Location.setForeColor(0xFFFFFF);
    Location.move(12, 8, 300, 20);

    for (size_t i = 0; i < sysmsg_.size(); ++i) {
        auto list = std::make_unique<platform::ui::ListBox>(
            &Pic1, platform::ui::indexedName(QStringLiteral("Sysmsg"), static_cast<int>(i)));
        list->setGeometry(8, 700 + static_cast<int>(i) * 22, 300, 20);
        sysmsg_[i] = std::move(list);
    }
    setSysmsgFontSize(9);

    auto makePanel = [&](const QString& name, int left, int top, int width, int height) {
        std::unique_ptr<platform::WebPanel> panel =
            makeWebPanel ? makeWebPanel(&Pic1, name)
                         : std::make_unique<platform::QtWebPanel>(&Pic1, name);
        panel->setGeometry(left, top, width, height);
        panel->hide();
        return panel;
    };
    Bird.move(936, 680, 82, 80);
    Chat.setGeometry(180, 735, 380, 20);
    for (auto* panel : {&Pic_buy, &Pic_chipinfo, &Pic_prizesort, &Pic_matchDetail, &Pic_sortDetail}) {
        panel->move(300, 200, 300, 200);
        panel->hide();
    }
    for (int k = 1; k <= 3; ++k) {
        ImgClose.load(k);
        ImgMin.load(k);
    }
    ImgClose[0].setToolTipText(QStringLiteral("关闭"));
    ImgMin[0].setToolTipText(QStringLiteral("最小化"));
    for (auto* img : {&ImgClose[0], &ImgMin[0]}) img->move(0, 0, 16, 16);
    LbMove.setBackTransparent(true);
    lcaption.setFontName(QStringLiteral("宋体"));
    lcaption.setFontSize(10.5);
    lcaption.setFontBold(true);
    lcaption.setBackTransparent(true);
    lcaption.setAutoSize(true);
    lcaption.setCaption(kDesignCaption);
    webBrowser1_ = makePanel(QStringLiteral("WebBrowser1"), 790, 370, 33, 31);
    webBrowser2_ = makePanel(QStringLiteral("WebBrowser2"), 847, 363, 53, 62);
}

void MainForm::setSysmsgFontSize(double pt) {
    sysmsgFontSize_ = pt;
    for (auto& list : sysmsg_)
        platform::ui::setDesignFont(*list, {QStringLiteral("宋体"), pt, false});
}

void MainForm::setSysmsgLine(const QString& line) {
    Sysmsg(0).Clear();
    Sysmsg(0).AddItem(line);
}

void MainForm::startSystemMove() {
    ++systemMoves_;
    if (auto* handle = windowHandle()) handle->startSystemMove();
}

}  // namespace table_window
