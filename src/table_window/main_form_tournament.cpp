// The design properties of the tournament's controls: the side buttons, the information
// strip and the countdown label on Pic1, and every control of the match panel and of the
// ranking panel (places in pixels of their container).

#include "common/design_pictures.h"
#include "common/palette.h"
#include "table_window/design_controls.h"
#include "table_window/main_form.h"

#include <array>

namespace table_window {

namespace {

namespace ui = platform::ui;
using design::designMembers;
using design::image;

// Colours (&HBBGGRR).
using common::kWhite;
using common::kYellow;
using common::kRed;
using common::kLightCyan;
constexpr uint32_t kOlive = 0x00C0C0;
constexpr uint32_t kPanelBack = 0xC0C000;

// The interface face of the designs; a label given no font keeps Label's default.
const QString kInterface = QStringLiteral("MS Sans Serif");
using common::kSong;

struct LabelDesign {
    QRectF place;
    ui::DesignFont font;  // empty name: the table window's font
    uint32_t fore = kWhite;
    const char* caption = "";
    bool autoSize = false;
    ui::Label::Alignment align = ui::Label::LeftJustify;
};

// A transparent label in its design state.
void label(ui::Label& l, const LabelDesign& d) {
    if (!d.font.name.isEmpty()) {
        l.setFontName(d.font.name);
        l.setFontSize(d.font.size);
        l.setFontBold(d.font.bold);
    }
    l.setForeColor(d.fore);
    l.setBackTransparent(true);
    l.setAlignment(d.align);
    l.move(d.place.x(), d.place.y(), d.place.width(), d.place.height());
    l.setCaption(QString::fromUtf8(d.caption));
    l.setAutoSize(d.autoSize);
}

// A picture box with its design picture, placed and hidden.
void pictureBox(ui::Surface& box, QRectF place) {
    box.setPicture(common::LoadDesignPicture(QStringLiteral("MainForm"), box.name()));
    box.move(place.x(), place.y(), place.width(), place.height());
    box.hide();
}

}  // namespace

void MainForm::designTournamentControls() {
    // The side buttons and the small button beside the first.
    ImgShowMatch.move(2, 237, 95, 36);
    ImgShowSort.move(680, 152, 9, 33);
    ImgShowMatch.hide();
    ImgShowSort.hide();
    image(ImgOpenMatchBtn, false, false, {664, 192, 25, 17});

    // The marquee, hidden until the match controls are laid out.
    moveWord1.Move(752, 376, 105, 33);
    moveWord1.hide();

    // The information strip (sized to its picture) with its title and two values.
    pictureBox(pic_matchinfo, {112, 600, 526, 34});
    const std::array<LabelDesign, 3> matchInfo{{
        {{96, 10, 105, 17}, {kSong, 10.5, false}, kLightCyan, "比赛倒计时"},
        {{285, 10, 49, 17}, {kSong, 10.5, false}, kLightCyan, "4000"},
        {{420, 10, 49, 17}, {kSong, 10.5, false}, kLightCyan, "10000"},
    }};
    label(lbl_matchinfo[0], matchInfo[0]);
    designMembers(lbl_matchinfo, 2);
    for (int k = 0; k < 3; ++k) {
        label(lbl_matchinfo[k], matchInfo[size_t(k)]);
        lbl_matchinfo[k].setVisible(true);
    }
    label(lbl_matchtime,
          {{456, 232, 141, 19}, {kSong, 14.25, true}, kYellow, "个人金币数封顶", true, ui::Label::Center});
    lbl_matchtime.setToolTipText(lbl_matchtime.caption());
    lbl_matchtime.setVisible(false);

    // The match panel.
    pictureBox(Pic_matchDetail, {832, 520, 94, 57});
    Pic_matchDetail.setBackColor(kPanelBack);
    ImgMatchListName.move(112, 56, 81, 57);
    image(ImgMatch[0], false, true, {500, 600, 137, 33});
    label(LblMathName[0],
          {{16, 56, 105, 25}, {kInterface, 13.5, true}, kYellow, "赛事名称", false, ui::Label::Center});
    label(LblMathStart[0], {{128, 64, 48, 13}, {}, kWhite, "开始时间", true});
    label(LblMathLeft[0], {{32, 88, 48, 13}, {}, kWhite, "剩余时间"});
    label(LblMathNum[0], {{136, 88, 96, 13}, {}, kWhite, "100000参与人数"});
    image(ImgUppage[0], false, true, {40, 368, 57, 25});
    label(LblShowPage[0], {{104, 368, 51, 20}, {kInterface, 12, false}, kWhite, "10/100", false, ui::Label::Center});
    image(ImgDownpage[0], false, true, {168, 368, 57, 25});
    image(ImgCloseList[0], false, true, {592, 8, 17, 17});
    label(LblServerTime, {{96, 8, 70, 24}, {kInterface, 13.5, false}, kRed, "15:37:30", true});
    label(LblShowName, {{344, 40, 196, 24}, {kInterface, 13.5, true}, kYellow, "当前查看", false, ui::Label::Center});
    label(LblShowTip[0], {{376, 64, 60, 13}, {}, kWhite, "开赛时间：", true});
    label(LblShowInfo[0], {{448, 64, 72, 13}, {}, kWhite, "当前查看赛事", true});
    label(LblNote, {{376, 136, 201, 25}, {kInterface, 12, false}, kOlive, "简介"});
    label(LblPrizeInfo[0], {{376, 240, 48, 13}, {}, kWhite, "奖励内容", true});
    label(LblShowLeftTime,
          {{376, 344, 193, 29}, {kInterface, 18, false}, kWhite, "醒目提醒剩余时间", false, ui::Label::Center});
    image(ImgSign, false, true, {400, 320, 113, 25});
    image(ImgShowSign, false, true, {464, 16, 49, 41});
    pictureBox(LMatchShow, {16, 112, 324, 166});
    label(LblInfoLMatch[0], {{96, 82, 55, 24}, {kInterface, 13.5, false}, kWhite, "10/100", true});

    // The ranking panel.
    pictureBox(Pic_sortDetail, {704, 536, 94, 33});
    ListSort.Move(24, 16, 25, 16);
    ListSort.hide();
    label(LblSortTime, {{344, 16, 70, 24}, {kInterface, 13.5, false}, kRed, "15:37:30", true});
    image(ImgRefresh, false, true, {560, 0, 49, 25});
    // Member 1 of the paging, page-number and close arrays sits on the ranking panel.
    const std::array<std::pair<ui::ControlArray<ui::Image>*, QRectF>, 3> ranking{{
        {&ImgUppage, {312, 168, 17, 25}},
        {&ImgDownpage, {312, 256, 17, 25}},
        {&ImgCloseList, {584, 8, 17, 17}},
    }};
    for (const auto& [array, place] : ranking) {
        auto& member = array->load(1);
        member.setContainer(&Pic_sortDetail);
        image(member, false, true, place);
    }
    auto& page = LblShowPage.load(1);
    page.setContainer(&Pic_sortDetail);
    label(page, {{312, 200, 19, 44}, {kInterface, 12, false}, kWhite, "10/100", false, ui::Label::Center});
    page.setVisible(true);
    const std::array<LabelDesign, 5> sortInfo{{
        {{496, 72, 48, 20}, {kInterface, 12, false}, kWhite, "第一名", true},
        {{496, 128, 43, 20}, {kInterface, 12, false}, kWhite, "111分", true},
        {{488, 184, 50, 20}, {kInterface, 12, false}, kWhite, "差20分", true},
        {{424, 352, 91, 20}, {kInterface, 12, false}, kWhite, "还有1分30秒", true},
        {{424, 272, 91, 20}, {kInterface, 12, false}, kWhite, "比赛规则："},
    }};
    designMembers(LblSortInfo, 4);
    for (int k = 0; k < 5; ++k) {
        label(LblSortInfo[k], sortInfo[size_t(k)]);
        LblSortInfo[k].setVisible(true);
    }
}

}  // namespace table_window
