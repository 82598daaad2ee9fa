// Kongs confirmed by the server's broadcast: another seat's meld in its meld row with the
// fourth tile on it (or its tiles shifted when none shows), the own kongs laid and the
// hand closed over them, a kai gang's tile on its peng, the replacement draw every kong
// switches to, and every bad slot, sprite, log entry or count ending the client.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "common/tiles.h"
#include "play_rig.h"
#include "table/tile_pictures.h"

namespace {

using table::OpAnGang;
using table::OpGang;
using table::OpKaiGang;
using table::OpPeng;

class Kongs : public playtest::TurnTest {
  protected:
    // The other hand after a peng of &H25 broadcast from the pending discard: slots 2 to 4
    // the peng, eleven concealed tiles in slots 7 to 17.
    void otherHandWithPeng(int v) {
        otherHand(v, 0x25);
        act(OpPeng, v, {0x25, 0x25, 0x25});
    }
    void act(int16_t op, int v, std::array<int16_t, 3> tiles, int16_t extra = 0) {
        play().ShowTableAction(op, mask(v), tiles, extra);
    }
    static int back(int v) { return 201 + common::FaceDownFace(v); }
    bool ended() { return fakes.process->ended(); }
};

TEST_F(Kongs, AnotherSeatsKongLiesInItsMeldRowWithTheFourthTileOnIt) {
    const struct {
        const char* name;
        int view;
        int16_t op;
        int16_t extra;
        std::vector<QPointF> meld;  // slots m - 2 on, the tiles from the hand
        QPointF fourth;
        int meldEnd, sum, first, flowers, seatCount2;
    } cases[] = {
        {"left gang", 1, OpGang, 0, {{148, 246}, {143, 264}, {138, 282}}, {143, 246}, 7, 10, 7, 0, 0},
        {"left concealed kong", 1, OpAnGang, 0, {{148, 246}, {143, 264}, {138, 282}}, {143, 246}, 7, 9, 7, 0, 0},
        {"top gang", 2, OpGang, 0, {{740, 122}, {706, 122}, {672, 122}}, {706, 104}, 7, 10, 7, 0, 0},
        {"right concealed kong", 3, OpAnGang, 0, {{917, 506}, {912, 488}, {907, 470}}, {912, 470}, 7, 9, 7, 0, 0},
        {"left gang counting 1", 1, OpGang, 1, {{148, 246}, {143, 264}}, {143, 246}, 6, 11, 6, 1, 0},
        // One tile from the hand with the fourth tile lying on it.
        {"left gang counting 2", 1, OpGang, 2, {{148, 246}}, {148, 228}, 5, 12, 5, 2, 0},
        // Only the fourth tile, alone where the meld begins.
        {"right gang counting 3", 3, OpGang, 3, {}, {917, 506}, 5, 13, 4, 3, 0},
        {"top concealed kong counting 3", 2, OpAnGang, 3, {}, {740, 122}, 5, 12, 4, 3, 0},
    };
    const std::array<int16_t, 3> tiles = {0x35, 0x35, 0x35};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false);
        const int v = c.view;
        otherHand(v);
        for (int k = 4; k <= 16; ++k) seat(v).mj.at(static_cast<size_t>(k)).tile = static_cast<int16_t>(0x40 + k);
        const auto before = seat(v).mj;
        const int16_t fourth = c.op == OpGang ? 100 : before[16].ind;
        const QStringList zBefore = frontToBack();
        act(c.op, v, tiles, c.extra);
        ASSERT_FALSE(ended());

