#pragma once
// The table window's own behaviour: the skin and caption buttons, the drag strip, the
// exit and notice dialogs, the hot keys, the nine-button bar, the portraits with their
// player tip, the web panels' events, and the side windows these show and hide.

#include <QImage>
#include <QPoint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/image_ids.h"
#include "connection/lobby_link.h"
#include "connection/table_release.h"
#include "connection/connection_links.h"
#include "platform/prop_plugin.h"
#include "table_window/chat_windows.h"
#include "table_window/frm_reconnect.h"
#include "table_window/main_form.h"
#include "table_window/score_window.h"
#include "table_window/side_windows.h"
#include "table_window/speak_box.h"
#include "table_window/table_window_port.h"
#include "widgets/animation.h"

namespace table_window {

struct TableWindowLinks {
    MainForm& form;
    // The connection code's records, socket, timers, clock, process and port.
    connection::ConnectionLinks& conn;
    connection::TableRelease& release;
    connection::LobbyLink& lobby;
    platform::PropHost& prop;
    platform::ui::Forms* forms;
    // The picture ids of the button bar and of the koupai buttons.
    const common::ImageIds& ids;
    // The reconnect window, unloaded when the player leaves the table.
    ReconnectWindow& reconnectWindow;
    // The windows the Client owns and the item, settlement and chat procedures.
    TableWindowPort& port;
};

class TableWindow {
  public:
    explicit TableWindow(TableWindowLinks links);
    ~TableWindow();

    // ---- Skin and caption ----
    void DrawSkin();
    void ImgClose_Click(int index);
    void ImgClose_MouseDown(int index);
    void ImgClose_MouseMove(int index);
    void ImgClose_MouseUp(int index);
    void ImgMin_Click(int index);
    void ImgMin_MouseDown(int index);
    void ImgMin_MouseMove(int index);
    void ImgMin_MouseUp(int index);
    void LbMove_MouseDown(int button);
    void LbMove_MouseMove();
    void Form_MouseMove();
    bool CaptionBtnsNormal = true;
    // Whether the first entry of the listing of `path` (wildcards allowed, files only,
    // sorted by name) is exactly fileName.
    static bool Is_File_Exist(const QString& path, const QString& fileName);

    // ---- Layout: portraits and button bar (steps of the table set-up's one-time layout) ----
    // The four portraits: Tou(1..3) loaded and shown, all four placed.
    void layoutPortraits();
    // The button bar: AnNiu(1..8) loaded, shown and put to the front; pictures, latches,
    // places; the start / continue button latched.
    void layoutButtonBar();

    // ---- Button bar ----
    void AnNiu_Click(int index);
    // The chat line `text` as the send button and Enter compose it (the own nickname and
    // "&说道: ", or, when the addressee's prefix occurs in it, the nickname, the prefix
    // and the line without it, addressed to `ChatToSeat`), sent; the prefix cleared.
    // Nothing when the text is empty or only the prefix (blanks around it allowed).
    // Returns whether a frame was queued.
    bool sendChatLine(const QString& text);
    // `line` without the first occurrence of `ChatPrefix`, or nothing when the prefix is
    // empty or absent: the user may have typed before the prefix, so it counts wherever
    // it stands, and only the prefix itself is cut.
    std::optional<QString> withoutChatPrefix(const QString& line) const;
    void AnNiu_MouseMove(int index);
    void Sysmsg_Click(int index);
    // The start/continue button AnNiu(2) back to its normal picture.
    void startButtonNormal();

    // ---- Keys ----
    void Form_KeyDown(int keyCode, int shift);
    void Pic1_KeyDown(int keyCode, int shift);
    void Sysmsg_KeyDown(int index, int keyCode, int shift);
    void Pic1_KeyPress(int keyAscii);
    void Pic1_Click();
    // F1 in the chat line: the boss key with its own list of windows; the countdown
    // default zeroed, the plug-in not told again.
    void Chat_BossKey();
    // Alt then C in the history list hides it.
    void Text1_KeyDown(int keyCode);
    void Chat_GotFocus() { ChatFocused = true; }
    void Chat_LostFocus() { ChatFocused = false; }
    bool ChatFocused = false;
    std::array<int16_t, 2> KeyState{};

