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
// The own turn: a click on an own tile discards it at once (the tile lies at the centre
// before the server answers), the operation buttons that the server's prompt lit answer
// the prompt (ready hand, chi, peng, kong, hu, pass), and the chi and kong choices offer
// their candidates as small pictures. Every answer is queued through SendMsg as the
// CmdAction or CmdDiscard frame the server expects; the claim senders stage the claimed
// meld in the own seat's reserved slots until the server's broadcast lays it out.
//
// Nothing here traps errors: an index outside an array, a sprite that does not exist or
// an overflow raises platform::RuntimeError for the caller's policy (the dispatcher
// restores the lobby window and ends the client). The input events that bindInput hands
// to these handlers take the same path; the two hover handlers skip a failing step.

#include <QPointF>
#include <array>
#include <cstdint>

#include "common/image_ids.h"
#include "common/sound.h"
#include "connection/connection.h"
#include "connection/lobby_link.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "state/shared.h"
#include "state/table_state.h"
#include "table/op_codes.h"
#include "table_window/main_form.h"
#include "table_window/table_window.h"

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
    // The answers' frames, the login flag that gates every input, the koupai buttons'
    // hover flags, and the failure path of the input events (the lobby restored, the
    // client ended).
    connection::Connection& connection;
    state::PumpState& pump;
    table_window::TableWindow& window;
    connection::LobbyLink& lobby;
};

// The operation buttons Operation(0..5) by index.
enum OperationButton : int { BtnTing = 0, BtnChi = 1, BtnPeng = 2, BtnGang = 3, BtnHu = 4, BtnPass = 5 };

class Play {
  public:
    explicit Play(PlayLinks links);

    // ---- The table-mate video request's latches (play_video.cpp) ----
    // The seat latch: it changes nothing.
    void VideoOnSit() {}
    // At every hand start and draw: the first of a hand (since start-up, the last
    // settlement or leaving the table) shows the own portrait in front.
    void VideoOnStart();
    // At every discard: its step set, the settlement's cleared.
    void VideoOnDiscard();
    // At every settlement row: its step set, the others cleared, so the next hand start
    // or draw shows the portrait again.
    void VideoOnSettle();
    // Tou(0) shown and brought to the front; a failing step is skipped.
    void ShowOwnTou();

    // ---- Automatic play (play_timeout.cpp) ----
    // The own turn played when its countdown ran out: the operation buttons back to their
    // normal pictures, the chi and kong choices and the buttons hidden and disabled, the
    // pass unless an answer is queued, and, when the hand holds a tile too many and no
    // win was claimed, the discard of the last concealed tile, which lies at once at the
    // table's centre behind the other pictures there. A failure restores the lobby window
    // and ends the client.
    void Fool();

    // ---- The jing rows (play_jing.cpp) ----
    // The row of view `view` (another view does nothing): `first` copies of JingTile3 and
    // then `second` of JingTile4, lying faces as the view shows them. The anchor is placed
    // anew; tiles 1 .. first + second that do not exist yet are loaded as copies of the
    // tile before them, one step on; tiles beyond keep what they show. A tile whose jing
    // is no tile code stays hidden. A count sum above 255 is the run-time error.
    void ShowJingTiles(uint8_t view, uint8_t first, uint8_t second);
    // Unloads the tiles of all four rows; the anchors stay, hidden, where they stand.
    void ClearJingTiles();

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

    // ---- The table action (play_action.cpp, play_melds.cpp, play_kongs.cpp,
    // play_kong_melds.cpp, play_win.cpp) ----
    // The server's broadcast of operation `op` (OpChi .. OpHu) by the seat with mask
    // `seat`, with its three tiles; `extra` is the frame's tile count, which the kong
    // stages read and may change. Sets the meld sizes; for another seat announces the
    // action (the word beside the seat, the seat's voice, the bubble state the pump
    // expires); then lays a chi, peng or kong into the seat's meld row (a kai gang's tile
    // on its peng), notes the hand's first winner, and re-stacks a side seat's hand. From
    // the operation's display on, a failure restores the lobby window and ends the
    // client; one before it (a mask that gives no view) reaches the caller.
    void ShowTableAction(int16_t op, uint8_t seat, std::array<int16_t, 3>& tiles, int16_t& extra);
    // The own chi or peng that the broadcast confirms, staged by its sender in the slots
    // meldEnd - 2 .. meldEnd: the three meld tiles face up in the own meld row in the
    // order of `tiles`, and the hand closed over the two claimed slots (a and b for the
    // chi) so that the concealed tiles stand in first + 3 .. first + sum. No counter
    // moves. A peng whose pair is not in the hand only closes the hand by one slot.
    void Show_ChiPai(int16_t a, int16_t b, const std::array<int16_t, 3>& tiles);
    void Show_PengPai(const std::array<int16_t, 3>& tiles);
    // The own kong that the broadcast confirms, its concealed tiles from hand slot `slot`
    // on (the first of three for a gang, of four for a concealed kong). The three tiles
    // staged in meldEnd - 2 .. meldEnd lie in the meld row (face up with the face of
    // tiles(2), or as backs for a concealed kong) and the fourth tile lies face up on the
    // middle one: the claimed discard, or the hand's fourth tile, which becomes
    // LastDiscardImg. The hand closes over the kong. No counter moves.
    void Show_GangPai(int16_t slot, const std::array<int16_t, 3>& tiles);
    void Show_AnGang(int16_t slot, const std::array<int16_t, 3>& tiles);
    // The own kai gang's tile, concealed in `slot` and staged in meldEnd - 2, taken out
    // of the hand: it becomes the pending LastDiscard / LastDiscardImg, and the tiles
    // after it close up by one standing width. The caller lays it on its peng.
    void Show_KaiGang(int16_t slot);