        // The hand's first tiles are the meld's, from meldEnd - extra down.
        const auto& mj = seat(v).mj;
        const size_t n = c.meld.size();
        for (size_t j = 0; j < n; ++j) EXPECT_EQ(mj[4 - c.extra - j], before[4 + j]) << "meld copy " << j;
        const QSizeF size = v == 2 ? QSizeF(34, 40) : QSizeF(45, 35);
        for (size_t j = 0; j < n; ++j) {
            const int16_t ind = mj[2 + j].ind;
            EXPECT_EQ(sprite(ind).rect(), QRectF(c.meld[j], size)) << "slot " << 2 + j;
            EXPECT_EQ(resOf(ind), c.op == OpGang ? lyingFace(0x35, v) : back(v)) << "slot " << 2 + j;
        }
        EXPECT_EQ(client->tableState().LastDiscardImg, fourth);
        EXPECT_EQ(sprite(fourth).rect(), QRectF(c.fourth, size));
        EXPECT_EQ(resOf(fourth), lyingFace(0x35, v));
        EXPECT_TRUE(sprite(fourth).visible());
        EXPECT_EQ(seat(v).meldEnd, c.meldEnd);
        EXPECT_EQ(seat(v).sum, c.sum);
        EXPECT_EQ(seat(v).first, c.first);
        EXPECT_EQ(hand().FlowerCount[static_cast<size_t>(v)], c.flowers);
        EXPECT_EQ(hand().SeatCount2[static_cast<size_t>(v)], c.seatCount2);
        // Only another seat's concealed kong is logged, with its tile and view.
        if (c.op == OpAnGang) {
            EXPECT_EQ(hand().WallSlotN, 1);
            EXPECT_EQ(hand().WallSlotA[0], fourth);
            EXPECT_EQ(hand().WallSlotB[0], 0x35);
            EXPECT_EQ(hand().WallSlotC[0], v);
        } else {
            EXPECT_EQ(hand().WallSlotN, 0);
        }

        // Left: the fourth tile over the meld, under the re-stacked hand. Right: the meld
        // behind the fourth tile, and the hand behind both, unless the fourth tile stands
        // alone. Top: only the fourth tile comes to the front.
        const QStringList z = frontToBack();
        const QStringList hand = slotNames(v, seat(v).first + seat(v).sum - 1, seat(v).first);
        QStringList meld;
        for (size_t j = n; j-- > 0;) meld << name(mj[2 + j].ind);
        if (v == 1) {
            EXPECT_EQ(z.mid(0, hand.size() + 1 + meld.size()), hand + QStringList{name(fourth)} + meld);
        }
        if (v == 3) {
            QStringList back = slotNames(v, seat(v).first, seat(v).first + seat(v).sum - 1);
            if (c.extra == 3) back.prepend(name(fourth));
            for (size_t j = 0; j < n; ++j) back.prepend(name(mj[2 + n - 1 - j].ind));
            EXPECT_EQ(z.mid(z.size() - back.size()), back);
            if (c.extra != 3) {
                EXPECT_LT(z.indexOf(name(fourth)), z.size() - back.size());
            }
        }
        if (v == 2) {
            EXPECT_EQ(z.front(), name(fourth));
            EXPECT_EQ(without(z, {"Words", name(fourth)}), without(zBefore, {"Words", name(fourth)}));
        }
    }
}

