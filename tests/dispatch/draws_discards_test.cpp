// The draw and discard frames (1, 5, 2): the turn display reset, the table sounds, the
// hand-over to the play displays, the ready-hand mark and bubble, and the failure path
// for slots the records do not have.

#include <gtest/gtest.h>

#include "common/picture_loaders.h"
#include "dispatch_rig.h"
#include "platform/window_bus.h"
#include "support/fake_sound.h"

namespace {

using testsupport::CmdDiscard;
using testsupport::CmdDraw;
using testsupport::CmdDrawExtra;
using testsupport::kSend;

// The names of a surface's elements from the front.
QStringList frontToBack(const platform::ui::Surface& s) {
    QStringList names;
    // The surface keeps its elements from back to front, so walking them in reverse puts the
    // frontmost name first.
    for (auto it = s.elements().rbegin(); it != s.elements().rend(); ++it) names << (*it)->name();
    return names;
}

// A hand opened by the own seat, mask 1 (views 1, 2, 3 are masks 8, 4, 2).
class DrawsAndDiscards : public dispatch_rig::TableDispatchTest {
  protected:
    void SetUp() override {
        TableDispatchTest::SetUp();
        // Own seat mask 1, so the cases below address seats by mask (8, 4, 2) and check views by
        // index (1, 2, 3).
        seatsAround(1);
        // Dice 3, 4, 2, 5 leave WallHead at 96, the sprite index the draw tests read back for the
        // first drawn tile.
        openHand(0x27, 0x45);
    }
    // Game sounds on, with the discard and draw sounds as files a device can play.
    void soundsOn() {
        auto& sound = client->sound();
        for (int i : {2, 3}) {
            // Slots 2 and 3 are the discard and deal-step sounds, so the device log names them
            // sound2 and sound3.
            sound.SoundFiles[static_cast<size_t>(i)] = appDir.path() + QStringLiteral("/sound%1.wav").arg(i);
            ASSERT_TRUE(testsupport::writeTestWav(sound.SoundFiles[static_cast<size_t>(i)]));
        }
        sound.InitDirectSound();
        table().SoundOn = true;
        // The set-up's own device calls are dropped, so each case's log holds only what the fed
        // frame played.
        fakes.sound->clearCalls();
    }
    // The own turn showing: clicks discard, the countdown runs, two buttons offered.
    void turnShowing() {
        auto& f = form();
        shared().hand.Click_MJ = true;
        table().CountdownOn = true;
        table().Countdown = 3;
        f.Time_Img.setVisible(true);
        f.Number.setVisible(true);
        // Buttons 1 and 4 get picture 3k+1 (4 and 13), so turnReset can tell whether they were put
        // back on 3k.
        for (int k : {1, 4}) {
            f.Operation[k].setEnabled(true);
            f.Operation[k].setVisible(true);
            common::LoadResToControl(client->imageIds().ActPicIds(3 * k + 1), "GIF", f.Operation[k]);
        }
    }
    bool turnReset() {
        auto& f = form();
        // True only when clicks are off, the countdown is stopped at its default and both
        // countdown images are hidden.
        bool reset = !shared().hand.Click_MJ && !table().CountdownOn && table().Countdown == table().CountdownDefault &&
                     !f.Time_Img.visible() && !f.Number.visible();
        // All six buttons must also be disabled, hidden and back on ActPicIds(3k); button 4, for
        // example, goes from 13 back to 12.
        for (int k = 0; k <= 5; ++k)
            reset = reset && !f.Operation[k].enabled() && !f.Operation[k].visible() &&
                    f.Operation[k].pictureSource() == platform::ui::resourceSource(client->imageIds().ActPicIds(3 * k));
        return reset;
    }
};

TEST_F(DrawsAndDiscards, EachFrameEndsTheTurnDisplayOrNotAndPlaysItsSound) {
    const struct {
        const char* name;
        scenario::Frame frame;
        bool soundOn;
        bool reset;
        std::vector<std::string> sounds;  // device calls: op and file
    } cases[] = {
        {"a deal step", CmdDraw(8, {0, 0, 0, 0}), true, false, {"create sound3", "play sound3", "volume 0"}},
        {"a discard", CmdDiscard(8, 0x45), true, true, {"create sound2", "play sound2"}},
        {"a single tile", CmdDrawExtra(8, 0), true, true, {}},
        {"a deal step, sounds off", CmdDraw(8, {0, 0, 0, 0}), false, false, {}},
        {"a discard, sounds off", CmdDiscard(8, 0x45), false, true, {}},
    };
    // Each case reruns the turn display and the sound set-up on the same hand, so no case sees
    // another's leftovers.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        soundsOn();
        // soundsOn always turns the flag on, so the off cases turn it off again here.
        table().SoundOn = c.soundOn;
        turnShowing();
        feed(c.frame);
        std::vector<std::string> sounds;
        // Release and stop calls are skipped; the rest become op plus the file's base name, and
        // volume calls op plus their value.
        for (const auto& call : fakes.sound->calls()) {
            if (call.op == "release" || call.op == "stop") continue;
            std::string s = call.op.toStdString() + " " + QFileInfo(call.path).baseName().toStdString();
            if (call.op == "volume") s = "volume " + std::to_string(call.value);
            sounds.push_back(s);
        }
        EXPECT_EQ(sounds, c.sounds);
        EXPECT_EQ(turnReset(), c.reset);
        // No case takes the failure path.
        EXPECT_FALSE(fakes.process->ended());
    }
}

