#pragma once
// What the connection code calls on the table window and on the subsystems above it in
// the layering (dispatcher, table set-up, chat, items, tournament). The Client implements
// every entry by forwarding; tests use the recording fake of tests/support.

#include <QString>

#include "state/wire.h"

namespace connection {

class TablePort {
  public:
    virtual ~TablePort() = default;

    // ---- The table window ----
    // Empties Sysmsg(0) and adds one line (a direct write: no history line).
    virtual void setSysmsgLine(const QString& line) = 0;
    // Empties both system message lists.
    virtual void clearSysmsg() = 0;
    virtual void minimizeTableWindow() = 0;

    // ---- Dispatcher ----
    // Hands a decoded frame to the dispatcher (keeps the echo bytes, the verdicts, ...).
    virtual void DispatchMsg(state::MsgRecord& rinfo) = 0;

    // ---- Table set-up ----
    // Empties the desk: tile pictures and codes, the per-hand tables, the jing displays.
    virtual void ClearDesk() = 0;
    // Clears the per-hand seat and tile state.
    virtual void ResetHandState() = 0;
    // Lays the 136 tile pictures out as four walls and hides the per-hand controls.
    virtual void ResetWall() = 0;

    // ---- Prop plug-in (items) ----
    // The plug-in's state: -1 absent, 0 off, 1 loaded, 2 ready. Callers test > 0.
    virtual int propState() = 0;
    // The plug-in's rec_state call (kind 3: the link went up or down).
    virtual void propRecState(int kind, bool on) = 0;
    // Shuts the plug-in down (0 from the reset and the watchdog).
    virtual void ExitPropDll(int how) = 0;

    // ---- Feature ticks of the pump (tournament, prizes, jade) ----
    // Advances the server clock and the match countdowns once a second.
    virtual void refreshLeftTime() = 0;
    // One step of the own-prize digit animation.
    virtual void NewMyPrize() = 0;
    // Ends the jade animation after 5000 ms.
    virtual void JadeAniTimer() = 0;
    // Ends the jade prize animation after 2000 ms.
    virtual void PrizeAniTimer() = 0;
    // Ends the jade number animation after 2000 ms, then sends continue.
    virtual void PrizeNumAniTimer() = 0;
    // One step of the prize-pool digit animation.
    virtual void NewPrizePool() = 0;

    // ---- The pump's table steps ----
    // Each of them may end the client (its failure path, the boss key's lobby call).
    // Ends the table's effect animation and shows a waiting result window.
    virtual void pumpEffectEnd() = 0;
    // Blinks the last discard and flashes the chat button.
    virtual void pumpBlink() = 0;
    // Turn countdown: pass, ready-hand discard or automatic play on expiry.
    virtual void pumpTurnCountdown() = 0;
    // Countdown between hands and the automatic "continue".
    virtual void pumpNextHandCountdown() = 0;
    // Expires speech bubbles.
    virtual void pumpBubbleExpiry() = 0;
    // Expires effect pictures.
    virtual void pumpEffectExpiry() = 0;
    // The plug-in's hand-end hand-over and its result; true when the tick ends here (the
    // emoticon and badge steps are skipped, the pump is still switched on again).
    virtual bool pumpPropStep() = 0;
    // Expires the animated emoticons.
    virtual void pumpEmoticonExpiry() = 0;
    // Steps the VIP badge animation.
    virtual void pumpVipBadge() = 0;

    // ---- Reconnect and proxy ----
    // Loads the invisible reconnect window, whose timers retry the connection.
    virtual void loadFrmReconnect() = 0;
    // Opens the SOCKS5 tunnel on the game socket; the login follows when it is up.
    virtual void ProxyConnect() = 0;

    // ---- Controls that the leave, the reset and the lobby link touch ----
    // Unloads every speech-bubble window.
    virtual void unloadSpeechBubbles() = 0;
    // Hides the random seat-change banner and stops its timer.
    virtual void hideShuffleDisplay() = 0;
    // Hides the second web panel.
    virtual void hideWebBrowser2() = 0;
    // Empties portraits, names, gold, level, score and rank labels and VIP badges.
    virtual void clearSeatViews() = 0;
    // Clears and hides the hero and score boards and the ready marks.
    virtual void clearRecordBoards() = 0;
    // Hides the action bubbles and words of views 0 to 2.
    virtual void hideActionBubbles() = 0;
    // Clears the chat history window's list.
    virtual void clearChatHistory() = 0;
    // Hides QX_Image and both koupai buttons.
    virtual void hideKoupai() = 0;
    // Wealth badge: caption "0", hidden.
    virtual void resetWealthBadge() = 0;
    // Hides the jing tile pictures.
    virtual void hideJingTiles() = 0;
    // Hides the tournament list and ranking buttons and panels; disables the open button.
    virtual void hideTournamentControls() = 0;
    // Lays out the purchase, chip and prize panels.
    virtual void InitPrizeChipUI() = 0;
    // Resets and hides the jade-task panel.
    virtual void InitJadeTask() = 0;
    // The start/continue button back to its normal picture.
    virtual void startButtonNormal() = 0;
    // Hides the countdown clock and its seconds.
    virtual void hideCountdownClock() = 0;
};

}  // namespace connection
