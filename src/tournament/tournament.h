#pragma once
// The tournament and jade-task module as start-up, the pump and the table reset see it.
// Not built yet except the showing of a hand's score window and the system message line:
// every other call does nothing, and GetMatchType says "not listed".

#include <array>
#include <cstdint>

#include "platform/clock.h"
#include "state/table_state.h"
#include "table_window/table_window.h"

namespace tournament {

struct TournamentLinks {
    // The two-line system message area.
    table_window::MainForm& form;
    state::TableState& table;
    platform::Clock& clock;
    // The score window and its centring over the table window.
    table_window::TableWindow& window;
};

class Tournament {
  public:
    explicit Tournament(TournamentLinks links) : l_(links) {}

    // Resets the tournament state: counts 0, match lists emptied, download data cleared.
    void initMatchData() {}
    // The tournament table frame (47) at the table: match type, clock, information label.
    void MsgDecode_47(std::array<uint8_t, 272>&) {}
    // The tournament and item frames 72 to 99 (94, the prize list, goes to the items).
    void MsgDecode_Match(std::array<uint8_t, 272>&) {}
    // Empties the tournament list (AllMatch).
    void emptyMatchList() {}
    // Resets the jade-task state, reads the task file, places and hides its panel.
    void InitJadeTask() {}
    // Hides the jade-task panel Pic_Jadetask and empties the hand's jade-task list (one
    // zeroed element, count 0).
    void HideJadeTask() {}
    // The type of the match with that id; 1 when it is not listed (always, for now).
    int16_t GetMatchType(int32_t matchId) const { return 1; }
    // Shows or hides the tournament, prize, score and rank controls for G_MatchType.
    void ShowMainFormByMatchType() {}
    // Advances the server clock and the match countdowns once a second.
    void refreshLeftTime() {}
    // Animation steps the pump drives while their flags are set.
    void JadeAniTimer() {}
    // While a result waits for its score window: at the first tick more than 2000 ms
    // after the result, once no jade or prize animation is left to play, the score
    // window is centred over the table window and shown, and the wait ends.
    void PrizeAniTimer();
    void PrizeNumAniTimer() {}
    // Hides the tournament buttons and panels and disables the open button.
    void hideControls() {}

    // A line of system text: nothing for a text of spaces only; else the whole text into
    // the chat history (wrapped at 44 columns, the history loaded hidden when it is not,
    // scrolled to its end) and its first 45 characters into the two-line area.
    void AddSysMsg(const QString& text);

    // Match and ranking panels. initMatchDetailUI and initSortDetailUI lay a panel out
    // (once per table window; the match panel's set-up creates rows 1 to 4, detail lines
    // 1 to 3 and card lines 1 to 6); resetMatchDetailUI and resetSortDetailUI empty it and
    // put its buttons into their inactive state, leaving the panel's own visibility,
    // place, size and (ranking panel) drawing alone.
    void initMatchDetailUI();
    void resetMatchDetailUI();
    void initSortDetailUI();
    void resetSortDetailUI();

  private:
    TournamentLinks l_;
};

}  // namespace tournament
