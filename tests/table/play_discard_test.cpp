// Discards announced by the server: the pending discard at the table's centre, the
// discarder's voice, and the discarder's hand brought in step.

#include <gtest/gtest.h>

#include <algorithm>

#include "play_rig.h"

namespace {

namespace ui = platform::ui;

class Discards : public playtest::PlayTest {
  protected:
    // Where a sprite of size w x h before the move goes at the centre of the table.
    QPointF centreFor(double w, double h) {
        return {(form().Pic1.width() - w) / 2, (form().Pic1.height() - h) / 2};
    }
    std::vector<QString> createdFiles() {
        std::vector<QString> out;
        for (const auto& c : fakes.sound->callsOf("create")) out.push_back(c.path);
        return out;
    }
    // The own hand 1筒 5万 7条 东, then 3条 drawn: slots 4 to 8.
    void ownHand() {
        hand().WallHead = 0;
        dealSteps(0, {0x81, 0x45, 0x27, 0x11});
        play().MoPai(mask(0), 1, {0, 0, 0, 0x23});
    }
};

TEST_F(Discards, TileCodeZeroOnlyRecordsIt) {
    dealSteps(1, std::vector<int16_t>(4));
    hand().LastDiscard = 0x33;
    hand().LastDiscarder = 2;
    const auto before = snapshot();
    fakes.sound->clearCalls();
    std::vector<uint32_t> sleeps;
    fakes.clock->onSleep = [&](uint32_t ms) { sleeps.push_back(ms); };
    play().DaPai(mask(1), 0, 0);
    fakes.clock->onSleep = nullptr;
    EXPECT_EQ(hand().LastDiscard, 0);
    EXPECT_EQ(hand().LastDiscarder, 2);
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(fakes.sound->calls().empty());
    EXPECT_EQ(sleeps, std::vector<uint32_t>{50});
    EXPECT_EQ(seat(1).sum, 4);
}

TEST_F(Discards, TheDiscardersVoiceNamesTheTile) {
    const struct {
        const char* name;
        QString dialect;
        bool soundOn;
        int16_t tile;
        QString file;  // empty: nothing played
    } cases[] = {
        {"1万", "27", true, 0x41, "v27101381.wav"},
        {"5筒", "27", true, 0x85, "v27101345.wav"},
        {"白", "27", true, 0x17, "v27101317.wav"},
        {"5万", "27", true, 0x45, "v27101385.wav"},
        {"sounds off", "27", false, 0x45, ""},
        // A dialect that would leave the voice folder names no clip; the discard goes on.
        {"a dialect that is a path", "../x", true, 0x45, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setup().ResetHandState();
        auto& d = client->shared().Detail[1];
        d.voiceDialect = c.dialect;
        d.voiceSpeaker = "10";
        d.sex = 1;
        d.voiceSet = 3;
        client->tableState().SoundOn = c.soundOn;
        dealSteps(1, std::vector<int16_t>(4));
        fakes.sound->clearCalls();
        play().DaPai(mask(1), c.tile, 0);
        if (c.file.isEmpty()) {
            EXPECT_TRUE(createdFiles().empty());
        } else {
            EXPECT_EQ(createdFiles(), std::vector<QString>{client->sound().VoiceDir + c.file});
        }
        EXPECT_EQ(hand().LastDiscard, c.tile);
        EXPECT_EQ(hand().LastDiscarder, 1);
        EXPECT_EQ(seat(1).sum, 3);
    }
}

TEST_F(Discards, TheServerConfirmsTheOwnClick) {
    ownHand();
    // The click showed 3条 at the centre; its slot still counts.
    hand().isMyClickMJ = 0x23;
    hand().OfferBits = -1;
    client->tableState().LastDiscardImg = seat(0).mj[8].ind;
    const auto before = snapshot();
    play().DaPai(mask(0), 0x123, 0);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(seat(0).sum, 4);
    EXPECT_EQ(hand().isMyClickMJ, 0);
    EXPECT_EQ(hand().OfferBits, 0);
    EXPECT_EQ(hand().LastDiscarder, 0);
}

TEST_F(Discards, TheServerCorrectsTheOwnClick) {
    ownHand();
    hand().isMyClickMJ = 0x23;
    const int16_t centre = seat(0).mj[8].ind;
    client->tableState().LastDiscardImg = centre;
    sprite(centre).move(494, 359, 36, 50);
    // 5万 was discarded, not 3条: the picture at the centre shows 5万 lying, and 3条
    // takes 5万's slot, which it keeps in the sorted hand.
    play().DaPai(mask(0), 0x45, 1);
    EXPECT_EQ(resOf(centre), 223);
    EXPECT_EQ(sprite(centre).rect(), QRectF(494, 359, 36, 50));
    EXPECT_EQ(seat(0).sum, 4);
    EXPECT_EQ(pictures(0, 4, 4), (std::vector<int>{372, 356, 360, 345}));
    EXPECT_EQ(seat(0).mj[5].tile, 0x23);
    EXPECT_EQ(hand().isMyClickMJ, 0);
}

TEST_F(Discards, WithoutAClickTheOwnTileLeavesTheHandForTheCentre) {
    ownHand();
    const int16_t taken = seat(0).mj[5].ind;
    play().DaPai(mask(0), 0x45, 1);
    EXPECT_EQ(client->tableState().LastDiscardImg, taken);
    EXPECT_EQ(resOf(taken), 223);
    EXPECT_EQ(sprite(taken).rect(), QRectF(centreFor(48, 78), QSizeF(36, 50)));
    EXPECT_EQ(frontToBack().back(), ui::indexedName("MJ_Image", taken));
    // The later tiles closed up 48 px a slot, then the four were sorted.
    for (int k = 5; k <= 7; ++k)
        EXPECT_EQ(sprite(seat(0).mj[static_cast<size_t>(k)].ind).rect(), QRectF(seat(0).handX + k * 48, seat(0).handY, 48, 78));
    EXPECT_EQ(pictures(0, 4, 4), (std::vector<int>{372, 356, 360, 345}));
    EXPECT_EQ(seat(0).sum, 4);
}

TEST_F(Discards, AnotherSeatsDiscardFromWithinTheHandTakesARandomPicture) {
    hand().WallHead = 0;
    dealSteps(1, std::vector<int16_t>(12));
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        auto& left = seat(1);
        const int first = left.first, sum = left.sum;
        std::vector<int16_t> inds;
        for (int k = first; k < first + sum; ++k) inds.push_back(left.mj[static_cast<size_t>(k)].ind);
        const int16_t last = inds.back();
        std::map<int16_t, QRectF> places;
        for (int16_t i : inds) places[i] = sprite(i).rect();

        QRectF lastDuringWait;
        fakes.clock->eventHook = [&] { lastDuringWait = sprite(last).rect(); };
        const uint32_t start = fakes.clock->tickCount();
        play().DaPai(mask(1), 0x45, 1);
        fakes.clock->eventHook = nullptr;

        const int16_t chosen = static_cast<int16_t>(client->tableState().LastDiscardImg);
        const auto at = std::find(inds.begin(), inds.end(), chosen);
        ASSERT_TRUE(at != inds.end() && at != inds.end() - 1);
        // Lying face up at the centre; the last picture filled its place after 300 ms.
        EXPECT_EQ(resOf(chosen), 201 + 36 + 18 + 4);
        EXPECT_EQ(sprite(chosen).rect(), QRectF(centreFor(35, 66), QSizeF(48, 35)));
        EXPECT_EQ(lastDuringWait, places[last]);
        EXPECT_GE(fakes.clock->tickCount() - start, 400u);
        EXPECT_EQ(sprite(last).rect(), places[chosen]);
        EXPECT_EQ(left.mj[static_cast<size_t>(first + (at - inds.begin()))].ind, last);
        EXPECT_EQ(left.sum, sum - 1);
        // The left hand in front again, each lower tile over the one above it.
        QStringList hand;
        for (int k = first + sum - 2; k >= first; --k) hand << ui::indexedName("MJ_Image", left.mj[static_cast<size_t>(k)].ind);
        EXPECT_EQ(frontToBack().mid(0, sum - 1), hand);
    }
}

TEST_F(Discards, TheDrawnTileOrALoneTileGoesWithoutMovingTheHand) {
    const struct {
        const char* name;
        int16_t fromHand;
        int held;
    } cases[] = {{"the tile just drawn", 0, 5}, {"a lone tile from the hand", 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setup().ResetHandState();
        hand().WallHead = 0;
        for (int i = 0; i < c.held; ++i) play().MoPai(mask(2), 1, {});
        const int16_t last = seat(2).mj[static_cast<size_t>(3 + c.held)].ind;
        auto before = snapshot();
        play().DaPai(mask(2), 0x45, c.fromHand);
        auto after = snapshot();
        before.erase(before.begin() + last);
        after.erase(after.begin() + last);
        EXPECT_EQ(after, before);
        EXPECT_EQ(client->tableState().LastDiscardImg, last);
        EXPECT_EQ(sprite(last).rect(), QRectF(centreFor(36, 50), QSizeF(30, 36)));
        EXPECT_EQ(resOf(last), 201 + 72 + 18 + 4);
        EXPECT_EQ(seat(2).sum, c.held - 1);
    }
}

TEST_F(Discards, ASeatWithoutConcealedTilesOnlyRecordsTheDiscard) {
    auto& d = client->shared().Detail[3];
    d.voiceDialect = "27";
    d.voiceSpeaker = "10";
    const auto before = snapshot();
    fakes.sound->clearCalls();
    play().DaPai(mask(3), 0x45, 1);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(seat(3).sum, 0);
    EXPECT_EQ(hand().LastDiscard, 0x45);
    EXPECT_EQ(hand().LastDiscarder, 3);
    EXPECT_EQ(createdFiles().size(), 1u);
}

TEST_F(Discards, ATableResetDuringTheWaitLeavesNothingHalfDone) {
    hand().WallHead = 0;
    dealSteps(3, std::vector<int16_t>(8));
    // The player leaves the table while the discard is shown.
    fakes.clock->eventHook = [&] { setup().ResetHandState(); };
    play().DaPai(mask(3), 0x45, 1);
    fakes.clock->eventHook = nullptr;
    EXPECT_EQ(seat(3).sum, 0);
    EXPECT_FALSE(fakes.process->ended());
}

}  // namespace
