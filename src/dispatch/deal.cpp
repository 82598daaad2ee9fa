// The deal (40): four frames, one per seat, put every seat's tiles on the table at once.
// A frame's tagged pairs split into meld tiles and concealed tiles. The 中 tiles and the
// hand's QX tiles (DealPhase) among the meld tiles go into two short columns beside the
// seat's hand, the other meld tiles lie face up as its melds, the concealed tiles stand
// face down in its hand row (their codes go into the tile slots). Every tile takes the
// next sprite of the wall after WallHead. The frame that completes the four shows the QX
// tile, lays the rest of the wall face down, turns up the tile on the wall's back end,
// lays each seat's discards face down into its river and marks the deal done. Nothing is
// sent back.

#include "common/picture_loaders.h"
#include "common/tiles.h"
#include "common/utils.h"
#include "dispatch/dispatcher.h"
#include "state/checked.h"
#include "table/tile_order.h"
#include "table/tile_pictures.h"
#include "table/tile_sizes.h"

namespace dispatch {

namespace {

constexpr int kPairs = 24;
constexpr int kPairTags = 16;  // tag of pair i at byte 16 + 2i, its tile at 17 + 2i
constexpr int kMeldTag = 0x20;
constexpr int kHandTag = 0x10;
constexpr int kHandTiles = 14;
constexpr int16_t kZhong = 0x15;
using common::kWallSize;
using common::kWallSide;
// A set-aside column holds four sprites in SeatOpCount: the 中 column from 0, the QX
// column from 4. Each tile stands 18 px above the one before it.
constexpr int kColumnSize = 4;
constexpr int kQxColumn = 4;
constexpr int16_t kColumnStep = 18;
// The fourth tile of a kong lies this much above the middle tile of the three.
constexpr int kKongLift = 17;

// Meld and set-aside tiles lie at these sizes; concealed tiles stand at the hands' sizes.
constexpr const table::ViewSizes& kDealLying = table::kLowMeldTile;

// A wall position in 0..135, also for a negative x.
int16_t wallPos(long long x) {
    return static_cast<int16_t>(((x % kWallSize) + kWallSize) % kWallSize);
}

// The tiles of one frame, split by their tags.
struct DealLists {
    std::array<int16_t, kPairs> DealMeldTiles{};
    int16_t DealMeldCount = 0;
    std::array<int16_t, kHandTiles> DealHandTiles{};
    int16_t DealHandCount = 0;
};

// Lays the tiles of one deal frame for view v.
class DealFrame {
  public:
    DealFrame(DispatchLinks& w, int v)
        : links_(w), h_(w.shared.hand), seat_(state::at(w.shared.custom, v)), v_(v) {}

    // The pairs from the frame, in frame order; more than 14 concealed tiles fail.
    void split(const state::WireFrame& msg) {
        for (int i = 0; i < kPairs; ++i) {
            const int tag = state::frameByte(msg, kPairTags + 2 * i) & 0xF0;
            const int16_t tile = state::frameByte(msg, kPairTags + 2 * i + 1);
            if (tag == kMeldTag) {
                state::at(l_.DealMeldTiles, l_.DealMeldCount) = tile;
                l_.DealMeldCount = state::add16(l_.DealMeldCount, 1);
            } else if (tag == kHandTag) {
                state::at(l_.DealHandTiles, l_.DealHandCount) = tile;
                l_.DealHandCount = state::add16(l_.DealHandCount, 1);
            }
        }
    }

    // The 中 tiles and QX tiles of the meld list into their columns, in list order; the
    // 中 test comes first, so with DealPhase 21 every 中 goes to the 中 column.
    void setAside() {
        int i = 0;
        while (i < l_.DealMeldCount) {
            const int16_t tile = state::at(l_.DealMeldTiles, i);
            if (tile != kZhong && tile != h_.DealPhase) {
                ++i;
                continue;
            }
            placeSetAside(tile, tile == kZhong);
            for (int j = i; j + 1 < l_.DealMeldCount; ++j)
                l_.DealMeldTiles[static_cast<size_t>(j)] =
                    l_.DealMeldTiles[static_cast<size_t>(j + 1)];
            l_.DealMeldCount = state::sub16(l_.DealMeldCount, 1);
        }
    }

