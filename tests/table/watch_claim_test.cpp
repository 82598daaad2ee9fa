// A spectator's view of the claims: the word and voice during the blocking two seconds,
// chi and peng, the kongs with their fourth tile, kai gang piles and promotions, the hu
// colours, the side hands' closing stacking, and the failure path.

#include <gtest/gtest.h>

#include "support/fake_sound.h"
#include "table/op_codes.h"
#include "watch_rig.h"

namespace {

using namespace table;

// Helpers that put a watched table into a state where a seat can claim. Each one leaves the
// recorded sleeps and sound calls empty, so a test sees only what its claim did.
class WatchedClaims : public watchtest::WatchTest {
  protected:
    // View v holds 13 tiles and view `from` (another seat, with 4 tiles) has just
    // discarded; the deal was complete unless told otherwise.
    void claimable(int v, int from, bool dealDone = true) {
        // Resets the wall head and gives v 13 tiles and `from` 4 tiles. It then has `from` discard
        // 0x43, the tile every claim below expects to take.
        hand().WallHead = 0;
        hold(v, 13);
        hold(from, 4);
        hand().DealDone = dealDone;
        discard(from, 0x43);
        sleeps.clear();
        fakes.sound->clearCalls();
    }
    // The view that discards before v claims: the next one round, never v.
    static int before(int v) { return (v + 1) % 4; }
    // Slot m ends the first meld, which fills slots m - 2 to m. After a chi, peng or kong, meldEnd
    // becomes m + 3.
    static int meldEnd(int v) { return v == 0 ? 3 : 4; }
    int16_t claimed() { return static_cast<int16_t>(table().LastDiscardImg); }
    void voiceOf(int v) {
        auto& d = client->shared().Detail[static_cast<size_t>(v)];
        // The expected clip name "v27101302.wav" begins with these four values in this order.
        d.voiceDialect = "27";
        d.voiceSpeaker = "10";
        d.sex = 1;
        d.voiceSet = 3;
    }
    table_window::Score& score() { return client->tableWindow().score(); }
};

TEST_F(WatchedClaims, ASideSeatsClaimShowsItsWordAndVoiceForTwoBlockingSeconds) {
    const struct {
        int view;
        // The top seat's bubble is placed from the Tou(2) element, so its x is computed in the
        // test rather than fixed.
        QPointF bubble;  // x < 0: Tou(2)'s Left + 0.8 x its Width
        QSizeF word;
    } cases[] = {
        {1, {158, 280}, {90, 67}},
        {2, {-1, 110}, {79, 79}},
        {3, {786, 280}, {90, 67}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        open(false);
        voiceOf(c.view);
        claimable(c.view, before(c.view));
        auto& f = form();
        auto& bubble = f.Speak[c.view - 1];
        bubble.setVisible(true);
        QRectF word;
        bool wordShown = false;
        QString picture;
        // The word is hidden again once the two-second sleep ends. This hook records its
        // rectangle, visibility and picture during the pause.
        onPause = [&] {
            word = f.Words.rect();
            wordShown = f.Words.visible();
            picture = f.Words.pictureSource();
        };
        claim(c.view, OpPeng, {0x43, 0x43, 0x43});
        ASSERT_FALSE(fakes.process->ended());
        EXPECT_EQ(sleeps, std::vector<uint32_t>{2000});
        const QPointF at = c.bubble.x() < 0 ? QPointF(f.Tou[2].left() + 0.8 * f.Tou[2].width(), c.bubble.y())
                                            : c.bubble;
        EXPECT_EQ(bubble.rect().topLeft(), at);
        EXPECT_TRUE(wordShown);
        EXPECT_EQ(word, QRectF(at + QPointF(0.17 * bubble.width(), 0.24 * bubble.height()), c.word));
        // The picture is resource 1811 + 10 × view + 1: 1822, 1832 and 1842 for views 1 to 3.
        EXPECT_EQ(picture, QString("res:%1").arg(1811 + 10 * c.view + 1));
        EXPECT_FALSE(f.Words.visible());
        EXPECT_FALSE(bubble.visible());
        EXPECT_EQ(clips(), std::vector<QString>{"v27101302.wav"});
    }
}

TEST_F(WatchedClaims, NoWordBesideTheBottomSeatOrBeforeTheFirstDealAndNoneForOtherCodes) {
    const struct {
        const char* name;
        int view;
        bool dealDone;
        int16_t op;
        bool sleeps;
        std::vector<QString> clips;
    } cases[] = {
        {"bottom seat", 0, true, OpPeng, false, {}},
        {"before the first complete deal", 2, false, OpPeng, false, {}},
        // Operation 0 or 1 places nothing and only stops the playing clip.
        {"operation 0", 2, true, 0, true, {""}},
        {"a pass", 3, true, OpPass, true, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false);
        voiceOf(c.view);
        claimable(c.view, before(c.view), c.dealDone);
        auto& f = form();
        const QRectF word = f.Words.rect();
        const QString picture = f.Words.pictureSource();
        // Speak has no bubble for view 0, so std::max maps view 0 onto Speak[0] and the index
        // stays in range.
        const QRectF bubble = f.Speak[std::max(c.view, 1) - 1].rect();
        claim(c.view, c.op, {0x43, 0x43, 0x43});
        ASSERT_FALSE(fakes.process->ended());
        // Operation 0 and a pass still pause once and play an empty clip name. The bottom seat and
        // an incomplete deal do not pause.
        EXPECT_EQ(sleeps.size(), c.sleeps ? 1u : 0u);
        EXPECT_EQ(clips(), c.clips);
        EXPECT_EQ(f.Words.rect(), word);
        EXPECT_EQ(f.Words.pictureSource(), picture);
        EXPECT_EQ(f.Speak[std::max(c.view, 1) - 1].rect(), bubble);
    }
    // With game sounds off nothing plays, and the word still shows for its two seconds.
    open(false);
    // Sound is turned off after open(), so only the claim's own behaviour is measured.
    client->tableState().SoundOn = false;
    claimable(1, 2);
    claim(1, OpChi, {0x41, 0x42, 0x43});
    EXPECT_TRUE(fakes.sound->calls().empty());
    EXPECT_EQ(sleeps, std::vector<uint32_t>{2000});
}

TEST_F(WatchedClaims, ChiAndPengLayTheFirstMeldByItsSlots) {
    const struct {
        int view;
        std::array<QPointF, 3> at;  // slots m - 2, m - 1, m
        QSizeF size;
    } cases[] = {
        {0, {{{62, 564}, {105, 564}, {148, 564}}}, {45, 56}},
        {1, {{{153, 228}, {148, 246}, {143, 264}}}, {45, 35}},
        {2, {{{774, 122}, {740, 122}, {706, 122}}}, {34, 40}},
        {3, {{{922, 524}, {917, 506}, {912, 488}}}, {45, 35}},
    };
    const std::array<int16_t, 3> tiles = {0x41, 0x42, 0x43};
    for (int16_t op : {OpChi, OpPeng}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QString("op %1 view %2").arg(op).arg(c.view).toStdString());
            open(false);
            claimable(c.view, before(c.view));
            // The claimed discard's sprite is read before the claim, which may change
            // LastDiscardImg.
            const int16_t discardSprite = claimed();
            const int m = meldEnd(c.view);
            claim(c.view, op, tiles);
            ASSERT_FALSE(fakes.process->ended());
            // The taken discard becomes the meld's last slot m.
            EXPECT_EQ(spriteOf(c.view, m), discardSprite);
            for (int j = 0; j < 3; ++j) {
                // For view 0, m = 3, so slots 1 to 3 sit at x 62, 105 and 148, 43 px apart. Each
                // shows the lying face of its tile.
                EXPECT_EQ(rectOf(c.view, m - 2 + j), QRectF(c.at[static_cast<size_t>(j)], c.size)) << j;
                EXPECT_EQ(resOf(spriteOf(c.view, m - 2 + j)), lyingFace(tiles[static_cast<size_t>(j)], c.view)) << j;
            }
            EXPECT_EQ(seat(c.view).meldEnd, m + 3);
        }
    }
}