TEST_F(DrawsAndDiscards, DrawsResetTheirTurnStateAndReachTheOwnHand) {
    auto& h = shared().hand;
    auto& f = form();
    h.isMyClickMJ = 0x23;
    h.DrawBusy = true;
    for (int v = 0; v < 4; ++v) seat(v).shown = true;
    f.lbl_matchtime.setCaption("00:10");
    f.lbl_matchtime.setVisible(true);
    // The own seat draws four tiles; the first lands in slot 4, and 0x181 is kept as 0x81.
    feed(CmdDraw(1, {0x181, 0x27, 0x45, 0x11}));
    EXPECT_EQ(h.isMyClickMJ, 0);
    EXPECT_FALSE(h.DrawBusy);
    for (int v = 0; v < 4; ++v) EXPECT_FALSE(seat(v).shown);
    EXPECT_EQ(f.lbl_matchtime.caption(), "");
    EXPECT_FALSE(f.lbl_matchtime.visible());
    EXPECT_EQ(seat(0).sum, 4);
    EXPECT_EQ(seat(0).mj[4].tile, 0x81);
    // The tile's sprite is 96, the wall head that openHand left.
    EXPECT_EQ(seat(0).mj[4].ind, 96);

    h.isMyClickMJ = 0x23;
    h.KoupaiShown = true;
    table().NextHandCountdown = true;
    // A single tile goes to slot 8 and clears the own click latch, the concealed-tile flag and the
    // next-hand countdown.
    feed(CmdDrawExtra(1, 0x29));
    EXPECT_EQ(h.isMyClickMJ, 0);
    EXPECT_FALSE(h.KoupaiShown);
    EXPECT_FALSE(table().NextHandCountdown);
    EXPECT_EQ(seat(0).mj[8].tile, 0x29);
    EXPECT_EQ(h.DrawnTileIndex, seat(0).mj[8].ind);
    // Another seat's single tile leaves no own drawn tile.
    feed(CmdDrawExtra(8, 0));
    // The drawn index is set to -1, while seat(1), view 1 of mask 8, counts the one tile.
    EXPECT_EQ(h.DrawnTileIndex, -1);
    EXPECT_EQ(seat(1).sum, 1);
}

