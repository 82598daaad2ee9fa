// The jing frames: a seat's jing score (8) with its row, marks, effect period and
// amount, and the jing reveal (14) in its two forms, with the tiles lifted out of the
// wall while the dice and the waits run; the frames that take the failure path.

#include <gtest/gtest.h>

#include "dispatch_rig.h"
#include "platform/window_bus.h"

namespace {

using testsupport::CmdJingReveal;
using testsupport::CmdJingScore;

// A hand opened by the own seat, mask 1 (views 1, 2, 3 are masks 8, 4, 2).
class Jing : public dispatch_rig::TableDispatchTest {
  protected:
    void SetUp() override {
        TableDispatchTest::SetUp();
        // Every test starts inside a hand opened by the own seat, so jing frames reach the
        // dispatcher during play.
        openOwnHand();
    }
    void fresh() {
        // Used at the start of each table case so the rows, marks, effect state and jing tiles of
        // the previous case do not carry over.
        layOut(false);
        openOwnHand();
    }
    platform::ui::Image& sprite(int i) { return form().MJ_Image[i]; }
    // The failure path is recognised by three facts together: the process ended, exactly one lobby
    // message arrived, and it was a send of SC_RESTORE; the && stops before waiting on the lobby
    // when the process is still running.
    bool failed() {
        return fakes.process->ended() && waitForLobby(1) &&
               lobbyLog() == std::vector<std::pair<uint32_t, uint32_t>>{
                                 {testsupport::FakeLobby::kSend, platform::SC_RESTORE}};
    }
    // Records what the screen holds at each wait, once per change.
    void watchWaits(const std::function<QString()>& screen) {
        // The fake clock calls this hook at each wait, so the screen is sampled while the
        // dispatcher pauses between steps; a snapshot equal to the last one is dropped, so a long
        // pause on one screen counts once.
        fakes.clock->eventHook = [this, screen] {
            const QString now = screen();
            if (seen.empty() || seen.back() != now) seen.push_back(now);
        };
    }
    // Snapshots in the order the waits saw them; tests that watch clear it themselves because it
    // outlives each case.
    std::vector<QString> seen;
    void TearDown() override {
        // The hook captures this and a screen closure that refers to the test body's locals, so it
        // is cleared before the base teardown can run another clock event.
        fakes.clock->eventHook = nullptr;
        TableDispatchTest::TearDown();
    }
    // A picture's state: "-" hidden, else its source.
    static QString shows(const platform::ui::Image& i) {
        return i.visible() ? i.pictureSource() : QStringLiteral("-");
    }
};

TEST(JingScoreAmount, BytesAreLittleEndianWithASeparateSign) {
    const struct {
        int sign;
        std::array<uint8_t, 4> bytes;
        int64_t amount;  // beyond 32 bits: the run-time error
    } cases[] = {
        {1, {0x10, 0x27, 0, 0}, -10000},
        {2, {0x10, 0x27, 0, 0}, 10000},
        {0, {0x10, 0x27, 0, 0}, 10000},
        {1, {0xFF, 0xFF, 0xFF, 0x7F}, -2147483647},
        {0, {0, 0, 0, 0}, 0},
        {0, {0, 0, 0, 0x80}, int64_t{1} << 40},
        {1, {0xFF, 0xFF, 0xFF, 0xFF}, int64_t{1} << 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        // A zeroed frame, so only the sign at byte 21 and the magnitude at bytes 22 to 25 differ
        // between cases; 0x10 0x27 read low byte first is 0x2710 = 10000.
        state::WireFrame f{};
        f[21] = static_cast<uint8_t>(c.sign);
        std::copy(c.bytes.begin(), c.bytes.end(), f.begin() + 22);
        // Sign 1 negates and any other sign value, 0 or 2, leaves the amount positive; a magnitude
        // with the top bit set (0x80 in byte 25, or all 0xFF) does not fit and throws, while
        // 0x7FFFFFFF still decodes, here as -2147483647.
        if (c.amount > INT32_MAX) {
            EXPECT_THROW(dispatch::JingScoreAmount(f), platform::RuntimeError);
        } else {
            EXPECT_EQ(dispatch::JingScoreAmount(f), c.amount);
        }
    }
}

TEST_F(Jing, AScoreLaysTheSeatsRowShowsItsMarksAndStartsTheEffect) {
    const struct {
        const char* name;
        int seat, view, bawang, chongguan;
    } cases[] = {
        {"own seat, 霸王", 1, 0, 1, 0},
        {"own seat, byte 19 = 2: no mark", 1, 0, 2, 0},
        {"left seat, 冲关", 8, 1, 0, 1},
        {"top seat, both", 4, 2, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        shared().hand.JingTile3 = 0x43;
        shared().hand.JingTile4 = 0x11;
        // A nonzero period before the first score shows that the score resets EffectTicks to 0.
        table().EffectTicks = 37;
        feed(CmdJingScore{
            .seat = c.seat, .first = 1, .second = 1, .bawang = c.bawang, .chongguan = c.chongguan}
                 .frame());
        ASSERT_FALSE(fakes.process->ended());
        // After dispatch the record's seat holds the view, not the mask: mask 8 becomes view 1,
        // mask 4 becomes view 2.
        EXPECT_EQ(shared().proto.Rinfo.seat, c.view);
        EXPECT_EQ(form().jingRow(c.view).count(), 3u);
        // Only the value 1 shows a mark; the case with byte 19 = 2 shows no 霸王 mark.
        EXPECT_EQ(form().img_bawang[c.view].visible(), c.bawang == 1);
        EXPECT_EQ(form().img_chongguan[c.view].visible(), c.chongguan == 1);
        const auto& elements = form().Pic1.elements();
        // The mark shown last lies at the end of Pic1's elements, so when both show, as for the
        // top seat, 冲关 is on top.
        if (c.chongguan == 1) {
            EXPECT_EQ(elements.back(), &form().img_chongguan[c.view]);
        } else if (c.bawang == 1) {
            EXPECT_EQ(elements.back(), &form().img_bawang[c.view]);
        }
        EXPECT_TRUE(table().EffectOn);
        EXPECT_EQ(table().EffectTicks, 0);
        // A second frame keeps the period of the first.
        table().EffectTicks = 30;
        feed(CmdJingScore{.seat = c.seat}.frame());
        EXPECT_EQ(table().EffectTicks, 30);
    }
}

TEST_F(Jing, TheScoresStageDecidesWhetherTheRevealClearsRowsAndMarks) {
    const struct {
        const char* name;
        std::vector<int> stages;
        bool cleared;
    } cases[] = {
        {"stage 1", {1}, true},
        {"stage 1 then 2", {1, 2}, false},
        {"stage 1 then another", {1, 3}, true},
        {"no stage", {0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        shared().hand.JingTile3 = 0x43;
        // Each score is for seat mask 2, view 3, and carries 霸王 so there is a mark for the reveal
        // to clear.
        for (int stage : c.stages)
            feed(CmdJingScore{.seat = 2, .stage = stage, .first = 2, .bawang = 1}.frame());
        shared().hand.WallTail = 100;
        feed(CmdJingReveal(2, {0x43, 0x44, 0x45, 0x46}, 3, 4));
        ASSERT_FALSE(fakes.process->ended());
        // Only a pending stage 1, not cancelled by a later stage 2, makes the reveal clear: the
        // row drops from three sprites to one, the mark hides and getscroenum ends at 1.
        EXPECT_EQ(form().img3_jing.count(), c.cleared ? 1u : 3u);
        EXPECT_EQ(form().img_bawang[3].visible(), !c.cleared);
        EXPECT_EQ(table().getscroenum, c.cleared ? 1 : 0);
    }
}

TEST_F(Jing, TheRevealLiftsTwoWallTilesAndFillsThePanel) {
    const struct {
        const char* name;
        int wallTail, d1, d2;
        int p1, p2;
        QString lying;  // p1's picture at the end
    } cases[] = {
        {"dice 3 and 4", 100, 3, 4, 88, 89, "res:293"},
        {"dice 6 and 6 round the wall's start", 5, 6, 6, 119, 120, "res:329"},
        {"dice far beyond 6 stay in the wall", 94, 255, 255, 28, 29, "res:221"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        auto& f = form();
        shared().hand.WallTail = static_cast<int16_t>(c.wallTail);
        // The snapshots are a fixture member, so each case starts from an empty list.
        seen.clear();
        watchWaits([&] {
            return QStringLiteral("%1 %2 %3 %4")
                .arg(sprite(c.p1).visible())
                .arg(sprite(c.p2).visible())
                .arg(shows(f.UP_SHOW_image), shows(f.DOWN_SHOW_image));
        });
        // Which two sprites are lifted depends on the wall tail and both dice; with tail 5 and
        // dice 6 and 6 the pair wraps round the wall's start to 119 and 120, and dice of 255 still
        // land inside the wall.
        feed(CmdJingReveal(2, {0x43, 0x27, 0x11, 0x89}, c.d1, c.d2));
        // Removed before the checks so no later clock event samples through this case's closure.
        fakes.clock->eventHook = nullptr;
        ASSERT_FALSE(fakes.process->ended());
        // The lift runs one tile at a time: first tile hidden while the upper show image holds its
        // face, then the second hidden with the lower one filled, in every case alike.
        EXPECT_EQ(seen, (std::vector<QString>{"1 1 - -", "0 1 res:365 -", "0 0 res:365 res:345"}));
        EXPECT_TRUE(sprite(c.p1).visible() && sprite(c.p2).visible());
        EXPECT_FALSE(f.UP_SHOW_image.visible() || f.DOWN_SHOW_image.visible());
        // Once the panel is filled, both sprites are back in the wall, p1 showing its lying face.
        EXPECT_EQ(sprite(c.p1).pictureSource(), c.lying);
        EXPECT_EQ(shows(f.ZJ_image), "res:365");
        EXPECT_EQ(shows(f.FJ_image), "res:360");
        EXPECT_TRUE(f.Pelko.visible());
        const auto& h = shared().hand;
        // The four frame tiles go to JingTile1 to JingTile4 in frame order.
        EXPECT_EQ((std::array{h.JingTile1, h.JingTile2, h.JingTile3, h.JingTile4}),
                  (std::array<int16_t, 4>{0x43, 0x27, 0x11, 0x89}));
        EXPECT_EQ(h.DealPhase, 1);
    }
}

TEST_F(Jing, ThePairShowsForTwoSecondsAndNamesTheRowTiles) {
    auto& f = form();
    watchWaits([&] {
        return QStringLiteral("%1 %2 %3")
            .arg(f.huMouYiXiao.visible())
            .arg(shows(f.last_Up_Show_Image), shows(f.last_Down_Show_Image));
    });
    // The pair form pauses for more than 2000 ticks of the fake clock while it is on screen.
    const uint32_t start = fakes.clock->tickCount();
    feed(CmdJingReveal(1, {0x43, 0x11}));
    EXPECT_GT(fakes.clock->tickCount() - start, 2000u);
    // A single distinct screen is seen for the whole pause: the banner and both last-show images
    // together.
    EXPECT_EQ(seen, (std::vector<QString>{"1 res:365 res:345"}));
    EXPECT_FALSE(f.huMouYiXiao.visible() || f.last_Up_Show_Image.visible() ||
                 f.last_Down_Show_Image.visible());
    // The pair's two tiles go to JingTile3 and JingTile4, while JingTile1 stays at 0.
    EXPECT_EQ(shared().hand.JingTile3, 0x43);
    EXPECT_EQ(shared().hand.JingTile4, 0x11);
    EXPECT_EQ(shared().hand.JingTile1, 0);
}

TEST_F(Jing, EitherFormSortsTheOwnHandUnlessWatching) {
    const struct {
        const char* name;
        int form;
        bool watching;
        std::array<int16_t, 3> after;
    } cases[] = {
        {"the pair", 1, false, {0x41, 0x42, 0x45}},
        {"the reveal, its jing first", 2, false, {0x45, 0x41, 0x42}},
        {"the pair while watching", 1, true, {0x42, 0x41, 0x45}},
        {"the reveal while watching", 2, true, {0x42, 0x41, 0x45}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        auto& own = seat(0);
        // The own hand starts at slot 4 and holds three concealed tiles, deliberately out of
        // order.
        own.first = 4;
        own.sum = 3;
        for (int k = 0; k < 3; ++k)
            own.mj[static_cast<size_t>(4 + k)] = {
                state::TileConcealed,
                std::array<int16_t, 3>{0x42, 0x41, 0x45}[static_cast<size_t>(k)],
                static_cast<int16_t>(k)};
        shared().launch.WatchMode = c.watching;
        feed(CmdJingReveal(c.form, {0x45, 0x27, 0x11, 0x12}, 1, 1));
        ASSERT_FALSE(fakes.process->ended());
        // The pair sorts ascending; the reveal puts the frame's first tile, 0x45, in front and
        // sorts the rest; while watching neither form touches the hand.
        EXPECT_EQ((std::array{own.mj[4].tile, own.mj[5].tile, own.mj[6].tile}), c.after);
    }
}

TEST_F(Jing, OtherFormsChangeNothing) {
    for (int form : {0, 3}) {
        SCOPED_TRACE(form);
        sprite(88).setVisible(true);
        const state::HandState before = shared().hand;
        const uint32_t start = fakes.clock->tickCount();
        feed(CmdJingReveal(form, {0x43, 0x27, 0x11, 0x89}, 3, 4));
        EXPECT_TRUE(shared().hand == before);
        // An unmoved clock shows that no wait ran for forms 0 and 3.
        EXPECT_EQ(fakes.clock->tickCount(), start);
        EXPECT_FALSE(this->form().ZJ_image.visible() || this->form().huMouYiXiao.visible());
    }
}

TEST_F(Jing, MalformedFramesTakeTheFailurePath) {
    const struct {
        const char* name;
        scenario::Frame frame;
        int16_t wallTail;
        int seat;  // the decoded record's seat, when not the frame's
    } cases[] = {
        {"a magnitude of 2^31", CmdJingScore{.seat = 1, .magnitude = 0x80000000u}.frame(), 0, -1},
        {"counts adding up to 256", CmdJingScore{.seat = 1, .first = 200, .second = 56}.frame(), 0,
         -1},
        // The decoder keeps four bits of the seat; a wider mask gives no view.
        {"a seat mask of 32", CmdJingScore{.seat = 1, .first = 1}.frame(), 0, 32},
        {"a main jing without a lying face in wall 0",
         CmdJingReveal(2, {0x10, 0x27, 0x11, 0x89}, 1, 1), 20, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        // Cleared so that failed() sees only the message from this case.
        lobby->clear();
        shared().hand.WallTail = c.wallTail;
        // The frame is received and decoded by hand, then dispatched separately, so that the
        // decoded record's seat can be overwritten in between.
        client->connection().Winsock1_DataArrival(c.frame);
        ASSERT_TRUE(client->connection().DecodeFrame());
        if (c.seat >= 0) shared().proto.Rinfo.seat = static_cast<uint8_t>(c.seat);
        dispatcher().DispatchMsg(shared().proto.Rinfo);
        EXPECT_TRUE(failed());
        // A failed score shows no mark for the own seat.
        EXPECT_FALSE(form().img_bawang[0].visible());
    }
}

}  // namespace
