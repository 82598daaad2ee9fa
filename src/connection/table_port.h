#pragma once
// What the connection code needs of the table window and of the subsystems that sit
// below it in the layering (dispatcher, table set-up, chat, items, tournament, later
// dialogs). The Client implements it by forwarding; a test implements it with fakes.
//
// The table window's own operations are real and pure virtual. Every other entry is a
// seam to a neighbour that a later step builds: its default body does nothing
// observable, and its comment says what it will do.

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
    virtual void DispatchMsg(state::MsgRecord& rinfo) {}

    // ---- Table set-up ----
    // Empties the desk: tile pictures and codes, the per-hand tables, the jing displays.
    virtual void ClearDesk() {}
    // Clears the per-hand seat and tile state (ResetHandState2 is the same operation).
    virtual void ResetHandState() {}
    virtual void ResetHandState2() {}
    // Lays the 136 tile pictures out as four walls and hides the per-hand controls.
    virtual void ResetWall() {}

    // ---- Prop plug-in (items) ----
    // The plug-in's state: -1 absent, 0 off, 1 loaded, 2 ready. Callers test > 0.
    virtual int propState() { return 0; }
    // The plug-in's rec_state call (kind 3: the link went up or down).
    virtual void propRecState(int kind, bool on) {}
    // Shuts the plug-in down (0 from the reset and the watchdog).
    virtual void ExitPropDll(int how) {}

    // ---- Feature ticks of the pump (tournament, prizes, jade) ----
    // Advances the server clock and the match countdowns once a second.
    virtual void refreshLeftTime() {}
    // One step of the own-prize digit animation.
    virtual void NewMyPrize() {}
    // Ends the jade animation after 5000 ms.
    virtual void JadeAniTimer() {}
    // Ends the jade prize animation after 2000 ms.
    virtual void PrizeAniTimer() {}
    // Ends the jade number animation after 2000 ms, then sends continue.
    virtual void PrizeNumAniTimer() {}
    // One step of the prize-pool digit animation.
    virtual void NewPrizePool() {}

    // ---- The pump's table steps ----
    // Each of them may end the client (its failure path, the boss key's lobby call).
    // Ends the table's effect animation and shows a waiting result window.
    virtual void pumpEffectEnd() {}
    // Blinks the last discard and flashes the chat button.
    virtual void pumpBlink() {}
    // Turn countdown: pass, ready-hand discard or automatic play on expiry.
    virtual void pumpTurnCountdown() {}
    // Countdown between hands and the automatic "continue".
    virtual void pumpNextHandCountdown() {}
    // Expires speech bubbles.
    virtual void pumpBubbleExpiry() {}
    // Expires effect pictures.
    virtual void pumpEffectExpiry() {}
    // The plug-in's hand-end hand-over and its result; true when the tick ends here (the
    // emoticon and badge steps are skipped, the pump is still switched on again).
    virtual bool pumpPropStep() { return false; }
    // Expires the animated emoticons.
    virtual void pumpEmoticonExpiry() {}
    // Steps the VIP badge animation.
    virtual void pumpVipBadge() {}

    // ---- Reconnect and proxy (connection, next step) ----
    // Loads the invisible reconnect window, whose timers retry the connection.
    virtual void loadFrmReconnect() {}
    // Opens the SOCKS5 tunnel on the game socket; the login follows when it is up.
    virtual void ProxyConnect() {}

    // ---- Controls of later steps that the leave, the reset and the lobby link touch ----
    // Unloads every speech-bubble window.
    virtual void unloadSpeechBubbles() {}
    // Hides the random seat-change banner and stops its timer.
    virtual void hideShuffleDisplay() {}
    // Hides the second web panel.
    virtual void hideWebBrowser2() {}
    // Empties portraits, names, gold, level, score and rank labels and VIP badges.
    virtual void clearSeatViews() {}
    // Clears and hides the hero and score boards and the ready marks.
    virtual void clearRecordBoards() {}
    // Hides the action bubbles and words of views 0 to 2.
    virtual void hideActionBubbles() {}
    // Clears the chat history window's list.
    virtual void clearChatHistory() {}
    // Hides QX_Image and both koupai buttons.
    virtual void hideKoupai() {}
    // Wealth badge: caption "0", hidden.
    virtual void resetWealthBadge() {}
    // Hides the jing tile pictures.
    virtual void hideJingTiles() {}
    // Hides the tournament list and ranking buttons and panels; disables the open button.
    virtual void hideTournamentControls() {}
    // Lays out the purchase, chip and prize panels.
    virtual void InitPrizeChipUI() {}
    // Resets and hides the jade-task panel.
    virtual void InitJadeTask() {}
    // The start/continue button back to its normal picture.
    virtual void startButtonNormal() {}
    // Hides the countdown clock and its seconds.
    virtual void hideCountdownClock() {}
};

}  // namespace connection