TEST_F(Kongs, AKongThatKeepsAllItsTilesShowsNoMeldAndShiftsTheHand) {
    const struct {
        const char* name;
        int view;
        bool dealer;
        uint8_t count;  // as received
        QPointF shift;  // of every concealed tile
        QPointF lastExtra;  // of the last one besides
        int seatCount2;
    } cases[] = {
        {"left", 1, false, 4, {-5, -17.5}, {0, -10}, 1},
        {"left dealer", 1, true, 4, {-5, -17.5}, {0, 0}, 1},
        {"right", 3, false, 4, {-5, 17.5}, {0, 10}, 1},
        // Counted as 4, but only a 4 as received counts the kong for the draws.
        {"right dealer counting 255", 3, true, 255, {-5, 17.5}, {0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false);
        const int v = c.view;
        otherHand(v);
        seat(v).zhuang = c.dealer;
        const auto before = seat(v).mj;
        std::vector<QRectF> places;
        for (int k = 4; k <= 16; ++k) places.push_back(sprite(before[static_cast<size_t>(k)].ind).rect());
        act(OpGang, v, {0x35, 0x35, 0x35}, c.count);
        ASSERT_FALSE(ended());
        EXPECT_TRUE(seat(v).mj == before);
        EXPECT_EQ(seat(v).first, 4);
        EXPECT_EQ(seat(v).sum, 13);
        EXPECT_EQ(seat(v).meldEnd, 4);
        EXPECT_EQ(hand().FlowerCount[static_cast<size_t>(v)], 4);
        EXPECT_EQ(hand().SeatCount2[static_cast<size_t>(v)], c.seatCount2);
        for (int k = 4; k <= 16; ++k) {
            QRectF want = places[static_cast<size_t>(k - 4)].translated(c.shift);
            if (k == 16) want.translate(c.lastExtra);
            EXPECT_EQ(sprite(before[static_cast<size_t>(k)].ind).rect(), want) << "slot " << k;
        }
    }
    // The top seat's last tile goes beside its first one.
    open(false);
    otherHand(2);
    const auto& mj = seat(2).mj;
    const QRectF first = sprite(mj[4].ind).rect(), last = sprite(mj[16].ind).rect();
    act(OpAnGang, 2, {0x35, 0x35, 0x35}, 4);
    ASSERT_FALSE(ended());
    EXPECT_EQ(sprite(mj[16].ind).rect(), QRectF(first.left() + last.width(), 122, last.width(), last.height()));
    EXPECT_EQ(hand().SeatCount2[2], 1);
    EXPECT_EQ(seat(2).sum, 13);
}

TEST_F(Kongs, TheOwnKongLiesInTheMeldRowAndTheHandClosesOverIt) {
    const struct {
        const char* name;
        int16_t op;
        int16_t from;                  // the kong's first concealed slot
        std::vector<int16_t> held;     // slots 4 on
        std::vector<int> rest;         // the old slots of the tiles in 7 on
        std::vector<int> untouched;    // slots whose sprite does not move
        int sum;
    } cases[] = {
        {"gang within the hand", OpGang, 6,
         {0x11, 0x12, 0x23, 0x23, 0x23, 0x31, 0x32, 0x33, 0x41, 0x42, 0x43, 0x81, 0x82},
         {4, 5, 9, 10, 11, 12, 13, 14, 15, 16}, {9, 10, 11, 12, 13, 14, 15, 16}, 10},
        {"gang of the lowest tiles", OpGang, 4,
         {0x23, 0x23, 0x23, 0x11, 0x12, 0x31, 0x32, 0x33, 0x41, 0x42, 0x43, 0x81, 0x82},
         {7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 10},
        {"concealed kong within the hand", OpAnGang, 6,
         {0x11, 0x12, 0x23, 0x23, 0x23, 0x23, 0x31, 0x32, 0x33, 0x41, 0x42, 0x43, 0x81, 0x82},
         {4, 5, 10, 11, 12, 13, 14, 15, 16, 17}, {}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false);
        layOwnHand({}, c.held);
        pending(3, 100, 0x23);
        hand().OfferBits = -1;
        hand().GangOptions[0] = c.from;
        if (c.op == OpGang)
            play().Send_GangPai(c.from);
        else
            play().Send_AnGang(c.from);
        queued();
        const auto before = seat(0).mj;
        const std::array<int16_t, 3> meld = {before[static_cast<size_t>(c.from)].ind,
                                             before[static_cast<size_t>(c.from + 1)].ind,
                                             before[static_cast<size_t>(c.from + 2)].ind};
        const int16_t fourth = c.op == OpGang ? 100 : before[static_cast<size_t>(c.from + 3)].ind;
        std::map<int, QRectF> still;
        for (int k : c.untouched) still[k] = sprite(before[static_cast<size_t>(k)].ind).rect();
        act(c.op, 0, {0x23, 0x23, 0x23});
        ASSERT_FALSE(ended());

        // Three tiles at 148, 191 and 234, face up or as backs, and the fourth face up on
        // the middle one, 18 px higher, in front.
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(seat(0).mj[1 + i].ind, meld[i]);
            EXPECT_EQ(sprite(meld[i]).rect(), QRectF(148 + 43 * static_cast<int>(i), 564, 45, 60)) << i;
            EXPECT_EQ(resOf(meld[i]), c.op == OpGang ? lyingFace(0x23, 0) : 209) << i;
        }
        EXPECT_EQ(sprite(fourth).rect(), QRectF(191, 546, 45, 60));
        EXPECT_EQ(resOf(fourth), lyingFace(0x23, 0));
        EXPECT_EQ(frontToBack().front(), name(fourth));
        EXPECT_EQ(client->tableState().LastDiscardImg, fourth);
        // The rest of the hand in slots 7 on, in its order, each at its slot.
        for (size_t i = 0; i < c.rest.size(); ++i) {
            const int k = 7 + static_cast<int>(i);
            const auto& old = before[static_cast<size_t>(c.rest[i])];
            EXPECT_EQ(seat(0).mj[static_cast<size_t>(k)], old) << "slot " << k;
            EXPECT_EQ(sprite(old.ind).rect(), QRectF(19 + 48 * k, 564, 48, 78)) << "slot " << k;
        }
        for (const auto& [k, r] : still) EXPECT_EQ(sprite(before[static_cast<size_t>(k)].ind).rect(), r) << "slot " << k;
        EXPECT_EQ(seat(0).first, 7);
        EXPECT_EQ(seat(0).sum, c.sum);
        EXPECT_EQ(seat(0).meldEnd, 6);
        EXPECT_EQ(hand().OfferBits, 0);
        EXPECT_EQ(hand().TileW[0], 48);
        EXPECT_EQ(hand().TileH[0], 78);
        // The own concealed kong is not logged.
        EXPECT_EQ(hand().WallSlotN, 0);
    }
}

TEST_F(Kongs, TheOwnCountersMoveByTheClampedCount) {
    const struct {
        int16_t op;
        int16_t count;
        int first, sum, meldEnd, seatCount2;
    } cases[] = {
        {OpGang, 0, 7, 10, 6, 0},  {OpAnGang, 0, 7, 9, 6, 0}, {OpGang, 3, 4, 13, 3, 0},
        {OpAnGang, 3, 4, 12, 3, 0}, {OpGang, 4, 4, 13, 3, 1}, {OpAnGang, 4, 4, 13, 3, 1},
        // Beyond 0..4 the count is clamped before it moves anything; only a received 4
        // counts the kong for the draws.
        {OpGang, 5, 4, 13, 3, 0},  {OpAnGang, 255, 4, 13, 3, 0}, {OpGang, -1, 7, 10, 6, 0},
    };
    const std::vector<int16_t> held = {0x23, 0x23, 0x23, 0x23, 0x11, 0x12, 0x31, 0x32, 0x33, 0x41, 0x42, 0x43, 0x81};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << c.op << " count " << c.count);
        open(false);
        layOwnHand({}, held);
        pending(3, 100, 0x23);
        hand().GangOptions[0] = 4;
        hand().FlowerCount[0] = 1;
        if (c.op == OpGang)
            play().Send_GangPai(4);
        else
            play().Send_AnGang(4);
        act(c.op, 0, {0x23, 0x23, 0x23}, c.count);
        ASSERT_FALSE(ended());
        EXPECT_EQ(seat(0).first, c.first);
        EXPECT_EQ(seat(0).sum, c.sum);
        EXPECT_EQ(seat(0).meldEnd, c.meldEnd);
        EXPECT_EQ(hand().SeatCount2[0], c.seatCount2);
        EXPECT_EQ(hand().FlowerCount[0], 1);
    }
}

