#pragma once
// The tournament and jade-task module as start-up, the pump and the table reset see it.
// Not built yet except the jade tasks, the jade and prize animations with the showing of a
// hand's score window, and the system message line: every other call does nothing, and
// GetMatchType says "not listed".

#include <array>
#include <cstdint>
#include <vector>

#include "items/items.h"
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
    // The prize displays the jade broadcast and the prize steps start; the program folder
    // that holds jadetask.xml.
    items::Items& items;
    QString appPath;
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
    // Resets the jade-task state, reads the task file, places and hides its panel and
    // the jade animation's controls, and lowers the animation and prize flags.
    void InitJadeTask();
    // Hides the jade-task panel Pic_Jadetask (not the jade animation).
    void HideJadeTask();
    // The type of the match with that id; 1 when it is not listed (always, for now).
    int16_t GetMatchType(int32_t matchId) const { return 1; }
    // Shows or hides the tournament, prize, score and rank controls for G_MatchType.
    void ShowMainFormByMatchType() {}
    // Advances the server clock and the match countdowns once a second.
    void refreshLeftTime() {}
    // The jade animation's step: at the first tick at least 5000 ms after it started it
    // is hidden, then the own prize's display starts when a prize waits, else a waiting
    // result's score window is shown.
    void JadeAniTimer();
    // While a result waits for its score window, from the first tick more than 2000 ms
    // after the result: a waiting prize's display is started when no jade animation
    // plays; once no jade or prize animation is left, the score window is centred over
    // the table window and shown, and the wait ends.
    void PrizeAniTimer();
    // Never wired: nothing raises JadeNumAniOn.
    void PrizeNumAniTimer() {}
    // Hides the tournament buttons and panels and disables the open button.
    void hideControls() {}

    // A line of system text: nothing for a text of spaces only; else the whole text into
    // the chat history (wrapped at 44 columns, the history loaded hidden when it is not,
    // scrolled to its end) and its first 45 characters into the two-line area.
    void AddSysMsg(const QString& text);

    // ---- Jade tasks and animations ----
    // A level of the jade task file: its index, colour and multiple.
    struct JadeRankRec {
        uint8_t lvl = 0;
        int32_t color = 0;
        uint8_t mutiple = 0;
        bool operator==(const JadeRankRec&) const = default;
    };
    // A jade task: id, the two descriptions and its prizes (kind j with amount j).
    struct JadeTaskRec {
        int32_t id = 0;
        QString des;
        QString des2;
        std::vector<int32_t> prizeKind;
        std::vector<int32_t> prizeAmount;
        int16_t prizeCount = 0;
        bool operator==(const JadeTaskRec&) const = default;
    };
    // Reads <program folder>/jadetask.xml into JadeRank and JadeTask. A missing file, or
    // one that departs from the format in any way, leaves one default element in each.
    void LoadJadeTask();
    // Starts the five-second jade animation with the count JadeNumText: the
    // congratulation, the banner and one digit per character in its gap (a character
    // that is no digit shows 0).
    void PlayJadeAni();
    // The prize broadcast (the text of kind 7: ";"-separated fields, field 1 the own
    // prize, field 3 the jades won). A text with fewer than four fields, or whose field 1
    // or 3 is no number, changes nothing. Else MyPrize is field 1 (0 below 1000); a count
    // above 0 plays the jade animation; then a prize raises PrizeAniOn, and without one
    // the pool's roll stops and its whole amount is drawn at once.
    void JadePrizeBroadcast(const QString& text);

    // The task levels and tasks, index 0 unused.
    std::vector<JadeRankRec> JadeRank{1};
    std::vector<JadeTaskRec> JadeTask{1};
    // The count of the last jade broadcast; the clock reading when its animation started.
    QString JadeNumText;
    uint32_t JadeAniStart = 0;

  private:
    // The jade animation's controls paused and hidden, JadeAniOn lowered, the task panel
    // hidden.
    void stopJadeAni();
    // The own prize's display started: its steps reset, MyPrizeAniOn raised, its box
    // shown in front and running.
    void startOwnPrize();
    // The score window centred over the table window and shown; the wait ends.
    void showScore();

    TournamentLinks l_;
};

}  // namespace tournament