TEST_F(WatchedClaims, APengRecordsItsMeldAChiDoesNotAndTheDiscardLeavesItsRiver) {
    for (int16_t op : {OpPeng, OpChi}) {
        SCOPED_TRACE(op);
        open(false);
        claimable(2, 3);
        auto& r = seat(2);
        // The row starts at slot 4 with 13 tiles. Two of them join the discard in the meld, so
        // first becomes 7 and sum 11.
        ASSERT_EQ(r.first, 4);
        ASSERT_EQ(r.sum, 13);
        const auto held = r.mj;
        const int16_t kind = hand().MeldKind;
        const QPoint place(hand().DiscardVar, hand().RiverY);
        claim(2, op, {0x45, 0x46, 0x47});
        // Held slots 4 and 5 move to slots 2 and 3, and the discard fills slot 4. The tile that
        // was in slot 6 moves to slot 17.
        EXPECT_EQ(r.mj[2].ind, held[4].ind);
        EXPECT_EQ(r.mj[3].ind, held[5].ind);
        EXPECT_EQ(r.mj[4].ind, claimed());
        EXPECT_EQ(r.mj[17], held[6]);
        for (int k = 2; k <= 4; ++k) {
            // A peng marks slots 2 to 4 as TilePeng with tiles 0x45 to 0x47. A chi leaves them
            // TileConcealed with tile 0.
            EXPECT_EQ(r.mj[static_cast<size_t>(k)].kind, op == OpPeng ? state::TilePeng : state::TileConcealed) << k;
            EXPECT_EQ(r.mj[static_cast<size_t>(k)].tile, op == OpPeng ? 0x45 + k - 2 : 0) << k;
        }
        EXPECT_EQ(r.first, 7);
        EXPECT_EQ(r.sum, 11);
        EXPECT_EQ(r.meldEnd, 7);
        // The right seat's discard was taken: its next one lies where this one lay.
        EXPECT_EQ(QPoint(seat(3).riverX, seat(3).riverY), place);
        // MeldKind drops by one on each of these claims.
        EXPECT_EQ(hand().MeldKind, kind - 1);
        // The third concealed tile, now the row's last, stands at that slot's place.
        EXPECT_EQ(rectOf(2, 17).left(), 842 - 36 * 17);
    }
}

