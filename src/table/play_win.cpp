// A win and what it opens. The first win broadcast of a hand marks the winner in the score
// window (hidden until the result shows it) and, when the own seat won on another seat's
// tile, stands that tile beside the own hand. From then until the next hand a click on a
// face-down tile that the hand logged shows its face: another seat's concealed kong's
// fourth tile where it lies, or a wall tile that the meld-layout frame named, which moves
// to a row at the table's centre while the wall closes up behind it.

#include <algorithm>

#include "common/tiles.h"
#include "common/palette.h"
#include "state/checked.h"
#include "table/play.h"

namespace table {

namespace {

using common::kRed;
constexpr uint32_t kBlack = 0;
constexpr uint32_t kBlue = 0xFF0000;
using common::kWallSize;
using common::kWallSide;
// The wall side whose tiles lie behind their neighbours when moved.
constexpr int kBehindSide = 2;

}  // namespace

void Play::huClaim(const TableAction& a) {
    auto& h = links_.shared.hand;
    if (h.WinSeat >= 0) return;
    // Touching the window loads it; it stays hidden.
    auto& score = links_.window.score();
    for (int k = 0; k <= 3; ++k) {
        score.ID[k].setForeColor(kRed);
        score.State(k).setForeColor(kBlack);
    }
    h.WinSeat = state::toInt16(a.view);
    score.ID[h.WinSeat].setForeColor(kBlue);
    score.State(h.WinSeat).setForeColor(kBlue);
    if (h.WinSeat != 0) return;

    ownStandingSize();
    // With a discard due the winning tile is already in the hand.
    if (discardDue()) return;
    auto& t = links_.table;
    const auto& c = links_.shared.custom[0];
    const int16_t won = spriteIndex(t.LastDiscardImg);
    setFace(won, common::TileFace(h.LastDiscard, 0));
    const double last = links_.form.MJ_Image(slot(0, c.first + c.sum - 1).ind).left();
    const double w = h.TileW[0];
    links_.form.MJ_Image(won).move(last + w + w / 2, c.handY, w, h.TileH[0]);
}

void Play::revealStage(int16_t index) {
    const auto& h = links_.shared.hand;
    if (h.WinSeat < 0 || h.WinSeat > 3) return;
    if (revealKongTile(index)) return;
    revealWallTile(index);
}

bool Play::revealKongTile(int16_t index) {
    auto& h = links_.shared.hand;
    const size_t n = std::min<size_t>(h.WallSlotN, h.WallSlotA.size());
    for (size_t i = 0; i < n; ++i) {
        if (h.WallSlotA[i] != index) continue;
        platform::ignoringFailure([&] { setFace(index, common::TileFace(h.WallSlotB[i], h.WallSlotC[i])); });
        h.WallSlotA[i] = -1;
        return true;
    }
    return false;
}

void Play::revealWallTile(int16_t index) {
    auto& h = links_.shared.hand;
    auto& f = links_.form;
    const double sx = links_.table.ScaleX, sy = links_.table.ScaleY;
    // Only the entries the frame named that still lie in the wall; a revealed one reads -1.
    size_t i = 0;
    while (i < h.TailTiles.size() && (h.TailTiles[i] == 0 || h.TailPos[i] != index)) ++i;
    if (i == h.TailTiles.size()) return;

    // Each statement on its own: a picture that does not exist skips only its move.
    auto moveTo = [&](int from, int to) {
        platform::ignoringFailure([&] {
            const auto& place = f.MJ_Image(to);
            f.MJ_Image(from).move(place.left(), place.top());
        });
    };
    auto behindIfOnSide = [&](int sprite, int position) {
        if (position / kWallSide == kBehindSide) platform::ignoringFailure([&] { f.MJ_Image(sprite).zOrder(1); });
    };
    // A neighbour entry still lies in the wall while its position is one (0 included).
    auto inWall = [&](size_t k) { return h.TailPos[k] >= 0; };
    const int tail = h.WallTail, head = h.WallHead, drawn = h.DrawnTileIndex2;
    const bool odd = index % 2 != 0;
    const int prev = (index - 1 + kWallSize) % kWallSize;
    if (odd && i >= 2) {
        // A front tile on a stack's lower place: the tile above it drops into its place.
        if (index != head && inWall(i - 1)) {
            moveTo(prev, index);
            behindIfOnSide(prev, index);
        }
    } else if (tail % 2 != 0) {
        if (odd) {
            moveTo(drawn, tail);
            behindIfOnSide(drawn, tail);
        }
    } else if (odd) {
        if (inWall(0)) {
            moveTo(drawn, tail);
            moveTo(tail, (tail + 1 + kWallSize) % kWallSize);
            behindIfOnSide(tail, tail);
        } else {
            moveTo(drawn, index);
            behindIfOnSide(drawn, index);
        }
    } else if (i < 2) {
        moveTo(drawn, tail);
    }

    platform::ignoringFailure([&] { setFace(index, common::TileFace(h.TailTiles[i], 0)); });
    // Entry i stands at place i of the row, whatever order the tiles are clicked in.
    platform::ignoringFailure([&] {
        f.MJ_Image(index).move((400 + 45 * static_cast<double>(i)) * sx, 340 * sy, 45 * sx, 60 * sy);
    });
    h.TailPos[i] = -1;
}

}  // namespace table
