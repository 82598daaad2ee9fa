// The results: a seat's settlement row (9) with its amount, the fourth row's closing
// steps (the deferred purchase, the chip button, the heartbeat in match rooms, the boss
// key's restore), and the result rows (17) into the settlement store with their text,
// the fourth of which shows the hand's result; the frames that take the failure path.

#include <gtest/gtest.h>

#include "common/picture_loaders.h"
#include "dispatch_rig.h"
#include "platform/window_bus.h"
#include "support/wait.h"

namespace {

using testsupport::frame;

// Tests how settlement rows (command 9) and result rows (command 17) are handled. The fixture
// opens the own hand, marks the connection as logged in and starts with an empty send queue.
// settleRows feeds rows in the seat order 1, 8, 4, 2, and the fourth row triggers the closing
// steps checked here. Result rows then fill SettleData and ResultText, and the fourth one shows
// the result. Two free tests call SettleRowAmount and HandResultText directly, and the failure
// path is judged by the ended process plus exactly one SC_RESTORE sent to the lobby.
class Results : public dispatch_rig::TableDispatchTest {
  protected:
    void SetUp() override {
        TableDispatchTest::SetUp();
        openOwnHand();  // own mask 1; views 1, 2, 3 are masks 8, 4, 2
        // Drains the frames queued while opening the hand, so that later queued() calls see only
        // what the rows send.
        queued();
        client->pumpState().LoggedIn = true;
    }
    // True only when the process ended and the lobby log holds exactly one send of SC_RESTORE.
    bool failed() {
        return fakes.process->ended() && waitForLobby(1) &&
               lobbyLog() == std::vector<std::pair<uint32_t, uint32_t>>{
                                 {testsupport::FakeLobby::kSend, platform::SC_RESTORE}};
    }
    // Feeds the first n rows for masks 1, 8, 4, 2, so n = 4 completes a round of settlement.
    void settleRows(int n, const std::string& rest = "b16=E803000000000000") {
        const int masks[4] = {1, 8, 4, 2};
        for (int k = 0; k < n; ++k)
            feed(frame("cmd=9 seat=" + std::to_string(masks[k]) + " v=0,1,0,0 " + rest + " echo=1234"));
    }
    void resultRows(const std::vector<int>& masks) {
        // Each row sets b17 to 01, which is what makes a seat count as filled in
        // TheFourthResultRowShowsTheResultAtOnce.
        for (int m : masks) feed(frame("cmd=17 seat=" + std::to_string(m) + " v=0,100,0,1 b17=01 b36=2C01 echo=1234"));
    }
};

// Eight bytes from byte 16 are read little-endian and negated when byte 11 is 0. For example,
// E803000000000000 gives 1000, or -1000 with byte 11 = 0. Accepted results run from -2147483647 to
// 2147483647; -2147483648 and anything wider throw RuntimeError.
TEST(SettleRowAmount, SixtyFourBitsInThirtyTwoWithTheSignOfByteEleven) {
    const struct {
        const char* bytes;
        int sign;
        int64_t amount;  // beyond 32 bits: the run-time error
    } cases[] = {
        {"E803000000000000", 1, 1000},
        {"E803000000000000", 0, -1000},
        {"18FCFFFFFFFFFFFF", 1, -1000},
        {"18FCFFFFFFFFFFFF", 0, 1000},
        {"FFFFFF7F00000000", 1, 2147483647},
        {"01000080FFFFFFFF", 1, -2147483647},
        {"00000080FFFFFFFF", 1, INT64_MIN},
        {"0000008000000000", 1, INT64_MIN},
        {"0000000001000000", 1, INT64_MIN},
        {"0000000000000080", 0, INT64_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const auto f = frame(std::string("cmd=9 b11=0") + std::to_string(c.sign) + " b16=" + c.bytes);
        // INT64_MIN only marks a throwing case; it is never an expected amount.
        if (c.amount == INT64_MIN) {
            EXPECT_THROW(dispatch::SettleRowAmount(f), platform::RuntimeError);
        } else {
            EXPECT_EQ(dispatch::SettleRowAmount(f), c.amount);
        }
    }
}

// Reads GBK text from byte 235 up to the first zero byte and trims surrounding spaces. A lead byte
// whose trail byte is zero ends the text before that lead byte.
TEST(HandResultText, GbkUpToTheFirstZeroByteAndTrimmed) {
    const struct {
        const char* bytes;  // from byte 235
        const char* text;
    } cases[] = {
        {"B8DF204100", "高 A"},
        {"2020B8DF2041202000", "高 A"},
        {"4100B8DF", "A"},
        {"41B800", "A"},  // a lead byte with a zero trail ends the text
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        // The empty case feeds a frame with no text bytes, so the text starts with a zero byte and
        // comes out empty.
        const std::string text = *c.bytes ? std::string("cmd=17 b235=") + c.bytes : "cmd=17";
        EXPECT_EQ(dispatch::HandResultText(frame(text)).toStdString(), c.text);
    }
    // A lead byte at 254 takes byte 255.
    EXPECT_EQ(dispatch::HandResultText(frame("cmd=17 b235=41 b236=41 b237=41 b238=41 b239=41 b240=41 b241=41 "
                                             "b242=41 b243=41 b244=41 b245=41 b246=41 b247=41 b248=41 b249=41 "
                                             "b250=41 b251=41 b252=41 b253=41 b254=B8DF")),
              QString(19, QLatin1Char('A')) + QStringLiteral("高"));
}

// A row for mask 4 stores its amount in seat(2) and empties score lists 2 and 6 only. It also
// zeroes both held frames with their hold flags set, and clears ViewRecordMode and BuyDeferred.
// The bytes read as -1000, and the stored 1000 matches the sign-0 case of SettleRowAmount.
TEST_F(Results, ASettlementRowStoresTheSeatsAmountAndEmptiesItsLists) {
    auto& score = client->tableWindow().score();
    // One old item in each of the eight lists, so the counts below show which lists the row
    // emptied.
    for (int i = 0; i < 8; ++i) score.State(i).AddItem("old");
    auto& p = client->pumpState();
    // Filled with 7 so that the comparisons with an empty WireFrame prove the row zeroed them.
    p.HeldFrame1.fill(7);
    p.HeldFrame2.fill(7);
    table().ViewRecordMode = table().BuyDeferred = true;
    feed(frame("cmd=9 seat=4 v=0,0,0,0 b16=18FCFFFFFFFFFFFF echo=1234"));
    ASSERT_FALSE(fakes.process->ended());
    EXPECT_EQ(seat(2).score, 1000);
    EXPECT_EQ(shared().proto.Rinfo.seat, 2);
    EXPECT_EQ(score.State(2).ListCount(), 0);
    EXPECT_EQ(score.State(6).ListCount(), 0);
    EXPECT_EQ(score.State(1).ListCount(), 1);
    EXPECT_TRUE(p.HoldFlag1 && p.HoldFlag2);
    EXPECT_EQ(p.HeldFrame1, state::WireFrame{});
    EXPECT_EQ(p.HeldFrame2, state::WireFrame{});
    EXPECT_FALSE(table().ViewRecordMode || table().BuyDeferred);
    EXPECT_TRUE(table().VideoStep[3]);
    // One row counted so far; the next test shows the fourth row leaves the count at 0.
    EXPECT_EQ(shared().hand.HandStateCount, 1);
    EXPECT_TRUE(queued().empty());
}

// Three rows leave the chip button and the queue alone. The fourth sends the deferred purchase
// only when g_can_buy_flg is set, then clears both buy fields. In both cases it re-enables the
// chip button with picture 1652 and tag 0, and clears ChipSkipOnce.
TEST_F(Results, TheFourthRowSendsTheDeferredPurchaseAndRearmsTheChipButton) {
    const struct {
        bool canBuy;
        bool chipSkip;
    } cases[] = {{true, false}, {false, true}};
    auto& f = form();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.canBuy);
        table().g_can_buy_flg = c.canBuy;
        // 300 is 0x12C, which shows up as 2C01 in the expected purchase frame.
        table().g_buy_smoke_num = 300;
        table().ChipSkipOnce = c.chipSkip;
        f.Img_chip_bt.setEnabled(false);
        f.Img_chip_bt.tag = "2";
        settleRows(3);
        EXPECT_TRUE(queued().empty());
        EXPECT_FALSE(f.Img_chip_bt.enabled());
        settleRows(1);
        const auto sent = queued();
        if (c.canBuy) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_TRUE(testsupport::frameMatches("cmd=93 b16=02030000002C010000 echo=1234", sent[0]));
            EXPECT_FALSE(table().g_can_buy_flg);
            EXPECT_EQ(table().g_buy_smoke_num, 0);
        } else {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(table().g_buy_smoke_num, 300);
        }
        EXPECT_TRUE(f.Img_chip_bt.enabled());
        EXPECT_EQ(f.Img_chip_bt.pictureSource(), "res:1652");
        EXPECT_EQ(f.Img_chip_bt.tag, "0");
        EXPECT_FALSE(table().ChipSkipOnce);
        EXPECT_EQ(shared().hand.HandStateCount, 0);
    }
}

