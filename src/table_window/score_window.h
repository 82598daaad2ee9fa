#pragma once
// The score window of one hand: four statement columns State(0..3), one per view, with
// the final-total lists State(4..7) under them, each column headed by its player's name
// label ID(0..3). It is loaded hidden on first use; what fills it comes with the hand's
// result.

#include <array>
#include <memory>

#include "platform/ui.h"
#include "table_window/side_windows.h"

namespace table_window {

class Score : public ShellWindow {
  public:
    explicit Score(platform::ui::Forms* forms);

    platform::ui::ControlArray<platform::ui::Label> ID{this, "ID"};
    // State(i) for i in 0..7; another index is the run-time error of a missing member.
    platform::ui::ListBox& State(int i);

  private:
    std::array<std::unique_ptr<platform::ui::ListBox>, 8> state_;
};

}  // namespace table_window
