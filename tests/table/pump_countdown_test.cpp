// The pump's countdowns: the turn countdown's seconds, colours and prompt sound, its
// expiry (the automatic answer, another seat's clock put away, the boss key after the
// allowed time-outs, the ready hand's discard), its clock across the count's wrap, and
// the countdown between hands with its automatic "continue" and the seat-change display.

#include <gtest/gtest.h>

#include <QFileInfo>

#include "play_rig.h"
#include "support/fake_web_panel.h"
#include "support/test_plugin.h"
#include "table/play.h"

namespace {

using testsupport::frameMatches;

constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kRed = 0x0000FF;
// The own hand: 1 2 3万, 5 6 7条, 1 2 3筒, 东 东 中 發.
using playtest::kHeld;
using playtest::kPass;

class Countdowns : public playtest::TurnTest {
  protected:
    void SetUp() override {
        TurnTest::SetUp();
        // Prompts carry echo 0x1234 and the expected frames end in echo=1234, so the client's echo
        // bytes are set to match. The tests that call open() set them again afterwards.
        client->shared().proto.EchoBytes = {0x12, 0x34};
    }
    state::TableState& t() { return client->tableState(); }
    // One pump tick without moving the fake clock. The countdown steps only once a whole second
    // has passed since its last step, so a bare tick inside a second changes nothing.
    void tick() { client->pump().TimerBong_Timer(); }
    // A second passes, then one tick.
    void second() {
        // 1000 ms makes exactly one step: the first test shows that 999 ms does not step and the
        // 1000th ms does.
        fakes.clock->sleep(1000);
        tick();
    }
    // The own prompt for `seconds`, offering a pass.
    void prompt(int seconds) {
        // Seat 1 with ownSeconds makes this the own prompt. The pass it offers is what the
        // automatic answer at the countdown's end can send.
        serverSends(testsupport::CmdPrompt{
            .seat = 1, .seq = 0x11, .offer = table::OpPass, .ownSeconds = seconds, .echo = 0x1234}
                        .frame());
    }
    // The own prompt on the hand held with 5万 drawn.
    void ownTurn(int seconds) {
        ownHand(kHeld, 0x45);
        prompt(seconds);
    }
    // Counts plays of the sound at index 6 of the client's sound list, matched by file name only,
    // so the directory it was played from does not matter.
    int promptSounds() { return plays(QFileInfo(client->sound().SoundFiles[6]).fileName()); }
    // The clock counts as shown only while both its picture and its number are visible. Hiding
    // either one makes this false.
    bool clockShown() { return form().Time_Img.visible() && form().Number.visible(); }
};

// Each case runs an eight-second own prompt through to its end and then on for two seconds more.
// The automatic answer must go out at most once, and only when nothing has answered first.
TEST_F(Countdowns, TheOwnCountdownTurnsRedWithItsSoundAndAnswersOnceAtItsEnd) {
    const struct {
        const char* name;
        bool sounds;
        int answerState;  // set before the end
        size_t answers;
    } cases[] = {
        {"sounds on", true, 0, 2},
        {"sounds off", false, 0, 2},
        {"answered already", true, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false);
        client->shared().proto.EchoBytes = {0x12, 0x34};
        ownTurn(8);
        t().SoundOn = c.sounds;
        fakes.sound->clearCalls();
        // Nothing moves before a whole second has passed.
        fakes.clock->sleep(999);
        tick();
        EXPECT_EQ(form().Number.caption(), "8");
        fakes.clock->sleep(1);
        tick();
        // Trace for sounds on: the first full second shows 7 in green, and 6 is still green (n >
        // 5). From 5 down the caption is red, and the prompt sound has played 6 - n times: once at
        // 5 and six times by 0.
        for (int n = 7; n >= 0; --n) {
            SCOPED_TRACE(n);
            if (n != 7) second();
            EXPECT_EQ(form().Number.caption(), QString::number(n));
            EXPECT_EQ(form().Number.foreColor(), n > 5 ? kGreen : kRed);
            EXPECT_EQ(promptSounds(), c.sounds ? std::max(0, 6 - n) : 0);
            // Ticks within the second change nothing.
            tick();
            EXPECT_EQ(form().Number.caption(), QString::number(n));
        }
        // Reaching 0 sends nothing yet. The answer goes out on the step after the caption shows 0.
        EXPECT_TRUE(queued().empty());
        // Set just before the last step. With 2 (the case answered already) no frame goes out and
        // the clock stays up. With 0 two frames go out and the clock is put away.
        hand().AnswerState = static_cast<int16_t>(c.answerState);
        second();
        EXPECT_EQ(queued().size(), c.answers);
        EXPECT_EQ(clockShown(), c.answers == 0);
        // Two more seconds past the end still send nothing.
        second();
        second();
        EXPECT_TRUE(queued().empty()) << "one answer only";
    }
}

TEST_F(Countdowns, AnotherSeatsCountdownEndsByPuttingItsClockAway) {
    // Seat 4 with otherSeconds is another seat's countdown. Its end puts the clock away and
    // answers nothing.
    serverSends(
        testsupport::CmdPrompt{.seat = 4, .seq = 0x11, .otherSeconds = 1, .echo = 0x1234}.frame());
    ASSERT_TRUE(clockShown());
    // Set after the prompt, so the check after the expiry shows that the countdown is reset to
    // this default rather than left at 0 or the prompt's 1.
    t().CountdownDefault = 12;
    second();
    // One second from 1 shows 0 with the clock still up. The clock goes only on the following
    // second.
    EXPECT_EQ(form().Number.caption(), "0");
    EXPECT_TRUE(clockShown());
    second();
    EXPECT_FALSE(clockShown());
    EXPECT_FALSE(t().CountdownOn);
    EXPECT_EQ(t().Countdown, 12);
    EXPECT_EQ(hand().AnswerState, 0);
    EXPECT_TRUE(queued().empty());
}

TEST_F(Countdowns, NothingStepsBeforeTheEntryIsAccepted) {
    ownTurn(8);
    // With LoggedIn cleared the pump does not step the countdown, so two full seconds leave the
    // prompt's 8 on show.
    client->pumpState().LoggedIn = false;
    second();
    second();
    EXPECT_EQ(form().Number.caption(), "8");
}

TEST_F(Countdowns, TheCountdownStepsOnceASecondAcrossTheClocksWrap) {
    // Unsigned arithmetic: sleeping 0 - 3000 - now moves the tick count to 2^32 - 3000, which is
    // 0xFFFFFFFF - 2999, so the 32-bit count wraps three seconds into the countdown.
    fakes.clock->sleep(0u - 3000u - fakes.clock->tickCount());
    ASSERT_EQ(fakes.clock->tickCount(), 0xFFFFFFFFu - 2999u);
    ownTurn(8);
    std::vector<QString> shown;
    // 24 ticks of 250 ms cover six seconds. Recording only changes of the caption gives one entry
    // per step, so the expected 8 down to 2 proves one step each second, with none lost or doubled
    // at the wrap.
    for (int ms = 0; ms < 6000; ms += 250) {
        fakes.clock->sleep(250);
        tick();
        if (shown.empty() || shown.back() != form().Number.caption())
            shown.push_back(form().Number.caption());
    }
    EXPECT_EQ(shown, (std::vector<QString>{"8", "7", "6", "5", "4", "3", "2"}));
}

TEST_F(Countdowns, RepeatedTimeOutsReachingTheLimitHideTheTableBehindTheBossKey) {
    const struct {
        const char* name;
        bool bossKey, tingShown, plugin;
        int count;  // TimeoutCount after the second time-out
        bool hidden;
    } cases[] = {
        {"the second consecutive time-out", false, false, false, 2, true},
        // The pump and the table's key handler each tell it.
        {"a running plug-in hears F1 twice", false, false, true, 2, true},
        {"not counted under the boss key", true, false, false, 0, false},
        {"not counted with a ready hand shown", false, true, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false);
        auto* plugin = c.plugin ? testsupport::runRecordingPlugin(client->prop()) : nullptr;
        // With a limit of 2, the second counted time-out reaches it.
        t().TimeoutLimit = 2;
        ownHand(kHeld, 0x45);
        // Each round is a fresh two-second prompt whose countdown is forced to 0, so the next
        // second is its time-out and sets AnswerState to 3.
        for (int round = 0; round < 2; ++round) {
            prompt(2);
            t().BossKey = c.bossKey;
            hand().TingShown = c.tingShown;
            t().Countdown = 0;
            second();
            EXPECT_EQ(hand().AnswerState, 3);
            // The first time-out alone must not switch the boss key on, unless the case started
            // with it on.
            if (round == 0) { EXPECT_FALSE(t().BossKey && !c.bossKey); }
        }
        // Time-outs are not counted while the boss key is on or a ready hand is shown. Those cases
        // stay at 0 and the form is not minimised.
        EXPECT_EQ(t().TimeoutCount, c.count);
        EXPECT_EQ(t().BossKey, c.hidden || c.bossKey);
        EXPECT_EQ(form().formState() == platform::ui::Form::Minimized, c.hidden);
        EXPECT_FALSE(fakes.process->ended());
        if (plugin) {
            // Exactly two SetKeyDown calls with key 112 are expected, the count the case's two
            // sources give.
            const testsupport::RecordingPropPlugin::Call f1{"SetKeyDown", 112};
            EXPECT_EQ(std::count(plugin->calls.begin(), plugin->calls.end(), f1), 2);
        }
    }
}

TEST_F(Countdowns, TheReadyHandsTimeOutDiscardsTheFirstRaisedTileByItsClick) {
    const struct {
        const char* name;
        int extraHeld;  // tiles held beyond the 13 (the hand then holds this many more)
        int flowers;
        bool answered;
        std::vector<int16_t> ting;  // the prompt's ready-hand tiles; the first above 0 picks
        bool wallSprite;            // TingTiles2 names a wall tile instead of the own 7条
        std::vector<const char*> frames;
    } cases[] = {
        {"a discard due: the pass first",
         1,
         0,
         false,
         {0, 0x27, 0x16},
         false,
         {kPass, "cmd=2 seat=1 seq=17 v=0,1,0,0 b14=4025 echo=1234"}},
        {"answered before: the discard alone",
         1,
         0,
         true,
         {0x27},
         false,
         {"cmd=2 seat=1 seq=17 v=0,1,0,0 b14=4027 echo=1234"}},
        {"the click's own hand-size test",
         2,
         1,
         false,
         {0x27},
         false,
         {kPass, "cmd=2 seat=1 seq=17 v=0,1,0,0 b14=4027 echo=1234"}},
        {"no discard due: only the pass", 0, 0, false, {0x27}, false, {kPass}},
        {"no raised tile named: only the pass", 1, 0, false, {0, 0}, false, {kPass}},
        {"a sprite outside the hand: only the pass", 1, 0, false, {0x27}, true, {kPass}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false);
        client->shared().proto.EchoBytes = {0x12, 0x34};
        std::vector<int16_t> codes = kHeld;
        // Codes 0x21, 0x22 and on are appended to kHeld's 13, so the hand holds 13, 14 or 15
        // tiles.
        for (int i = 0; i < c.extraHeld; ++i) codes.push_back(static_cast<int16_t>(0x21 + i));
        layOwnHand({}, codes);
        ownPrompt(table::OpPass);
        // Drains what the prompt itself queued, so only the time-out's frames are compared.
        queued();
        auto& h = hand();
        h.FlowerCount[0] = static_cast<int16_t>(c.flowers);
        h.SendPass = c.answered;
        h.AnswerState = 1;
        client->shared().proto.g_readyTing = 2;
        h.TingTiles = c.ting;
        // The raised sprites: 7条 (slot 9, sprite 5), then 5条 (slot 7, sprite 3).
        h.TingTiles2 = {static_cast<int16_t>(c.wallSprite ? 120 : 5), 3};
        // Countdown 0 makes the next second the time-out.
        t().Countdown = 0;
        second();
        const auto sent = queued();
        // Trace: the index of the first TingTiles entry above 0 picks the TingTiles2 sprite. {0,
        // 0x27, 0x16} gives index 1, sprite 3 (5条), and b14 ends in 25. {0x27} gives index 0,
        // sprite 5 (7条), and b14 ends in 27. Thirteen held means no discard is due. With SendPass
        // already set, the pass is not sent again.
        ASSERT_EQ(sent.size(), c.frames.size());
        for (size_t i = 0; i < sent.size(); ++i)
            EXPECT_TRUE(frameMatches(c.frames[i], sent[i])) << i;
        // g_readyTing goes from 2 to 3 and SendPass ends set in every case, whether or not a
        // discard went out.
        EXPECT_EQ(client->shared().proto.g_readyTing, 3);
        EXPECT_TRUE(h.SendPass);
        EXPECT_FALSE(fakes.process->ended());
    }
}

// Sets up the countdown between hands at 2 seconds. Each chip submission is recorded with its
// force flag, sendWaiting() / 272 at that moment and whether the desk was already cleared, so the
// cases can check the order of steps.
class NextHand : public Countdowns {
  protected:
    void SetUp() override {
        Countdowns::SetUp();
        arm();
    }
    // The countdown between hands at 2 seconds, its clock showing, the chips recorded.
    void arm() {
        client->shared().proto.EchoBytes = {0x12, 0x34};
        t().NextHandCountdown = true;
        t().Countdown = 2;
        t().DeskCleared = false;
        form().Number.setVisible(true);
        form().Time_Img.setVisible(true);
        // The hook runs when the chips are submitted. Capturing DeskCleared there shows whether
        // the desk was cleared before the chips went out.
        port->submitChip = [this](bool force) {
            submits.push_back({force, client->shared().rings.sendWaiting() / 272, t().DeskCleared});
        };
        submits.clear();
        // The panel must be the test's fake, so that its navigations and visibility can be read.
        webPanel = dynamic_cast<testsupport::FakeWebPanel*>(&form().WebBrowser2());
        ASSERT_NE(webPanel, nullptr);
    }
    struct Submit {
        bool force;
        int32_t queuedBefore;
        bool deskClearedBefore;
        bool operator==(const Submit&) const = default;
    };
    std::vector<Submit> submits;
    testsupport::FakeWebPanel* webPanel = nullptr;
};

TEST_F(NextHand, TheCountdownBetweenHandsSendsOneContinueAtItsEnd) {
    const struct {
        const char* name;
        bool deskCleared, chipSkip;
        std::vector<Submit> submits;
    } cases[] = {
        {"the desk cleared first, then the chips", false, false, {{true, 0, true}}},
        {"a cleared desk stays; the chips skipped once", true, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false);
        arm();
        t().DeskCleared = c.deskCleared;
        t().ChipSkipOnce = c.chipSkip;
        form().imgKoupai[0].setVisible(true);
        hand().KoupaiShown = true;
        sprite(7).setVisible(true);
        const QString button = form().AnNiu[2].pictureSource();
        // From 2, two seconds reach 0 in red and send nothing. The third second sends the continue
        // frame, once.
        second();
        EXPECT_EQ(form().Number.caption(), "1");
        second();
        EXPECT_EQ(form().Number.caption(), "0");
        EXPECT_EQ(form().Number.foreColor(), kRed);
        EXPECT_TRUE(queued().empty());
        second();
        const auto sent = queued();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_TRUE(frameMatches("cmd=16 seat=1 v=0,0,0,1 echo=1234", sent[0]));
        // With ChipSkipOnce set nothing is submitted. The flag is cleared in both cases.
        EXPECT_EQ(submits, c.submits);
        EXPECT_FALSE(t().ChipSkipOnce);
        EXPECT_FALSE(t().NextHandCountdown);
        EXPECT_FALSE(form().Number.visible() || form().Time_Img.visible() ||
                     form().imgKoupai[0].visible());
        EXPECT_FALSE(hand().KoupaiShown);
        EXPECT_TRUE(t().DeskCleared);
        // This end hides the tiles only when it clears the desk itself. A desk that was already
        // cleared is left alone, so sprite 7 stays visible in that case.
        EXPECT_EQ(sprite(7).visible(), c.deskCleared) << "the desk clearing hides every tile";
        // The continue button's picture becomes res:107 only when this end clears the desk.
        // Otherwise it keeps the picture it had.
        EXPECT_EQ(form().AnNiu[2].pictureSource(),
                  c.deskCleared ? button : QStringLiteral("res:107"));
        EXPECT_EQ(t().AnNiuPressed[2], true);
        EXPECT_FALSE(form().ImgShuffle.visible());
        // A further second sends nothing: the countdown between hands is over.
        second();
        EXPECT_TRUE(queued().empty());
    }
}

TEST_F(NextHand, ARandomSeatChangeStartsItsDisplay) {
    const struct {
        const char* name;
        QString url;
        bool page;
    } cases[] = {
        {"an http page", "http://ads.example/table.gamead", true},
        {"a local file is not shown", "file:///etc/passwd", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false);
        arm();
        // Countdown 0 with ShuffleOn and SeatChangeB set makes the next second both end the
        // countdown and start the random seat change.
        t().Countdown = 0;
        t().ShuffleOn = true;
        t().SeatChangeB = true;
        t().GameAdUrl = c.url;
        webPanel->navigations.clear();
        second();
        ASSERT_EQ(queued().size(), 1u) << "the continue goes out with the own seat";
        // Every view's seat reads 0 once the change has started.
        for (int v = 0; v < 4; ++v) EXPECT_EQ(seat(v).seat, 0) << v;
        const QStringList front = frontToBack();
        EXPECT_EQ(front.mid(0, 2), (QStringList{"LblShuffle", "ImgShuffle"}));
        EXPECT_TRUE(form().ImgShuffle.visible() && form().LblShuffle.visible());
        EXPECT_EQ(form().LblShuffle.caption(), QStringLiteral("正在随机换座中.."));
        EXPECT_TRUE(form().TimerShuffle.enabled());
        EXPECT_EQ(form().TimerShuffle.interval(), 300u);
        EXPECT_FALSE(t().ShuffleOn);
        EXPECT_TRUE(t().ShufflePicClear);
        // Only the http address is navigated to and shown. The local file address leaves the panel
        // with no navigation and hidden.
        EXPECT_EQ(webPanel->navigations, c.page ? QStringList{c.url} : QStringList{});
        EXPECT_EQ(webPanel->isVisible(), c.page);
        if (c.page) { EXPECT_EQ(form().Pic1.children().back(), webPanel) << "the page in front"; }
    }
}

// The continue button takes the same steps as the countdown's end.
TEST_F(NextHand, TheContinueButtonSubmitsTheChipsAndStartsTheSeatChange) {
    const struct {
        const char* name;
        bool chipSkip, seatChange;
        std::vector<Submit> submits;
    } cases[] = {
        {"chips and a seat change", false, true, {{true, 0, true}}},
        {"the chips skipped once, no seat change", true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false);
        arm();
        t().AnNiuPressed[2] = false;
        t().ChipSkipOnce = c.chipSkip;
        t().ShuffleOn = c.seatChange;
        t().SeatChangeB = true;
        t().GameAdUrl = "https://ads.example/table.gamead";
        // A direct click on button 2, with AnNiuPressed[2] cleared, runs the countdown's end: one
        // continue frame, the chips unless skipped once, and the seat change and page only when
        // ShuffleOn is set.
        client->tableWindow().AnNiu_Click(2);
        const auto sent = queued();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_TRUE(frameMatches("cmd=16 seat=1 v=0,0,0,1 echo=1234", sent[0]));
        EXPECT_EQ(submits, c.submits);
        EXPECT_FALSE(t().ChipSkipOnce);
        EXPECT_FALSE(t().NextHandCountdown);
        EXPECT_EQ(form().ImgShuffle.visible(), c.seatChange);
        EXPECT_EQ(form().TimerShuffle.enabled(), c.seatChange);
        // Without a seat change the own seat keeps 1.
        EXPECT_EQ(seat(0).seat, c.seatChange ? 0 : 1);
        EXPECT_EQ(webPanel->navigations.size(), c.seatChange ? 1u : 0u);
        EXPECT_FALSE(t().ShuffleOn);
    }
}

}  // namespace