    // The rest of the meld list, sorted, face up in the meld row from meldEnd; three equal
    // codes mark their slots as a peng, and the fourth of four lies on the middle one.
    void melds() {
        seat_.first = state::add16(seat_.first, l_.DealMeldCount);
        table::SortTiles(l_.DealMeldTiles, state::toByte(l_.DealMeldCount));
        const int16_t m = seat_.meldEnd;
        for (int i = 0; i + 2 < l_.DealMeldCount; ++i) {
            const auto& t = l_.DealMeldTiles;
            if (t[static_cast<size_t>(i)] != t[static_cast<size_t>(i + 1)] ||
                t[static_cast<size_t>(i)] != t[static_cast<size_t>(i + 2)])
                continue;
            for (int d = 0; d <= 2; ++d)
                slot(state::add16(m, static_cast<int16_t>(i + d))).kind = state::TilePeng;
        }
        for (int i = 0; i < l_.DealMeldCount; ++i) {
            const int16_t t = l_.DealMeldTiles[static_cast<size_t>(i)];
            const int16_t s = seat_.meldEnd;
            const int16_t p = state::sub16(s, 2);
            const int16_t k = nextPicture();
            auto& slotS = slot(s);
            slotS.ind = k;
            slotS.tile = t;
            auto& sprite = links_.form.MJ_Image(k);
            const int16_t tw = tileW(), th = tileH();
            const int16_t hx = seat_.handX, hy = seat_.handY;
            using state::add16, state::sub16, state::mul16;
            switch (v_) {
                case 0:
                    sprite.move(add16(hx, mul16(sub16(tw, 2), p)), hy, tw, th);
                    break;
                case 1:
                    sprite.move(sub16(hx, mul16(5, p)), add16(hy, mul16(sub16(th, 17), p)), tw, th);
                    break;
                case 2:
                    sprite.move(sub16(hx, mul16(tw, p)), hy, tw, th);
                    break;
                default:
                    sprite.move(sub16(sub16(hx, mul16(5, p)), 10),
                                sub16(hy, mul16(sub16(th, 17), p)), tw, th);
                    break;
            }
            table::SetMJImage(links_.form, links_.ids, k, common::TileFace(t, v_));
            if (v_ == 0 || v_ == 1) sprite.zOrder(0);
            if (v_ == 3) sprite.zOrder(1);
            sprite.setVisible(true);
            if (i >= 3 && t == l_.DealMeldTiles[static_cast<size_t>(i - 3)]) {
                // The picture taken two tiles earlier shows the middle tile of the three.
                const auto& middle = links_.form.MJ_Image(wallPos(k + kWallSize - 2));
                sprite.move(middle.left(), middle.top() - kKongLift);
                sprite.zOrder(0);
            } else {
                seat_.meldEnd = state::add16(seat_.meldEnd, 1);
            }
            h_.WallDrawn = state::add16(h_.WallDrawn, 1);
        }
    }

    // The concealed tiles in the next slots after `first`, each showing the standing back
    // of the view.
    void concealed() {
        for (int i = 0; i < l_.DealHandCount; ++i) {
            table::SetTileSizes(h_, table::kStandingTile, links_.table.ScaleX, links_.table.ScaleY);
            seat_.sum = state::add16(seat_.sum, 1);
            const int16_t s = state::sub16(state::add16(seat_.first, seat_.sum), 1);
            const int16_t k = nextPicture();
            auto& slotS = slot(s);
            slotS.ind = k;
            slotS.tile = l_.DealHandTiles[static_cast<size_t>(i)];
            auto& sprite = links_.form.MJ_Image(k);
            sprite.setVisible(true);
            const int16_t tw = tileW(), th = tileH();
            const int16_t hx = seat_.handX, hy = seat_.handY;
            using state::add16, state::sub16, state::mul16;
            // The side rows step by half a tile width, kept fractional.
            switch (v_) {
                case 0:
                    sprite.move(add16(hx, mul16(s, tw)), hy, tw, th);
                    break;
                case 1:
                    sprite.move(sub16(hx, mul16(5, s)), hy + mul16(s, tw) * 0.5, tw, th);
                    break;
                case 2:
                    sprite.move(sub16(hx, mul16(s, tw)), hy, tw, th);
                    break;
                default: {
                    const int16_t next = add16(s, 1);
                    sprite.move(sub16(hx, mul16(5, next)), hy - mul16(next, tw) * 0.5, tw, th);
                    break;
                }
            }
            table::SetMJImage(links_.form, links_.ids, k, common::HiddenStandingFace(v_));
            if (v_ == 1) sprite.zOrder(0);
            if (v_ == 3) sprite.zOrder(1);
            h_.WallDrawn = state::add16(h_.WallDrawn, 1);
        }
    }

