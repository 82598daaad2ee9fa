#pragma once
// The rivers: each seat's discards lie in rows of eight in front of it (columns on the
// side views), each new row further towards the table's centre. The deal lays its river
// tiles and the draws move the pending discard into them by the same rules.

#include <cstdint>

#include "state/hand_state.h"
#include "state/seat_record.h"
#include "table_window/main_form.h"

namespace table {

// The next river place of view v after a tile was laid at (riverX, riverY), from the
// view's current lying TileW/TileH; a full row starts the next one.
void AdvanceRiver(state::SeatRecord& seat, const state::HandState& h, int v, double sx, double sy);

// Sprite `index` joins the right river's list (RiverTiles, MeldKind), and the right river
// is stacked again so that in each column the tile laid earlier (lower on the screen)
// stands in front: the newest column comes to the front, and from the 17th tile on the
// second column beneath it. A tile past the list's 24 places is counted but not listed.
void AddToRightRiver(table_window::MainForm& form, state::HandState& h, int16_t index);

}  // namespace table
