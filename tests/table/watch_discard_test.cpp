// A spectator's view of the discards: the enlarged tile during its blocking second, the
// voice and the lying face, the rivers' rows and the right river's stacking, a seat with
// no concealed tile, and failing steps that are skipped.

#include <gtest/gtest.h>

#include "support/fake_sound.h"
#include "watch_rig.h"

namespace {

using WatchedDiscards = watchtest::WatchTest;

// Each case opens a fresh table, gives the view four concealed tiles and discards the one in slot
// 7. The sleep hook captures the tile's rectangle and the stacking while the pause is still
// running. Without a completed deal there is no sleep at all, and the tile goes straight to its
// lying place in the river.
TEST_F(WatchedDiscards, OnceADealWasCompleteTheTileShowsEnlargedForABlockingSecond) {
    // `enlarged` is the rectangle seen during the pause. `inFront` picks whether the tile is
    // expected at the front or the back of the stacking. `lying` is its size once laid in the
    // river.
    const struct {
        const char* name;
        int view;
        bool dealDone;
        QRectF enlarged;  // empty: none
        bool inFront;
        QSizeF lying;
    } cases[] = {
        {"bottom", 0, true, {490.4, 354, 43.2, 60}, false, {36, 50}},
        {"left", 1, true, {483.2, 363, 57.6, 42}, true, {48, 35}},
        {"top", 2, true, {494, 362.4, 36, 43.2}, true, {30, 36}},
        {"before the first complete deal", 1, false, {}, false, {48, 35}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false);
        // DealDone is what decides the pause: the case with it false expects no sleeps and nothing
        // captured.
        hand().DealDone = c.dealDone;
        hand().DrawnTileIndex2 = 135;
        // Four tiles fill slots 4 to 7, so slot 7 holds the last tile drawn, and a discard leaves
        // a count of three.
        hold(c.view, 4);
        const int16_t tile = spriteOf(c.view, 7);
        // The river point is read before the discard because the tile is expected to lie at the
        // river's place as it was before this discard.
        const QPointF river(seat(c.view).riverX, seat(c.view).riverY);
        QRectF seen;
        QString atFront, atBack;
        // onPause runs inside the fake clock's sleep, so it sees the table in the middle of the
        // blocking second, before the tile is moved to the river.
        onPause = [&] {
            seen = sprite(tile).rect();
            atFront = frontToBack().front();
            atBack = frontToBack().back();
        };
        discard(c.view, 0x45);
        EXPECT_FALSE(fakes.process->ended());
        EXPECT_EQ(table().LastDiscardImg, tile);
        if (c.enlarged.isEmpty()) {
            EXPECT_TRUE(sleeps.empty());
        } else {
            EXPECT_EQ(sleeps, std::vector<uint32_t>{1000});
            EXPECT_EQ(seen, c.enlarged);
            // Left and top expect the enlarged tile frontmost; bottom expects it at the back.
            EXPECT_EQ(c.inFront ? atFront : atBack, name(tile));
        }
        EXPECT_EQ(sprite(tile).rect(), QRectF(river, c.lying));
        EXPECT_EQ(seat(c.view).sum, 3);
    }
    // The top seat's standing width after a discard is its own.
    for (bool small : {false, true}) {
        open(small);
        hold(2, 4);
        discard(2, 0x45);
        EXPECT_EQ(hand().TileW[2], small ? 29 : 37);
    }
}

// Every case gives seat 2 the same voice detail. Only one clip file is written to disk, yet
// clips() counts each clip created, so tiles without a file are still expected to create a clip
// under their own name. With sound off, no clip is created.
TEST_F(WatchedDiscards, TheVoiceNamesTheTileAndTheFaceKeepsItsSuit) {
    const struct {
        int16_t tile;
        bool soundOn;
        QString clip;  // empty: nothing played
    } cases[] = {
        {69, true, "v27101385.wav"},
        {21, true, "v27101315.wav"},
        {131, true, "v27101343.wav"},
        {39, true, "v27101327.wav"},
        {69, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tile);
        open(false);
        auto& d = client->shared().Detail[2];
        d.voiceDialect = "27";
        d.voiceSpeaker = "10";
        d.sex = 1;
        d.voiceSet = 3;
        client->tableState().SoundOn = c.soundOn;
        // The file is written before the discard so that tile 69 takes the path where the clip
        // exists; it is the only case that checks the volume.
        ASSERT_TRUE(testsupport::writeTestWav(client->sound().VoiceDir + "v27101385.wav"));
        hold(2, 4);
        // Calls from the holding draws are cleared so that clips() and volumeCalls() see only this
        // discard.
        fakes.sound->clearCalls();
        discard(2, c.tile);
        EXPECT_EQ(clips(), c.clip.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.clip});
        if (c.tile == 69) {
            // The clip exists: it starts at full volume.
            EXPECT_EQ(volumeCalls(), c.soundOn ? 1 : 0);
            if (c.soundOn) {
                EXPECT_EQ(fakes.sound->callsOf("volume").front().value, 0);
            }
            // Only tile 69 checks the lying face's picture, which is expected to be resource 295.
            EXPECT_EQ(resOf(table().LastDiscardImg), 295);
        }
        // The last discard and its discarder are recorded whether or not sound is on.
        EXPECT_EQ(hand().LastDiscard, c.tile);
        EXPECT_EQ(hand().LastDiscarder, 2);
    }
}

