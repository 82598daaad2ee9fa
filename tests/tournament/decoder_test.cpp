// The decoder's selection on byte 3 and its own handlers: the server clock and the lead
// time.

#include <gtest/gtest.h>

#include "match_rig.h"

using match_rig::MatchTest;

TEST_F(MatchTest, ServerTimeSetsTheClockOnlyWhileAConfigurationIsReadyOrLoading) {
    auto& t = tournament();
    fakes.clock->advance(777);
    const uint32_t now = fakes.clock->tickCount();
    const char* frame = "cmd=81 b2=05 b16=005E0A55";

    // Neither MatchCfgOk nor MatchCfgDownloading is set, so the frame is ignored.
    feed(frame);
    EXPECT_EQ(t.ServerTime, 0);
    EXPECT_EQ(t.TimeReplyTick, 0u);

    for (bool downloading : {false, true}) {
        SCOPED_TRACE(downloading ? "downloading" : "configuration ready");
        // initMatchData resets the match state between the two passes, so each pass has only one
        // of the two flags set.
        t.initMatchData();
        (downloading ? t.MatchCfgDownloading : t.MatchCfgOk) = true;
        feed(frame);
        // The four bytes at 16 are read lowest byte first: 0x550A5E00 = 1426742784.
        EXPECT_EQ(t.ServerTime, 1426742784);
        EXPECT_FALSE(t.TimeReqTick.has_value()) << "cleared although no request was sent";
        // Both ticks take the fake clock's count after it was advanced by 777.
        EXPECT_EQ(t.TimeReplyTick, now);
        EXPECT_EQ(t.ClockTick, now);
    }
}

TEST_F(MatchTest, LeadTimeIsTakenInAnyState) {
    // No configuration flag is set here, unlike in the server time test. 3C000000 read lowest byte
    // first is 60.
    feed("cmd=90 b16=3C000000");
    EXPECT_EQ(tournament().MatchLeadTime, 60);
    feed("cmd=90 b16=00000000");
    EXPECT_EQ(tournament().MatchLeadTime, 0);
}

TEST_F(MatchTest, CommandsWithoutAHandlerChangeNothing) {
    tournament().MatchCfgOk = true;
    const std::string before = observable();
    // None of these commands has a handler in this family. The payload places a colour, a kind and
    // a text where the handlers read them, so any wrong dispatch would change the snapshot.
    for (int cmd : {76, 84, 96, 97, 98, 99}) {
        SCOPED_TRACE(cmd);
        // Bytes that every handler of the family would act on.
        feed("cmd=" + std::to_string(cmd) +
             " b9=FF0000 b16=0100353030300000000000000000000000000000000000000000 echo=5555");
        EXPECT_EQ(observable(), before);
    }
    EXPECT_FALSE(fakes.process->ended());
}

TEST_F(MatchTest, PrizeListFrameReachesTheItemsWhole) {
    // Kind 4, marked changed, one win: record number 7, its name, 500 gold, no goods.
    feed("cmd=94 b16=04FF01 b19=07000000" + testsupport::gbkAt(23, QStringLiteral("大奖")) +
         " b69=F4010000 echo=0001");
    // 0x01F4, read from byte 69 lowest byte first, gives the 500 gold.
    const auto& win = client->items().prizesorts[1];
    EXPECT_EQ(win.ID, 7);
    EXPECT_EQ(win.PrizeName, QStringLiteral("大奖"));
    EXPECT_EQ(win.Gold, 500);
    EXPECT_TRUE(client->items().prizeNeedUpdate);
}
