#pragma once
// The table set-up: the one-time layout of the table's controls (LayoutDesk while the
// window is hidden, LayoutDeskControls once it is shown), and the three procedures that
// prepare a hand, always run in this order: ClearDesk empties the desk, ResetWall stands
// the 136 tile sprites as four walls of 17 stacks of two and writes every seat's river and
// hand origins, ResetHandState returns the seat records and the per-hand variables to
// their start.
//
// None of them traps errors: an index outside an array, a control-array member that is
// not loaded or an overflow raises platform::RuntimeError for the caller's policy (the
// start-up ends, the dispatcher takes its failure path).

#include <functional>

#include "common/image_ids.h"
#include "common/sound.h"
#include "state/shared.h"
#include "state/table_state.h"
#include "table_window/main_form.h"
#include "table_window/table_window.h"

namespace table {

struct TableSetupLinks {
    table_window::MainForm& form;
    // The portraits and button bar of the layout, and the chat history window Talk.
    table_window::TableWindow& window;
    state::Shared& shared;
    state::TableState& table;
    const common::ImageIds& ids;
    common::Sound& sound;
    // Hides the jade-task panel and empties the hand's jade-task list (tournament).
    std::function<void()> HideJadeTask;
};

class TableSetup {
  public:
    explicit TableSetup(TableSetupLinks links);

    // The first half of the one-time layout: jing panel, portraits, VIP badges, jade
    // buttons, button bar, seat labels, ready marks, koupai and warehouse buttons, and the
    // start values of the layout's flags. A missing jade task picture (680) is the
    // run-time error.
    void LayoutDesk();
    // The second half, once the window is shown: countdown clock, operation buttons, the
    // tile sprites and the dice store, message lines, chat line, logo and web panel,
    // badges, and the notice about the missing video device.
    void LayoutDeskControls();

    void ClearDesk();
    void ResetWall();
    void ResetHandState();
    void ResetHandState2() { ResetHandState(); }

    // Unloads the members added to the four jing tile rows during a hand.
    void ClearJingTiles();

    // Not built yet, each does nothing: the seat-wind draw animation (four face-down tiles
    // in the table's centre, a random one turning into the own wind `wind`, 0..3; returns
    // that random index), and the compass turned for the own seat custom(0).seat.
    int16_t MoFeng(int wind) {
        (void)wind;
        return 0;
    }
    void ShowZhiNan() {}

  private:
    void LayoutSeatLabels();
    // The lying tile sizes of the four views, nearest(design size x factor).
    void setLyingTileSizes();
    void showVideoNotice();

    TableSetupLinks l_;
};

}  // namespace table
