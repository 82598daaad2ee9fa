// The end of a deal through the dispatcher: the QX tile, the rest of the wall, the turned
// tile and the rivers after the fourth frame; a second deal in the same run; the table
// reset; and the frames that go beyond what a hand holds.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "common/picture_loaders.h"
#include "common/tiles.h"
#include "connection/table_release.h"
#include "deal_rig.h"

namespace {

using dealtest::Deal;
using testsupport::CmdDeal;
using testsupport::DealPair;
using testsupport::DealPairs;
using testsupport::kSend;

struct Snapshot {
    bool visible;
    QString picture;
    QRectF rect;
    bool operator==(const Snapshot&) const = default;
};

// ---- Completion ----

TEST_F(Deal, OnlyTheFourthFrameShowsTheQxTileAndTouchesTheWall) {
    auto& f = form();
    auto& h = shared().hand;
    auto wall = [&] {
        std::vector<Snapshot> out;
        for (int i = 0; i <= 135; ++i) out.push_back({sprite(i).visible(), sprite(i).pictureSource(), sprite(i).rect()});
        return out;
    };
    const auto before = wall();
    for (int v = 0; v < 3; ++v) {
        feed(CmdDeal(mask(v), 2, 60, 135));
        EXPECT_FALSE(f.QX_Image.visible()) << v;
        EXPECT_EQ(wall(), before) << v;
        EXPECT_EQ(h.WallHead, 96);
        EXPECT_EQ(h.WallTail, 94);
        EXPECT_FALSE(h.DealDone);
    }
    feed(CmdDeal(mask(3), 2, 60, 135));
    ASSERT_FALSE(fakes.process->ended());
    // The QX tile standing in the own set.
    EXPECT_TRUE(f.QX_Image.visible());
    EXPECT_EQ(f.QX_Image.pictureSource(), QStringLiteral("res:%1").arg(201 + common::TileFace(kQx, 4)));
    EXPECT_TRUE(h.DealDone);
    EXPECT_EQ(h.NameCount, 0);
    EXPECT_NE(wall(), before);
}

TEST_F(Deal, WithoutAQxTileTheImageKeepsItsPicture) {
    auto& f = form();
    shared().hand.DealPhase = -1;
    common::LoadResToControl(250, "GIF", f.QX_Image);
    deal({CmdDeal(mask(0), 0, 60, 135), CmdDeal(mask(1), 0, 60, 135), CmdDeal(mask(2), 0, 60, 135),
          CmdDeal(mask(3), 0, 60, 135)});
    ASSERT_FALSE(fakes.process->ended());
    EXPECT_TRUE(f.QX_Image.visible());
    EXPECT_EQ(f.QX_Image.pictureSource(), "res:250");
}

TEST_F(Deal, TheFourthFrameFinishesTheWallTurnsUpTheTileAndLaysTheRivers) {
    const struct {
        const char* name;
        int16_t head, tail;
        int dealCount, tailCount;
        std::array<int, 4> discards;
        int16_t wallTail, wallHead;
        std::vector<std::pair<int, int>> faceDown;  // ranges of wall positions
    } cases[] = {
        // An odd tail count: the back end stays (18 + 136) and picture 19 beside it is shown.
        {"tail count 135", 20, 18, 60, 135, {0, 0, 0, 0}, 18, 80, {{80, 135}, {0, 19}}},
        // An even count: the back end moves by 131 and the picture before it is hidden.
        {"tail count 134", 20, 18, 60, 134, {0, 0, 0, 0}, 13, 80, {{80, 135}, {0, 11}, {13, 13}}},
        // The remainder is -1: the back end moves back by 3, the picture after it is shown.
        {"tail count 136", 20, 18, 60, 136, {0, 0, 0, 0}, 15, 80, {{80, 135}, {0, 16}}},
        // The front moved on by the head count meets the back end: the whole wall lies face
        // down before the turned tile and the rivers take their pictures.
        {"the head reaches the tail", 20, 18, 134, 135, {1, 0, 2, 1}, 18, 18, {{0, 135}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openHand(kQx, kWallTile);
        auto& h = shared().hand;
        h.WallHead = c.head;
        h.WallTail = c.tail;
        emptyWall();
        std::array<QPointF, 4> riverStart;
        for (int v = 0; v < 4; ++v) riverStart[static_cast<size_t>(v)] = QPointF(seat(v).riverX, seat(v).riverY);
        for (int v = 0; v < 4; ++v) feed(CmdDeal(mask(v), c.discards[static_cast<size_t>(v)], c.dealCount, c.tailCount));
        ASSERT_FALSE(fakes.process->ended());
        EXPECT_EQ(h.WallTail, c.wallTail);
        EXPECT_EQ(h.WallHead, c.wallHead);
        EXPECT_TRUE(h.DealDone);

        // The turned tile: the first picture after the old head, face up on the back end.
        const int turned = c.head;
        EXPECT_EQ(h.DrawnTileIndex2, turned);
        EXPECT_EQ(resOf(turned), 201 + common::TileFace(kWallTile, c.wallTail / 34));
        // Then the discards, view by view, each face down in its view's river.
        std::map<int, int> river;  // sprite -> view
        int next = turned + 1;
        for (int v = 0; v < 4; ++v)
            for (int k = 0; k < c.discards[static_cast<size_t>(v)]; ++k) river[next++] = v;
        std::set<int> down;
        for (auto [from, to] : c.faceDown)
            for (int p = from; p <= to; ++p) down.insert(p);
        for (int p = 0; p <= 135; ++p) {
            SCOPED_TRACE(p);
            if (p == turned) continue;
            if (river.count(p)) {
                EXPECT_EQ(resOf(p), 201 + common::FaceDownFace(river[p]));
                ASSERT_TRUE(sprite(p).visible());
            } else if (down.count(p)) {
                ASSERT_TRUE(sprite(p).visible());
                ASSERT_EQ(resOf(p), 201 + common::FaceDownFace(p / 34));
            } else {
                ASSERT_FALSE(sprite(p).visible());
            }
        }
        // Each view's first discard lies at the start of its river.
        std::set<int> started;
        for (const auto& [p, v] : river) {
            if (started.insert(v).second) {
                EXPECT_EQ(sprite(p).rect().topLeft(), riverStart[static_cast<size_t>(v)]) << v;
            }
        }
    }
}

TEST_F(Deal, ASecondDealTakesItsPicturesFromTheWallHeadAgain) {
    auto& h = shared().hand;
    // The first deal takes 25 pictures: 20 concealed tiles, the turned tile and 4 discards.
    std::array<scenario::Frame, 4> first;
    for (int v = 0; v < 4; ++v)
        first[static_cast<size_t>(v)] = CmdDeal(mask(v), 1, 30, 135, DealPairs({}, {0x81, 0x82, 0x83, 0x84, 0x85}));
    deal(first);
    ASSERT_TRUE(h.DealDone);
    ASSERT_EQ(h.WallDrawn, 25);

    // The next hand: the same dealer and dice give WallHead 96 again; a head count of 20.
    openHand(kQx, kWallTile);
    ASSERT_EQ(h.WallHead, 96);
    const std::array<int, 4> discards = {1, 2, 1, 1};
    deal({CmdDeal(mask(0), discards[0], 20, 135, DealPairs({0x81})), CmdDeal(mask(1), discards[1], 20, 135),
          CmdDeal(mask(2), discards[2], 20, 135), CmdDeal(mask(3), discards[3], 20, 135)});
    ASSERT_FALSE(fakes.process->ended());
    EXPECT_EQ(seat(0).mj[3].ind, 96);
    EXPECT_EQ(h.DrawnTileIndex2, 97);
    // Every discard the frames name lies in its river.
    const int views[] = {0, 1, 1, 2, 3};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(sprite(98 + i).visible());
        EXPECT_EQ(resOf(98 + i), 201 + common::FaceDownFace(views[i]));
    }
    EXPECT_EQ(table().LastDiscardImg, 102);
    EXPECT_EQ(h.WallHead, 116);
}

TEST_F(Deal, TheTableResetHidesTheQxTileAndTheKoupaiButtons) {
    auto& f = form();
    deal({CmdDeal(mask(0), 0, 60, 135), CmdDeal(mask(1), 0, 60, 135), CmdDeal(mask(2), 0, 60, 135),
          CmdDeal(mask(3), 0, 60, 135)});
    ASSERT_TRUE(f.QX_Image.visible());
    f.imgKoupai[0].setVisible(true);
    f.imgKoupai[1].setVisible(true);
    client->release().ResetTable();
    EXPECT_FALSE(f.QX_Image.visible());
    EXPECT_FALSE(f.imgKoupai[0].visible());
    EXPECT_FALSE(f.imgKoupai[1].visible());
}

// ---- Frames beyond a hand ----

TEST_F(Deal, FramesBeyondWhatAHandHoldsTakeTheFailurePath) {
    std::vector<DealPair> fifteen;
    for (int i = 0; i < 15; ++i) fifteen.push_back({0x10, 0x81 + i % 9});
    std::vector<DealPair> distinct;
    for (int suit : {0x80, 0x40, 0x20})
        for (int rank = 1; rank <= 8; ++rank) distinct.push_back({0x20, suit + rank});
    const struct {
        const char* name;
        int view;
        std::vector<std::vector<DealPair>> frames;  // for the one view
        std::function<void()> check;                // what stays as it was
    } cases[] = {
        {"15 concealed tiles", 0, {fifteen},
         [this] {
             EXPECT_EQ(shared().hand.WallDrawn, 0);
             EXPECT_EQ(seat(0).sum, 0);
         }},
        {"a fifth 中 tile", 2, {DealPairs({0x15, 0x15, 0x15}), DealPairs({0x15, 0x15})},
         [this] {
             // The QX column is never written by the 中 column.
             const auto& ops = shared().hand.SeatOpCount[2];
             EXPECT_EQ(seat(2).zhongCount, 4);
             EXPECT_EQ((std::array<int16_t, 4>{ops[4], ops[5], ops[6], ops[7]}), (std::array<int16_t, 4>{}));
         }},
        {"a fifth QX tile", 3, {DealPairs({kQx, kQx}), DealPairs({kQx, kQx, kQx})},
         [this] { EXPECT_EQ(seat(3).dealPhaseCount, 4); }},
        {"24 meld tiles reach slot 27", 1, {distinct},
         [this] {
             // Slots 4 to 23 hold the first 20 tiles; nothing is written past the record.
             EXPECT_EQ(seat(1).meldEnd, 24);
             EXPECT_EQ(seat(1).mj[23].tile, 0x24);
         }},
        {"a tile code without a face", 0, {DealPairs({0x00})}, [this] { EXPECT_EQ(seat(0).meldEnd, 3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        layOut(false);
        seatsAround(1);
        openHand(kQx, kWallTile);
        socket->st = platform::TcpSocket::StateConnected;
        for (const auto& pairs : c.frames) feed(CmdDeal(mask(c.view), 0, 100, 135, pairs));
        EXPECT_TRUE(fakes.process->ended());
        ASSERT_TRUE(waitForLobby(1));
        EXPECT_EQ(lobbyLog(), (std::vector<std::pair<uint32_t, uint32_t>>{{kSend, platform::SC_RESTORE}}));
        EXPECT_TRUE(socket->sent.empty());
        c.check();
    }
}

TEST_F(Deal, FourKongsAndAPairFitTheSeat) {
    std::vector<DealPair> pairs;
    for (int tile : {0x81, 0x82, 0x83, 0x84})
        for (int k = 0; k < 4; ++k) pairs.push_back({0x20, tile});
    pairs.push_back({0x10, 0x85});
    pairs.push_back({0x10, 0x85});
    feed(CmdDeal(mask(1), 0, 100, 135, pairs));
    ASSERT_FALSE(fakes.process->ended());
    const auto& s = seat(1);
    EXPECT_EQ(s.meldEnd, 16);
    EXPECT_EQ(s.first, 20);
    EXPECT_EQ(tiles(1, 20, 2), (std::vector<int16_t>{0x85, 0x85}));
    EXPECT_EQ(s.mj[21].ind, (96 + 17) % 136);
    EXPECT_TRUE(sprite(s.mj[21].ind).visible());
    EXPECT_EQ(shared().hand.WallDrawn, 18);
}

TEST_F(Deal, RestackingPassesOverASlotWithoutAPicture) {
    feed(CmdDeal(mask(1), 0, 100, 135, DealPairs({}, {0x81, 0x82})));
    auto& s = seat(1);
    const int16_t c2 = s.mj[5].ind;
    s.mj[4].ind = -1;
    sprite(c2).zOrder(1);
    const qsizetype zeroAt = frontToBack().indexOf("MJ_Image(0)");
    feed(CmdDeal(mask(1), 0, 100, 135));
    ASSERT_FALSE(fakes.process->ended());
    EXPECT_EQ(s.mj[4].ind, -1);
    EXPECT_EQ(frontToBack().front(), platform::ui::indexedName("MJ_Image", c2));
    EXPECT_EQ(frontToBack().indexOf("MJ_Image(0)"), zeroAt + 1);
}

}  // namespace
