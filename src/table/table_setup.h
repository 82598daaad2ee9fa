#pragma once
// The table set-up: the one-time layout of the table's controls (LayoutDesk while the
// window is hidden, LayoutDeskControls once it is shown), and the three procedures that
// prepare a hand, always run in this order: ClearDesk empties the desk, ResetWall stands
// the 136 tile sprites as four walls of 17 stacks of two and writes every seat's river and
// hand origins, ResetHandState returns the seat records and the per-hand variables to
// their start.
//
// At a hand start it builds the walls (the shuffle) and rolls the dice; when the table is
// complete it plays the seat-wind draw and turns the compass; after the deal it turns up
// the tile on the back of the wall and lays the seats' first river tiles.
//
// Unless a procedure says otherwise it traps no errors: an index outside an array, a
// control-array member that is not loaded or an overflow raises platform::RuntimeError
// for the caller's policy (the start-up ends, the dispatcher takes its failure path).

#include <array>
#include <cstdint>
#include <functional>

#include "common/image_ids.h"
#include "common/sound.h"
#include "connection/lobby_link.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "state/shared.h"
#include "state/table_state.h"
#include "table/play.h"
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
    // Hides the jade-task panel (tournament).
    std::function<void()> HideJadeTask;
    // The waits and pauses of the animations, the dice and the wind draw's random picks,
    // and the lobby window (told that a hand starts; restored by the error path).
    platform::Clock& clock;
    platform::Random& random;
    connection::LobbyLink& lobby;
    // The play: once the layout has loaded the tile sprites and the operation buttons
    // their input goes to its handlers; the desk's clearing unloads its jing rows.
    Play& play;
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

    // ---- The hand opening (hand_opening.cpp) ----
    // The shuffle: the laid-out walls appear stack by stack, all four together, with the
    // shuffle sound and a 0.01 s wait (events run) after each stack; then the lobby hears
    // that a hand starts and the hand's wall and play bookkeeping is zeroed. A failure
    // restores the lobby window and ends the client.
    void XiPai();
    // The dice at the table's centre: every 0 in `dice` becomes 1 (in the caller's array),
    // the pair rolls through 21 to 25 random frames and settles on dice 0 and 1; mode 1
    // then waits 2 s with events running, any other mode pauses 0.6 s with nothing
    // running; mode 2 rolls again for dice 2 and 3 and pauses 0.6 s. Both dice end hidden.
    // A die outside 1..6 shows no face: it keeps its last rolling frame. `view` (the
    // dealer's, on a hand start) is not used.
    void ZhiSe(int view, std::array<int16_t, 4>& dice, int mode);

    // ---- The seat-wind draw and the compass (wind_draw.cpp) ----
    // Four standing backs in the table's centre; after 0.5 s one of them, picked at
    // random, shows the own wind (`wind` = 0..3, the own seat's bit index); after another
    // 0.5 s all four disappear. Both pauses run nothing.
    void MoFeng(int wind);
    // The compass ZhiNan turned for the own seat (a missing seat becomes seat mask 1) and
    // shown; each step that fails is skipped.
    void ShowZhiNan();

    // ---- The deal display (deal_display.cpp) ----
    // Turns up the tile DealerVar on sprite `pos`, on the stack at WallTail. A DealerVar
    // that is no tile turns up nothing. A failure restores the lobby window and ends.
    void TakeWallTile(int16_t pos);
    // Lays SeatWind(v) face-down tiles from the front of the wall into each view's river,
    // as long as WallDrawn stays within DealCount, and keeps the last one as the last
    // discard. A failure restores the lobby window and ends.
    void DrawFromWall();

    // ---- The watching-mode displays (watch_draw.cpp, watch_discard.cpp, watch_meld*.cpp) ----
    // A spectator's view of every seat: concealed tiles are standing backs, the bottom
    // seat's included. Each display writes its own TileW/TileH at entry. The seat byte is
    // the frame's mask; its view is taken with a non-negative remainder.
    //
    // A draw of `n` tiles (4 a deal step, 1 a single tile) by the seat: the sprites come
    // off the wall's head (or, for a single draw after a kong, its tail) and stand in the
    // seat's row as backs; only the bottom seat's slots keep the tile codes (the low bytes
    // of `values`). DrawFromHead is True afterwards. A failure restores the lobby window
    // and ends.
    void LayoutSideHand(uint8_t seat, uint8_t n, const std::array<int16_t, 4>& values);
    // A discard of `tile` by the seat: its voice, the sprite of the seat's last concealed
    // slot with the tile's lying face, shown enlarged at the table's centre for a second
    // that runs nothing (once a deal was complete), then laid in the seat's river. Every
    // step that fails is skipped. A seat with no concealed tile moves no sprite: the
    // discard is recorded with LastDiscardImg -1. `lastImg` is not used.
    void ShowDiscard(uint8_t seat, int16_t tile, int lastImg);
    // A claim or operation `op` by the seat with the frame's three tiles: beside a side
    // seat (once a deal was complete) the word and the voice for two seconds that run
    // nothing; then the seat's meld row (chi, peng, the kongs), its set-aside piles or
    // promotion (kai gang), or the result window's names (hu); then the side hands'
    // stacking. A failure, a claim with no discard shown among them, restores the lobby
    // window and ends.
    void ShowMeld(int16_t op, uint8_t seat, const std::array<int16_t, 3>& tiles);

  private:
    // ShowMeld's state for its cases: the operation, the acting view and the frame's
    // tiles with their suit flags and ranks.
    struct WatchedClaim {
        int16_t op = 0;
        int view = 0;
        std::array<int16_t, 3> tiles{};
        std::array<int16_t, 3> suit{};
        std::array<uint8_t, 3> rank{};
    };
    // The view of a seat mask seen from the bottom seat, 0..3 for any mask.
    int watchedView(uint8_t seat) const;
    // The lying face of tile j of the claim in set `set`.
    int16_t claimFace(const WatchedClaim& c, int j, int set) const;
    void announceClaim(const WatchedClaim& c);
    void watchedChiPeng(const WatchedClaim& c);
    void watchedKong(const WatchedClaim& c);
    void watchedKaiGang(const WatchedClaim& c);
    void watchedHu(const WatchedClaim& c);
    void watchedClosing(const WatchedClaim& c);
    // The claimed discard leaves its river: the discarder's next place goes back to where
    // it lay.
    void takeClaimedDiscard();

    // One roll of the dice: 21 to 25 random rolling frames, each followed by a short wait.
    void rollDice();
    // Die `die` shows the face `value` (1..6); any other value leaves it as it is.
    void showDieFace(int die, int16_t value);
    // The table painted now, so that what stands shows during a pause that runs nothing.
    void repaintTable();

    void LayoutSeatLabels();
    // The lying tile sizes of the four views, nearest(design size x factor).
    void setLyingTileSizes();
    void showVideoNotice();

    TableSetupLinks links_;
};

}  // namespace table