    // ---- Seat views (seat_views.cpp) ----
    // Portraits emptied; name, gold, level title, score and rank labels blank; VIP badges
    // hidden.
    void clearSeatViews();
    // The wealth multiplier: caption "0", label and badge hidden.
    void resetWealthBadge();
    // The four ready marks hidden.
    void hideReadyMarks();
    // The seat-change banner: its timer off, plate and caption hidden.
    void hideShuffleDisplay();
    // The random seat change's display: the banner's plate and caption in front with
    // the first caption, its caption timer at 300 ms, and the advertisement page
    // GameAdUrl in WebBrowser2, in front, when it is an absolute http or https address
    // (any other leaves the panel as it was).
    void showShuffleDisplay();
    // The seat change starts (the continue with a random seat change under way): the four
    // seat masks cleared, the display shown, ShuffleOn cleared.
    void startShuffleDisplay();
    // Ready for the next hand, as the continue button and the end of the countdown between
    // hands leave the table: the desk cleared for it when it was not, the remembered chips
    // submitted unless skipped once, the "continue" sent and, with a random seat change
    // under way, its display started.
    void continueNextHand();

    // ---- The record windows (record_boards.cpp) ----
    // The name label ID(view) and portrait Tou(view) of the record board `board`
    // (Side::Score or Side::Hero, loaded hidden when it is not) set to `name` and to
    // picture `picture` (0: no portrait).
    void showRecordSeat(Side board, int view, const QString& name, int picture);
    // The record button: the score window centred over the table window; when hidden it
    // is filled with the current hand (the one before while ViewRecordMode is set) and
    // shown, when shown it is hidden.
    void toggleScore();
    // The history button: the record window centred over the table window and shown or
    // hidden.
    void toggleHero();
    // A double click on row `row` of the record window: hand row + 1 read into the score
    // window (nothing for -1), which is centred over the table picture, shown, in front.
    void openRecord(int row);
    // The table reset's share: both record windows, as far as they are loaded, emptied
    // and hidden; the ready marks hidden.
    void clearRecordBoards();

    // ---- The table surface (table_hover.cpp) ----
    // The pointer over the bare table at (x, y) in its pixels: every hovered button of
    // the table, the tournament panels and the bar back to its normal picture; while a
    // hand is played (not watching, no ready-hand discard pending) a raised own tile goes
    // back down unless the pointer stays over it or within 10 px below it; the player tip
    // hidden; the koupai and warehouse buttons back to normal. A failing step is skipped.
    void Pic1_MouseMove(double x, double y);
    // The prize strip at (x, y) in its twips: over the prize figures the chip panel opens
    // (marked as opened by hovering), elsewhere a panel so opened closes; the strip's
    // buttons back to their normal pictures.
    void Pic_prize_MouseMove(int button, int shift, double x, double y);
    void bt_prizesort_MouseMove(int button, int shift, double x, double y);
    // The prize list panel hidden when shown; else the list asked for when needed, drawn,
    // and the panel shown in front.
    void bt_prizesort_Click();
    // The koupai buttons back to their normal pictures (while they are shown) and their
    // hover flags cleared.
    void koupaiNormal();
    // The two koupai buttons show their hover pictures.
    std::array<bool, 2> KoupaiHover{};
    // The warehouse button shows its hover picture.
    bool BankHover = false;

