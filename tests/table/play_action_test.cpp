// The broadcast of a seat's operation: the word and voice beside another seat, a chi or
// peng laid into the claiming seat's meld row (the own one closing the hand over the
// claimed tiles), the side seats' hands re-stacked, and every bad index ending the client.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "common/tiles.h"
#include "common/utils.h"
#include "play_rig.h"
#include "support/fake_sound.h"

namespace {

namespace ui = platform::ui;
using table::OpChi;
using table::OpPeng;

// Fixture for the action broadcast. Each test opens the table, arranges seats and sprites through
// the TurnTest helpers and calls act(). It then reads sprite rects, stacking order, seat counters
// and the fake sound's calls.
class TableAction : public playtest::TurnTest {
  protected:
    void SetUp() override {
        TurnTest::SetUp();
        // voices() is called once here and its result dropped, before any test step runs.
        voices();
    }
    // Every seat speaks with dialect 27, speaker 10, sex 0, voice set 2.
    void speakers() {
        for (auto& d : client->shared().Detail) {
            d.voiceDialect = "27";
            d.voiceSpeaker = "10";
            d.sex = 0;
            d.voiceSet = 2;
        }
    }
    // A zero maskOverride falls back to mask(v), so a mask of 0 itself can never be sent. The
    // count argument is a local zero whose value after the call is not read. Example: act(OpPeng,
    // 1, tiles, 32) sends mask 32 in place of mask(1).
    void act(int16_t op, int v, std::array<int16_t, 3> tiles = {}, uint8_t maskOverride = 0) {
        int16_t count = 0;
        play().ShowTableAction(op, maskOverride ? maskOverride : mask(v), tiles, count);
    }
    // A clip playing on the main buffer.
    void clipPlaying() {
        const QString wav = appDir.path() + "/playing.wav";
        // A fatal ASSERT here returns only from this helper, and the calling test goes on. The
        // size check proves exactly one clip is playing before the action.
        ASSERT_TRUE(testsupport::writeTestWav(wav));
        client->sound().PlayWav(wav, true);
        ASSERT_EQ(fakes.sound->playing().size(), 1u);
        // Clearing the recorded calls leaves callsOf("create") holding only what the action itself
        // asks for.
        fakes.sound->clearCalls();
    }
};

// Each row gives the acting view, the word's picture resource and its size. View 2 has no
// small-layout row.
TEST_F(TableAction, APengShowsTheSeatsWordBesideItWithoutItsFrame) {
    const struct {
        bool small;
        int view;
        int picture;
        QSizeF words;
    } cases[] = {
        {false, 1, 1822, {100, 63}}, {false, 2, 1832, {100, 72}}, {false, 3, 1842, {100, 63}},
        {true, 1, 1822, {100, 63}},  {true, 3, 1842, {100, 63}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << (c.small ? " small" : ""));
        open(c.small);
        otherHand(c.view);
        auto& f = form();
        // All three frames are shown first, so the test can see the action hide every one. This
        // includes the acting seat's frame, which is still moved to the word's place.
        for (int k = 0; k < 3; ++k) f.Speak[k].setVisible(true);
        act(OpPeng, c.view, {0x23, 0x23, 0x23});
        ASSERT_FALSE(fakes.process->ended());

        const auto& frame = f.Speak[c.view - 1];
        const auto& tou = f.Tou[2];
        // View 1 sits near the left edge, view 3 near the right, and view 2 beside the top hand's
        // Tou[2] sprite. Vertically, view 2 hangs below Tou[2], while both side views share
        // 280*sy()+50*sy().
        const double left = c.view == 1   ? 8 * sx() + 120
                            : c.view == 3 ? 936 * sx() - 150
                                          : tou.left() + 0.8 * tou.width() + 20 * sy();
        const double top = c.view == 2 ? tou.top() + 0.8 * tou.height() + 65 * sy() : 280 * sy() + 50 * sy();
        EXPECT_EQ(frame.rect().topLeft(), QPointF(left, top));
        if (c.small && c.view == 1) {
            // On the small layout both side positions give sx() as 0.78125: 8*0.78125+120 = 126.25
            // and 936*0.78125-150 = 581.25.
            EXPECT_EQ(frame.left(), 126.25);
        }
        if (c.small && c.view == 3) {
            EXPECT_EQ(frame.left(), 581.25);
        }
        // The word sits inside the frame, 17% of the frame's width in and 24% of its height down.
        // Its size stays the same on both layouts.
        EXPECT_EQ(f.Words.rect(), QRectF(QPointF(left + 0.17 * frame.width(), top + 0.24 * frame.height()), c.words));
        EXPECT_EQ(f.Words.pictureSource(), QStringLiteral("res:%1").arg(c.picture));
        EXPECT_TRUE(f.Words.visible());
        for (int k = 0; k < 3; ++k) EXPECT_FALSE(f.Speak[k].visible()) << k;
        auto& t = client->tableState();
        // The bubble is marked shown with its tick count reset. SpeakView holds the zero-based
        // view, one less than the acting view.
        EXPECT_TRUE(t.BubbleShown);
        EXPECT_EQ(t.BubbleTicks, 0);
        EXPECT_EQ(t.SpeakView, c.view - 1);
    }
}

// Ops 0 and 1 leave the frame and the word untouched, while ops 2 and 0x30 place and show them. In
// all four the word's picture stays, no sprite or record changes, and only the playing clip is
// stopped.
TEST_F(TableAction, AnOperationWithoutAWordStopsTheClipAndLaysNothingOut) {
    const struct {
        int16_t op;
        bool placed;  // the top frame and the word are placed and the word shown
    } cases[] = {{0, false}, {1, false}, {2, true}, {0x30, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        open(false);
        otherHand(2);
        auto& f = form();
        for (int k = 0; k < 3; ++k) f.Speak[k].setVisible(true);
        // The odd positions act as markers: a frame or word still sitting at them afterwards was
        // not placed by the action.
        f.Speak[1].move(11, 22);
        f.Words.move(33, 44, 55, 66);
        f.Words.setVisible(false);
        // BubbleShown starts false, so the later check proves every op, placing or not, sets it.
        client->tableState().BubbleShown = false;
        const QString picture = f.Words.pictureSource();
        const auto sprites = snapshot();
        const auto records = client->shared().custom;
        clipPlaying();

        act(c.op, 2, {0x23, 0x23, 0x23});
        ASSERT_FALSE(fakes.process->ended());
        EXPECT_EQ(f.Speak[1].rect().topLeft() == QPointF(11, 22), !c.placed);
        EXPECT_EQ(f.Speak[1].visible(), !c.placed);
        EXPECT_EQ(f.Words.visible(), c.placed);
        EXPECT_EQ(f.Words.rect() == QRectF(33, 44, 55, 66), !c.placed);
        EXPECT_EQ(f.Words.pictureSource(), picture);
        // A placed word is raised to the front; otherwise the seat's frame stays front-most.
        EXPECT_EQ(frontToBack().front(), c.placed ? "Words" : "Speak(1)");
        EXPECT_FALSE(f.Speak[0].visible());
        EXPECT_FALSE(f.Speak[2].visible());
        EXPECT_TRUE(client->tableState().BubbleShown);
        EXPECT_EQ(client->tableState().SpeakView, 1);
        // The playing clip stopped and no other started.
        EXPECT_TRUE(fakes.sound->playing().empty());
        std::vector<QString> created;
        for (const auto& call : fakes.sound->callsOf("create")) created.push_back(call.path);
        // The single create with an empty path is how the stop shows. As the third test's note
        // says, an empty name only stops the playing clip.
        EXPECT_EQ(created, std::vector<QString>{QString()});
        // The meld sizes are set; no record or sprite changed.
        EXPECT_EQ(hand().TileW, (std::array<int16_t, 4>{45, 45, 34, 45}));
        EXPECT_EQ(hand().TileH, (std::array<int16_t, 4>{60, 35, 40, 35}));
        EXPECT_EQ(snapshot(), sprites);
        EXPECT_TRUE(client->shared().custom == records);
    }
}

// speakers() gives every seat the same voice, and only seat 2's dialect varies per row. The
// expected peng and chi names differ only in their last two digits.
TEST_F(TableAction, TheActingSeatsVoiceNamesTheOperation) {
    const struct {
        const char* name;
        int16_t op;
        bool soundOn;
        QString dialect;
        std::vector<QString> created;  // the clips asked for, by file name
    } cases[] = {
        {"peng", OpPeng, true, "27", {"v27100202.wav"}},
        {"chi", OpChi, true, "27", {"v27100201.wav"}},
        {"game sounds off", OpPeng, false, "27", {}},
        // A dialect that would leave the voice folder names no clip: the empty name only
        // stops the playing one, and the word still shows.
        {"a dialect that is a path", OpPeng, true, "../x", {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false);
        speakers();
        client->shared().Detail[2].voiceDialect = c.dialect;
        client->tableState().SoundOn = c.soundOn;
        otherHand(2);
        fakes.sound->clearCalls();
        act(c.op, 2, {0x22, 0x23, 0x24});
        ASSERT_FALSE(fakes.process->ended());
        std::vector<QString> created;
        for (const auto& call : fakes.sound->callsOf("create")) created.push_back(call.path);
        std::vector<QString> expected;
        // An empty entry expects a null path with no VoiceDir prefix; every other entry is joined
        // to VoiceDir.
        for (const auto& file : c.created) expected.push_back(file.isEmpty() ? QString() : client->sound().VoiceDir + file);
        EXPECT_EQ(created, expected);
        if (!c.soundOn) {
            // With game sounds off not even the stopping create is recorded, yet the word still
            // shows.
            EXPECT_TRUE(fakes.sound->calls().empty());
        }
        EXPECT_TRUE(form().Words.visible());
        EXPECT_TRUE(client->tableState().BubbleShown);
    }
}

// Rows give the screen positions of meld slots 2 to 4 for each side seat, plus the meld tile size.
// The top seat's meld tiles are narrower and taller.
TEST_F(TableAction, AnotherSeatsClaimTakesItsFirstTwoTilesAndTheDiscardIntoItsMeldRow) {
    const struct {
        const char* name;
        int view;
        int16_t op;
        std::array<QPointF, 3> meld;  // slots 2, 3, 4
        QSizeF size;
    } cases[] = {
        {"left peng", 1, OpPeng, {QPointF(148, 246), {143, 264}, {138, 282}}, {45, 35}},
        {"left chi", 1, OpChi, {QPointF(148, 246), {143, 264}, {138, 282}}, {45, 35}},
        {"top peng", 2, OpPeng, {QPointF(740, 122), {706, 122}, {672, 122}}, {34, 40}},
        {"right chi", 3, OpChi, {QPointF(917, 506), {912, 488}, {907, 470}}, {45, 35}},
    };
    const std::array<int16_t, 3> tiles = {0x22, 0x23, 0x24};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false);
        otherHand(c.view);
        const int v = c.view;
        // Slots 4 to 16 get distinct codes 0x44 to 0x50, so each slot's move can be traced by its
        // tile.
        for (int k = 4; k <= 16; ++k) seat(v).mj.at(static_cast<size_t>(k)).tile = static_cast<int16_t>(0x40 + k);
        const auto before = seat(v).mj;
        // Slot 6's old position is kept because that tile ends up last, and on the top seat its
        // height must stay.
        const QPointF lastBefore = sprite(before[6].ind).rect().topLeft();
        const QStringList zBefore = frontToBack();
        act(c.op, v, tiles);
        ASSERT_FALSE(fakes.process->ended());

        const auto& mj = seat(v).mj;
        // For a chi, each meld slot keeps the hand slot's kind, code and sprite unchanged. For a
        // peng the kind becomes TilePeng and the code the broadcast tile, while the sprite is
        // kept.
        auto expectSlot = [&](int k, state::TileSlot from) {
            if (c.op == OpPeng) from = {state::TilePeng, tiles[static_cast<size_t>(k - 2)], from.ind};
            EXPECT_EQ(mj[static_cast<size_t>(k)], from) << "slot " << k;
        };
        expectSlot(2, before[4]);
        expectSlot(3, before[5]);
        // Slot 4 takes old slot 4's kind and code but sprite 100, and old slot 6 moves to slot 17.
        // The 13 concealed tiles in slots 4..16 lose two, so 11 remain in slots 7..17 and the meld
        // ends at 7.
        expectSlot(4, {before[4].kind, before[4].tile, 100});
        EXPECT_EQ(mj[17], before[6]);
        EXPECT_EQ(seat(v).first, 7);
        EXPECT_EQ(seat(v).sum, 11);
        EXPECT_EQ(seat(v).meldEnd, 7);
        for (int k = 2; k <= 4; ++k) {
            const int16_t ind = mj[static_cast<size_t>(k)].ind;
            // Each step along the row moves the left seat 5 left and 18 down (148,246 to 143,264),
            // the top seat 34 left, and the right seat 5 left and 18 up. Faces come from the
            // broadcast tiles even for a chi.
            EXPECT_EQ(sprite(ind).rect(), QRectF(c.meld[static_cast<size_t>(k - 2)], c.size)) << "slot " << k;
            EXPECT_EQ(resOf(ind), lyingFace(tiles[static_cast<size_t>(k - 2)], v)) << "slot " << k;
        }

        // The last concealed tile stands apart from the one before it.
        const QRectF last = sprite(mj[17].ind).rect(), prev = sprite(mj[16].ind).rect();
        if (v == 2) {
            // On the top seat the last tile sits 1.3 tile widths past slot 17's plain place, 842 -
            // 34 * 18.3 = 219.8, at its old height.
            EXPECT_DOUBLE_EQ(last.left(), 842 - 34 * (17 + 1.3));
            EXPECT_EQ(last.top(), lastBefore.y());
        } else {
            // Side seats set the last tile 5 to the left of slot 16, and 29.25 lower on the left
            // seat or 29.25 higher on the right.
            EXPECT_EQ(last.left(), prev.left() - 5);
            EXPECT_EQ(last.top(), prev.top() + (v == 1 ? 29.25 : -29.25));
        }

        // The meld in front (left) or at the back (right), under the re-stacked hand;
        // the top seat's stacking stays.
        const QStringList hand = slotNames(v, 17, 7), meld = slotNames(v, 4, 2);
        const QStringList z = frontToBack();
        if (v == 1) {
            // On the left seat the stack opens with the hand from slot 17 down to 7, then meld
            // slots 4 down to 2.
            EXPECT_EQ(z.mid(0, 14), hand + meld);
        }
        if (v == 3) {
            // On the right seat the last 14 names are the meld 2 to 4, then the hand 7 to 17.
            EXPECT_EQ(z.mid(z.size() - 14), slotNames(v, 2, 4) + slotNames(v, 7, 17));
        }
        if (v == 2) {
            // Only the word may move in the top seat's stacking.
            EXPECT_EQ(without(z, {"Words"}), without(zBefore, {"Words"}));
        }
    }
}

TEST_F(TableAction, TheOwnClaimLiesInTheMeldRowAndTheHandClosesOverTheClaimedTiles) {
    // Slots 4 to 16, sprites 0 to 12.
    const std::vector<int16_t> held = {0x11, 0x11, 0x21, 0x22, 0x23, 0x41, 0x42, 0x44, 0x45, 0x46, 0x81, 0x82, 0x83};
    const struct {
        const char* name;
        int16_t op;
        int16_t a, b;                  // the chi's slots; a peng's pair is found by its tile
        int16_t discard;               // the claimed discard
        std::array<int16_t, 3> tiles;  // as broadcast
        std::vector<int> taken;        // the hand's slots that leave it
        bool staged;                   // the sender staged the claim
    } cases[] = {
        {"chi of neighbours, broadcast in another order", OpChi, 10, 11, 0x43, {0x42, 0x43, 0x44}, {10, 11}, true},
        {"chi of two tiles apart, named high first", OpChi, 13, 11, 0x45, {0x44, 0x45, 0x46}, {11, 13}, true},
        {"chi of the first tiles after the pair", OpChi, 6, 7, 0x23, {0x21, 0x22, 0x23}, {6, 7}, true},
        {"peng of the first tiles", OpPeng, 0, 0, 0x11, {0x11, 0x11, 0x11}, {4, 5}, true},
        // The server grants a peng whose pair the hand does not hold: the hand closes by
        // one slot, and the records stay in step with the counters.
        {"peng without the pair", OpPeng, 0, 0, 0x82, {0x82, 0x82, 0x82}, {4, 5}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false);
        speakers();
        layOwnHand({}, held);
        // The pending discard comes from seat 3 with sprite 100.
        pending(3, 100, c.discard);
        // OfferBits 0 and OfferTile 0x37 are markers: only a peng changes them, to -1 and the
        // first broadcast tile.
        hand().OfferBits = 0;
        hand().OfferTile = 0x37;
        hand().ChiOptions[0] = c.a;
        hand().ChiOptions[1] = c.b;
        if (c.op == OpChi) {
            play().Send_ChiPai(c.a, c.b);
        } else if (c.staged) {
            play().Send_PengPai(static_cast<uint8_t>(c.discard));
        } else {
            // The unstaged row writes the peng into slots 1 to 3 itself, with sprites 101, 102 and
            // 100 for k = 1, 2, 3.
            for (int k = 1; k <= 3; ++k)
                seat(0).mj[static_cast<size_t>(k)] = {state::TilePeng, c.discard, static_cast<int16_t>(k < 3 ? 100 + k : 100)};
        }
        // queued() takes the frame the sender queued; its content is not checked here.
        queued();
        std::vector<int16_t> rest;
        std::vector<int16_t> restSprites;
        // rest is the held codes minus the taken slots, in order. Taking slots 10 and 11, for
        // example, leaves 11 codes whose sprites are 0 to 5 and 8 to 12.
        for (int k = 4; k <= 16; ++k) {
            if (std::find(c.taken.begin(), c.taken.end(), k) != c.taken.end()) continue;
            rest.push_back(held[static_cast<size_t>(k - 4)]);
            restSprites.push_back(static_cast<int16_t>(k - 4));
        }
        const std::array<int16_t, 3> meldSprites = {ownSprite(1), ownSprite(2), ownSprite(3)};
        const auto wordsBefore = form().Words.rect();
        act(c.op, 0, c.tiles);
        ASSERT_FALSE(fakes.process->ended());

        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(ownSprite(static_cast<int>(i) + 1), meldSprites[i]);
            // Meld sprite i lies at x = 148 + 43i (148, 191, 234), y 564, 45 by 60.
            EXPECT_EQ(sprite(meldSprites[i]).rect(), QRectF(148 + 43 * static_cast<int>(i), 564, 45, 60)) << i;
            EXPECT_EQ(resOf(meldSprites[i]), lyingFace(c.tiles[i], 0)) << i;
        }
        // From the front, slot 3's sprite comes before slot 2's, and slot 2's before slot 1's.
        EXPECT_EQ(frontToBack().mid(0, 3), (QStringList{name(meldSprites[2]), name(meldSprites[1]), name(meldSprites[0])}));
        // The rest of the hand in slots 7 to 17, in its order, each sprite at its slot.
        EXPECT_EQ(ownCodes(7, 11), rest);
        for (int k = 7; k <= 17; ++k) {
            EXPECT_EQ(ownSprite(k), restSprites[static_cast<size_t>(k - 7)]) << "slot " << k;
            // Each remaining hand tile stands at x = 19 + 48k, so slot 7 is at 355 and slot 17 at
            // 835. Each is 48 by 78, the size also kept in TileW[0] and TileH[0].
            EXPECT_EQ(sprite(ownSprite(k)).rect(), QRectF(19 + 48 * k, 564, 48, 78)) << "slot " << k;
        }
        EXPECT_EQ(seat(0).first, 7);
        EXPECT_EQ(seat(0).sum, 11);
        EXPECT_EQ(seat(0).meldEnd, 6);
        EXPECT_EQ(hand().TileW[0], 48);
        EXPECT_EQ(hand().TileH[0], 78);
        EXPECT_EQ(hand().OfferBits, c.op == OpPeng ? -1 : 0);
        EXPECT_EQ(hand().OfferTile, c.op == OpPeng ? c.tiles[0] : 0x37);
        // No word and no voice for the own seat.
        EXPECT_FALSE(client->tableState().BubbleShown);
        EXPECT_EQ(form().Words.rect(), wordsBefore);
        EXPECT_EQ(voices(), std::vector<QString>{});
    }
}