TEST_F(Kongs, AKaiGangLaysTheTileOnItsPeng) {
    // The own records after a peng of &H23 in slots 1 to 3: eleven concealed tiles in
    // slots 7 to 17 (sprites 3 to 13), the fourth &H23 in slot 10.
    const std::vector<int16_t> held = {0x11, 0x12, 0x13, 0x23, 0x31, 0x32, 0x33, 0x41, 0x42, 0x43, 0x81};
    const struct {
        const char* name;
        int view;
        int16_t count;
        bool laid;      // onto the peng
        QPointF place;  // of the tile, when laid
        QSizeF size;
    } cases[] = {
        {"own", 0, 0, true, {115, 546}, {45, 60}},
        {"own counting 2", 0, 2, true, {115, 546}, {48, 78}},
        {"left", 1, 0, true, {143, 247}, {45, 35}},
        {"top", 2, 0, true, {706, 104}, {34, 40}},
        {"right", 3, 0, true, {912, 471}, {45, 35}},
        // No peng of the tile: it shows again where it was, at the meld size.
        {"left without the peng", 1, 0, false, {}, {45, 35}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false);
        const int v = c.view;
        int16_t tile = 0x25;
        if (v == 0) {
            tile = 0x23;
            layOwnHand({tile}, held);
            for (int k = 1; k <= 3; ++k)
                table::SetMJImage(form(), client->imageIds(), seat(0).mj.at(static_cast<size_t>(k)).ind,
                                  common::TileFace(tile, 0));
            hand().OfferBits = -1;
            hand().GangOptions[0] = 10;
            play().Send_KaiGang(10);
            queued();
        } else {
            otherHandWithPeng(v);
        }
        if (!c.laid) tile = 0x27;
        const auto before = seat(v).mj;
        const int16_t ind = v == 0 ? before[10].ind : before[17].ind;
        const QRectF old = sprite(ind).rect();
        // The face of the peng's middle tile in this view.
        const int peng = resOf(before[v == 0 ? 2 : 3].ind);
        ASSERT_GT(peng, 0);
        hand().LastDiscard = 0x19;
        act(OpKaiGang, v, {tile, tile, tile}, c.count);
        ASSERT_FALSE(ended());

        EXPECT_EQ(hand().LastDiscard, tile);
        EXPECT_EQ(client->tableState().LastDiscardImg, ind);
        EXPECT_EQ(seat(v).sum, 10);
        EXPECT_EQ(seat(v).meldEnd, v == 0 ? 6 : 7);
        EXPECT_EQ(hand().FlowerCount[static_cast<size_t>(v)], 0);
        EXPECT_TRUE(sprite(ind).visible());
        if (c.laid) {
            EXPECT_EQ(sprite(ind).rect(), QRectF(c.place, c.size));
            EXPECT_EQ(resOf(ind), peng);
        } else {
            EXPECT_EQ(sprite(ind).rect(), QRectF(old.topLeft(), c.size));
        }
        if (v == 0) {
            // The tiles after it close up by one standing width.
            for (int k = 10; k <= 16; ++k) {
                EXPECT_EQ(seat(0).mj[static_cast<size_t>(k)], before[static_cast<size_t>(k + 1)]) << k;
                EXPECT_EQ(sprite(before[static_cast<size_t>(k + 1)].ind).rect(), QRectF(19 + 48 * k, 564, 48, 78)) << k;
            }
            EXPECT_EQ(hand().OfferBits, 0);
            if (c.count == 0) {
                EXPECT_EQ(frontToBack().front(), name(ind));
            }
        } else {
            // The hand's last record moves into the next meld's first slot.
            EXPECT_EQ(seat(v).mj[5], before[17]);
            if (v == 1) {
                EXPECT_EQ(frontToBack().mid(0, 11), slotNames(1, 16, 7) + QStringList{name(ind)});
            }
        }
    }
}