// Nine equal discards are made per case and each one's top-left corner is recorded. `step` is the
// offset between the first two discards. `ninth` is the offset from the first to the ninth, which
// opens a new row, or a new column for the side seats. For example, the bottom river runs 36 to
// the right per tile, then returns to its origin 32 higher.
TEST_F(WatchedDiscards, RiversFillRowsOfEight) {
    const struct {
        const char* name;
        int view;
        bool small;
        QPointF step;    // from one discard to the next in a row
        QPointF ninth;   // from the first to the ninth
    } cases[] = {
        {"bottom", 0, false, {36, 0}, {0, -32}},
        {"top", 2, false, {-30, 0}, {0, 22}},
        {"left", 1, false, {-5, 18}, {43, 0}},
        {"right", 3, false, {-5, -18}, {-43, 0}},
        {"left, small", 1, true, {-5, 14}, {34, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.small);
        // Twelve held tiles leave three after nine discards, so the seat never runs out of
        // concealed tiles; that case is tested on its own.
        hold(c.view, 12);
        std::vector<QPointF> laid;
        for (int i = 0; i < 9; ++i) {
            discard(c.view, 0x11);
            laid.push_back(sprite(table().LastDiscardImg).rect().topLeft());
        }
        ASSERT_FALSE(fakes.process->ended());
        const auto& r = seat(c.view);
        EXPECT_EQ(laid[1] - laid[0], c.step);
        EXPECT_EQ(laid[8] - laid[0], c.ninth);
        // The ninth starts the next row or column at the river's origin.
        if (c.view == 0 || c.view == 2) {
            EXPECT_EQ(laid[8].x(), r.riverX0);
        } else {
            EXPECT_EQ(laid[8].y(), r.riverY0);
        }
        // After the ninth discard the hand's DiscardVar and RiverY equal the place where that tile
        // was laid.
        EXPECT_EQ(hand().DiscardVar, laid[8].x());
        EXPECT_EQ(hand().RiverY, laid[8].y());
    }
}

// Runs on the table SetUp leaves. Nine discards by the right seat fill the first column
// (RiverTiles 0 to 7) and start the second. The tenth discard must restack the table while leaving
// the first column's order and places untouched.
TEST_F(WatchedDiscards, TheRightRiverIsStackedAgainColumnByColumn) {
    hand().DrawnTileIndex2 = 135;
    hold(3, 12);
    for (int i = 0; i < 9; ++i) discard(3, 0x11);
    const auto& h = hand();
    std::vector<QRectF> firstColumn;
    for (int i = 0; i < 8; ++i) firstColumn.push_back(sprite(h.RiverTiles[static_cast<size_t>(i)]).rect());
    // Lists the first column's sprite names in their current front-to-back order.
    auto columnOrder = [&] {
        QStringList names;
        for (const auto& n : frontToBack())
            for (int i = 0; i < 8; ++i)
                if (n == name(h.RiverTiles[static_cast<size_t>(i)])) names << n;
        return names;
    };
    const QStringList before = columnOrder();

    discard(3, 0x11);
    // MeldKind counts this seat's river entries, so the tenth discard makes it 10.
    EXPECT_EQ(h.MeldKind, 10);
    // After the restack, sprite 135 comes frontmost, followed by the second column's two tiles.
    EXPECT_EQ(frontToBack().mid(0, 3), (QStringList{name(135), name(h.RiverTiles[8]), name(h.RiverTiles[9])}));
    EXPECT_EQ(columnOrder(), before);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(sprite(h.RiverTiles[static_cast<size_t>(i)]).rect(), firstColumn[static_cast<size_t>(i)]);

    // Past the list's 24 places a discard is laid and counted without an entry.
    hand().MeldKind = 24;
    // A copy of the list is taken, to show that the discard past the 24th place writes no entry.
    const auto list = h.RiverTiles;
    const QPointF place(seat(3).riverX, seat(3).riverY);
    discard(3, 0x11);
    EXPECT_FALSE(fakes.process->ended());
    // The count still rises from 24 to 25 while the list stays as it was.
    EXPECT_EQ(h.MeldKind, 25);
    EXPECT_EQ(h.RiverTiles, list);
    EXPECT_EQ(sprite(table().LastDiscardImg).rect().topLeft(), place);
}

// The left seat first makes one ordinary discard with a pause. Seat 2's count is then forced to
// zero, and its discard is expected to record the tile and play a voice while moving no sprite, no
// river place and no count. It must also reset LastDiscardImg to -1 and add no sleep.
TEST_F(WatchedDiscards, ASeatWithNoConcealedTileMovesNothing) {
    hand().DealDone = true;
    hold(1, 4);
    discard(1, 0x11);
    seat(2).sum = 0;
    // Any non-negative value works here; it only makes the reset to -1 visible.
    table().LastDiscardImg = 77;
    const auto before = snapshot();
    const auto river = std::pair(seat(2).riverX, seat(2).riverY);
    const int16_t kind = hand().MeldKind;
    fakes.sound->clearCalls();
    // A dialect and speaker are set so that seat 2's discard can still create its one clip.
    client->shared().Detail[2].voiceDialect = "27";
    client->shared().Detail[2].voiceSpeaker = "10";
    discard(2, 0x23);
    EXPECT_FALSE(fakes.process->ended());
    EXPECT_EQ(hand().LastDiscard, 0x23);
    EXPECT_EQ(hand().LastDiscarder, 2);
    EXPECT_EQ(table().LastDiscardImg, -1);
    EXPECT_EQ(clips().size(), 1u);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(seat(2).sum, 0);
    EXPECT_EQ(std::pair(seat(2).riverX, seat(2).riverY), river);
    EXPECT_EQ(hand().MeldKind, kind);
    EXPECT_EQ(sleeps.size(), 1u);  // only the left seat's discard
}

// Each case breaks one step of a top-seat discard: a slot outside the row, a wall sprite past the
// end, or a tile with no suit. The rest must still run: the process keeps going, the count drops
// from 4 to 3, and the river advances by the top seat's step of -30.
TEST_F(WatchedDiscards, AFailingStepIsSkippedAndTheRestRuns) {
    const struct {
        const char* name;
        int16_t first, drawnIndex2;
        int16_t suitlessTile;
    } cases[] = {
        {"a slot outside the row", 30, 0, 0x11},
        {"a sprite outside the wall at the end", 4, 500, 0x11},
        {"a tile whose suit no byte holds", 4, 0, -0x70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false);
        hold(2, 4);
        // The first slot is changed only after the holding draws, so those draws lay the row
        // normally.
        seat(2).first = c.first;
        hand().DrawnTileIndex2 = c.drawnIndex2;
        const int16_t x = seat(2).riverX;
        discard(2, c.suitlessTile);
        EXPECT_FALSE(fakes.process->ended());
        EXPECT_EQ(seat(2).sum, 3);
        EXPECT_EQ(seat(2).riverX, x - 30);
    }
}

}  // namespace