// Each row gives ten concealed slots, 7 to 16, with sprites 47 to 56 shown. Op 0 places no frame
// or word, leaving the re-stack as what changes.
TEST_F(TableAction, TheClosingStepsRestackASideSeatsHandUnderAVisibleWord) {
    const struct {
        int view;
        bool frameShown;
    } cases[] = {{1, true}, {1, false}, {3, true}, {3, false}, {2, false}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << (c.frameShown ? " frame shown" : ""));
        open(false);
        auto& s = seat(c.view);
        s.first = 7;
        s.sum = 10;
        for (int k = 7; k <= 16; ++k) {
            s.mj.at(static_cast<size_t>(k)).ind = static_cast<int16_t>(40 + k);
            sprite(40 + k).setVisible(true);
        }
        auto& f = form();
        for (int k = 0; k < 3; ++k) f.Speak[k].setVisible(false);
        // View 0 has no frame, so only views 1 to 3 set one.
        if (c.view > 0) f.Speak[c.view - 1].setVisible(c.frameShown);
        f.Words.setVisible(true);
        const QStringList hand = slotNames(c.view, 16, 7);
        const QStringList before = frontToBack();
        act(0, c.view);
        ASSERT_FALSE(fakes.process->ended());
        const QStringList z = frontToBack();
        const QString frame = c.view > 0 ? f.Speak[c.view - 1].name() : QString();
        if (c.view == 1 && c.frameShown) {
            // With the frame shown on the left seat, the word and frame come first, then the hand
            // from 16 down to 7.
            EXPECT_EQ(z.mid(0, 12), QStringList({"Words", frame}) + hand);
        }
        if (c.view == 1 && !c.frameShown) {
            // A hidden frame puts the left seat's hand alone at the front.
            EXPECT_EQ(z.mid(0, 10), hand);
        }
        if (c.view == 3 && c.frameShown) {
            EXPECT_EQ(z.mid(0, 2), QStringList({"Words", frame}));
        }
        if (c.view == 3) {
            // The right seat's hand always ends the stack, slots 7 to 16 at the back.
            EXPECT_EQ(z.mid(z.size() - 10), slotNames(c.view, 7, 16));
        }
        // The word keeps its place among the others when the frame is hidden.
        if (!c.frameShown) {
            EXPECT_EQ(without(z, hand), without(before, hand));
        }
        // The own and top seats' stacking is untouched.
        if (c.view == 0 || c.view == 2) {
            EXPECT_EQ(z, before);
        }
    }
}

