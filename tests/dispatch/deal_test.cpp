// The deal frames through the dispatcher: the split of a frame's pairs and the deal's
// counters, the tile sizes, the 中 and QX columns, the melds, the concealed tiles and the
// side views' stacking order.

#include <gtest/gtest.h>

#include "common/tiles.h"
#include "deal_rig.h"

namespace {

using dealtest::Deal;
using testsupport::CmdDeal;
using testsupport::DealPair;
using testsupport::DealPairs;

// ---- The split and the counters ----

TEST_F(Deal, PairsSplitAndTheCountersFollowTheFrames) {
    struct Frame {
        int view, discards, head, tail;
        std::vector<DealPair> pairs;
    };
    std::vector<DealPair> skipped;
    for (int i = 0; i < 24; ++i) skipped.push_back({i % 2 ? 0x30 : 0x00, 0x81});
    const struct {
        const char* name;
        std::vector<Frame> frames;
        int16_t nameCount, dealCount, tailCount;
        bool done;
        // The first frame's view: the tiles of its meld slots and of its concealed slots.
        std::vector<int16_t> meld, concealed;
    } cases[] = {
        {"tags 2F and 1A are read, 00 and 30 skipped, and the pairs after them still read",
         {{0, 3, 40, 7, {{0x2F, 0x81}, {0x00, 0x82}, {0x1A, 0x41}, {0x30, 0x83}, {0x20, 0x23}, {0x10, 0x42}}}},
         1, 40, 7, false, {0x81, 0x23}, {0x41, 0x42}},
        {"every pair skipped", {{2, 5, 9, 4, skipped}}, 1, 9, 4, false, {}, {}},
        {"head counts 50 53 52 52, tail counts 3 1 2 1",
         {{0, 0, 50, 3, {}}, {1, 0, 53, 1, {}}, {2, 0, 52, 2, {}}, {3, 0, 52, 1, {}}}, 0, 53, 1, true, {}, {}},
        {"the same counts in another order",
         {{0, 0, 52, 2, {}}, {1, 0, 52, 1, {}}, {2, 0, 53, 3, {}}, {3, 0, 50, 1, {}}}, 0, 53, 1, true, {}, {}},
        {"a seat sent twice counts twice",
         {{1, 0, 30, 9, {}}, {1, 0, 30, 9, {}}, {2, 0, 30, 9, {}}, {3, 0, 30, 9, {}}}, 0, 30, 9, true, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openHand(kQx, kWallTile);
        auto& h = shared().hand;
        for (const auto& f : c.frames) feed(CmdDeal(mask(f.view), f.discards, f.head, f.tail, f.pairs));
        ASSERT_FALSE(fakes.process->ended());
        EXPECT_EQ(h.NameCount, c.nameCount);
        EXPECT_EQ(h.DealCount, c.dealCount);
        EXPECT_EQ(h.DealTailCount, c.tailCount);
        EXPECT_EQ(h.DealDone, c.done);
        EXPECT_EQ(shared().proto.Rinfo.seat, c.frames.back().view);
        if (c.done) continue;
        const auto& f = c.frames.front();
        const auto& s = seat(f.view);
        EXPECT_EQ(h.SeatWind[static_cast<size_t>(f.view)], f.discards);
        const int meldStart = f.view == 0 ? 3 : 4;
        EXPECT_EQ(tiles(f.view, meldStart, c.meld.size()), c.meld);
        EXPECT_EQ(s.first, 4 + static_cast<int>(c.meld.size()));
        EXPECT_EQ(tiles(f.view, s.first, c.concealed.size()), c.concealed);
        EXPECT_EQ(s.sum, static_cast<int>(c.concealed.size()));
        EXPECT_EQ(h.WallDrawn, static_cast<int>(c.meld.size() + c.concealed.size()));
        if (c.concealed.empty()) {
            // No concealed tile: all four views keep the deal's lying sizes.
            EXPECT_EQ(h.TileW, (std::array<int16_t, 4>{45, 45, 34, 45}));
            EXPECT_EQ(h.TileH, (std::array<int16_t, 4>{56, 35, 40, 35}));
        }
    }
}

// ---- Sizes ----

TEST_F(Deal, MeldAndConcealedTilesTakeTheDealsSizes) {
    const struct {
        bool small;
        std::array<QSizeF, 4> lying, standing;
    } layouts[] = {
        {false, {{{45, 56}, {45, 35}, {34, 40}, {45, 35}}}, {{{48, 78}, {35, 66}, {36, 50}, {35, 66}}}},
        // 48 x 0.78125 = 37.5 rounds to 38.
        {true, {{{35, 44}, {35, 27}, {27, 31}, {35, 27}}}, {{{38, 61}, {27, 52}, {28, 39}, {27, 52}}}},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.small ? "small" : "full size");
        start(l.small);
        auto& h = shared().hand;
        auto sizes = [&](int v) { return QSizeF(h.TileW[static_cast<size_t>(v)], h.TileH[static_cast<size_t>(v)]); };
        // Frame 1, view 0: one meld tile and no concealed tile, so every view keeps the
        // lying sizes. Frames 2 to 4: one meld tile and one concealed tile each.
        feed(CmdDeal(mask(0), 0, 100, 135, DealPairs({0x81})));
        for (int v = 0; v < 4; ++v) EXPECT_EQ(sizes(v), l.lying[static_cast<size_t>(v)]) << v;
        for (int v = 1; v < 4; ++v) {
            SCOPED_TRACE(v);
            feed(CmdDeal(mask(v), 0, 100, 135, DealPairs({0x81}, {0x82})));
            if (v == 1) {
                for (int u = 0; u < 4; ++u) EXPECT_EQ(sizes(u), l.standing[static_cast<size_t>(u)]) << u;
            }
            EXPECT_EQ(sprite(seat(v).mj[4].ind).rect().size(), l.lying[static_cast<size_t>(v)]);
            EXPECT_EQ(sprite(seat(v).mj[5].ind).rect().size(), l.standing[static_cast<size_t>(v)]);
        }
        EXPECT_EQ(sprite(seat(0).mj[3].ind).rect().size(), l.lying[0]);
        ASSERT_FALSE(fakes.process->ended());
    }
}

// ---- The 中 and QX columns ----

TEST_F(Deal, ZhongAndQxTilesLeaveTheMeldListForTheirColumns) {
    auto& h = shared().hand;
    const auto& s = seat(0);
    const int16_t k = h.WallHead;
    feed(CmdDeal(mask(0), 0, 100, 135, DealPairs({0x15, 0x15, 0x81, kQx, 0x45})));
    ASSERT_FALSE(fakes.process->ended());
    // Two 中 pictures (face 4) stacked 18 px apart, the QX tile 43 px to their right.
    EXPECT_EQ(h.SeatOpCount[0], (std::array<int16_t, 8>{k, int16_t(k + 1), 0, 0, int16_t(k + 2), 0, 0, 0}));
    EXPECT_EQ(s.zhongCount, 2);
    EXPECT_EQ(s.dealPhaseCount, 1);
    const struct {
        int sprite;
        QPointF at;
        int res;
    } laid[] = {{k, {0, 0}, 205}, {k + 1, {0, -18}, 205}, {k + 2, {43, 0}, 201 + common::TileFace(kQx, 0)}};
    for (const auto& l : laid) {
        SCOPED_TRACE(l.sprite);
        EXPECT_TRUE(sprite(l.sprite).visible());
        EXPECT_EQ(offset(0, l.sprite), l.at);
        EXPECT_EQ(resOf(l.sprite), l.res);
    }
    // The list goes on as 0x81, 0x45: two meld tiles on the next pictures.
    EXPECT_EQ(s.meldEnd, 5);
    EXPECT_EQ(s.first, 6);
    EXPECT_EQ(tiles(0, 3, 2), (std::vector<int16_t>{0x81, 0x45}));
    EXPECT_EQ(s.mj[3].ind, k + 3);
    EXPECT_EQ(h.WallDrawn, 5);
}

TEST_F(Deal, TheColumnsStandBesideEachViewsHand) {
    // Per view: where the 中 column and the QX column start from (handX, handY).
    const struct {
        int view;
        QPointF zhong, qx;
    } views[] = {{0, {0, 0}, {43, 0}}, {1, {0, 0}, {-5, 18}}, {2, {0, 0}, {-34, 0}}, {3, {-10, 0}, {-15, -18}}};
    for (const auto& c : views) {
        SCOPED_TRACE(c.view);
        openHand(kQx, kWallTile);
        auto& h = shared().hand;
        // On a later frame of the deal the pictures go on from (WallHead + WallDrawn) Mod
        // 136, in list order whichever column a tile goes to: here from picture 2.
        feed(CmdDeal(mask((c.view + 1) % 4), 0, 100, 135));
        h.WallHead = 130;
        h.WallDrawn = 8;
        const int16_t k = 2;
        // 中 and QX tiles among the concealed tiles stay there.
        feed(CmdDeal(mask(c.view), 0, 100, 135, DealPairs({kQx, 0x15, 0x15}, {0x15, kQx})));
        ASSERT_FALSE(fakes.process->ended());
        const auto& ops = h.SeatOpCount[static_cast<size_t>(c.view)];
        EXPECT_EQ(ops[4], k);
        EXPECT_EQ(ops[0], k + 1);
        EXPECT_EQ(ops[1], k + 2);
        EXPECT_EQ(offset(c.view, ops[4]), c.qx);
        EXPECT_EQ(offset(c.view, ops[0]), c.zhong);
        EXPECT_EQ(offset(c.view, ops[1]), c.zhong + QPointF(0, -18));
        EXPECT_EQ(resOf(ops[4]), 201 + common::TileFace(kQx, c.view));
        EXPECT_EQ(resOf(ops[1]), 201 + common::TileFace(0x15, c.view));
        EXPECT_EQ(tiles(c.view, 4, 2), (std::vector<int16_t>{0x15, kQx}));
        EXPECT_EQ(seat(c.view).meldEnd, c.view == 0 ? 3 : 4);
    }
}

// ---- Melds ----

TEST_F(Deal, MeldTilesLieSortedWithPengMarksAndTheFourthOnTheMiddleOne) {
    const struct {
        const char* name;
        int view;
        int16_t wallHead;
        std::vector<int> meld;
        std::vector<int16_t> laid;  // tiles from the first meld slot on
        std::vector<QPointF> at;     // each slot's picture from (handX, handY)
        std::vector<int> pengSlots;  // slots marked 3
        int meldEnd, first;
        int fourth;  // the slot whose picture lies on the middle one, -1 none
    } cases[] = {
        {"display order on the bottom view, 43 px apart", 0, 96, {33, 18, 69, 129, 67}, {129, 67, 69, 33, 18},
         {{43, 0}, {86, 0}, {129, 0}, {172, 0}, {215, 0}}, {}, 8, 9, -1},
        {"peng on the left view", 1, 96, {37, 37, 37}, {37, 37, 37}, {{-10, 36}, {-15, 54}, {-20, 72}}, {4, 5, 6}, 7, 7, -1},
        {"kong on the left view", 1, 96, {37, 37, 37, 37}, {37, 37, 37, 37}, {{-10, 36}, {-15, 54}, {-20, 72}, {-15, 37}},
         {4, 5, 6, 7}, 7, 8, 7},
        {"kong across the end of the wall", 1, 134, {37, 37, 37, 37}, {37, 37, 37, 37},
         {{-10, 36}, {-15, 54}, {-20, 72}, {-15, 37}}, {4, 5, 6, 7}, 7, 8, 7},
        {"chi on the top view: no kind changes", 2, 96, {35, 34, 33}, {33, 34, 35}, {{-68, 0}, {-102, 0}, {-136, 0}}, {}, 7,
         7, -1},
        {"chi on the right view", 3, 96, {33, 34, 35}, {33, 34, 35}, {{-20, -36}, {-25, -54}, {-30, -72}}, {}, 7, 7, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openHand(kQx, kWallTile);
        auto& h = shared().hand;
        h.WallHead = c.wallHead;
        const QStringList before = frontToBack();
        feed(CmdDeal(mask(c.view), 0, 100, 135, DealPairs(c.meld)));
        ASSERT_FALSE(fakes.process->ended());
        const auto& s = seat(c.view);
        const int start = c.view == 0 ? 3 : 4;
        EXPECT_EQ(tiles(c.view, start, c.laid.size()), c.laid);
        for (size_t i = 0; i < c.laid.size(); ++i) {
            SCOPED_TRACE(i);
            const auto& slot = s.mj[start + i];
            EXPECT_EQ(slot.ind, (c.wallHead + static_cast<int>(i)) % 136);
            EXPECT_EQ(offset(c.view, slot.ind), c.at[i]);
            EXPECT_EQ(resOf(slot.ind), 201 + common::TileFace(slot.tile, c.view));
            EXPECT_TRUE(sprite(slot.ind).visible());
        }
        for (int i = 0; i < state::kSlotCount; ++i) {
            const bool peng = std::find(c.pengSlots.begin(), c.pengSlots.end(), i) != c.pengSlots.end();
            EXPECT_EQ(s.mj[static_cast<size_t>(i)].kind, peng ? state::TilePeng : state::TileEmpty) << i;
        }
        EXPECT_EQ(s.meldEnd, c.meldEnd);
        EXPECT_EQ(s.first, c.first);
        if (c.fourth >= 0) {
            // On the picture of the middle tile (slot 5), 17 px higher and in front of all.
            const int16_t fourth = s.mj[static_cast<size_t>(c.fourth)].ind;
            const int16_t middle = s.mj[5].ind;
            EXPECT_EQ(sprite(fourth).rect().topLeft(), sprite(middle).rect().topLeft() - QPointF(0, 17));
            EXPECT_EQ(frontToBack().front(), platform::ui::indexedName("MJ_Image", fourth));
        }
        // The top view's meld row keeps the stacking as it was.
        if (c.view == 2) {
            EXPECT_EQ(frontToBack(), before);
        }
        EXPECT_EQ(h.WallDrawn, static_cast<int>(c.meld.size()));
    }
}

// ---- Concealed tiles ----

TEST_F(Deal, ConcealedTilesStandFaceDownInTheHandRow) {
    const struct {
        const char* name;
        int view;
        std::vector<int> meld;
        std::vector<QPointF> at;  // the two concealed pictures from (handX, handY)
        int slot;                 // the first concealed slot
    } cases[] = {
        {"bottom view without melds", 0, {}, {{192, 0}, {240, 0}}, 4},
        {"left view after three meld tiles", 1, {33, 34, 35}, {{-35, 122.5}, {-40, 140}}, 7},
        {"top view", 2, {}, {{-144, 0}, {-180, 0}}, 4},
        {"right view after three meld tiles", 3, {33, 34, 35}, {{-40, -140}, {-45, -157.5}}, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openHand(kQx, kWallTile);
        feed(CmdDeal(mask(c.view), 0, 100, 135, DealPairs(c.meld, {0x81, 0x15})));
        ASSERT_FALSE(fakes.process->ended());
        const auto& s = seat(c.view);
        EXPECT_EQ(s.first, c.slot);
        EXPECT_EQ(s.sum, 2);
        // The slots hold the frame's codes; every picture shows the view's standing back.
        EXPECT_EQ(tiles(c.view, c.slot, 2), (std::vector<int16_t>{0x81, 0x15}));
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            const int16_t ind = s.mj[static_cast<size_t>(c.slot + i)].ind;
            EXPECT_EQ(ind, 96 + static_cast<int>(c.meld.size()) + i);
            EXPECT_EQ(offset(c.view, ind), c.at[static_cast<size_t>(i)]);
            EXPECT_EQ(resOf(ind), 201 + common::HiddenStandingFace(c.view));
            EXPECT_TRUE(sprite(ind).visible());
        }
    }
}

TEST_F(Deal, TheSideViewsRestackTheirConcealedTilesAndColumns) {
    // Front to back, among the seat's column and concealed pictures.
    const struct {
        const char* name;
        int view;
        std::vector<int> meld;
        bool slot0Shown;  // mj(0) holds a picture
        std::vector<const char*> order;
    } cases[] = {
        {"left: the three 中 go back, the second and third come forward again", 1, {0x15, 0x15, 0x15, kQx}, true,
         {"中2", "中1", "c2", "c1", "QX0", "中0"}},
        {"left without a picture in slot 0: the 中 column stays where it lay", 1, {0x15, 0x15, 0x15, kQx}, false,
         {"c2", "c1", "中2", "中1", "中0", "QX0"}},
        {"right: the QX tile, then both 中 forward; the concealed tiles back in slot order", 3, {0x15, kQx, 0x15},
         false, {"中1", "中0", "QX0", "c1", "c2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openHand(kQx, kWallTile);
        auto& h = shared().hand;
        if (c.slot0Shown) seat(c.view).mj[0].ind = 7;
        feed(CmdDeal(mask(c.view), 0, 100, 135, DealPairs(c.meld, {0x81, 0x82})));
        ASSERT_FALSE(fakes.process->ended());
        const auto& s = seat(c.view);
        const auto& ops = h.SeatOpCount[static_cast<size_t>(c.view)];
        std::map<std::string, int> named;
        for (int n = 0; n < s.zhongCount; ++n) named["中" + std::to_string(n)] = ops[static_cast<size_t>(n)];
        for (int n = 0; n < s.dealPhaseCount; ++n) named["QX" + std::to_string(n)] = ops[static_cast<size_t>(4 + n)];
        for (int n = 0; n < s.sum; ++n) named["c" + std::to_string(n + 1)] = s.mj[static_cast<size_t>(s.first + n)].ind;
        EXPECT_EQ(order(named), std::vector<std::string>(c.order.begin(), c.order.end()));
        // The sprites of the seat's column and hand lie at the front or back of all.
        const QStringList z = frontToBack();
        const bool frontFirst = c.view == 1;
        const auto& edge = frontFirst ? z.front() : z.back();
        EXPECT_EQ(edge, platform::ui::indexedName("MJ_Image", named[frontFirst ? c.order.front() : c.order.back()]));
    }
}

TEST_F(Deal, AFrameWithoutConcealedTilesKeepsTheLyingSizesAndStillRestacks) {
    auto& h = shared().hand;
    feed(CmdDeal(mask(3), 0, 100, 135, DealPairs({}, {0x81, 0x82})));
    const auto& s = seat(3);
    const int16_t c1 = s.mj[4].ind, c2 = s.mj[5].ind;
    sprite(c2).zOrder(0);
    sprite(c1).zOrder(0);
    feed(CmdDeal(mask(3), 0, 100, 135, DealPairs({0x15})));
    EXPECT_EQ(h.TileW, (std::array<int16_t, 4>{45, 45, 34, 45}));
    EXPECT_EQ(h.TileH, (std::array<int16_t, 4>{56, 35, 40, 35}));
    const QStringList z = frontToBack();
    EXPECT_EQ(z.mid(z.size() - 2), (QStringList{platform::ui::indexedName("MJ_Image", c1),
                                                platform::ui::indexedName("MJ_Image", c2)}));
    EXPECT_EQ(z.front(), platform::ui::indexedName("MJ_Image", h.SeatOpCount[3][0]));
}

}  // namespace
