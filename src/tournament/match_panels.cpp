// The layout and the reset of the two floating tournament panels: the match panel
// (list rows, details, paging, the finished match's card) and the ranking panel (list,
// own place, rules, paging, refresh). Places are pixels of the panel, not scaled.

#include <QPainter>

#include "common/picture_loaders.h"
#include "common/palette.h"
#include "tournament/tournament.h"

namespace tournament {

namespace {

namespace ui = platform::ui;

using common::kGif;
using common::kSong;
// The detail lines' titles and values.
constexpr uint32_t kDetailColour = 0xB2CEF8;
// The card's four further lines.
constexpr uint32_t kCardColour = 0x4E90D9;
// The ranking's own place, points and gap.
using common::kRed;
constexpr uint32_t kRulesColour = 0x60C5FF;
constexpr uint32_t kListBack = 0x000C1A;

// Rows of the match list, detail lines, card lines.
using match_list::kRows;
constexpr int kRowStep = 65;
using match_list::kDetailLines;
constexpr int kCardLines = 7;

// Calls f on every loaded member of an array, in index order.
template <class T, class F>
void forEachMember(ui::ControlArray<T>& arr, F f) {
    for (int i = 0; i <= arr.ubound(); ++i)
        if (arr.isLoaded(i)) f(arr[i]);
}

// A label that keeps its box: fixed size, with this alignment.
void fixedLabel(ui::Label& l, ui::Label::Alignment align) {
    l.setAutoSize(false);
    l.setAlignment(align);
}

// A paging or close button in its resting state: tag "0" and this picture.
void restButton(ui::Image& img, int picture) {
    img.tag = QStringLiteral("0");
    common::LoadResToControl(picture, kGif, img);
}

}  // namespace

void Tournament::initMatchDetailUI() {
    auto& f = links_.form;
    const bool small = links_.table.ScaleY < 1;
    f.Pic_matchDetail.hide();
    f.ImgCloseList[0].move(592, 8);

    // The title tab.
    auto& tab = f.ImgMatchListName;
    tab.move(5.0, 5.0);
    tab.init();
    tab.setiState(0);
    if (auto picture = common::LoadResPicture(1520, kGif)) tab.setMouseOriPic(*picture);
    tab.setiCaption(QStringLiteral("   ") + table_window::MainForm::kDesignCaption);
    tab.setiFontSize(12);
    tab.setiColor(0x32CCFF);
    tab.tag = QStringLiteral("0");
    tab.refresh();

    f.LblServerTime.move(128, 16);
    f.LblServerTime.setCaption({});

    // Row 0: the name with the start to its right, the time left and the players below.
    f.ImgMatch[0].move(15, 55);
    f.ImgMatch[0].setVisible(false);
    auto& name = f.LblMathName[0];
    name.move(25, 60, 175, 25);
    fixedLabel(name, ui::Label::Center);
    auto& start = f.LblMathStart[0];
    start.move(name.left() + name.width() + 2, name.top() + (name.height() - start.height()) / 2);
    auto& left = f.LblMathLeft[0];
    left.setLeft(name.left());
    left.setTop(name.top() + name.height() + (small ? 2 : 0));
    left.setWidth(name.width());
    fixedLabel(left, ui::Label::Center);
    f.LblMathNum[0].move(start.left(), left.top());

    // Rows 1 to 4, each 65 px below the one before.
    for (int i = 1; i < kRows; ++i) {
        f.ImgMatch.load(i).zOrder(0);
        for (auto* arr : {&f.LblMathName, &f.LblMathStart, &f.LblMathLeft, &f.LblMathNum}) arr->load(i).zOrder(0);
        f.ImgMatch[i].move(f.ImgMatch[0].left(), f.ImgMatch[i - 1].top() + kRowStep);
        auto& rowName = f.LblMathName[i];
        fixedLabel(rowName, ui::Label::Center);
        rowName.move(name.left(), f.LblMathName[i - 1].top() + kRowStep, name.width(), name.height());
        f.LblMathStart[i].move(start.left(), f.LblMathStart[i - 1].top() + kRowStep);
        auto& rowLeft = f.LblMathLeft[i];
        fixedLabel(rowLeft, ui::Label::Center);
        rowLeft.move(left.left(), f.LblMathLeft[i - 1].top() + kRowStep, left.width(), rowLeft.height());
        f.LblMathNum[i].move(f.LblMathNum[0].left(), f.LblMathNum[i - 1].top() + kRowStep);
    }

    // The details: the viewed match's name, then four titled lines 18 px apart, each
    // value right after its title as the design font measures it.
    f.LblShowName.move(377, 22, 196, 24);
    fixedLabel(f.LblShowName, ui::Label::Center);
    const char* const titles[kDetailLines] = {"开赛时间：", "人数限制：", "比赛时长：", "报名费用："};
    for (int i = 0; i < kDetailLines; ++i) {
        auto& tip = f.LblShowTip.load(i);
        auto& info = f.LblShowInfo.load(i);
        tip.setCaption(QString::fromUtf8(titles[i]));
        tip.move(f.LblShowName.left(), i == 0 ? 53 : f.LblShowTip[i - 1].top() + 18);
        info.move(tip.left() + tip.width(), tip.top());
    }
    for (int i = 0; i < kDetailLines; ++i) {
        for (ui::Label* l : {&f.LblShowTip[i], &f.LblShowInfo[i]}) {
            l->setForeColor(kDetailColour);
            l->setFontSize(10);
            l->setFontName(kSong);
        }
    }
    auto& note = f.LblNote;
    const auto& lastTip = f.LblShowTip[kDetailLines - 1];
    note.setFontName(kSong);
    note.move(f.LblShowName.left() + 3, small ? lastTip.top() + 3 : lastTip.top() + lastTip.height() + 20,
              f.LblShowName.width(), 78);
    note.setFontSize(10);
    note.setAutoSize(false);
    auto& prize = f.LblPrizeInfo[0];
    prize.setFontSize(10);
    prize.setFontName(kSong);
    prize.setForeColor(kDetailColour);
    prize.setCaption({});
    prize.move(f.LblShowName.left(), note.top() + note.height() + 9 + (small ? 2 : 0));
    prize.setAutoSize(true);
    f.LblShowLeftTime.setFontSize(18);
    f.LblShowLeftTime.move(352, 326, 265, 29);
    f.ImgSign.move(496, 360);
    f.ImgShowSign.move(464, 16);

    // The paging row.
    f.ImgUppage[0].move(177, 372);
    f.LblShowPage[0].move(228, 376);
    f.ImgDownpage[0].move(280, 372);

    // The card: its first three lines stand where a row's texts stand on the row
    // background, four further lines below them.
    f.LMatchShow.move(f.LMatchShow.Left(), f.LMatchShow.Top(), 324, 166);
    for (int i = 1; i < kCardLines; ++i) f.LblInfoLMatch.load(i);
    const ui::Label* const rowTexts[3] = {&name, &start, &left};
    const auto& rowBack = f.ImgMatch[0];
    for (int i = 0; i < 3; ++i) {
        const ui::Label& from = *rowTexts[i];
        auto& line = f.LblInfoLMatch[i];
        line.setAlignment(from.alignment());
        line.setAutoSize(from.autoSize());
        line.move(from.left() - rowBack.left(), from.top() - rowBack.top(), from.width(), from.height());
        line.setFontSize(from.fontSize());
        line.setForeColor(from.foreColor());
    }
    for (int i = 3; i < kCardLines; ++i) {
        auto& line = f.LblInfoLMatch[i];
        line.move(96, (i - 3) * 27 + 60);
        line.setForeColor(kCardColour);
        line.setAutoSize(true);
        line.setFontSize(14);
        line.setFontName(kSong);
    }
}

void Tournament::resetMatchDetailUI() {
    auto& f = links_.form;
    f.LMatchShow.hide();
    forEachMember(f.LblInfoLMatch, [](ui::Label& l) {
        l.setCaption({});
        l.setVisible(false);
    });
    f.ImgSign.setVisible(false);
    f.ImgShowSign.setVisible(false);

    for (auto [button, inactive] : {std::pair{&f.ImgUppage[0], 1537}, {&f.ImgDownpage[0], 1540}}) {
        button->setEnabled(false);
        restButton(*button, inactive);
    }
    f.LblShowPage[0].setCaption(QStringLiteral("1/1"));
    restButton(f.ImgCloseList[0], 1514);
    f.ImgMatchListName.show();

    // The rows keep their visibility.
    for (int i = 0; i < kRows; ++i) {
        f.LblMathName[i].tag.clear();
        for (auto* arr : {&f.LblMathName, &f.LblMathStart, &f.LblMathLeft, &f.LblMathNum}) (*arr)[i].setCaption({});
        restButton(f.ImgMatch[i], 1522);
    }

    f.LblShowName.setCaption({});
    for (int i = 0; i < kDetailLines; ++i) {
        f.LblShowTip[i].setVisible(false);
        f.LblShowInfo[i].setCaption({});
    }
    forEachMember(f.LblPrizeInfo, [](ui::Label& l) {
        l.setCaption({});
        l.setVisible(false);
    });
    f.LblNote.setCaption({});
    f.LblShowLeftTime.setCaption({});
    f.Pic_matchDetail.tag.clear();
}

void Tournament::initSortDetailUI() {
    auto& f = links_.form;
    f.Pic_sortDetail.hide();
    f.ImgCloseList[1].move(592, 8);
    f.LblSortTime.move(344, 16);
    f.LblSortTime.setCaption({});

    // The paging column.
    f.ImgUppage[1].move(310, 256);
    f.LblShowPage[1].move(280, 282, 50, 45);
    f.LblShowPage[1].setAlignment(ui::Label::RightJustify);
    f.ImgDownpage[1].move(310, 310);

    auto& list = f.ListSort;
    list.setForeColor(0xFFFFFF);
    ui::DesignFont font = ui::designFontOf(list);
    font.size = 10;
    ui::setDesignFont(list, font);
    list.Move(23, 68, 300, 320);
    list.setBackColor(kListBack);

    // Own place, points and gap in red down the right, the time left and the rules below.
    auto& info = f.LblSortInfo;
    info[0].move(486, 80);
    info[0].setAutoSize(true);
    info[0].setForeColor(kRed);
    info[1].move(info[0].left(), 130);
    info[1].setAutoSize(true);
    info[1].setForeColor(kRed);
    info[2].setAutoSize(false);
    info[2].move(info[0].left(), 185, 58, 20);
    info[2].setForeColor(kRed);
    info[2].setAlignment(ui::Label::Center);
    info[4].setAutoSize(false);
    info[4].move(356, 244, 241, 96);
    info[4].setFontName(kSong);
    info[4].setFontSize(10);
    info[4].setForeColor(kRulesColour);
    info[4].setAlignment(ui::Label::LeftJustify);
    info[3].setAutoSize(false);
    info[3].move(355, 365, 240, 45);
    info[3].setAlignment(ui::Label::Center);

    // The background into the persistent drawing, which covers the whole picture even
    // while the panel is still at its design size; the ranking table is drawn over it.
    auto& panel = f.Pic_sortDetail;
    QImage& canvas = panel.canvas(panel.picture().image().size());
    canvas.fill(Qt::transparent);
    if (!panel.picture().isNull()) {
        QPainter p(&canvas);
        p.drawImage(0, 0, panel.picture().image());
    }
    panel.update();

    f.ImgRefresh.move(560, 368);
}

void Tournament::resetSortDetailUI() {
    auto& f = links_.form;
    auto& page = f.LblShowPage[1];
    for (ui::Image* button : {&f.ImgUppage[1], &f.ImgDownpage[1]}) {
        button->setEnabled(false);
        button->setVisible(false);
    }
    page.setCaption({});
    page.setVisible(false);
    restButton(f.ImgUppage[1], 1529);
    restButton(f.ImgDownpage[1], 1532);
    page.setCaption(QStringLiteral("1/1"));
    restButton(f.ImgCloseList[1], 1514);
    f.LblSortInfo[0].tag.clear();

    f.ListSort.hide();
    f.ListSort.Clear();
    f.ListSort.tag.clear();
    for (int i = 0; i <= 4; ++i) f.LblSortInfo[i].setCaption({});

    // Waiting for the match's state before a refresh may be asked for.
    f.ImgRefresh.tag = QStringLiteral("2");
    common::LoadResToControl(1554, kGif, f.ImgRefresh);
    f.ImgRefresh.setEnabled(false);
    f.ImgRefresh.setVisible(false);
}

}  // namespace tournament