// Each row breaks one index the broadcast needs, and each must end the client through the failure
// path.
TEST_F(TableAction, ABadIndexEndsTheClient) {
    const struct {
        const char* name;
        int view;
        int16_t op;
        std::function<void()> prepare;
    } cases[] = {
        {"another seat's claim while no discard is pending", 1, OpChi,
         [this] {
             otherHand(1);
             // LastDiscardImg -1 marks no pending discard, so a claim has no discard sprite to
             // take.
             client->tableState().LastDiscardImg = -1;
         }},
        {"an own claim while no discard is pending", 0, OpPeng,
         [this] {
             layOwnHand({}, {0x11, 0x11, 0x12, 0x13});
             client->tableState().LastDiscardImg = -1;
         }},
        {"a hand past the last slot", 2, OpPeng,
         [this] {
             otherHand(2);
             // A first slot of 20 puts the hand's start past the last slot.
             seat(2).first = 20;
         }},
        {"a concealed slot without a sprite", 3, 0,
         [this] {
             otherHand(3);
             seat(3).mj[9].ind = -1;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false);
        c.prepare();
        ASSERT_FALSE(fakes.process->ended());
        const auto records = client->shared().custom;
        act(c.op, c.view, {0x11, 0x11, 0x11});
        expectFailurePath();
        // Records are compared only for views 0 and 1.
        if (c.view < 2) {
            EXPECT_TRUE(client->shared().custom == records);
        }
    }
    // A seat mask that gives no view fails before the display, for the caller to end the
    // client.
    open(false);
    otherHand(1);
    const auto records = client->shared().custom;
    // Mask 32 maps to no view, so act throws RuntimeError; the records stay and the word stays
    // hidden.
    EXPECT_THROW(act(OpPeng, 1, {0x11, 0x11, 0x11}, 32), platform::RuntimeError);
    EXPECT_TRUE(client->shared().custom == records);
    EXPECT_FALSE(form().Words.visible());
}

}  // namespace
