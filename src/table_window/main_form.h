#pragma once
// The table window MainForm: a borderless skinned window around the 1024 x 768 table picture Pic1.
// It owns the game socket Winsock1, the pump timer TimerBong (50 ms, precise) and the
// heartbeat TimerKeepAlive (5 s), both off until the connection code switches them on,
// and the table's controls with their design properties (places in pixels of the 1024 x
// 768 design); the one-time table layout moves them to their places for the screen.

#include <QCursor>
#include <array>
#include <memory>

#include "platform/clock.h"
#include "platform/tcp_socket.h"
#include "platform/ui.h"
#include "platform/web_panel.h"
#include "widgets/ani_gif.h"
#include "widgets/apng.h"
#include "widgets/inode_pic.h"
#include "widgets/move_word.h"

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
    // Dealer marks: the marker picture and the dealer's wind character.
    platform::ui::Image Host{&Pic1, "Host"};
    platform::ui::Label Zhuang{&Pic1, "Zhuang"};
    // The location strip, with the room title, the emoticon and quick-phrase buttons and
    // the chat-window toggle over it.
    platform::ui::Image imgLocation{&Pic1, "imgLocation"};
    platform::ui::Label Location{&Pic1, "Location"};
    platform::ui::Image imgword1{&Pic1, "imgword1"};
    platform::ui::Image imgword2{&Pic1, "imgword2"};
    platform::ui::Label Lbchat{&Pic1, "Lbchat"};

    // The 回头一笑 banner.
    platform::ui::Image huMouYiXiao{&Pic1, "huMouYiXiao"};
    // The jing panel (正精 副精) with its tiles, the QX tile beside it, the 上精 and 下精
    // tiles and the previous ones.
    platform::ui::Image Pelko{&Pic1, "Pelko"};
    platform::ui::Image ZJ_image{&Pic1, "ZJ_image"};
    platform::ui::Image FJ_image{&Pic1, "FJ_image"};
    platform::ui::Image QX_Image{&Pic1, "QX_Image"};
    platform::ui::Image UP_SHOW_image{&Pic1, "UP_SHOW_image"};
    platform::ui::Image DOWN_SHOW_image{&Pic1, "DOWN_SHOW_image"};
    platform::ui::Image last_Up_Show_Image{&Pic1, "last_Up_Show_Image"};
    platform::ui::Image last_Down_Show_Image{&Pic1, "last_Down_Show_Image"};
    // The wind compass.
    platform::ui::Image ZhiNan{&Pic1, "ZhiNan"};
    // The seats' labels by view: name, gold, level title, tournament score and rank
    // (members 1 to 3 loaded by the layout).
    platform::ui::ControlArray<platform::ui::Label> Nid{&Pic1, "Nid"};
    platform::ui::ControlArray<platform::ui::Label> Cash{&Pic1, "Cash"};
    platform::ui::ControlArray<platform::ui::Label> Level{&Pic1, "Level"};
    platform::ui::ControlArray<platform::ui::Label> lbl_score{&Pic1, "lbl_score"};
    platform::ui::ControlArray<platform::ui::Label> lbl_sort{&Pic1, "lbl_sort"};
    // The tournament information strip with its title and two values, and the countdown
    // label.
    platform::ui::Surface pic_matchinfo{&Pic1, "pic_matchinfo"};
    platform::ui::ControlArray<platform::ui::Label> lbl_matchinfo{&pic_matchinfo, "lbl_matchinfo"};
    platform::ui::Label lbl_matchtime{&Pic1, "lbl_matchtime"};
    // The ready marks (by view; 1 to 3 loaded by the layout) and the ready-hand marks.
    platform::ui::ControlArray<platform::ui::Image> OK{&Pic1, "OK"};
    platform::ui::ControlArray<platform::ui::Image> imgTing{&Pic1, "imgTing"};
    // The koupai buttons.
    platform::ui::ControlArray<platform::ui::Image> imgKoupai{&Pic1, "imgKoupai"};
    // The dice of the dice animation.
    platform::ui::ControlArray<platform::ui::Image> Sai_Image{&Pic1, "Sai_Image"};
    // Action bubbles of views 1 to 3, their second pictures and the action word.
    platform::ui::ControlArray<platform::ui::Image> Speak{&Pic1, "Speak"};
    platform::ui::ControlArray<platform::ui::Image> tsSpeak{&Pic1, "tsSpeak"};
    platform::ui::Image Words{&Pic1, "Words"};
    // The chi and kong choice pictures.
    platform::ui::ControlArray<platform::ui::Image> Chi{&Pic1, "Chi"};
    platform::ui::ControlArray<platform::ui::Image> Gang{&Pic1, "Gang"};
    // The hand-result effect pictures 霸王 and 冲关 by view, and the prop-effect picture.
    platform::ui::ControlArray<platform::ui::Image> img_bawang{&Pic1, "img_bawang"};
    platform::ui::ControlArray<platform::ui::Image> img_chongguan{&Pic1, "img_chongguan"};
    platform::ui::Image Img_bg{&Pic1, "Img_bg"};
    // The rule notices, the base stake with its multiplier badge and small dice, and the
    // wealth multiplier with its badge.
    platform::ui::ControlArray<platform::ui::Label> lbfont{&Pic1, "lbfont"};
    platform::ui::Label lblDifen{&Pic1, "lblDifen"};
    platform::ui::Image imgBeishu{&Pic1, "imgBeishu"};
    platform::ui::ControlArray<platform::ui::Image> imgsezi{&Pic1, "imgsezi"};
    platform::ui::Label lbwealth{&Pic1, "lbwealth"};
    platform::ui::Image Imgwealth{&Pic1, "Imgwealth"};
    // The random seat-change banner: a golden plate with its dark red caption.
    platform::ui::Image ImgShuffle{&Pic1, "ImgShuffle"};
    platform::ui::Label LblShuffle{&Pic1, "LblShuffle"};
    // The countdown clock and its seconds.
    platform::ui::Image Time_Img{&Pic1, "Time_Img"};
    platform::ui::Label Number{&Pic1, "Number"};
    // The countdown before a hand: the golden digits 3, 2 and 1, shown one after the other
    // by the flip-book on Timer_ani.
    platform::ui::Image Picture_ani1{&Pic1, "Picture_ani1"};
    platform::ui::Image Picture_ani2{&Pic1, "Picture_ani2"};
    platform::ui::Image Picture_ani3{&Pic1, "Picture_ani3"};
    // The operation buttons 听 吃 碰 杠 胡 过 (1 to 5 loaded by the layout).
    platform::ui::ControlArray<platform::ui::Image> Operation{&Pic1, "Operation"};
    // The VIP badges by view, the jade task picture and the jade exchange button.
    platform::ui::ControlArray<platform::ui::Image> img_vip{&Pic1, "img_vip"};
    platform::ui::Image ImgJadeTask{&Pic1, "ImgJadeTask"};
    platform::ui::Image ImgJadeExch{&Pic1, "ImgJadeExch"};
    // The warehouse button.
    platform::ui::Image Bank{&Pic1, "Bank"};
    // One sprite per physical tile (1 to 135 loaded by the layout).
    platform::ui::ControlArray<platform::ui::Image> MJ_Image{&Pic1, "MJ_Image"};
    // The jing tile rows by view: member 0 is the hidden anchor of the design, the row's
    // tiles are loaded as copies of it while a jing score is shown.
    platform::ui::ControlArray<platform::ui::Image> img0_jing{&Pic1, "img0_jing"};
    platform::ui::ControlArray<platform::ui::Image> img1_jing{&Pic1, "img1_jing"};
    platform::ui::ControlArray<platform::ui::Image> img2_jing{&Pic1, "img2_jing"};
    platform::ui::ControlArray<platform::ui::Image> img3_jing{&Pic1, "img3_jing"};
    // The jing row of view 0..3; another view is the run-time error.
    platform::ui::ControlArray<platform::ui::Image>& jingRow(int view);

    // The logo in the bottom-right corner; WebBrowser1 sits inside it.
    platform::ui::Image Bird{&Pic1, "Bird"};
    // The chat line.
    platform::ui::TextBox Chat{&Pic1, "Chat"};
    // The nine-button bar and the four seat portraits (members 1.. loaded by the layout).
    platform::ui::ControlArray<platform::ui::Image> AnNiu{&Pic1, "AnNiu"};
    platform::ui::ControlArray<platform::ui::Image> Tou{&Pic1, "Tou"};
    // The effect animation over the table.
    widgets::ucAniGIF bombPlayer;
    // The emoticon cells ucAni_BBQS(0..3), one per view, hidden until the chat places and
    // fills one; another index is the run-time error.
    widgets::ucAniGIF& ucAni_BBQS(int i);
    // Floating panels on the table, hidden until their owners show them.
    platform::ui::Surface Pic_buy{&Pic1, "Pic_buy"};
    platform::ui::Surface Pic_chipinfo{&Pic1, "Pic_chipinfo"};
    platform::ui::Surface Pic_prizesort{&Pic1, "Pic_prizesort"};
    // The prize strip with the bet's confirm button (laid out with the prize panels).
    platform::ui::Surface Pic_prize{&Pic1, "Pic_prize"};
    platform::ui::Image Img_chip_bt{&Pic_prize, "Img_chip_bt"};
    // The prize strip's bet box, the owned cigarettes and the prize pool's digits (index
    // 11 the units; members 1 to 11 loaded in the design).
    platform::ui::TextBox Txt_chip{&Pic_prize, "Txt_chip"};
    platform::ui::Label Lb_mysmoke{&Pic_prize, "Lb_mysmoke"};
    platform::ui::ControlArray<platform::ui::Label> Lb_prize{&Pic_prize, "Lb_prize"};
    // The purchase panel's quantity, total price and available gold.
    platform::ui::TextBox Txt_buy_num{&Pic_buy, "Txt_buy_num"};
    platform::ui::Label Lb_buy_all{&Pic_buy, "Lb_buy_all"};
    platform::ui::Label Lb_buy_my{&Pic_buy, "Lb_buy_my"};
    // The own prize's 奖金 box and its digit sprites (index 10 the units; member 0 in the
    // design, 1 to 10 loaded by the prize layout).
    widgets::APNG APNG_prize;
    platform::ui::ControlArray<widgets::APNG> APNG_prizenum;
    // The jade reward over the table: the congratulation animation, the banner 获得 … 个翡翠
    // and the count's digits in its gap (member 0 in the design, more loaded per count).
    widgets::APNG APNG_Jadefinish;
    widgets::APNG APNG_JadeKuang;
    platform::ui::ControlArray<widgets::APNG> APNG_JadeNum;
    // The jade task panel and its three captions, which nothing changes; hidden.
    platform::ui::Surface Pic_Jadetask{&Pic1, "Pic_Jadetask"};
    platform::ui::Label LbJadedesk{&Pic_Jadetask, "LbJadedesk"};
    platform::ui::Label LbJadeprize{&Pic_Jadetask, "LbJadeprize"};
    platform::ui::Label laJadetaskname{&Pic_Jadetask, "laJadetaskname"};
    // The hidden canvas the score-change pictures are drawn on; it is never shown.
    platform::ui::Surface PicShowNum{&Pic1, "PicShowNum"};
    platform::ui::Surface Pic_matchDetail{&Pic1, "Pic_matchDetail"};
    platform::ui::Surface Pic_sortDetail{&Pic1, "Pic_sortDetail"};

    // The purchase panel's close, buy, plus and minus buttons and its payment images
    // (members 1 and 2; member 0 is the hidden template).
    platform::ui::Image Img_buy_close_bt{&Pic_buy, "Img_buy_close_bt"};
    platform::ui::Image Img_buy_buy_bt{&Pic_buy, "Img_buy_buy_bt"};
    platform::ui::Image Img_buy_add_bt{&Pic_buy, "Img_buy_add_bt"};
    platform::ui::Image Img_buy_reduce_bt{&Pic_buy, "Img_buy_reduce_bt"};
    platform::ui::ControlArray<platform::ui::Image> img_chzhi{&Pic_buy, "img_chzhi"};
    // The prize strip's bet buttons, its purchase button and its help image.
    platform::ui::Image Img_add_bt{&Pic_prize, "Img_add_bt"};
    platform::ui::Image Img_reduce_bt{&Pic_prize, "Img_reduce_bt"};
    platform::ui::Image Img_buy_bt{&Pic_prize, "Img_buy_bt"};
    platform::ui::Image Img_yan{&Pic_prize, "Img_yan"};
    // The prize-list button.
    platform::ui::Image bt_prizesort{&Pic1, "bt_prizesort"};
    // The tournament buttons on the table: the match and ranking panels' openers and the
    // small fold button beside the first.
    widgets::inode_pic ImgShowMatch{&Pic1, "ImgShowMatch"};
    widgets::inode_pic ImgShowSort{&Pic1, "ImgShowSort"};
    platform::ui::Image ImgOpenMatchBtn{&Pic1, "ImgOpenMatchBtn"};
    // The marquee of the tournament broadcasts and notices.
    widgets::moveWord moveWord1;
    // The match panel's title tab, list rows, sign-up button and signed-up mark (whose Tag
    // is the panel's drag flag).
    widgets::inode_pic ImgMatchListName{&Pic_matchDetail, "ImgMatchListName"};
    platform::ui::ControlArray<platform::ui::Image> ImgMatch{&Pic_matchDetail, "ImgMatch"};
    platform::ui::Image ImgSign{&Pic_matchDetail, "ImgSign"};
    platform::ui::Image ImgShowSign{&Pic_matchDetail, "ImgShowSign"};
    // Page and close buttons: member 0 on the match panel, member 1 on the ranking panel;
    // the ranking panel's refresh button.
    platform::ui::ControlArray<platform::ui::Image> ImgUppage{&Pic_matchDetail, "ImgUppage"};
    platform::ui::ControlArray<platform::ui::Image> ImgDownpage{&Pic_matchDetail, "ImgDownpage"};
    platform::ui::ControlArray<platform::ui::Image> ImgCloseList{&Pic_matchDetail, "ImgCloseList"};
    platform::ui::Image ImgRefresh{&Pic_sortDetail, "ImgRefresh"};
    // The match list's rows (name, start, time left, players), its page number (member 1
    // on the ranking panel) and the server clock.
    platform::ui::ControlArray<platform::ui::Label> LblMathName{&Pic_matchDetail, "LblMathName"};
    platform::ui::ControlArray<platform::ui::Label> LblMathStart{&Pic_matchDetail, "LblMathStart"};
    platform::ui::ControlArray<platform::ui::Label> LblMathLeft{&Pic_matchDetail, "LblMathLeft"};
    platform::ui::ControlArray<platform::ui::Label> LblMathNum{&Pic_matchDetail, "LblMathNum"};
    platform::ui::ControlArray<platform::ui::Label> LblShowPage{&Pic_matchDetail, "LblShowPage"};
    platform::ui::Label LblServerTime{&Pic_matchDetail, "LblServerTime"};
    // The details of the match viewed: name, line titles and values, description, prize
    // lines and the prominent time left.
    platform::ui::Label LblShowName{&Pic_matchDetail, "LblShowName"};
    platform::ui::ControlArray<platform::ui::Label> LblShowTip{&Pic_matchDetail, "LblShowTip"};
    platform::ui::ControlArray<platform::ui::Label> LblShowInfo{&Pic_matchDetail, "LblShowInfo"};
    platform::ui::Label LblNote{&Pic_matchDetail, "LblNote"};
    platform::ui::ControlArray<platform::ui::Label> LblPrizeInfo{&Pic_matchDetail, "LblPrizeInfo"};
    platform::ui::Label LblShowLeftTime{&Pic_matchDetail, "LblShowLeftTime"};
    // The card of a finished match over its row, and its lines.
    platform::ui::Surface LMatchShow{&Pic_matchDetail, "LMatchShow"};
    platform::ui::ControlArray<platform::ui::Label> LblInfoLMatch{&LMatchShow, "LblInfoLMatch"};
    // The ranking panel: the hidden list whose tag names the match shown, the match's start,
    // and the own place, points, gap, time left and rules.
    platform::ui::ListBox ListSort{&Pic_sortDetail, "ListSort"};
    platform::ui::Label LblSortTime{&Pic_sortDetail, "LblSortTime"};
    platform::ui::ControlArray<platform::ui::Label> LblSortInfo{&Pic_sortDetail, "LblSortInfo"};
    // The treasure-box pictures (members above 0 made by the box display) and the
    // plug-in's label.
    platform::ui::ControlArray<platform::ui::Image> ImgProp{&Pic1, "ImgProp"};
    platform::ui::Label LbProp{&Pic1, "LbProp"};

    // The title strip: close and minimise buttons (member 0 shown; 1 normal, 2 hover and
    // 3 pressed pictures held hidden), the drag strip, the title and the icon.
    platform::ui::ControlArray<platform::ui::Image> ImgClose{this, "ImgClose"};
    platform::ui::ControlArray<platform::ui::Image> ImgMin{this, "ImgMin"};
    platform::ui::Label LbMove{this, "LbMove"};
    platform::ui::Label lcaption{this, "lcaption"};
    platform::ui::Image ImgIcon{this, "ImgIcon"};
    // The store of the sixteen dice pictures, on the window beneath Pic1 and never seen
    // (1 to 15 loaded by the layout).
    platform::ui::ControlArray<platform::ui::Image> SZ_Image{this, "SZ_Image"};

    // The pointer of the table's picture buttons: a pointing hand.
    const QCursor& handCursor() const { return handCursor_; }

    // The two one-line system message lists; another index is the run-time error.
    platform::ui::ListBox& Sysmsg(int i);

    // The two embedded web panels on Pic1, hidden until shown: the page of the login reply
    // over the logo, and the advertisement under the seat-change banner.
    platform::WebPanel& WebBrowser1() { return *webBrowser1_; }
    platform::WebPanel& WebBrowser2() { return *webBrowser2_; }

    platform::Timer TimerBong;
    platform::Timer TimerKeepAlive;
    // Cycles the seat-change caption (1000 ms at design time, off).
    platform::Timer TimerShuffle;
    // Steps the countdown flip-book; interval 0 (silent) and enabled at design time.
    platform::Timer Timer_ani;
    // The chat line's flood guard: 800 ms, off at design time, used one-shot.
    platform::Timer TimerChat;
    // The plug-in label's countdown and the treasure-box movement (50 ms at design time,
    // off).
    platform::Timer TimerProp;
    platform::TcpSocket& Winsock1() { return *socket_; }

    // The action bubbles Speak(0..2), the second bubbles tsSpeak(0..2) and the action
    // word Words hidden.
    void hideActionBubbles();
    // The jing tiles ZJ_image and FJ_image of the panel and the lifted UP_SHOW_image and
    // DOWN_SHOW_image hidden.
    void hideJingTiles();
    // Clears Sysmsg(0) and adds one line.
    void setSysmsgLine(const QString& line);
    // The first 45 characters of text (all of it when not `cut`) into the two-line area,
    // the older line above: with a line in Sysmsg(1) that line moves up to Sysmsg(0) and
    // the new one goes to Sysmsg(1); else with a line in Sysmsg(0) the new one goes to
    // Sysmsg(1); else to Sysmsg(0).
    void addSysmsgLine(const QString& text, bool cut = true);
    // Font size of both system message lists, in points.
    double sysmsgFontSize() const { return sysmsgFontSize_; }
    void setSysmsgFontSize(double pt);

  private:
    // The design properties of the table's controls.
    void designTableControls();
    // Those of the floating panels' and the prize strip's buttons and the treasure-box
    // pictures.
    void designPanelControls();
    // Those of the tournament's buttons, strip and labels on the table and of the match
    // and ranking panels.
    void designTournamentControls();
    QCursor handCursor_;
    std::array<std::unique_ptr<platform::ui::ListBox>, 2> sysmsg_;
    std::array<std::unique_ptr<widgets::ucAniGIF>, 4> emoticonCells_;
    std::unique_ptr<platform::TcpSocket> socket_;
    std::unique_ptr<platform::WebPanel> webBrowser1_;
    std::unique_ptr<platform::WebPanel> webBrowser2_;
    double sysmsgFontSize_ = 9;
};

}  // namespace table_window
