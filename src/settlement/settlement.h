#pragma once
// Hand settlement as the dispatcher and the pump see it. Not built yet: every call does
// nothing.

namespace settlement {

class Settlement {
  public:
    // The score-change bubble of view `view` (0..3) with a signed amount; 0 shows nothing.
    void ShowScoreChange(int view, double amount) { (void)view, (void)amount; }
    // The hand's result display (its lines, the score breakdown, the record window's row,
    // the record file, the score window and the countdown to the next hand), applied
    // once per hand.
    void ShowResult() {}
};

}  // namespace settlement