    // ---- Input (play.cpp) ----
    // Hands the input events of the tile sprites, the operation buttons, the chi and kong
    // pictures and the table's mouse-up to the handlers below, once the layout has loaded
    // the arrays' members. A run-time error in a handler restores the lobby window and
    // ends the client; none leaves the event.
    void bindInput();

    // ---- The tile click and hover (play_click.cpp) ----
    // A mouse press on sprite `index` with `button` (1 left, 2 right). Ignored once the
    // pump answered the prompt (unless the ready hand's discard is due) and before the
    // login. A tile of the own hand discards while a discard is allowed (Click_MJ) or the
    // ready hand's discard is due: the prompt is answered with a pass first, the discard
    // is queued and the tile lies at once at the table's centre, the hand closed up and
    // sorted. Otherwise a right click on any other tile while 胡 shows declines the offer
    // with a pass. Then, once the hand has a winner, a concealed kong's logged fourth tile
    // turns to its face, or a wall tile that the meld-layout frame named turns face up
    // into the row of revealed tiles at the table's centre. The pump calls it for the
    // ready hand's discard on time-out.
    void MJ_Image_MouseDown(int16_t index, int button);
    // The pointer over sprite `index`: while a hand is played (not watching), an own
    // concealed tile rises 10 px with the tile cursor and the one raised before goes
    // down; any other sprite shows the arrow. The koupai buttons lose their hover.
    // A failing step is skipped.
    void MJ_Image_MouseMove(int16_t index);

    // ---- The operation buttons (play_buttons.cpp) ----
    // A click on Operation(index): counts only for an offered button, after the login,
    // while the prompt is unanswered. Runs the button's action and leaves the buttons
    // grey and disabled with the prompt answered (AnswerState 1).
    void Operation_Click(int index);
    // A mouse release on the table: the right button while 胡 shows passes.
    void Pic1_MouseUp(int button);
    // Queues a pass (CmdAction, OpPass) unless an answer is queued already; then an
    // answer is.
    void sendPassOnce();
    // The six operation buttons greyed (their normal pictures) and disabled; hidden too
    // when `hide`.
    void resetOperationButtons(bool hide);
    void hideOperationButtons();
    // The countdown stopped: its length back to CountdownDefault, the clock hidden.
    void stopCountdown();
    // A countdown of `seconds` started where the clock stands: its seconds shown in green,
    // the clock and then the seconds brought to the front, the pump's count from the
    // second's start.
    void startCountdown(int seconds);

    // ---- The chi and kong choices (play_choices.cpp) ----
    // The chi pairs of the own concealed tiles that complete a chi with `tile`, at most
    // three: one is claimed at once, two or three are offered as pictures with a 5 s
    // countdown. With none the prompt is answered with a pass.
    void Select_ChiPai(int16_t tile);
    // A click on Chi(index) claims the pair of its row.
    void Chi_Click(int index);
    // The kong candidates that the offer allows (kai gang, gang, concealed kongs, at most
    // five): one is claimed at once, otherwise they are offered as pictures with a 5 s
    // countdown.
    void Select_GangPai();
    // A click on Gang(index) claims its candidate by the kind it turns out to be.
    void Gang_Click(int index);

    // ---- The claim senders (play_claims.cpp) ----
    // Each stages the claimed meld in the own slots meldEnd - 2 .. meldEnd (not Send_HuPai)
    // and queues its CmdAction; all but Send_HuPai then mark the prompt answered.
    void Send_ChiPai(int16_t a, int16_t b);
    // Without two equal concealed tiles of `tile` it claims nothing and passes instead.
    void Send_PengPai(uint8_t tile);
    void Send_GangPai(int16_t slot);
    void Send_KaiGang(int16_t slot);
    void Send_AnGang(int16_t slot);
    void Send_HuPai();