TEST_F(DrawsAndDiscards, EveryDealStepWhileTheOwnHandIsEmptyResetsThePluginsDisplay) {
    const struct {
        const char* name;
        int propState;
        int16_t ownHeld;
        int calls;
    } cases[] = {{"plug-in ready, hand empty", 2, 0, 1}, {"plug-in off", 0, 0, 0}, {"own tiles held", 2, 4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is cleared per case, so each count is that case's deal step alone.
        propDll->calls.clear();
        client->prop().Prop_GameDllState = c.propState;
        seat(0).sum = c.ownHeld;
        // Mask 4 is view 2; its count starts at 0 in every case, so only the own seat's count and
        // the plug-in state vary.
        seat(2).sum = 0;
        feed(CmdDraw(4, {0, 0, 0, 0}));
        EXPECT_EQ(propDll->count("PropNewHand"), static_cast<size_t>(c.calls));
    }
}

TEST_F(DrawsAndDiscards, WatchingHandsTheFramesToTheSideViews) {
    shared().launch.WatchMode = true;
    shared().hand.LastDiscard = 0x33;
    const int16_t head = 96;
    ASSERT_EQ(shared().hand.WallHead, head);
    feed(CmdDraw(8, {0, 0, 0, 0}));
    feed(CmdDrawExtra(8, 0));
    // Four deal-step tiles plus one single tile: sum 5 and the wall head moves from 96 to 101.
    EXPECT_EQ(seat(1).sum, 5);
    EXPECT_EQ(shared().hand.WallHead, head + 5);
    // The discard takes the last drawn sprite; a ready-hand declaration marks nothing.
    feed(CmdDiscard(8, 0x45, 0, 1));
    EXPECT_EQ(seat(1).sum, 4);
    EXPECT_EQ(shared().hand.LastDiscard, 0x45);
    EXPECT_EQ(shared().hand.LastDiscarder, 1);
    // The drawn sprites were 96 to 100, so the discard takes the last one, 96 + 4.
    EXPECT_EQ(table().LastDiscardImg, head + 4);
    EXPECT_EQ(shared().hand.DiscardSeatIdx, 8);
    for (int v = 0; v < 4; ++v) EXPECT_FALSE(form().imgTing[v].visible());
    EXPECT_FALSE(fakes.process->ended());
}

TEST_F(DrawsAndDiscards, AReadyHandDeclarationMarksTheSeatAndShowsItsBubble) {
    const struct {
        const char* name;
        int seat;  // mask
        int byte16;
        int marked;  // view of the mark, -1 none
        int bubble;  // Speak index shown, -1 none
    } cases[] = {
        {"left", 8, 1, 1, 0}, {"top", 4, 1, 2, 1}, {"right", 2, 1, 3, 2},
        {"own", 1, 1, 0, -1}, {"byte 16 = 2", 8, 2, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& f = form();
        auto& t = table();
        for (int v = 0; v < 4; ++v) f.imgTing[v].setVisible(false);
        for (int k = 0; k < 3; ++k) f.Speak[k].setVisible(true);
        t.BubbleShown = false;
        t.BubbleTicks = 7;
        // Left at 2 for other seats' declarations; only the own declaration resets it.
        shared().proto.g_readyTing = 2;
        feed(CmdDiscard(c.seat, 0x45, 0, c.byte16));
        ASSERT_FALSE(fakes.process->ended());
        for (int v = 0; v < 4; ++v) EXPECT_EQ(f.imgTing[v].visible(), v == c.marked) << "view " << v;
        if (c.bubble < 0) {
            for (int k = 0; k < 3; ++k) EXPECT_TRUE(f.Speak[k].visible());
            EXPECT_FALSE(t.BubbleShown);
            continue;
        }
        const auto& b = f.Speak[c.bubble];
        for (int k = 0; k < 3; ++k) EXPECT_EQ(f.Speak[k].visible(), k == c.bubble);
        const auto& tou = f.Tou[2];
        // The left and right bubbles have fixed places; the top one is placed from Tou[2]'s
        // rectangle.
        const QPointF place = c.bubble == 0 ? QPointF(8, 330)
                              : c.bubble == 2 ? QPointF(936, 330)
                                              : QPointF(tou.left() + 0.8 * tou.width() - 60, tou.top() + 0.8 * tou.height() + 65);
        EXPECT_EQ(b.rect().topLeft(), place);
        // The words sit inside the bubble at 17% of its width and 24% of its height.
        EXPECT_EQ(f.Words.rect().topLeft(), place + QPointF(0.17 * b.width(), 0.24 * b.height()));
        EXPECT_TRUE(f.Words.visible());
        const QStringList z = frontToBack(f.Pic1);
        // The words are in front, the bubble just behind them.
        EXPECT_EQ(z.mid(0, 2), (QStringList{"Words", b.name()}));
        EXPECT_TRUE(t.BubbleShown);
        // The bubble's tick count restarts from 7 to 0 when it is shown.
        EXPECT_EQ(t.BubbleTicks, 0);
        EXPECT_EQ(t.SpeakView, c.bubble);
        EXPECT_EQ(shared().proto.g_readyTing, 2);
    }
}

TEST_F(DrawsAndDiscards, TheOwnDeclarationStopsTheOwnTilesTakingClicks) {
    // The own tiles fill slots 4 to 7, with sprites taken from the wall.
    feed(CmdDraw(1, {0x11, 0x12, 0x13, 0x14}));
    seat(0).mj[5].ind = -1;  // a slot without a sprite is passed over
    shared().proto.g_readyTing = 2;
    feed(CmdDiscard(1, 0x29, 0, 1));
    ASSERT_FALSE(fakes.process->ended());
    EXPECT_TRUE(form().imgTing[0].visible());
    EXPECT_EQ(shared().proto.g_readyTing, 0);
    EXPECT_TRUE(shared().hand.TingShown);
    // The held slots with sprites stop taking clicks, while sprite 0, outside the hand, stays
    // enabled.
    for (int k : {4, 6, 7}) EXPECT_FALSE(form().MJ_Image[seat(0).mj[static_cast<size_t>(k)].ind].enabled());
    EXPECT_TRUE(form().MJ_Image[0].enabled());
    EXPECT_FALSE(table().BubbleShown);
}

TEST_F(DrawsAndDiscards, SlotsPastTheRecordTakeTheFailurePath) {
    const struct {
        const char* name;
        scenario::Frame frame;
        int16_t first, sum;
    } cases[] = {
        {"a draw past the last slot", CmdDrawExtra(8, 0), 20, 4},
        {"a deal step past the last slot", CmdDraw(8, {0, 0, 0, 0}), 4, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh client, because the failure path ends the process.
        layOut(false);
        openOwnHand();
        // Each pair of first slot and count puts the next tile beyond the seat's record.
        seat(1).first = c.first;
        seat(1).sum = c.sum;
        feed(c.frame);
        EXPECT_TRUE(fakes.process->ended());
        ASSERT_TRUE(waitForLobby(1));
        // The lobby gets one restore send, and nothing goes to the server.
        EXPECT_EQ(lobbyLog(), (std::vector<std::pair<uint32_t, uint32_t>>{{kSend, platform::SC_RESTORE}}));
        EXPECT_TRUE(socket->sent.empty());
    }
}

}  // namespace