TEST_F(Kongs, AnotherSeatsKaiGangThatKeepsItsTileOnlyNudgesTheLastOne) {
    const struct {
        int view;
        int16_t count;
        QPointF nudge;
    } cases[] = {{1, 1, {0, -10}}, {2, 1, {10, 0}}, {3, 3, {0, 10}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        open(false);
        otherHandWithPeng(c.view);
        pending(0, 77, 0x19);
        const auto before = seat(c.view).mj;
        const auto sprites = snapshot();
        const QRectF last = sprite(before[17].ind).rect();
        act(OpKaiGang, c.view, {0x25, 0x25, 0x25}, c.count);
        ASSERT_FALSE(ended());
        EXPECT_TRUE(seat(c.view).mj == before);
        EXPECT_EQ(seat(c.view).sum, 11);
        EXPECT_EQ(hand().FlowerCount[static_cast<size_t>(c.view)], c.count);
        EXPECT_EQ(hand().LastDiscard, 0x19);
        EXPECT_EQ(client->tableState().LastDiscardImg, 77);
        EXPECT_EQ(sprite(before[17].ind).rect(), last.translated(c.nudge));
        auto after = snapshot();
        after[static_cast<size_t>(before[17].ind)] = sprites[static_cast<size_t>(before[17].ind)];
        EXPECT_EQ(after, sprites);
    }
}

TEST_F(Kongs, EveryKongMakesTheNextDrawAReplacementFromTheBackEnd) {
    const struct {
        const char* name;
        int view;
        int16_t op;
        int16_t count;
    } cases[] = {
        {"own gang", 0, OpGang, 0},           {"own kai gang", 0, OpKaiGang, 0},
        {"left concealed kong", 1, OpAnGang, 4}, {"top kai gang", 2, OpKaiGang, 1},
        {"right gang", 3, OpGang, 255},       {"right kai gang", 3, OpKaiGang, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false);
        const int v = c.view;
        if (v == 0 && c.op == OpGang) {
            layOwnHand({}, {0x23, 0x23, 0x23, 0x11, 0x12, 0x31, 0x32, 0x33, 0x41, 0x42, 0x43, 0x81, 0x82});
            pending(3, 100, 0x23);
            hand().GangOptions[0] = 4;
            play().Send_GangPai(4);
        } else if (v == 0) {
            layOwnHand({0x23}, {0x23, 0x11, 0x12, 0x13, 0x31, 0x32, 0x33, 0x41, 0x42, 0x43, 0x81});
            hand().GangOptions[0] = 7;
            play().Send_KaiGang(7);
        } else if (c.op == OpKaiGang) {
            otherHandWithPeng(v);
        } else {
            otherHand(v);
        }
        act(c.op, v, {0x23, 0x23, 0x23}, c.count);
        ASSERT_FALSE(ended());
        EXPECT_FALSE(hand().DrawFromHead);
        EXPECT_TRUE(hand().DrawBusy);

        // The seat's next draw takes the tile at the back end and leaves the pending
        // discard where it lies.
        hand().WallTail = 120;
        hand().WallHead = 60;
        const int pendingSprite = client->tableState().LastDiscardImg;
        ASSERT_GE(pendingSprite, 0);
        const QRectF pendingPlace = sprite(pendingSprite).rect();
        play().MoPai(mask(v), 1, {0, 0, 0, 0x31});
        ASSERT_FALSE(ended());
        EXPECT_EQ(seat(v).mj.at(static_cast<size_t>(seat(v).first + seat(v).sum - 1)).ind, 120);
        EXPECT_EQ(hand().WallHead, 60);
        EXPECT_EQ(sprite(pendingSprite).rect(), pendingPlace);
        EXPECT_TRUE(hand().DrawFromHead);
        EXPECT_FALSE(hand().DrawBusy);
    }
}

TEST_F(Kongs, AKongAtTheRecordsLastSlotPlaysOn) {
    // Three pengs laid, eleven concealed tiles in slots 13 to 23, a concealed kong of the
    // last four: the records stay within the 24 slots, and the replacement draw takes the
    // last one.
    layOwnHand({0x11, 0x12, 0x13}, {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x31, 0x31, 0x31, 0x31});
    hand().GangOptions[0] = 20;
    play().Send_AnGang(20);
    act(OpAnGang, 0, {0x31, 0x31, 0x31});
    ASSERT_FALSE(ended());
    EXPECT_EQ(seat(0).first, 16);
    EXPECT_EQ(seat(0).sum, 7);
    EXPECT_EQ(seat(0).meldEnd, 15);
    play().MoPai(mask(0), 1, {0, 0, 0, 0x45});
    ASSERT_FALSE(ended());
    EXPECT_EQ(seat(0).mj[23].tile, 0x45);
    EXPECT_EQ(seat(0).sum, 8);
}

TEST_F(Kongs, AKongThatWouldLeaveItsRecordsEndsTheClient) {
    const struct {
        const char* name;
        int view;
        int16_t op;
        int16_t count;
        std::function<void()> prepare;
        bool recordsKept;
    } cases[] = {
        {"another seat's gang without a pending discard", 2, OpGang, 0,
         [this] {
             otherHand(2);
             client->tableState().LastDiscardImg = -1;
         },
         true},
        {"an own gang without a pending discard", 0, OpGang, 0,
         [this] {
             layOwnHand({}, {0x23, 0x23, 0x23, 0x11});
             client->tableState().LastDiscardImg = -1;
             play().Send_GangPai(4);
         },
         true},
        {"a seventeenth concealed kong in the log", 1, OpAnGang, 0,
         [this] {
             otherHand(1);
             hand().WallSlotN = 16;
         },
         false},
        {"a hand past the last slot", 3, OpGang, 0,
         [this] {
             otherHand(3);
             seat(3).first = 22;
         },
         false},
        {"a kai gang count past the Integer", 2, OpKaiGang, 1,
         [this] {
             otherHandWithPeng(2);
             hand().FlowerCount[2] = 32767;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false);
        c.prepare();
        ASSERT_FALSE(ended());
        const auto records = client->shared().custom;
        act(c.op, c.view, {0x23, 0x23, 0x23}, c.count);
        expectFailurePath();
        if (c.recordsKept) {
            EXPECT_TRUE(client->shared().custom == records);
        }
    }
}

}  // namespace