TEST_F(WatchedClaims, KongsLayAFourthTileOverTheMiddleOne) {
    const struct {
        int view;
        QPointF fourth;
        QSizeF size;
    } cases[] = {
        {0, {105, 546}, {45, 56}}, {1, {148, 228}, {45, 35}}, {2, {740, 104}, {34, 40}}, {3, {917, 488}, {45, 35}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        open(false);
        claimable(c.view, before(c.view));
        // The discard becomes the fourth tile. In every view it lies 18 px above the middle meld
        // slot: view 0's middle slot is at (105, 564) and its fourth tile at (105, 546).
        const int16_t fourth = claimed();
        const int16_t sum = seat(c.view).sum;
        claim(c.view, OpGang, {0x43, 0x43, 0x43});
        ASSERT_FALSE(fakes.process->ended());
        EXPECT_EQ(sprite(fourth).rect(), QRectF(c.fourth, c.size));
        EXPECT_EQ(resOf(fourth), lyingFace(0x43, c.view));
        // The sum drops by 3: three held tiles join the discard.
        EXPECT_EQ(seat(c.view).sum, sum - 3);
        EXPECT_FALSE(hand().DrawFromHead);
        // The next single draw takes the tail.
        hand().WallTail = 110;
        draw(c.view, 1);
        EXPECT_EQ(spriteOf(c.view, seat(c.view).first + seat(c.view).sum - 1), 110);
    }
}

TEST_F(WatchedClaims, AConcealedKongShowsBacksAtTheSidesAndItsTileAtTheBottom) {
    for (int view : {1, 0}) {
        SCOPED_TRACE(view);
        open(false);
        claimable(view, before(view));
        auto& r = seat(view);
        // A concealed kong uses the last held tile as its shown tile. That sprite becomes
        // LastDiscardImg and the sum drops by 4.
        const int16_t last = spriteOf(view, r.first + r.sum - 1);
        const int16_t sum = r.sum;
        const int m = meldEnd(view);
        claim(view, OpAnGang, {0x41, 0x42, 0x43});
        ASSERT_FALSE(fakes.process->ended());
        EXPECT_EQ(table().LastDiscardImg, last);
        EXPECT_EQ(r.sum, sum - 4);
        // View 1 shows resource 245 on all four tiles, the same resource the screenshot test
        // expects on wall 1's backs. View 0 shows the face of 0x43.
        const int picture = view == 1 ? 245 : lyingFace(0x43, 0);
        for (int k = m - 2; k <= m; ++k) EXPECT_EQ(resOf(spriteOf(view, k)), picture) << k;
        EXPECT_EQ(resOf(last), picture);
    }
}

TEST_F(WatchedClaims, AKaiGangTileGoesOnItsPile) {
    const struct {
        int view;
        bool small;
        int16_t tile;
        // Negative coordinates are skipped. The small-layout cases check only the one coordinate
        // they list.
        QPointF first, second;  // k = 0, 1; x or y < 0: not checked
    } cases[] = {
        {0, false, 0x15, {19, 564}, {19, 546}},     {0, false, 0x21, {62, 564}, {62, 546}},
        {1, false, 0x15, {163, 192}, {163, 174}},   {1, false, 0x21, {158, 210}, {158, 192}},
        {2, false, 0x15, {842, 122}, {842, 104}},   {2, false, 0x21, {808, 122}, {808, 104}},
        {3, false, 0x15, {932, 560}, {932, 542}},   {3, false, 0x21, {927, 542}, {927, 524}},
        {0, true, 0x21, {48, -1}, {-1, -1}},        {3, true, 0x21, {-1, 428}, {-1, -1}},
        {1, true, 0x21, {-1, 163.71875}, {-1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("view %1 tile %2 small %3").arg(c.view).arg(c.tile).arg(c.small).toStdString());
        open(c.small);
        // With DealPhase 0x21, a 0x21 tile counts in dealPhaseCount and 0x15 counts in zhongCount.
        hand().DealPhase = 0x21;
        hold(c.view, 13);
        auto& r = seat(c.view);
        for (int k = 0; k < 2; ++k) {
            // Each kai gang takes the last held tile, so the sprite is read afresh before each of
            // the two claims.
            const int16_t tileSprite = spriteOf(c.view, r.first + r.sum - 1);
            const int16_t sum = r.sum;
            claim(c.view, OpKaiGang, {c.tile, c.tile, c.tile});
            ASSERT_FALSE(fakes.process->ended());
            const QPointF at = sprite(tileSprite).rect().topLeft();
            const QPointF want = k == 0 ? c.first : c.second;
            if (want.x() >= 0) {
                EXPECT_EQ(at.x(), want.x()) << k;
            }
            if (want.y() >= 0) {
                EXPECT_EQ(at.y(), want.y()) << k;
            }
            EXPECT_EQ(r.sum, sum - 1);
            EXPECT_EQ(resOf(tileSprite), lyingFace(c.tile, c.view));
            const bool zhong = c.tile == 0x15;
            EXPECT_EQ(zhong ? r.zhongCount : r.dealPhaseCount, k + 1);
            // Pile entries sit at index k for 0x15 and 4 + k for the other tile. View 2 records 0
            // instead of the sprite.
            const int16_t entry = hand().SeatOpCount[static_cast<size_t>(c.view)][static_cast<size_t>(zhong ? k : 4 + k)];
            EXPECT_EQ(entry, c.view == 2 ? 0 : tileSprite);
            EXPECT_FALSE(hand().DrawFromHead);
            if (zhong && k == 0) {
                EXPECT_EQ(r.mj[0].ind, tileSprite);
            }
        }
    }
    // 中 goes to its own pile also when it is the deal's set-aside tile.
    open(false);
    hand().DealPhase = 0x15;
    hold(1, 13);
    claim(1, OpKaiGang, {0x15, 0x15, 0x15});
    EXPECT_EQ(seat(1).zhongCount, 1);
    EXPECT_EQ(seat(1).dealPhaseCount, 0);
}

TEST_F(WatchedClaims, AFifthTileOfAPileTakesTheFailurePath) {
    for (int16_t tile : {0x15, 0x21}) {
        SCOPED_TRACE(tile);
        open(false);
        hand().DealPhase = 0x21;
        hold(3, 13);
        // Four kai gangs of one tile fill its pile. The fifth must take the failure path and leave
        // SeatOpCount unchanged.
        for (int k = 0; k < 4; ++k) claim(3, OpKaiGang, {tile, tile, tile});
        ASSERT_FALSE(fakes.process->ended());
        const auto piles = hand().SeatOpCount;
        claim(3, OpKaiGang, {tile, tile, tile});
        expectFailurePath();
        EXPECT_EQ(hand().SeatOpCount, piles);
    }
}

TEST_F(WatchedClaims, AKaiGangPromotesThePengOfItsTile) {
    const struct {
        int view;
        QPointF at;  // x < 0: the Left of the peng's middle tile
    } cases[] = {{0, {105, 546}}, {1, {148, 229}}, {2, {740, 104}}, {3, {-1, 489}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        open(false);
        claimable(c.view, before(c.view));
        claim(c.view, OpPeng, {0x43, 0x43, 0x43});
        const int m = meldEnd(c.view);
        auto& r = seat(c.view);
        const int16_t tileSprite = spriteOf(c.view, r.first + r.sum - 1);
        const int16_t sum = r.sum;
        claim(c.view, OpKaiGang, {0x43, 0x43, 0x43});
        ASSERT_FALSE(fakes.process->ended());
        // View 3's expected left is read from the peng's middle tile, since only its y is fixed.
        const QPointF want = c.at.x() < 0 ? QPointF(rectOf(c.view, m - 1).left(), c.at.y()) : c.at;
        // The promoting tile takes the middle tile's size, and its rectangle is compared with the
        // middle slot's.
        EXPECT_EQ(sprite(tileSprite).rect(), QRectF(want, rectOf(c.view, m - 1).size()));
        EXPECT_EQ(resOf(tileSprite), lyingFace(0x43, c.view));
        EXPECT_EQ(r.sum, sum - 1);
        EXPECT_EQ(r.meldEnd, m + 3);
    }
    // Without a peng of the tile it stays in the row, at the meld size and in front.
    open(false);
    hold(2, 13);
    auto& r = seat(2);
    const int16_t tileSprite = spriteOf(2, r.first + r.sum - 1);
    const QRectF was = sprite(tileSprite).rect();
    const int before = resOf(tileSprite);
    claim(2, OpKaiGang, {0x29, 0x29, 0x29});
    // With no peng of 0x29, the tile keeps its place but takes the 34 × 40 meld size. It keeps its
    // picture, comes to the front, and the sum drops from 13 to 12.
    EXPECT_EQ(sprite(tileSprite).rect(), QRectF(was.topLeft(), QSizeF(34, 40)));
    EXPECT_EQ(resOf(tileSprite), before);
    EXPECT_EQ(frontToBack().front(), name(tileSprite));
    EXPECT_EQ(r.sum, 12);
}

TEST_F(WatchedClaims, TheFirstHuMarksTheWinner) {
    claim(2, OpHu, {});
    ASSERT_FALSE(fakes.process->ended());
    EXPECT_EQ(hand().WinSeat, 2);
    // The winner's ID is coloured 0xFF and the other three 0xFF00. A second hu from seat 3 changes
    // neither WinSeat nor the colours.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(score().ID[k].foreColor(), k == 2 ? 0xFFu : 0xFF00u) << k;
    claim(3, OpHu, {});
    EXPECT_EQ(hand().WinSeat, 2);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(score().ID[k].foreColor(), k == 2 ? 0xFFu : 0xFF00u) << k;
}

TEST_F(WatchedClaims, ClaimsOfTheSideSeatsStackTheirConcealedTilesAgain) {
    for (int view : {1, 3, 0, 2}) {
        SCOPED_TRACE(view);
        open(false);
        claimable(view, before(view));
        // Stir the row's stacking.
        auto& r = seat(view);
        // Every second held tile is sent back, so any restacking by the claim shows up against the
        // stirred order.
        for (int k = r.first; k < r.first + r.sum; k += 2) sprite(spriteOf(view, k)).zOrder(0);
        const QStringList rowNames = slotNames(view, r.first, r.first + r.sum - 1);
        auto rowOrder = [&] {
            QStringList out;
            for (const auto& n : frontToBack())
                if (rowNames.contains(n)) out << n;
            return out;
        };
        const QStringList stirred = rowOrder();
        claim(view, OpHu, {});
        // After a hu, view 1's row comes out from last slot to first, view 3's from first to last,
        // and views 0 and 2 keep the stirred order.
        if (view == 1) {
            EXPECT_EQ(rowOrder(), slotNames(view, r.first + r.sum - 1, r.first));
        } else if (view == 3) {
            EXPECT_EQ(rowOrder(), rowNames);
        } else {
            EXPECT_EQ(rowOrder(), stirred);
        }
    }
}

TEST_F(WatchedClaims, AClaimWithoutAShownDiscardOrARowWithoutRoomTakesTheFailurePath) {
    const struct {
        const char* name;
        int16_t op;
        int16_t meldEnd;
    } cases[] = {
        {"a chi with no discard shown", OpChi, 4},
        {"a gang with no discard shown", OpGang, 4},
        {"a kai gang past the row", OpKaiGang, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false);
        hold(1, 13);
        // LastDiscardImg of -1 means no discard is shown. A meldEnd of 30 leaves no room in the
        // row for a kai gang.
        table().LastDiscardImg = -1;
        seat(1).meldEnd = c.meldEnd;
        claim(1, c.op, {0x11, 0x11, 0x11});
        expectFailurePath();
    }
}

}  // namespace