    // ---- Floating panels (floating_panels.cpp) ----
    // Esc hides the panel when it is shown.
    void Pic_buy_KeyDown(int keyCode, int shift);
    void Pic_chipinfo_KeyDown(int keyCode, int shift);
    void Pic_matchDetail_KeyDown(int keyCode, int shift);
    void Pic_prizesort_KeyDown(int keyCode, int shift);
    void Pic_sortDetail_KeyDown(int keyCode, int shift);
    // The match and ranking panels follow a left-button drag: a press marks the drag and
    // the point; a move with the left button alone moves the panel once the pointer is 5
    // px away in x or y (the pressed point stays under it), then lets pending events run;
    // the release ends the drag and moves the panel by the whole offset. X and Y in the
    // panel's pixels.
    void Pic_matchDetail_MouseDown(int button, int shift, double x, double y);
    void Pic_matchDetail_MouseMove(int button, int shift, double x, double y);
    void Pic_matchDetail_MouseUp(int button, int shift, double x, double y);
    void Pic_sortDetail_MouseDown(int button, int shift, double x, double y);
    void Pic_sortDetail_MouseMove(int button, int shift, double x, double y);
    void Pic_sortDetail_MouseUp(int button, int shift, double x, double y);
    // The purchase panel's buttons back to normal; a press on it starts nothing.
    void Pic_buy_MouseMove(int button, int shift, double x, double y);
    void Img_yan_MouseMove(int button, int shift, double x, double y);
    // The point of the last left press on a draggable panel.
    double PanelDragX = 0;
    double PanelDragY = 0;

    // ---- Tooltips and hovers (table_tips.cpp) ----
    // The multiplier badges' tooltips: "骰子加倍 ×" and lblDifen's caption while the dice
    // doubling is on, "财富加倍 ×" and lbwealth's caption while a wealth multiple is set.
    void imgBeishu_MouseMove();
    void lblDifen_MouseMove();
    void Imgwealth_MouseMove();
    void lbwealth_MouseMove();
    void Bank_MouseMove();
    // The goods window toggled: shown, owned by the table window and in front, on the
    // page in its Tag; hidden when shown.
    void Bank_Click();
    void imgLocation_MouseMove();
    // A seat's gold, title and name labels show the tip of its portrait.
    void Cash_MouseMove(int index);
    void Level_MouseMove(int index);
    void Nid_MouseMove(int index);
    void imgKoupai_MouseMove(int index);
    // A treasure box clicked: the choice when the plug-in is ready and none is being
    // shown; with the plug-in not ready the box pictures are taken away.
    void ImgProp_Click(int index);
    // How far the own tile under the pointer stands above its row, and how far below it
    // the pointer may go before it drops.
    static constexpr int kHoverRaise = 10;

    // ---- Portraits and tip ----
    void Tou_MouseMove(int index);
    void Tou_Click(int index);
    QString ChatPrefix;
    QString ChatRest;
    uint8_t ChatToSeat = 0;

    // ---- Effect timers (effect_timers.cpp) ----
    // Timer_ani's tick: the countdown flip-book shows its next picture.
    void Timer_ani_Timer();
    // TimerProp's tick: one step of the plug-in label's countdown or of the treasure
    // boxes' movement (which ends with the hand's result); idle, it ticks on.
    void TimerProp_Timer();
    // TimerShuffle's tick: the seat-change caption shows its next number of dots.
    void TimerShuffle_Timer();

    // ---- Web panels ----
    void WebBrowser1_DocumentComplete(bool topLevel);
    void WebBrowser1_NavigateError();
    void WebBrowser2_NavigateError();
    bool domBound(int panel) const { return domBound_[panel]; }

    // ---- Chat bar (chat_bar.cpp) ----
    void imgword1_MouseMove();
    void imgword2_MouseMove();
    // The emoticon, quick-phrase and history windows toggled and placed over the table.
    void imgword1_Click();
    void imgword2_Click();
    void Lbchat_Click();

