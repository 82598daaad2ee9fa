/*
 * Builds the table window. The initializer list makes the animations and timers on the shared
 * clock and takes ownership of the socket. The constructor body then sizes the window, styles the
 * title strip and location label, and creates the two system message lists, four emoticon cells
 * and two web panels on Pic1. Last, it runs the three design passes for the remaining controls.
 * The index accessors check their range before handing out a control, and the system message
 * helpers keep a two-line area in Sysmsg(0) and Sysmsg(1).
 */
#include "table_window/main_form.h"

#include <QPalette>
#include <QPixmap>
#include <QWindow>

#include "common/design_pictures.h"
#include "common/picture_loaders.h"

namespace table_window {

// The digit arrays APNG_prizenum and APNG_JadeNum are built holding their member 0. The timers
// take their design intervals, and only Timer_ani starts enabled.
MainForm::MainForm(platform::ui::Forms* forms, platform::Clock& clock,
                   std::unique_ptr<platform::TcpSocket> socket,
                   const platform::WebPanelFactory& makeWebPanel)
    : Form(forms, QStringLiteral("MainForm"), kDesignCaption),
      bombPlayer(&Pic1, QStringLiteral("bombPlayer"), clock),
      APNG_prize(&Pic1, QStringLiteral("APNG_prize"), clock, common::LoadResData),
      APNG_prizenum(QStringLiteral("APNG_prizenum"),
                    std::make_unique<widgets::APNG>(&Pic1, platform::ui::indexedName(QStringLiteral("APNG_prizenum"), 0),
                                                    clock, common::LoadResData)),
      APNG_Jadefinish(&Pic1, QStringLiteral("APNG_Jadefinish"), clock, common::LoadResData),
      APNG_JadeKuang(&Pic1, QStringLiteral("APNG_JadeKuang"), clock, common::LoadResData),
      APNG_JadeNum(QStringLiteral("APNG_JadeNum"),
                   std::make_unique<widgets::APNG>(&Pic1, platform::ui::indexedName(QStringLiteral("APNG_JadeNum"), 0),
                                                   clock, common::LoadResData)),
      moveWord1(&Pic1, QStringLiteral("moveWord1"), clock),
      TimerBong(clock, QStringLiteral("TimerBong"), objectName(), 50, false),
      TimerKeepAlive(clock, QStringLiteral("TimerKeepAlive"), objectName(), 5000, false),
      TimerShuffle(clock, QStringLiteral("TimerShuffle"), objectName(), 1000, false),
      Timer_ani(clock, QStringLiteral("Timer_ani"), objectName(), 0, true),
      TimerChat(clock, QStringLiteral("TimerChat"), objectName(), 800, false),
      TimerProp(clock, QStringLiteral("TimerProp"), objectName(), 50, false),
      socket_(std::move(socket)) {
    // In pixels, the 1024 x 768 Pic1 sits at (8, 20), which leaves a 20-pixel strip above it for
    // the title buttons and caption and an 8-pixel border on each other side.
    resize(1040, 796);
    setBackColor(0x000000);
    Pic1.move(8, 20, 1024, 768);
    Pic1.setBackColor(0x4A7A1F);
    Pic2.move(0, 0, 800, 600);
    Pic2.setPicture(common::LoadDesignPicture(QStringLiteral("MainForm"), QStringLiteral("Pic2")));
    Pic2.hide();

    // TimerBong, the 50 ms pump, is switched to precise timing; it stays off until the connection
    // code enables it.
    TimerBong.setPrecise(true);

    handCursor_ = common::LoadDesignCursor(QStringLiteral("MainForm"), QStringLiteral("MouseIcon"));

    Location.setFontName(QStringLiteral("宋体"));
    Location.setFontSize(12);
    Location.setBackTransparent(true);
    Location.setForeColor(0xFFFFFF);
    Location.move(12, 8, 300, 20);

    // The system message lines: one line each, light green on black, no frame and no
    // scroll bars, the row as high as the line, hidden until the layout shows them.
    QPalette lines;
    lines.setColor(QPalette::Base, Qt::black);
    lines.setColor(QPalette::Text, platform::ui::fromBgr(0x80FF80));
    // The rows stand 16 pixels apart: list 0 at top 696 and list 1 at 712, each 14 high. The two
    // lines read as one two-line area under the table.
    for (size_t i = 0; i < sysmsg_.size(); ++i) {
        auto list = std::make_unique<platform::ui::ListBox>(
            &Pic1, platform::ui::indexedName(QStringLiteral("Sysmsg"), static_cast<int>(i)));
        list->Move(312, 696 + 16 * static_cast<double>(i), 281, 14);
        list->setPalette(lines);
        list->setFrameShape(QFrame::NoFrame);
        list->setStyleSheet(QStringLiteral("QListWidget::item { height: 13px; padding: 0px; margin: 0px; }"));
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->hide();
        sysmsg_[i] = std::move(list);
    }
    // Applies the size-9 design font to both lists just made and records that size for
    // sysmsgFontSize().
    setSysmsgFontSize(9);

    for (size_t i = 0; i < emoticonCells_.size(); ++i) {
        auto cell = std::make_unique<widgets::ucAniGIF>(
            &Pic1, platform::ui::indexedName(QStringLiteral("ucAni_BBQS"), static_cast<int>(i)), clock);
        cell->Move(0, 0, 65, 49);
        cell->hide();
        emoticonCells_[i] = std::move(cell);
    }

    // Without a factory, the panel is the embedded web engine panel. Each panel is placed, then
    // hidden until its owner shows it.
    auto makePanel = [&](const QString& name, int left, int top, int width, int height) {
        std::unique_ptr<platform::WebPanel> panel =
            makeWebPanel ? makeWebPanel(&Pic1, name)
                         : std::make_unique<platform::QtWebPanel>(&Pic1, name);
        panel->Move(left, top, width, height);
        panel->hide();
        return panel;
    };
    for (auto* panel : {&Pic_buy, &Pic_chipinfo, &Pic_prizesort, &Pic_prize}) {
        panel->move(300, 200, 300, 200);
        panel->hide();
    }
    // The floating panels take the keyboard on a click (their Esc); the prize strip is
    // scaled in twips.
    for (auto* panel : {&Pic_buy, &Pic_chipinfo, &Pic_prizesort, &Pic_matchDetail, &Pic_sortDetail})
        panel->setFocusPolicy(Qt::ClickFocus);
    Pic_prize.setMouseScale(1);
    PicShowNum.move(720, 592, 65, 33);
    PicShowNum.setBackColor(0xFFFFFF);
    PicShowNum.hide();
    // Members 1 to 3 of each title button hold the normal, hover and pressed pictures and stay
    // hidden. Member 0 is the one shown; it gets the tooltip and the 16 x 16 box.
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
    webBrowser1_ = makePanel(QStringLiteral("WebBrowser1"), 938, 682, 82, 80);
    webBrowser2_ = makePanel(QStringLiteral("WebBrowser2"), 847, 363, 53, 62);
    designTableControls();
    designPanelControls();
    designTournamentControls();
}

platform::ui::ListBox& MainForm::Sysmsg(int i) {
    // An index outside 0..1 is reported through failMissingMember before any element is read.
    if (i < 0 || i >= static_cast<int>(sysmsg_.size())) platform::ui::failMissingMember(QStringLiteral("Sysmsg"), i);
    return *sysmsg_[static_cast<size_t>(i)];
}

widgets::ucAniGIF& MainForm::ucAni_BBQS(int i) {
    if (i < 0 || i >= static_cast<int>(emoticonCells_.size()))
        platform::ui::failMissingMember(QStringLiteral("ucAni_BBQS"), i);
    return *emoticonCells_[static_cast<size_t>(i)];
}

platform::ui::ControlArray<platform::ui::Image>& MainForm::jingRow(int view) {
    // Views 0 to 3 map to the four jing rows; any other view is reported as a missing img_jing
    // member.
    switch (view) {
        case 0: return img0_jing;
        case 1: return img1_jing;
        case 2: return img2_jing;
        case 3: return img3_jing;
        default: platform::ui::failMissingMember(QStringLiteral("img_jing"), view);
    }
}

void MainForm::hideJingTiles() {
    for (auto* tile : {&ZJ_image, &FJ_image, &UP_SHOW_image, &DOWN_SHOW_image}) tile->setVisible(false);
}

void MainForm::setSysmsgFontSize(double pt) {
    // The size is stored first so sysmsgFontSize() matches the lists. Each list gets the same 宋体
    // face, not bold.
    sysmsgFontSize_ = pt;
    for (auto& list : sysmsg_)
        platform::ui::setDesignFont(*list, {QStringLiteral("宋体"), pt, false});
}

void MainForm::hideActionBubbles() {
    for (int i = 0; i <= 2; ++i) {
        Speak[i].setVisible(false);
        tsSpeak[i].setVisible(false);
    }
    Words.setVisible(false);
}

void MainForm::setSysmsgLine(const QString& line) {
    // Replaces only the upper line; Sysmsg(1) keeps whatever it held.
    Sysmsg(0).Clear();
    Sysmsg(0).AddItem(line);
}

void MainForm::addSysmsgLine(const QString& text, bool cut) {
    // With cut, a 60-character text keeps its first 45 characters; a shorter one passes whole.
    const QString line = cut ? text.left(45) : text;
    auto& upper = Sysmsg(0);
    auto& lower = Sysmsg(1);
    // Adding a, b and c in turn from empty: a goes to Sysmsg(0) and b to Sysmsg(1). Then c moves b
    // up, dropping a, and puts c in Sysmsg(1).
    if (lower.ListCount() > 0) {
        const QString moved = lower.List(0);
        upper.Clear();
        upper.AddItem(moved);
        lower.Clear();
        lower.AddItem(line);
    } else if (upper.ListCount() > 0) {
        lower.Clear();
        lower.AddItem(line);
    } else {
        upper.Clear();
        upper.AddItem(line);
    }
}

}  // namespace table_window