    // The side views' fixed stacking over all the seat's concealed slots and its two
    // columns. A slot without a sprite (ind -1) is passed over: it owns no picture.
    void restack() {
        if (v_ != 1 && v_ != 3) return;
        auto sprite = [&](int16_t index) -> platform::ui::Image& {
            return links_.form.MJ_Image(index);
        };
        auto column = [&](int n) { return state::at(state::at(h_.SeatOpCount, v_), n); };
        const int16_t end = state::add16(seat_.first, seat_.sum);
        for (int16_t s = seat_.first; s < end; ++s) {
            const int16_t ind = slot(s).ind;
            if (ind >= 0) sprite(ind).zOrder(v_ == 1 ? 0 : 1);
        }
        const int16_t zhong = seat_.zhongCount, qx = seat_.dealPhaseCount;
        if (v_ == 1) {
            if (slot(1).ind >= 0) sprite(slot(1).ind).zOrder(1);
            for (int n = 1; n < qx; ++n) sprite(column(kQxColumn + n)).zOrder(0);
            if (slot(0).ind >= 0) {
                for (int n = 0; n < zhong; ++n) sprite(column(n)).zOrder(1);
                for (int n = qx; n < zhong; ++n) sprite(column(n)).zOrder(0);
            }
        } else {
            for (int n = 0; n < qx; ++n) sprite(column(kQxColumn + n)).zOrder(0);
            for (int n = 0; n < zhong; ++n) sprite(column(n)).zOrder(0);
        }
    }

  private:
    // The next sprite of the wall that the deal has not used yet.
    int16_t nextPicture() const {
        return wallPos(static_cast<long long>(h_.WallHead) + h_.WallDrawn);
    }
    state::TileSlot& slot(int16_t s) { return state::at(seat_.mj, s); }
    int16_t tileW() const { return h_.TileW[static_cast<size_t>(v_)]; }
    int16_t tileH() const { return h_.TileH[static_cast<size_t>(v_)]; }

    // One tile into the 中 column or the QX column, n tiles already there. A fifth tile
    // of a column fails before anything is written.
    void placeSetAside(int16_t tile, bool zhong) {
        int16_t& count = zhong ? seat_.zhongCount : seat_.dealPhaseCount;
        const int16_t n = count;
        if (n < 0 || n >= kColumnSize) state::failIndex(n, kColumnSize);
        const int16_t k = nextPicture();
        auto& sprite = links_.form.MJ_Image(k);
        const int16_t tw = tileW(), th = tileH();
        const int16_t hx = seat_.handX;
        const int16_t top = state::sub16(seat_.handY, state::mul16(kColumnStep, n));
        using state::add16, state::sub16;
        if (zhong) {
            sprite.move(v_ == 3 ? sub16(hx, 10) : hx, top, tw, th);
        } else {
            switch (v_) {
                case 0:
                    sprite.move(sub16(add16(hx, tw), 2), top, tw, th);
                    break;
                case 1:
                    sprite.move(sub16(hx, 5), add16(sub16(th, 17), top), tw, th);
                    break;
                case 2:
                    sprite.move(sub16(hx, tw), top, tw, th);
                    break;
                default:
                    sprite.move(sub16(hx, 15), add16(sub16(17, th), top), tw, th);
                    break;
            }
        }
        state::at(h_.SeatOpCount, v_)[static_cast<size_t>(zhong ? n : kQxColumn + n)] = k;
        count = state::add16(count, 1);
        table::SetMJImage(links_.form, links_.ids, k, common::TileFace(tile, v_));
        if (v_ == 1) {
            // The left view's columns go behind; its 中 column's later tiles come forward.
            sprite.zOrder(1);
            if (zhong && count >= 2) sprite.zOrder(0);
        } else {
            sprite.zOrder(0);
        }
        sprite.setVisible(true);
        h_.WallDrawn = state::add16(h_.WallDrawn, 1);
    }