// Match types 2 and 3 turn the heartbeat timer on after the fourth row, while type 1 leaves it as
// it was. The interval is 5000 ms in every case.
TEST_F(Results, TheFourthRowResumesTheHeartbeatInMatchRooms) {
    const struct {
        int16_t matchType;
        bool before, after;
    } cases[] = {{2, false, true}, {3, false, true}, {1, false, false}, {1, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.matchType);
        table().G_MatchType = c.matchType;
        form().TimerKeepAlive.setEnabled(c.before);
        settleRows(4);
        EXPECT_EQ(form().TimerKeepAlive.enabled(), c.after);
        EXPECT_EQ(form().TimerKeepAlive.interval(), 5000u);
    }
}

// Under the boss key the form stays minimized through three rows. The fourth row brings it back to
// Normal and sends SC_RESTORE to the lobby without ending the process.
TEST_F(Results, UnderTheBossKeyTheFourthRowBringsTheTableBack) {
    table().BossKey = true;
    form().setFormState(platform::ui::Form::Minimized);
    // Waits until the minimized state is observed before any row is fed.
    testsupport::waitUntil([&] { return form().formState() == platform::ui::Form::Minimized; });
    settleRows(3);
    EXPECT_EQ(form().formState(), platform::ui::Form::Minimized);
    settleRows(1);
    ASSERT_FALSE(fakes.process->ended());
    EXPECT_TRUE(testsupport::waitUntil([&] { return form().formState() == platform::ui::Form::Normal; }));
    ASSERT_TRUE(lobby->waitForMessages(1));
    bool restored = false;
    for (const auto& [kind, msg] : lobbyLog()) restored |= msg == platform::SC_RESTORE;
    EXPECT_TRUE(restored);
}