  private:
    // ---- The own turn's working parts ----
    // The click's stages.
    void discardStage(int16_t index);
    void rightClickStage(int16_t index, int button);
    // Reveal of face-down tiles after a won hand; a failing step is skipped.
    void revealStage(int16_t index);
    bool revealKongTile(int16_t index);
    void revealWallTile(int16_t index);
    // The own hand holds 3n + 2 tiles: a discard is due.
    bool discardDue() const;
    // The ready-hand declaration and the pass of the buttons.
    void declareReadyHand();
    void passButton();
    // The countdown after a pass: stopped when no discard is due, run out at once when one
    // is due and the ready hand is declared (passButton) and left running otherwise.
    void passCountdown(bool readyHandExpires);
    // The voice clip of view `view` with `tail` ("01.wav" chi ...), while game sounds are
    // on. A voice whose name the player's fields cannot make plays nothing.
    void playVoice(int view, const QString& tail);
    // Queues a CmdAction of the own seat with `op` and three values.
    void sendAction(int16_t op, int16_t v1 = 0, int16_t v2 = 0, int16_t v3 = 0);
    // Sprite `index` showing the own lying face of `tile` at the table's centre, centred
    // by its size before the move and then at the own lying size, behind the other
    // pictures there.
    void lieAtCentre(int16_t index, int16_t tile);
    // The own discarded sprite `index` (slot `h`) lying at the table's centre, behind the
    // other pictures there; the later slots close up at the standing size (resized to it
    // when `resize`, else keeping their sizes), and the rest of the hand is sorted.
    void discardToCentre(int16_t index, int16_t tile, int h, bool resize);
    // Staging of a claim: hand slots a and b and the pending discard (`tile`, its sprite),
    // or the three hand slots from `from`, into meldEnd - 2 .. meldEnd as `kind`.
    void stageWithDiscard(int16_t a, int16_t b, int16_t tile, int16_t kind);
    void stageThree(int16_t from, int16_t kind);
    // The own standing tile size into TileW(0) / TileH(0).
    void ownStandingSize();
    // The pointer over a tile picture: 0 the default arrow, 99 the tile cursor (the table
    // window's hand).
    void setPointer(platform::ui::Element& e, int pointer);

    // ---- The table action's stages ----
    // What the stages of one broadcast share: its operation, the acting seat's view, the
    // tiles with their suit flags and ranks, and the frame's tile count.
    struct TableAction {
        int16_t op;
        int view;
        std::array<int16_t, 3>& tiles;
        int16_t& extra;
        std::array<uint8_t, 3> suit{};
        std::array<uint8_t, 3> rank{};
    };
    // Another seat's action: the word placed beside the seat and shown, its voice, and
    // the bubble state; a failing step after the word is shown is skipped.
    void announceAction(int16_t op, int view);
    // A chi or peng: another seat's records and meld sprites, or the own meld display;
    // then the counters move on.
    void chiPengClaim(const TableAction& a);
    void otherSeatMeld(const TableAction& a);
    // A gang or concealed kong: the draw switches, the seat's records and counters, the
    // log of another seat's concealed kong, and the meld display (another seat's below,
    // or the own one); `m` is meldEnd before the kong.
    void kongClaim(const TableAction& a);
    void otherSeatKong(const TableAction& a, int m);
    void otherSeatKongWithoutMeld(int view);
    // The place of another seat's meld slot s, by p = s + 1 steps from its hand's origin.
    QPointF otherMeldPlace(int view, int s) const;
    // The fourth tile added to a peng: the draw switches, the tile out of the hand and
    // onto its peng.
    void kaiGangClaim(const TableAction& a);
    void layOnPeng(const TableAction& a, int16_t sprite);
    // A win: the first one of the hand marks the winner's column of the score window and,
    // for an own win on another seat's tile, stands that tile beside the own hand.
    void huClaim(const TableAction& a);
    // A side seat's hand re-stacked, the frame and the word in front of it again.
    void closingSteps(int view);
    // The three meld tiles of the own slots meldEnd - 2 .. meldEnd face up in the meld row.
    void layOwnMeld(const std::array<int16_t, 3>& tiles);
    // The left of own meld slot s while TileW(0) holds the meld width.
    double ownMeldLeft(int s) const;
    // Own slot j takes slot j - d; that tile's sprite moves d standing widths right.
    void shiftOwnSlot(int j, int d);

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
    // A sprite index that a record takes or that a display must lay; outside 0..135 it is
    // the run-time error.
    static int16_t spriteIndex(long long i);

    PlayLinks links_;
};

}  // namespace table
