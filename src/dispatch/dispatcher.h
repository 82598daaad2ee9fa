#pragma once
// The received-frame dispatcher: the pump hands it every decoded frame. It keeps the
// frame's echo bytes, selects the handler of the command (byte 3 alone) and runs it; the
// plug-in's commands and every command without a handler go to the prop plug-in while it
// runs, the tournament and item commands 47 and 72 to 99 to the tournament decoders.
//
// A failure inside a handler (a checked frame read, index or arithmetic, a failed call
// into another subsystem) ends the client in one way: the lobby window is restored, then the
// process ends. Nothing else runs, nothing is sent.

#include <QString>
#include <functional>
#include <optional>

#include "common/image_ids.h"
#include "connection/connection.h"
#include "connection/lobby_link.h"
#include "connection/table_release.h"
#include "items/goods_download.h"
#include "items/items.h"
#include "items/prop_dll.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "platform/prop_plugin.h"
#include "platform/random.h"
#include "settlement/settlement.h"
#include "state/shared.h"
#include "state/table_state.h"
#include "table/play.h"
#include "table/table_setup.h"
#include "table_window/main_form.h"
#include "table_window/table_window.h"
#include "tournament/tournament.h"

namespace dispatch {

// What the dispatcher works on; the Client fills it once.
struct DispatchLinks {
    state::Shared& shared;
    state::PumpState& pump;
    state::TableState& table;
    connection::Connection& connection;
    connection::LobbyLink& lobby;
    // The leave frame of the departures.
    connection::TableRelease& release;
    table_window::MainForm& form;
    platform::Process& process;
    platform::PropHost& prop;
    // The tournament module: its decoders and its resets at an accepted login.
    tournament::MatchFrames& tournament;
    // The program folder: dunmarra.ini lies there.
    QString appPath;
    // The table set-up (desk, wall, per-hand reset, wind draw, compass), the play
    // displays (draws, discards, hands laid open), the table window's own handlers and
    // record boards, the picture tables, the table sounds, and the random source of the
    // voice slots.
    table::TableSetup& setup;
    table::Play& play;
    table_window::TableWindow& window;
    const common::ImageIds& ids;
    common::Sound& sound;
    platform::Random& random;
    // The plug-in's start and shut-down.
    items::PropDll& propControl;
    // The hand's settlement displays (the score-change bubble, the result display).
    settlement::Settlement& settlement;
    // The waits of the displays.
    platform::Clock& clock;
    // The item requests and the chip submission.
    items::Items& items;
    // The goods picture download, which goes on after an accepted login.
    items::GoodsDownload& goodsDownload;
    // The message boxes' prompter.
    platform::Prompter& prompter;
    // The table window closed as the window manager closes it (ends the process).
    std::function<void()> Form_Unload;
};

// Lines the login verdict writes.
inline const QString kLoginAccepted = QStringLiteral("连接服务器成功！");
inline const QString kWelcome = QStringLiteral("欢迎进入Dunmarra");
inline const QString kStartFailed = QStringLiteral("启动游戏失败，请重新在大厅就座后进入游戏！");
inline const QString kVerifyFailed = QStringLiteral("验证错误，请重新登陆游戏！");

// The signed amount of a jing score frame: bytes 22 to 25 little-endian, negative when
// byte 21 is 1. A magnitude beyond 2^31 - 1 (byte 25 of 128 or more) is the run-time
// error.
int32_t JingScoreAmount(const state::WireFrame& msg);

// The signed amount of a settlement row: bytes 16 to 23, a 64-bit two's complement
// number (lowest first) that must lie within +-2147483647, negated when byte 11 is 0.
// Anything beyond is the run-time error.
int32_t SettleRowAmount(const state::WireFrame& msg);
// The result text of a hand-result frame: GBK from byte 235 (a lead byte at 254 takes
// byte 255) up to its first zero byte, blanks trimmed at both ends.
QString HandResultText(const state::WireFrame& msg);

class Dispatcher {
  public:
    explicit Dispatcher(DispatchLinks w);