    DispatchLinks& links_;
    state::HandState& h_;
    state::SeatRecord& seat_;
    const int v_;
    DealLists l_;
};

}  // namespace

void Dispatcher::OnDeal(state::MsgRecord& info) {
    auto& h = links_.shared.hand;
    info.seat = static_cast<uint8_t>(viewOf(info.seat));
    const int v = info.seat;
    state::at(h.SeatWind, v) = info.seq;
    h.NameCount = state::add16(h.NameCount, 1);
    if (h.NameCount == 1) {
        h.DealCount = info.Value[1];
        h.DealTailCount = info.Value[3];
        // Each deal counts its pictures from WallHead afresh, so that a second deal in
        // the same run (or a spectator's first) takes them from the right place.
        h.WallDrawn = 0;
    }
    if (h.DealCount < info.Value[1]) h.DealCount = info.Value[1];
    if (h.DealTailCount > info.Value[3]) h.DealTailCount = info.Value[3];

    DealFrame frame(links_, v);
    frame.split(links_.shared.proto.Msg);
    table::SetTileSizes(h, kDealLying, links_.table.ScaleX, links_.table.ScaleY);
    frame.setAside();
    frame.melds();
    frame.concealed();
    frame.restack();
    if (h.NameCount == 4) completeDeal();
}

void Dispatcher::completeDeal() {
    auto& f = links_.form;
    auto& h = links_.shared.hand;
    h.NameCount = 0;

    // The QX tile standing in the own set; the low byte of -1 (no QX tile) names face
    // 185, which has no picture, so the image keeps the one it had.
    f.QX_Image.setVisible(true);
    common::LoadResToControl(
        links_.ids.TilePicIds(common::TileFace(static_cast<common::TileCode>(h.DealPhase & 0xFF),
                                           common::kStandingSet)),
        QStringLiteral("GIF"), f.QX_Image);

    // The back end moves by the tail count: by count + 1 when the count is odd, else by
    // count - 3. The remainder keeps the sign of 135 - count (-1 for 136 and more), and
    // decides the stack beside the back end below.
    const int r = (135 - h.DealTailCount) % 2;
    h.WallTail = wallPos(static_cast<long long>(h.WallTail) + h.DealTailCount + (r == 0 ? 1 : -3));

    // The rest of the wall face down, from the head count on to the back end.
    auto faceDown = [&](int16_t p) {
        f.MJ_Image(p).setVisible(true);
        table::SetMJImage(f, links_.ids, p, common::FaceDownFace(p / kWallSide));
    };
    const int16_t head = wallPos(static_cast<long long>(h.WallHead) + h.DealCount);
    if (head < h.WallTail) {
        for (int16_t p = head; p <= h.WallTail; ++p) faceDown(p);
    } else {
        for (int16_t p = head; p < kWallSize; ++p) faceDown(p);
        for (int16_t p = 0; p <= h.WallTail; ++p) faceDown(p);
    }
    // The stack beside the back end.
    if (r == 1)
        f.MJ_Image(wallPos(h.WallTail - 1)).setVisible(false);
    else
        faceDown(wallPos(h.WallTail + 1));

    const int16_t turned = wallPos(static_cast<long long>(h.WallHead) + h.WallDrawn);
    links_.setup.TakeWallTile(turned);
    if (links_.process.ended()) return;
    h.DrawnTileIndex2 = turned;
    h.WallDrawn = state::add16(h.WallDrawn, 1);
    links_.setup.DrawFromWall();
    if (links_.process.ended()) return;
    h.WallHead = head;
    h.DealDone = true;
}

}  // namespace dispatch
