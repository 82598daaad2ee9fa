// The design properties of the table's controls on Pic1: stretch, visibility, place and
// size in pixels of the 1024 x 768 design, fonts, colours, captions, the design pictures,
// and the control arrays' members that exist in the design.

#include "common/design_pictures.h"
#include "common/palette.h"
#include "table_window/design_controls.h"
#include "table_window/main_form.h"

#include <QPalette>
#include <array>

namespace table_window {

namespace {

namespace ui = platform::ui;
using design::designMembers;
using design::image;

// Colours (&HBBGGRR).
constexpr uint32_t kGreen = 0x00FF00;
using common::kLightCyan;
using common::kYellow;
using common::kDarkRed;
constexpr uint32_t kLightGold = 0x80E6FF;
using common::kWhite;
constexpr uint32_t kDarkBlue = 0xC00000;
using common::kSong;
const QString kSans = QStringLiteral("Noto Sans CJK SC");

void label(ui::Label& l, QRectF place, double pt, bool bold, uint32_t fore, const QString& caption = {},
           ui::Label::Alignment align = ui::Label::LeftJustify) {
    l.setFontName(kSong);
    l.setFontSize(pt);
    l.setFontBold(bold);
    l.setForeColor(fore);
    l.setBackTransparent(true);
    l.setAlignment(align);
    l.move(place.x(), place.y(), place.width(), place.height());
    l.setCaption(caption);
}

// A one-line box of the panels: no frame, text centred, one colour on one background.
void textBox(ui::TextBox& box, QRectF place, const ui::DesignFont& font, uint32_t fore, uint32_t back) {
    QPalette colours;
    colours.setColor(QPalette::Base, ui::fromBgr(back));
    colours.setColor(QPalette::Text, ui::fromBgr(fore));
    box.setPalette(colours);
    ui::setDesignFont(box, font);
    box.setFrame(false);
    box.setAlignment(Qt::AlignCenter);
    box.Move(place.x(), place.y(), place.width(), place.height());
}

}  // namespace

void MainForm::designTableControls() {
    // Dealer marks (the small layout moves them at start-up).
    image(Host, false, false, {5, 205, 40, 40}, "Host");
    label(Zhuang, {48, 205, 30, 30}, 18, true, kYellow, {}, ui::Label::Center);
    Zhuang.setVisible(false);

    // The location strip and what lies over it.
    image(imgLocation, false, true, {632, 654, 394, 39}, "imgLocation");
    image(imgword1, false, true, {640, 660, 29, 27});
    image(imgword2, false, true, {668, 660, 29, 27});
    Lbchat.setBackTransparent(true);
    Lbchat.setCursor(handCursor_);
    Lbchat.move(594, 694, 25, 33);

    image(huMouYiXiao, false, true, {336, 320, 364, 77}, "huMouYiXiao");

    // The jing panel and the tiles lifted out of the wall for show.
    image(Pelko, true, true, {890, 100, 124, 107}, "Pelko");
    image(ZJ_image, true, false, {910, 150, 41, 57});
    image(FJ_image, true, false, {960, 150, 41, 57});
    image(QX_Image, true, false, {845, 125, 41, 57});
    image(UP_SHOW_image, true, false, {416, 264, 41, 57});
    image(DOWN_SHOW_image, true, false, {544, 264, 41, 57});
    image(last_Up_Show_Image, true, false, {416, 264, 41, 57});
    image(last_Down_Show_Image, true, false, {544, 264, 41, 57});
    image(ZhiNan, true, false, {3, 122, 77, 77});

    // Seat labels, member 0 in the design.
    label(Nid[0], {181, 700, 150, 18}, 9, false, kLightCyan);
    label(Cash[0], {181, 724, 150, 18}, 9, false, kLightCyan);
    label(Level[0], {181, 744, 150, 18}, 10.5, false, kLightCyan);
    // The tournament score and place: placed by the seat layout.
    label(lbl_score[0], {0, 0, 161, 17}, 9, false, kYellow);
    label(lbl_sort[0], {0, 0, 161, 17}, 9, false, kYellow);

    // Ready marks and ready-hand marks by view, koupai buttons.
    image(OK[0], false, false, {490, 570, 51, 55}, "OK");
    image(imgTing[0], false, false, {440, 550, 40, 24}, "imgTing");
    designMembers(imgTing, 3);
    const QPointF ting[4] = {{440, 550}, {95, 300}, {460, 175}, {770, 300}};
    for (int v = 0; v < 4; ++v) imgTing[v].move(ting[v].x(), ting[v].y());
    image(imgKoupai[0], false, false, {450, 500, 87, 31});
    designMembers(imgKoupai, 1);
    imgKoupai[1].move(577, 500);

    // The two dice of the dice animation.
    image(Sai_Image[0], false, false, {440, 330, 50, 56});
    designMembers(Sai_Image, 1);
    Sai_Image[1].move(500, 330);

    // Action bubbles of views 1, 2 and 3, each with its own bubble picture, their second
    // pictures, the action word.
    const QRectF speak[3] = {{128, 330, 135, 81}, {464, 128, 115, 83}, {568, 136, 135, 81}};
    image(Speak[0], true, false, speak[0], "Speak0");
    image(tsSpeak[0], true, false, speak[0].translated(0, 84));
    designMembers(Speak, 2);
    designMembers(tsSpeak, 2);
    for (int i = 1; i < 3; ++i) {
        Speak[i].move(speak[i].x(), speak[i].y(), speak[i].width(), speak[i].height());
        Speak[i].setPicture(common::LoadDesignPicture(QStringLiteral("MainForm"), QStringLiteral("Speak%1").arg(i)));
        tsSpeak[i].move(speak[i].x(), speak[i].y() + 84, speak[i].width(), speak[i].height());
    }
    image(Words, true, false, {304, 160, 83, 73});

    // Chi and kong choices, stacked upwards beside the operation buttons.
    image(Chi[0], true, false, {560, 328, 33, 25});
    designMembers(Chi, 5);
    for (int i = 1; i <= 5; ++i) Chi[i].move(560, 328 - 24 * i);
    image(Gang[0], true, false, {600, 328, 33, 25});
    designMembers(Gang, 4);
    for (int i = 1; i <= 4; ++i) Gang[i].move(600, 328 - 24 * i);

    // Hand-result effects by view, the prop effect and the effect animation.
    const QPointF effect[4] = {{440, 560}, {120, 300}, {440, 100}, {820, 300}};
    image(img_bawang[0], false, false, {effect[0].x(), effect[0].y(), 80, 40}, "img_bawang");
    image(img_chongguan[0], false, false, {effect[0].x(), effect[0].y() + 40, 80, 40}, "img_chongguan");
    designMembers(img_bawang, 3);
    designMembers(img_chongguan, 3);
    for (int v = 1; v < 4; ++v) {
        img_bawang[v].move(effect[v].x(), effect[v].y());
        img_chongguan[v].move(effect[v].x(), effect[v].y() + 40);
    }
    image(Img_bg, true, false, {260, 400, 150, 143}, "Img_bg");
    bombPlayer.Move(260, 400, 119, 127);
    bombPlayer.hide();

    // Rule notices, base stake, wealth multiplier.
    const char* const notices[3] = {"骰子点数加倍", "最少金币定倍数", "个人金币数封顶"};
    label(lbfont[0], {424, 280, 180, 24}, 14.25, true, kYellow, QString::fromUtf8(notices[0]),
          ui::Label::Center);
    lbfont[0].setVisible(false);
    designMembers(lbfont, 2);
    for (int k = 1; k < 3; ++k) {
        lbfont[k].move(424, 280 + 32 * k);
        lbfont[k].setCaption(QString::fromUtf8(notices[k]));
    }
    label(lblDifen, {56, 277, 40, 28}, 18, false, kGreen, QStringLiteral("1"));
    lblDifen.setVisible(false);
    image(imgBeishu, false, false, {4, 276, 80, 29}, "imgBeishu");
    image(imgsezi[0], false, false, {16, 270, 24, 24}, "imgsezi");
    designMembers(imgsezi, 1);
    imgsezi[1].move(48, 270);
    label(lbwealth, {60, 310, 60, 28}, 18, false, kGreen, QStringLiteral("10"));
    // Sized to its caption: a multiple of five digits or more is wider than the badge.
    lbwealth.setAutoSize(true);
    lbwealth.setVisible(false);
    image(Imgwealth, false, false, {0, 310, 120, 32}, "Imgwealth");

    // The seat-change banner, centred text on the plate.
    image(ImgShuffle, false, false, {136, 520, 185, 35}, "ImgShuffle");
    label(LblShuffle, {136, 526, 185, 25}, 14.25, false, kDarkRed, {}, ui::Label::Center);
    LblShuffle.setVisible(false);

    // The countdown clock.
    image(Time_Img, true, false, {880, 227, 81, 38}, "Time_Img");
    label(Number, {928, 232, 24, 24}, 18, false, kGreen, {}, ui::Label::Center);
    Number.setVisible(false);

    // The countdown digits, hidden in the middle of the table.
    image(Picture_ani1, false, false, {462, 368, 100, 137}, "Picture_ani1");
    image(Picture_ani2, false, false, {458, 370, 111, 133}, "Picture_ani2");
    image(Picture_ani3, false, false, {472, 369, 80, 134}, "Picture_ani3");

    // Operation buttons, member 0 in the design; their pictures come with the layout.
    image(Operation[0], false, false, {358, 461, 50, 71});
    Operation[0].setCursor(handCursor_);

    // VIP badges, jade buttons, warehouse button.
    image(img_vip[0], false, true, {68, 730, 41, 35}, "img_vip");
    designMembers(img_vip, 3);
    const QPointF vip[4] = {{68, 730}, {50, 60}, {394, 60}, {740, 60}};
    for (int v = 1; v < 4; ++v) {
        img_vip[v].move(vip[v].x(), vip[v].y());
        img_vip[v].setVisible(true);
    }
    image(ImgJadeTask, false, false, {3, 450, 85, 85});
    image(ImgJadeExch, false, true, {3, 623, 93, 29});
    image(Bank, true, false, {688, 624, 54, 31}, "Bank");
    Bank.setToolTipText(QStringLiteral("单击打开您的道具仓库"));

    // The tile sprites, member 0 in the design.
    image(MJ_Image[0], true, false, {0, 0, 41, 57});

    // The anchors of the jing rows, by view.
    const QPointF jing[4] = {{400, 448}, {248, 312}, {408, 200}, {736, 300}};
    const char* const jingNames[4] = {"img0_jing", "img1_jing", "img2_jing", "img3_jing"};
    for (int v = 0; v < 4; ++v) image(jingRow(v)[0], true, false, {jing[v].x(), jing[v].y(), 41, 57}, jingNames[v]);

    image(Bird, true, true, {936, 680, 82, 80}, "Bird");

    // The chat line: light cyan on black, hidden until the layout shows it.
    QPalette chat;
    chat.setColor(QPalette::Base, Qt::black);
    chat.setColor(QPalette::Text, ui::fromBgr(kLightCyan));
    Chat.setPalette(chat);
    Chat.setFont(ui::makeFont(kSong, 15, false));
    Chat.setFrame(false);
    Chat.Move(318, 729, 244, 18);
    Chat.hide();

    // The dice picture store on the window itself.
    image(SZ_Image[0], true, false, {0, 0, 30, 30});
}

void MainForm::designPanelControls() {
    // The purchase panel's buttons and payment images.
    image(Img_buy_reduce_bt, false, true, {96, 40, 31, 31});
    image(Img_buy_add_bt, false, true, {232, 40, 31, 31});
    image(Img_buy_buy_bt, false, true, {136.667, 128, 80, 36});
    image(Img_buy_close_bt, false, true, {308.667, 10, 31, 31});
    image(img_chzhi[0], false, false, {48, 184, 95, 63});
    designMembers(img_chzhi, 2);
    img_chzhi[2].move(210, 184);
    for (int i = 1; i <= 2; ++i) img_chzhi[i].setVisible(true);

    // The backgrounds of the purchase panel, the prize strip, the draw's explanation and
    // the prize list.
    for (auto* panel : {&Pic_buy, &Pic_prize, &Pic_chipinfo, &Pic_prizesort})
        panel->setPicture(common::LoadDesignPicture(QStringLiteral("MainForm"), panel->name()));

    // The purchase panel's quantity (bold, centred, no frame) and its two sums.
    textBox(Txt_buy_num, {128.667, 40, 101, 31}, {kSong, 18, true}, 0x000000, 0xFFFFFF);
    label(Lb_buy_all, {48, 72, 249, 25}, 12, true, kLightGold, {}, ui::Label::Center);
    label(Lb_buy_my, {48, 96, 249, 25}, 12, true, kLightGold, {}, ui::Label::Center);

    // The prize strip: the bet box (green on black), the owned cigarettes and the prize
    // pool's twelve digits, 10 px apart.
    textBox(Txt_chip, {248, 8, 25, 16}, {kSans, 9.75, false}, kGreen, 0x000000);
    label(Lb_mysmoke, {400, 8, 73, 17}, 12, false, kGreen);
    Lb_mysmoke.setFontName(kSans);
    label(Lb_prize[0], {350.0 / 15, 100.0 / 15, 10, 17}, 12, true, kGreen);
    Lb_prize[0].setFontName(kSans);
    Lb_prize[0].setVisible(false);
    designMembers(Lb_prize, 11);
    image(Img_chip_bt, false, true, {310, 3.333, 47, 25});

    // The own prize's box and digits over the table, hidden.
    APNG_prize.setGeometry(200, 280, 603, 115);
    APNG_prize.hide();
    APNG_prizenum[0].setGeometry(340, 315, 38, 53);
    APNG_prizenum[0].hide();

    // The jade task panel with its white captions and its dark blue title below the
    // picture's 70 rows; the jade reward's controls, all hidden until the jade set-up.
    Pic_Jadetask.setPicture(common::LoadDesignPicture(QStringLiteral("MainForm"), Pic_Jadetask.name()));
    Pic_Jadetask.move(680, 88, 200, 70);
    Pic_Jadetask.hide();
    label(LbJadedesk, {8, 24, 185, 17}, 9, false, kWhite, QStringLiteral("最后一张牌出单3并获胜可获得"), ui::Label::Center);
    label(LbJadeprize, {8, 40, 177, 17}, 9, false, kWhite, QStringLiteral("翡翠任务描述"), ui::Label::Center);
    label(laJadetaskname, {-16, 72, 185, 25}, 12, false, kDarkBlue, QStringLiteral("翡翠任务名称"), ui::Label::Center);
    APNG_Jadefinish.hide();
    APNG_JadeKuang.hide();
    APNG_JadeNum[0].hide();

    // The prize strip's buttons (their pictures come with the prize layout) and the
    // prize-list button.
    image(Img_reduce_bt, false, true, {226, 8, 19, 19});
    image(Img_add_bt, false, true, {288, 8, 19, 19});
    image(Img_yan, false, true, {160, 0, 28, 30});
    image(Img_buy_bt, false, true, {496, 2.667, 24, 26});
    image(bt_prizesort, false, false, {930, 625, 96, 30});

    // The treasure boxes and the plug-in's label (dark blue, bold).
    image(ImgProp[0], true, false, {464, 534, 105, 65});
    ImgProp[0].setCursor(handCursor_);
    label(LbProp, {408, 576, 177, 33}, 15, true, 0xC00000);
    LbProp.setVisible(false);
}

}  // namespace table_window
