#pragma once
// The play displays on a laid-out table: the own seat is mask 1, so views 1, 2 and 3 are
// masks 8, 4 and 2; the walls stand laid out, the per-hand reset is done, and game sounds
// are on.

#include <array>
#include <vector>

#include "support/frames.h"
#include "table_rig.h"

namespace playtest {

class PlayTest : public tabletest::RunningTableTest {
  protected:
    void SetUp() override;
    // A fresh table at full size or on the small layout.
    void open(bool small);

    table::Play& play() { return client->play(); }
    platform::ui::Image& sprite(int i) { return form().MJ_Image[i]; }
    uint8_t mask(int v) { return seat(v).seat; }
    // The resource number of sprite i's picture, 0 without one.
    int resOf(int i);
    // The resource numbers of the sprites of view v's slots from..from + n - 1.
    std::vector<int> pictures(int v, int from, int n);
    // Deal steps of four tiles to view v (the codes count only for the own seat).
    void dealSteps(int v, const std::vector<int16_t>& codes);
    // A discard pending at the centre: sprite `index` showing `tile`, from view v.
    void pending(int v, int16_t index, int16_t tile = 0x11);
    // Every sprite's place, size, picture and visibility, to see that nothing changed.
    std::vector<QString> snapshot();
    // Sprite i's design name, and the names of the sprites of view v's slots from..to in
    // the order given.
    static QString name(int i);
    QStringList slotNames(int v, int from, int to);
    // The names less those of `drop`.
    static QStringList without(QStringList names, const QStringList& drop);
    // The resource of a tile's lying face in view v.
    static int lyingFace(int16_t tile, int v);
    // The client took the failure path: the lobby window restored once, the client ended.
    void expectFailurePath();
};

// The own turn on a full-size table: logged in, a hand being played, a known jing (so the
// own tiles stay as dealt) and the walls' front end at 0.
class TurnTest : public PlayTest {
  protected:
    void SetUp() override;
    // A fresh table at full size or on the small layout, as SetUp leaves it.
    void open(bool small);
    // The own seat dealt `held` from the wall's front end at 0 (slots 4 on, sprites 0
    // on), in the hand's order as the end of a deal shows it, and then `drawn` as a single
    // draw, the sprite DrawnTileIndex names; drawn 0 draws nothing.
    void ownHand(const std::vector<int16_t>& held, int16_t drawn);
    // The own records as claims leave them: a peng of each of `pengs` in slots 1, 4, ...,
    // then the concealed `codes` from the slot after the reserved three; each slot's
    // sprite (0 on, in slot order) standing in the hand row at the standing size.
    void layOwnHand(const std::vector<int16_t>& pengs, const std::vector<int16_t>& codes);
    // The server's frame, decoded and dispatched as the pump hands it over.
    void serverSends(const scenario::Frame& f);
    // The own prompt: sequence &H11, `offer`, 15 seconds, echo bytes 12 34.
    void ownPrompt(int offer);
    // The frames queued for the server since the last call.
    std::vector<scenario::Frame> queued();
    // A press and release of `button` (1 left, 2 right) over sprite i, and a move over it.
    void clickSprite(int i, int button = 1);
    void hoverSprite(int i);
    // A press and release on the bare table, away from every control.
    void clickTable(int button);
    // The sprite of the own slot k, and the own slots' codes from..from + n - 1.
    int16_t ownSprite(int k) { return seat(0).mj.at(static_cast<size_t>(k)).ind; }
    std::vector<int16_t> ownCodes(int from, int n);
    // Whether any operation button shows.
    bool anyButtonShown();
    // View v (1..3) holds 13 face-down tiles in slots 4 to 16 (sprites 0 to 12), and the
    // discard of the next seat, sprite 100 showing `tile`, is pending.
    void otherHand(int v, int16_t tile = 0x23);
    // The file names of the voice clips started since the last call.
    std::vector<QString> voices();

  private:
    void turnState();
};

// The own seat's pass, as the server's frame pattern.
inline constexpr const char* kPass = "cmd=7 seat=1 seq=17 v=1,0,0,0 echo=1234";
// The own hand: 1 2 3万, 5 6 7条, 1 2 3筒, 东 东 中 發.
inline const std::vector<int16_t> kHeld = {0x41, 0x42, 0x43, 0x25, 0x26, 0x27, 0x81,
                                           0x82, 0x83, 0x11, 0x11, 0x15, 0x16};

}  // namespace playtest