    // Handles the frame in Msg, decoded into rinfo (the pump passes Rinfo itself, so a
    // handler's change of rinfo stays there until the next frame is decoded).
    void DispatchMsg(state::MsgRecord& rinfo);

    // What it was built with, for a test that builds a dispatcher of its own.
    const DispatchLinks& links() const { return links_; }

    // The table commands' handlers. DispatchMsg keeps the echo bytes before it runs one,
    // and a failure inside one takes the failure path.
    // 1: a four-tile draw by a seat (MoPai; LayoutSideHand while watching).
    void OnDraw(state::MsgRecord& info);
    // 2: a seat's discard, its turn display reset and ready-hand mark (ShowDiscard while
    // watching).
    void OnDiscard(state::MsgRecord& info);
    // 3: one seat name of the seat draw; after the fourth, seat masks and names of the
    // four views, and the heartbeat off.
    void OnSeatDraw(state::MsgRecord& info);
    // 4: hand start: held plug-in frames sent, dealer, dice, wall ends, multipliers.
    void OnHandStart(state::MsgRecord& info);
    // 5: a one-tile draw by a seat after the turn display is reset.
    void OnDrawExtra(state::MsgRecord& info);
    // 6: turn and claim prompt: turn sequence, buttons, countdown, automatic answers.
    void OnPrompt(state::MsgRecord& info);
    // 7: a seat's claim or operation (ShowTableAction; ShowMeld while watching).
    void OnAction(state::MsgRecord& info);
    // 8: a seat's jing row, marks and score bubble.
    void OnJingScore(state::MsgRecord& info);
    // 9: one settlement row per seat; after the fourth the hand is settled.
    void OnSettleRow(state::MsgRecord& info);
    // 10: one seat's whole concealed hand shown face up (LoadSeatHand).
    void OnHandRefresh(state::MsgRecord& info);
    // 13: the table countdown animation.
    void OnCountdownStart(state::MsgRecord& info);
    // 14: the pair or the jing reveal with the jing dice.
    void OnJingReveal(state::MsgRecord& info);
    // 15: another seat's hidden tiles revealed; once all are, every hand laid down
    // (RelayoutSeatMelds).
    void OnMeldLayout(state::MsgRecord& info);
    // 16: the continue-or-leave phase after a hand.
    void OnContinue(state::MsgRecord& info);
    // 17: hand result rows into the settlement store; after the fourth the result display.
    void OnHandResult(state::MsgRecord& info);
    // 18: the login verdict.
    void OnLogin(state::MsgRecord& info);
    // 19: a chat frame, which the decoder has shown already.
    void OnChat(state::MsgRecord& info);
    // 20: one player's record, the seat arrangement, the plug-in start.
    void OnPlayerInfo(state::MsgRecord& info);
    // 21: a player left the table.
    void OnPlayerLeft(state::MsgRecord& info);
    // 22: the server's closing notice; the table is left.
    void OnNotice(state::MsgRecord& info);
    // 23: a seat's ready mark.
    void OnReady(state::MsgRecord& info);
    // 29: the reconnect verdict.
    void OnReconnectResult(state::MsgRecord& info);
    // 40: the deal from the wall.
    void OnDeal(state::MsgRecord& info);
    // 41: dealer and seat winds.
    void OnDealerWinds(state::MsgRecord& info);

    // The handler that the selection on byte 3 runs for a table command; null for a
    // command that goes to the tournament decoders or the plug-in instead.
    using Handler = void (Dispatcher::*)(state::MsgRecord&);
    static Handler handlerOf(int cmd);

  private:
    // The whole frame to the plug-in while it runs; otherwise nothing.
    void toPlugin();
    // The failure path: the lobby window restored, then the process ended; the failure
    // record names the failure and where it was caught.
    void failurePath(const platform::CodeSite& where = platform::CodeSite::current());

