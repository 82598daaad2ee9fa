// The claim senders. Each stages the claimed meld in the own seat's reserved slots
// meldEnd - 2 .. meldEnd (whole slots copied from the hand, then their kind set) and
// queues one CmdAction naming the operation and the claimed tiles. Nothing moves until the
// server's broadcast of the claim lays the meld out; a claim it does not grant leaves the
// staged copies outside the melds and the concealed tiles, for the next claim to
// overwrite. A kong names its tile three times.

#include "common/tiles.h"
#include "state/checked.h"
#include "table/play.h"

namespace table {

void Play::stageWithDiscard(int16_t a, int16_t b, int16_t tile, int16_t kind) {
    const int mE = links_.shared.custom[0].meldEnd;
    for (int k = 0; k <= 1; ++k) {
        auto& s = slot(0, mE - 2 + k);
        s = slot(0, k == 0 ? a : b);
        s.kind = kind;
    }
    auto& s = slot(0, mE);
    s.tile = tile;
    s.kind = kind;
    s.ind = state::toInt16(links_.table.LastDiscardImg);
}

void Play::stageThree(int16_t from, int16_t kind) {
    const int mE = links_.shared.custom[0].meldEnd;
    for (int k = 0; k <= 2; ++k) {
        auto& s = slot(0, mE - 2 + k);
        s = slot(0, from + k);
        s.kind = kind;
    }
}

void Play::Send_ChiPai(int16_t a, int16_t b) {
    auto& h = links_.shared.hand;
    stageWithDiscard(a, b, h.LastDiscard, state::TileChi);
    const int mE = links_.shared.custom[0].meldEnd;
    sendAction(OpChi, common::ClaimWire(slot(0, mE - 2).tile), common::ClaimWire(slot(0, mE - 1).tile),
               common::ClaimWire(slot(0, mE).tile));
    h.SendPass = true;
}

void Play::Send_PengPai(uint8_t tile) {
    auto& h = links_.shared.hand;
    const auto& c = links_.shared.custom[0];
    const int last = c.first + c.sum - 1;
    int j = c.first;
    while (j <= last && slot(0, j).tile != tile) ++j;
    // Equal tiles stand together: the pair is the first copy and the slot after it.
    if (j + 1 > last || slot(0, j + 1).tile != tile) {
        sendPassOnce();
        return;
    }
    stageWithDiscard(static_cast<int16_t>(j), static_cast<int16_t>(j + 1), tile, state::TilePeng);
    const int16_t wire = common::ClaimWire(slot(0, c.meldEnd - 2).tile);
    sendAction(OpPeng, wire, wire, wire);
    h.SendPass = true;
}

void Play::Send_GangPai(int16_t slotIndex) {
    stageThree(slotIndex, state::TileGang);
    const int16_t wire = common::ClaimWire(links_.shared.hand.LastDiscard);
    sendAction(OpGang, wire, wire, wire);
    links_.shared.hand.SendPass = true;
}

void Play::Send_KaiGang(int16_t slotIndex) {
    const int mE = links_.shared.custom[0].meldEnd;
    auto& s = slot(0, mE - 2);
    s = slot(0, slotIndex);
    s.kind = state::TileKaiGang;
    const int16_t wire = common::ClaimWire(s.tile);
    sendAction(OpKaiGang, wire, wire, wire);
    links_.shared.hand.SendPass = true;
}

void Play::Send_AnGang(int16_t slotIndex) {
    stageThree(slotIndex, state::TileConcealedGang);
    const int16_t wire = common::ClaimWire(slot(0, slotIndex).tile);
    sendAction(OpAnGang, wire, wire, wire);
    links_.shared.hand.SendPass = true;
}

void Play::Send_HuPai() {
    sendAction(OpHu);
}

}  // namespace table
