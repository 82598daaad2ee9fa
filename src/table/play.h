#pragma once
// Play actions and claims: the display of what the server announces for every seat (a
// draw or deal step from the wall, a discard, a hand refreshed or laid open at the end)
// and the routines that keep the own hand in display order.
//
// The tiles are the 136 sprites MJ_Image(0..135); the seat records custom(view) tie each
// slot's tile code to its sprite. A discard stays face up at the table's centre as the
// pending discard (LastDiscard, LastDiscardImg, LastDiscarder) until the next draw moves
// it into its discarder's river.
//
// Nothing here traps errors: an index outside an array, a sprite that does not exist or
// an overflow raises platform::RuntimeError for the caller's policy (the dispatcher
// restores the lobby window and ends the client).

#include <array>
#include <cstdint>

#include "common/image_ids.h"
#include "common/sound.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "state/shared.h"
#include "state/table_state.h"
#include "table_window/main_form.h"

namespace table {

struct PlayLinks {
    table_window::MainForm& form;
    state::Shared& shared;
    state::TableState& table;
    const common::ImageIds& ids;
    // The discarders' voices.
    common::Sound& sound;
    // The pauses and the wait of the displays, and the random slot of another seat's
    // discard.
    platform::Clock& clock;
    platform::Random& random;
};

class Play {
  public:
    explicit Play(PlayLinks links);

    // The seat latch of the table-mate video request: gated by the video switches, of
    // which the one it needs is never set, so it changes nothing.
    void VideoOnSit() {}
    // The start latch of the table-mate video request (the own portrait shown in front):
    // comes with the video request.
    void VideoOnStart() {}
    // The discard latch of the table-mate video request (its step set, the others
    // cleared): comes with the video request.
    void VideoOnDiscard() {}

    // ---- Draws (play_draw.cpp) ----
    // A draw of n tiles (4: a deal step, 1: a single tile) by the seat with mask `seat`.
    // The pending discard first goes into its discarder's river (after a blocking 0.4 s
    // when n is 1), unless DrawBusy holds it back; DrawBusy ends false. Then the tiles come
    // from the wall, each sprite into the seat's hand row at its standing size: the own
    // tiles face up with the codes of `values` (all four for a deal step, entry 3 for a
    // single tile), the other seats' as backs. A single tile comes from WallHead, or from
    // WallTail when DrawFromHead is false (a replacement after a kong); DrawFromHead ends
    // true. The own drawn tile is set half a tile apart when the hand must discard. While
    // no jing is known, an own hand of 14 tiles (13 when not the dealer) turns face down
    // for a blocking second and then shows sorted.
    void MoPai(uint8_t seat, uint8_t n, const std::array<int16_t, 4>& values);

    // ---- Discards (play_discard.cpp) ----
    // The discard of `tile` by the seat with mask `seat`; `fromHand` 1 when it came from
    // within the hand, 0 when it was the tile just drawn. Blocks twice for 50 ms, records
    // the pending discard and plays the discarder's voice for the tile. The own seat's
    // discard confirms or corrects the one the own click showed, or takes the tile out of
    // the hand itself; another seat's comes from its last slot, or from a random slot
    // whose gap the last tile fills after a 300 ms wait that lets events run. Tile code 0
    // only records LastDiscard. A seat without concealed tiles moves no sprite.
    void DaPai(uint8_t seat, int16_t tile, int16_t fromHand);

    // ---- The hand's order (play_hand.cpp) ----
    // Sorts the `count` slots from custom(view).first into display order, brings the main
    // and then the secondary jing copies to the front (counting them in jing1Count and
    // jing2Count) and repaints their sprites: standing faces for the own hand, lying faces
    // for another view. Once a jing is known the own hand repaints only the slots whose
    // code changed. No sprite moves.
    void ArrangeHand(uint8_t view, int16_t count);
    // Whether sprite `index` shows one of the own concealed tiles, and in which slot (-1
    // for none).
    bool IsInHand(int16_t index) const;
    int16_t IndexInHand(int16_t index) const;

    // ---- Hands laid open (play_reveal.cpp) ----
    // The hand refresh frame in Msg: the seat's concealed tiles (count at byte 11, codes
    // from byte 16) sorted and shown face up in place at the reveal size. Another seat's
    // sum becomes the count; the own sum stays. A count beyond the free slots takes only
    // the tiles that fit.
    void LoadSeatHand(uint8_t seat);
    // A reveal of another seat's hidden tiles: up to four, the low bytes of values(3) down
    // to values(0), never more than the seat still hides. Once the three other seats hide
    // nothing, every hand is laid down: the own hand lying, the others sorted at the
    // reveal size, and the winning discard beside the winner's hand. The own seat's frame
    // only sets the reveal sizes.
    void RelayoutSeatMelds(uint8_t seat, const std::array<int16_t, 4>& values);

  private:
    // The pending discard into its discarder's river, before a draw.
    void placePendingDiscard(uint8_t seat, uint8_t n);
    void ownDealStep(int16_t k, const std::array<int16_t, 4>& values);
    void ownSingleTile(int16_t k, const std::array<int16_t, 4>& values);
    void otherSeatTiles(int view, int16_t k, uint8_t n);
    // Another seat's discard from its hand.
    void otherSeatDiscard(int view, int16_t tile, int16_t fromHand);
    void ownDiscard(int16_t tile);
    // The picture of TileFace `face` on sprite `index` (SetMJImage).
    void setFace(int16_t index, int16_t face);
    // Sprite `index` at the table's centre at the size TileW(view) x TileH(view), centred
    // by its size before the move.
    void toCentre(int16_t index, int view);
    // The table painted now, so that what stands shows during a pause that runs nothing.
    void repaint();
    state::TileSlot& slot(int view, long long i);

    PlayLinks l_;
};

}  // namespace table