    // ---- Windows ----
    // The table countdown's flip-book: made on first use and kept for the run, or null
    // while it has not been made.
    widgets::Animation& ensureAniObj();
    widgets::Animation* aniObjIfMade() { return aniObj_.get(); }
    // The rules window hidden when it is loaded.
    void hideRule();
    FrmExit& frmExit();
    FrmExit* frmExitIfLoaded() { return frmExit_.get(); }
    void unloadFrmExit() { frmExit_.reset(); }
    FrmOtherExit& frmOtherExit();
    FrmOtherExit* frmOtherExitIfLoaded() { return frmOtherExit_.get(); }
    void unloadFrmOtherExit() { frmOtherExit_.reset(); }
    Information& information();
    Information* informationIfLoaded() { return information_.get(); }
    void unloadInformation() { information_.reset(); }
    // A side window, loaded hidden on first use.
    ShellWindow& window(Side which);
    // Places a window at the centre of the table window.
    void centre(platform::ui::Form& f);
    Score& score();
    Hero& hero();
    Talk& talk();
    // Text into the chat history, wrapped at 44 columns, scrolled to its end.
    void addHistoryText(const QString& text);
    Huifu& huifu();
    FrmBiaoqing& frmBiaoqing();
    ShellWindow* windowIfLoaded(Side which) { return side_[static_cast<size_t>(which)].get(); }
    // Unloads a side window (the table window's close).
    void unloadSide(Side which) { side_[static_cast<size_t>(which)].reset(); }
    // The speech-bubble windows.
    SpeechBubbles& bubbles() { return *bubbles_; }

    // Exit dialog and notice dialog actions.
    void pbCloseMe_Click();
    void pbCancel_Click();
    void imgOK_Click();
    void imgCancel_Click();

  private:
    // Binds the handlers of the floating panels, the prize strip, the tooltips and hovers
    // and the effect timers.
    void bindPanels();
    void bindTips();
    // The bar's hovered buttons but `except` back to their normal pictures.
    void barButtonsNormal(int except);
    // Steps of the table's mouse move.
    void tableButtonsNormal();
    void lowerRaisedTile(double x, double y);
    // The drag steps of a draggable panel whose drag flag is `flag`.
    enum class DragMove { Idle, Inside, Moved };
    void dragPress(QString& flag, int button, double x, double y);
    DragMove dragMove(platform::ui::Surface& panel, QString& flag, int button, double x, double y);
    void dragRelease(platform::ui::Surface& panel, QString& flag, int button, double x, double y);
    void matchPanelNormal();
    void rankingPanelNormal();
    // The end of the boxes' movement: the last step, the chosen boxes moved, the result.
    void endBoxMovement();
    // A window repaint, then s seconds in which the window does not respond.
    void pauseShown(float s);
    bool inDragMove_ = false;
    // The skin's frame at a window size of W x H.
    static void paintSkin(QPainter& p, const QImage& skin, int W, int H);
    // The frame's strips, each at its place on the window, in the order drawn.
    std::vector<std::pair<QPoint, QImage>> skinStrips_;

    void hideSide(Side which);
    // A record window made and loaded: centred over the table window, its load run.
    std::unique_ptr<ShellWindow> makeRecordBoard(Side which);
    void hideVos();
    void hideVip();
    void propKey(int key);
    void propBank();
    // tableEntry zeroes the countdown default; tellPlugin passes F1 to a running plug-in.
    void bossKey(const std::function<void()>& closeWindows, bool tableEntry, bool tellPlugin);
    // The windows the table's F1 hides (Information, Talk, VosSet, frmExit, Hero, Score,
    // FrmRule).
    void hideForTableBossKey();
    // Alt and C in KeyState: true, and the state cleared, once both are down.
    bool altC(int keyCode);
    // A chat window made and loaded.
    std::unique_ptr<ShellWindow> makeChatWindow(Side which);
    // Places a chat-bar window over the table picture by its factors.
    void placeOverTable(platform::ui::Form& w, double leftFactor, double topFactor);
    void showTalk();
    void chooseExitPicture();
    void backToLobby();
    void loadButton(int k, int entry);
    int normalEntry(int k) const;
    int hoverEntry(int k) const;
    void captionHover(platform::ui::ControlArray<platform::ui::Image>& btn);
    void captionNormal();

    TableWindowLinks links_;
    QString iconSource_;  // of the design picture the window icon was made from
    std::array<bool, 2> domBound_{};
    std::unique_ptr<FrmExit> frmExit_;
    std::unique_ptr<FrmOtherExit> frmOtherExit_;
    std::unique_ptr<Information> information_;
    std::array<std::unique_ptr<ShellWindow>, 5> side_;
    std::unique_ptr<SpeechBubbles> bubbles_;
    std::unique_ptr<widgets::Animation> aniObj_;
};

}  // namespace table_window