// Two settlement amounts lie past the 32-bit range, and three result rows carry a first or second
// value outside what the handler accepts. Each one must end the process without queueing or
// sending anything.
TEST_F(Results, FramesOutsideTheirRangesTakeTheFailurePath) {
    const char* const cases[] = {
        "cmd=9 seat=2 v=0,1,0,0 b16=0000008000000000 echo=1234",
        "cmd=9 seat=2 v=0,1,0,0 b16=FFFFFFFF00000080 echo=1234",
        "cmd=17 seat=2 v=128,0,0,1 echo=1234",
        "cmd=17 seat=2 v=127,256,0,1 echo=1234",
        "cmd=17 seat=2 v=-128,-1,0,1 echo=1234",
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        // The hand is laid out and opened again for each case, because the previous case ended the
        // process.
        layOut(false);
        openOwnHand();
        queued();
        feed(frame(c));
        EXPECT_TRUE(failed());
        EXPECT_TRUE(queued().empty());
        EXPECT_TRUE(socket->sent.empty());
    }
}

// Cell 0 combines the first two values as a 16-bit number with the first as the high byte. 1,5
// gives 261 (1 * 256 + 5), -1,0 gives -256, 127,255 gives 32767 and -128,0 gives -32768.
TEST_F(Results, ResultRowsFillTheSettlementStore) {
    const struct {
        const char* values;
        int16_t cell0;
    } cases[] = {{"1,5,0,1", 261}, {"-1,0,0,1", -256}, {"127,255,0,1", 32767}, {"-128,0,0,1", -32768}};
    auto& h = shared().hand;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values);
        feed(frame(std::string("cmd=17 seat=8 v=") + c.values + " b16=AB b17=01 b114=FE b115=77 b235=B8DF204100 echo=1234"));
        ASSERT_FALSE(fakes.process->ended());
        EXPECT_EQ(h.SettleData[1][0], c.cell0);
        EXPECT_EQ(h.SettleData[1][1], 1);
        EXPECT_EQ(h.SettleData[1][2], 0xAB);
        EXPECT_EQ(h.SettleData[1][3], 1);
        EXPECT_EQ(h.SettleData[1][100], 0xFE);
        EXPECT_EQ(h.ResultText, "高 A");
        EXPECT_EQ(shared().proto.Rinfo.seat, 1);
    }
    // Four rows were fed for mask 8, so the fourth handed the store over and reset the count to 0.
    EXPECT_EQ(h.SettleRows, 0);  // the fourth frame handed over
}

