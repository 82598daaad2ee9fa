// A discard announced by the server: the tile's picture turns face up at the table's
// centre as the pending discard, with the discarder's voice naming it, and the
// discarder's hand closes up. An own discard was shown already by the own click; the
// announcement confirms it, corrects it, or (when no click waits) makes it.

#include "common/tiles.h"
#include "common/utils.h"
#include "state/checked.h"
#include "table/play.h"
#include "table/tile_sizes.h"

namespace table {

namespace {

constexpr uint32_t kDiscardPause = 50;  // ms, blocking, twice
constexpr int16_t kGapWait = 300;       // ms, events run

// The voice clip's tail for a discarded tile: the suit digit (the suit flag with 4 and 8
// exchanged: honours 1, 条 2, 万 8, 筒 4), the rank, ".wav".
QString discardVoiceTail(int16_t tile) {
    int suit = (tile / 16) % 16;
    if (suit == 4)
        suit = 8;
    else if (suit == 8)
        suit = 4;
    return QString::number(suit) + QString::number(tile % 16) + QStringLiteral(".wav");
}

}  // namespace

void Play::DaPai(uint8_t seat, int16_t tile, int16_t fromHand) {
    auto& h = links_.shared.hand;
    repaint();
    links_.clock.sleep(kDiscardPause);
    h.LastDiscard = tile;
    if (tile == 0) return;
    links_.clock.sleep(kDiscardPause);

    const int view = common::ViewPos(links_.shared.custom[0].seat, seat);
    auto& c = state::at(links_.shared.custom, view);
    playVoice(view, discardVoiceTail(tile));
    h.LastDiscarder = static_cast<uint8_t>(view);

    // A seat that holds no concealed tile has nothing to take the discard from.
    if (c.sum <= 0) {
        if (view == 0) {
            h.isMyClickMJ = 0;
            h.OfferBits = 0;
        }
        return;
    }
    if (view == 0)
        ownDiscard(tile);
    else
        otherSeatDiscard(view, tile, fromHand);
}

void Play::ownDiscard(int16_t tile) {
    auto& h = links_.shared.hand;
    auto& t = links_.table;
    auto& c = links_.shared.custom[0];
    const double sx = t.ScaleX, sy = t.ScaleY;
    const int16_t clicked = h.isMyClickMJ;
    auto find = [&]() -> int {
        for (int i = c.first; i <= c.first + c.sum - 1; ++i)
            if ((slot(0, i).tile & 0xFF) == (tile & 0xFF)) return i;
        return -1;
    };

    if (clicked > 0 && (clicked & 0xFF) == (tile & 0xFF)) {
        // The server confirms the tile the click showed: the stale last slot drops out.
        c.sum = state::sub16(c.sum, 1);
    } else if (clicked > 0) {
        // Another tile than the clicked one: the waiting picture shows the announced tile,
        // and the slot that held it takes the clicked tile back.
        const int i = find();
        if (i >= 0) {
            SetTileSize(h, 0, kLyingTile[0], sx, sy);
            setFace(state::toInt16(t.LastDiscardImg), common::TileFace(tile, 0));
            SetTileSize(h, 0, kStandingTile[0], sx, sy);
            auto& s = slot(0, i);
            s.tile = clicked;
            setFace(s.ind, common::OwnStandingFace(clicked));
            ArrangeHand(0, state::sub16(c.sum, 1));
            c.sum = state::sub16(c.sum, 1);
        }
    } else {
        // No click waits: the tile leaves the hand for the centre, the later slots close up.
        const int i = find();
        if (i >= 0) {
            const int16_t index = slot(0, i).ind;
            t.LastDiscardImg = index;
            discardToCentre(index, tile, i, true);
            c.sum = state::sub16(c.sum, 1);
        }
    }
    h.isMyClickMJ = 0;
    h.OfferBits = 0;
}

void Play::otherSeatDiscard(int view, int16_t tile, int16_t fromHand) {
    auto& h = links_.shared.hand;
    auto& t = links_.table;
    SetTileSize(h, view, kLyingTile[static_cast<size_t>(view)], t.ScaleX, t.ScaleY);
    const int16_t face = common::TileFace(tile, view);

    // From within the hand: a random slot other than the last gives its picture, and the
    // last slot's picture will fill its place.
    auto& c = links_.shared.custom[static_cast<size_t>(view)];
    const bool random = fromHand == 1 && c.sum >= 2;
    const int16_t lastSlot = state::sub16(state::add16(c.first, c.sum), 1);
    int16_t last = -1;
    QRectF gap;
    if (random) {
        last = slot(view, lastSlot).ind;
        const int r = c.first + static_cast<int>(links_.random.next() * (c.sum - 1));
        auto& chosen = slot(view, r);
        t.LastDiscardImg = chosen.ind;
        gap = links_.form.MJ_Image(chosen.ind).rect();
        setFace(chosen.ind, face);
        chosen.ind = last;
    } else {
        t.LastDiscardImg = slot(view, lastSlot).ind;
        setFace(state::toInt16(t.LastDiscardImg), face);
    }
    const int16_t index = state::toInt16(t.LastDiscardImg);
    toCentre(index, view);
    links_.form.MJ_Image(index).zOrder(view == 3 ? 1 : 0);
    c.sum = state::sub16(c.sum, 1);

    common::WaitMs(links_.clock, kGapWait);
    if (!random) return;
    // Events ran during the wait: the seat's record is read as it is now.
    links_.form.MJ_Image(last).move(gap.x(), gap.y(), gap.width(), gap.height());
    if (view == 2) return;
    for (int j = c.first; j <= c.first + c.sum - 1; ++j)
        links_.form.MJ_Image(slot(view, j).ind).zOrder(view == 1 ? 0 : 1);
}

}  // namespace table
