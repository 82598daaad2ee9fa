#pragma once
// The score window 战绩板: the statement of one hand. Four statement columns State(0..3),
// one per view, with the final-total lists State(4..7) under them, each column headed by
// its player's portrait Tou(v) and name label ID(v), on the window's design background.
// It is loaded hidden on first use (its load puts the close picture to its normal state);
// the hand's result, the record file and the table reset fill and empty it.

#include <array>
#include <functional>
#include <memory>

#include "platform/ui.h"
#include "table_window/record_board.h"

namespace table_window {

class Score : public RecordBoard {
  public:
    explicit Score(platform::ui::Forms* forms);

    // State(i) for i in 0..7; another index is the run-time error of a missing member.
    platform::ui::ListBox& State(int i);

    // The close picture normal with Tag "0".
    void Form_Load();
    // Every list, name and portrait emptied.
    void clear();

  private:
    std::array<std::unique_ptr<platform::ui::ListBox>, 8> state_;
};

// The record window 英雄榜: one row per hand played since the player took the seat, the
// hand number in Num and each seat's total of the hand in Grade(v), each seat's running
// total in sumScore(v) under its column. A press in one list selects the same row in all
// five; a double click asks for that hand's statement (onOpenRecord with the row, -1 for
// none). A press on the surface, a name, a portrait or the caption label drags it.
class Hero : public RecordBoard {
  public:
    explicit Hero(platform::ui::Forms* forms);

    platform::ui::ListBox Num{this, "Num"};
    // Grade(v) and sumScore(v) for v in 0..3; another index is the run-time error.
    platform::ui::ListBox& Grade(int v);
    platform::ui::ControlArray<platform::ui::Label> sumScore{this, "sumScore"};
    platform::ui::Label Label1{this, "Label1"};

    // Every Grade list with rows scrolled so that its last row comes first.
    void Form_Load();
    // Rows, names, portraits and totals emptied.
    void clear();

    // The lists follow the row that `list` (Num, or Grade(k)) now has selected.
    void syncRows(const platform::ui::ListBox& list);
    std::function<void(int row)> onOpenRecord;

  private:
    std::array<std::unique_ptr<platform::ui::ListBox>, 4> grade_;
};

}  // namespace table_window