// After four settlement rows, the fourth result row shows the result at once: PropScoreReady and
// JadePending are set and the hero's Num list gains one line. A seat that sent no row of its own
// keeps column 1 empty and shows a zero total.
TEST_F(Results, TheFourthResultRowShowsTheResultAtOnce) {
    const struct {
        const char* name;
        std::vector<int> masks;
        std::array<bool, 4> filled;
    } cases[] = {
        {"one per seat", {1, 8, 4, 2}, {true, true, true, true}},
        {"four for one seat", {4, 4, 4, 4}, {false, false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        layOut(false);
        openOwnHand();
        table().juNum = 1;
        auto& h = shared().hand;
        h.SettleData = {};
        settleRows(4);
        // Feeds every mask but the last, so the three-row state can be checked first.
        resultRows({c.masks.begin(), c.masks.end() - 1});
        EXPECT_EQ(h.SettleRows, 3);
        EXPECT_FALSE(table().JadePending);
        EXPECT_EQ(client->tableWindow().hero().Num.ListCount(), 0);
        resultRows({c.masks.back()});
        EXPECT_EQ(h.SettleRows, 0);
        EXPECT_TRUE(table().PropScoreReady);
        EXPECT_FALSE(table().ResultArmed);
        EXPECT_TRUE(table().JadePending);
        EXPECT_EQ(client->tableWindow().hero().Num.ListCount(), 1);
        for (int v = 0; v < 4; ++v) {
            EXPECT_EQ(h.SettleData[static_cast<size_t>(v)][1] == 1, c.filled[static_cast<size_t>(v)]) << v;
            const QString total = client->tableWindow().score().State(v + 4).List(0);
            // A seat with a row shows 300 gold from its b36 bytes 2C01 as its final score; a seat
            // without one shows 0 gold bars.
            EXPECT_EQ(total, c.filled[static_cast<size_t>(v)] ? "最终分：300金币" : "最终分：0金条") << v;
        }
    }
}

// With the plug-in running, a gold frame before the fourth row starts the box choice and holds the
// result until the boxes finish. When the gold frame comes after, the result shows on the next
// prop step and no boxes start. In both orders the result appears exactly once, even when
// ShowResult is called again.
TEST_F(Results, WithThePluginTheResultWaitsForTheBoxesOrComesOnceWithoutThem) {
    // The gold frame before the fourth row starts the boxes; after it, the result is out.
    for (bool goldFirst : {true, false}) {
        SCOPED_TRACE(goldFirst);
        layOut(false);
        openOwnHand();
        table().juNum = 1;
        shared().hand.SettleData = {};
        pluginRunning(true);
        client->prop().PropShowPending = true;
        for (int i = 1; i <= 14; ++i) form().ImgProp.load(i);  // as the plug-in's start leaves them
        int phaseAtEnd = -1;
        plugin->onCall = [&](const QString& name) {
            // Records BoxPhase at InitShowEnd; both orders expect phase 1.
            if (name == "InitShowEnd") phaseAtEnd = shared().hand.BoxPhase;
        };
        platform::PropScoreInfo info;
        info.PropScores[0] = 300;
        info.PropTexts[0][0] = QStringLiteral("宝箱");
        // GetScoreInfo answers 0, then -1, then 1 with a score of 300, so three steps pass before
        // BaoChoosing starts.
        plugin->scoreAnswers = {{0, {}}, {-1, {}}, {1, info}};
        auto results = [&] { return client->tableWindow().hero().Num.ListCount(); };
        auto tick = [&] { client->pumpSteps().pumpPropStep(); };

        if (goldFirst) feed(testsupport::CmdPropGold({300, 0, 0, 0}));
        settleRows(4);
        resultRows({1, 8, 4, 2});
        EXPECT_EQ(phaseAtEnd, 1);
        EXPECT_EQ(results(), 0);
        if (goldFirst) {
            for (int k = 0; k < 3; ++k) tick();
            const auto names = plugin->names();
            EXPECT_EQ(std::count(names.begin(), names.end(), "GetScoreInfo"), 3);
            EXPECT_TRUE(table().BaoChoosing);
            EXPECT_EQ(results(), 0);
            // Enough steps to reach the box choice. TimerProp then ticks until BaoMoving clears,
            // at most 30 times.
            for (int k = 0; k < 100; ++k) tick();  // the box chosen at the fifth second
            for (int k = 0; k < 30 && table().BaoMoving; ++k) form().TimerProp.onTick();
        } else {
            tick();
            EXPECT_EQ(results(), 1);
            feed(testsupport::CmdPropGold({300, 0, 0, 0}));
            for (int k = 0; k < 3; ++k) tick();
            EXPECT_FALSE(table().BaoChoosing);
            EXPECT_FALSE(form().LbProp.visible());
        }
        EXPECT_EQ(results(), 1);
        client->settlement().ShowResult();
        EXPECT_EQ(results(), 1);
    }
}

}  // namespace
