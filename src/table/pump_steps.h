#pragma once
// The steps of the pump's tick that drive the table between the player's clicks: the
// end of the table's effect animation with a waiting result window, the last discard's
// blink and the chat button's flash, the turn countdown with its automatic pass, ready-
// hand discard or automatic play, the countdown between hands with its automatic
// "continue", the expiry of action bubbles, jing marks and rows and emoticons, the
// plug-in's hand-end hand-over, and the VIP badges' animation. The pump calls each once
// per tick in its place (through the connection's port, which the Client implements).
//
// Both countdowns step once at least a second has passed since their stamp, a reading of
// the clock's wrapping 32-bit millisecond count compared by unsigned difference, and only
// while the entry is accepted.
//
// A run-time error inside a step (an index that the received frames steered outside its
// array) restores the lobby window and ends the client, as the dispatcher's failure path
// does; the pump then ends its tick.

#include <functional>

#include "common/image_ids.h"
#include "common/sound.h"
#include "connection/lobby_link.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/prop_plugin.h"
#include "state/shared.h"
#include "state/table_state.h"
#include "table/play.h"
#include "table_window/main_form.h"
#include "table_window/table_window.h"

namespace table {

// What the pump's steps call above the table: the hand's result display (settlement) and
// the plug-in's steps (items). The Client implements it by forwarding.
class PumpStepsPort {
  public:
    virtual ~PumpStepsPort() = default;
    // The hand's result display, applied once per hand.
    virtual void ShowResult() = 0;
    // The plug-in's item fetch (true: an item shut the plug-in down and the tick ends),
    // the treasure-box scene's start and its countdown's tick.
    virtual bool propFetch() = 0;
    virtual void PlayBaoXiang() = 0;
    virtual void propCountdown() = 0;
};

struct PumpStepsLinks {
    table_window::MainForm& form;
    // Pic1_KeyDown's boss key, the score window, the continue for the next hand.
    table_window::TableWindow& window;
    state::Shared& shared;
    state::TableState& table;
    state::PumpState& pump;
    const common::ImageIds& ids;
    common::Sound& sound;
    platform::Clock& clock;
    platform::PropHost& prop;
    // The failure path, and whether a step ended the client.
    connection::LobbyLink& lobby;
    platform::Process& process;
    Play& play;
    // The result display and the plug-in's steps.
    PumpStepsPort& port;
};

class PumpSteps {
  public:
    explicit PumpSteps(PumpStepsLinks links);

    // ---- pump_expiries.cpp ----
    // Once the effect picture Img_bg shows and the effect animation has stopped: the
    // picture hidden, and a waiting result shown (the score window centred over the table
    // window, in front) unless the table window is minimised; the wait ends either way.
    void pumpEffectEnd();
    // Every 8 ticks while the blink runs: the last discard hidden and shown in turn for
    // BlinkCount steps and then shown (a tile blinked before is left showing), and the
    // chat button flashed for ChatFlashCount steps (highlighted at even counts).
    void pumpBlink();
    // After 40 ticks the shown action bubble and its word hidden; before, a visible bubble
    // kept in front.
    void pumpBubbleExpiry();
    // 100 ticks after a burst of jing scores began: every jing row and the eight 霸王 and
    // 冲关 marks gone.
    void pumpEffectExpiry();
    // While the plug-in runs: its item fetch; once the hand's results are in, its score
    // data asked for at every tick after its score frame came, then the treasure boxes or
    // the result (and the plug-in told to begin its next display); the result at once
    // without the frame or without a usable plug-in; then the box choice's countdown.
    // True when the tick ends here.
    bool pumpPropStep();
    // The plug-in's score data of the hand into the table state.
    void takeScoreInfo(const platform::PropScoreInfo& info);
    // 60 ticks after an emoticon: the four emoticon cells emptied and hidden.
    void pumpEmoticonExpiry();
    // Every 10 ticks each visible VIP badge shows its next picture; a badge whose player
    // has no VIP level 1..6 is hidden.
    void pumpVipBadge();

    // ---- pump_countdowns.cpp ----
    // The turn countdown: one second down in Number (red with the prompt sound from 5);
    // at 0 another seat's clock is hidden, and the own prompt, unless answered, is
    // answered for the player: the ready hand's discard by a click on its first raised
    // tile and a pass, or automatic play (Play::Fool). Consecutive own time-outs reaching
    // the limit hide the table behind the boss key.
    void pumpTurnCountdown();
    // The countdown between hands: one second down in Number; at 0 the desk cleared for
    // the next hand when it was not, the chips submitted, the "continue" sent and, with a
    // random seat change under way, its display started.
    void pumpNextHandCountdown();

  private:
    // Runs a step; a run-time error restores the lobby window and ends the client. The
    // failure record names the step that called.
    void guarded(const std::function<void()>& step,
                 const platform::CodeSite& where = platform::CodeSite::current());
    // The countdown's seconds in Number: green above 5, red at 5 and below.
    void showSeconds(int seconds);
    // Whether a second has passed since `stamp`; if so the stamp moves to now.
    bool secondPassed(uint32_t& stamp);
    // The own prompt's time ran out.
    void ownTimeout();
    void readyHandTimeout();

    PumpStepsLinks links_;
};

}  // namespace table