    DispatchLinks links_;

    // The view of a seat mask: 0 the own seat, then 1 left, 2 top, 3 right.
    int viewOf(uint8_t seatMask) const;
    // ---- Player information and the seat draw (player_info.cpp, seat_arrangement.cpp) ----
    // The seat view of a frame, or none for a frame that writes no view.
    std::optional<int> playerView(uint8_t seat);
    // The own-seat step of a frame carrying the own seat mask.
    void ownSeatFrame();
    // Once per seat draw, at the frame that brings NameCount to 4: wind draw, compass,
    // the record buttons released and the voices assigned.
    void fourthPlayer();
    // Portrait, name line, gold and level title of view v (no portrait for an empty face).
    void showSeatLabels(int v);
    // Tournament score and rank of view t from its MatchSeat entry, when there is one.
    void matchLabels(int t);
    // Tells the plug-in about the player of view t (seat mask, or 2^t while it is 0);
    // a refusal shuts the plug-in down.
    void setUserinfo(int t);
    // A seat report (kind 2) for view `view` to a running plug-in.
    void rec_state(bool on, int16_t view);
    // The wealth badge for the own seat, and for view t with the table notices.
    void ownWealth();
    void tableWealth(int t);
    // The badge showing m at font 18 and the Top 310: for m of 100 or more the Left is
    // wideBase x ScaleX + 7 (+ wideSmall on the small layout), below 100 56 x ScaleX + 4
    // (+ 12 small). The frames place it with their own constants.
    void showWealth(int32_t m, double wideBase, double wideSmall);
    // The desk cleared for the next hand (ClearDesk, ResetWall, ResetHandState).
    void clearDeskForHand();
    // Watching mode: the four stored frames placed around the watched player.
    void ArrangeSeats();
    // ---- The hand opening (hand_opening.cpp) ----
    // WallHead and WallTail for the dealer at view v: the side the dice point to from
    // the dealer, then as many stacks along as diceSum.
    void setWallEnds(int v, int sideDice, int diceSum);
    // ---- Draws and discards (draws_discards.cpp) ----
    // The own turn ended: no discard by click, the countdown stopped and hidden, the
    // operation buttons reset.
    void resetTurnDisplay();
    // ---- Claims (claims.cpp) ----
    // A countdown of `seconds` started with its clock beside view v (the own seat's below
    // its wealth badge; view 0 for another seat's prompt leaves it where it is).
    void startCountdownBeside(int v, bool own, int seconds);
    // ---- The deal (deal.cpp) ----
    // After the fourth deal frame: the QX tile shown, the wall's back end moved, the rest
    // of the wall face down, the tile on the back end turned up, the rivers laid, the
    // wall's front moved on by the head count, the deal marked done.
    void completeDeal();

    // ---- Between hands (departures.cpp) ----
    // The countdown flip-book stopped when it exists; CountdownAnim cleared.
    void stopCountdownAnim();
    // The continue query's arrangement and badge, and the completed seat change.
    void continueQuery();
    void seatChanged(state::MsgRecord& info);
    // The continue frame's departure and gold-shortage branches.
    void departureBranch(uint8_t mask);
    void shortageBranch(uint8_t mask);
    // View v emptied: mark, portrait, labels, record; with `vip` its VIP badge and seat
    // animations too.
    void emptyView(int v, bool vip);
    // Plain text dialogs over the table window: frmOtherExit with `text`, topmost and
    // centred.
    void showNotice(const QString& text);
    // Watching mode's box, then the end.
    void watchingEnds();
    // A line with the local time of day, H:M:S without leading zeros.
    QString timeOfDay() const;

    void select(state::MsgRecord& info);
    // The operator's web address from dunmarra.ini, "" when unset.
    QString operatorWeb() const;
};

}  // namespace dispatch
