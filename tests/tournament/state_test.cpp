// The tournament's reset and the look-ups of its lists.

#include <gtest/gtest.h>

#include "match_rig.h"

using match_rig::MatchTest;

// initMatchData shrinks every list to its single element 0 and clears the counts, flags and
// request ticks. It also refills the ranking look (colours, row height, column widths, head
// colour), even when SortColors was emptied.
TEST_F(MatchTest, ResetLeavesEveryListAtElementZeroAndTheRankingLook) {
    auto& t = tournament();
    t.AllMatch.resize(3);
    t.AllMatchNum = 2;
    t.CurMatch.resize(2);
    t.CurMatchNum = 1;
    t.CurMatchShow.resize(2);
    t.CurMatchShowNum = 1;
    t.MatchTipTexts = {QString(), QStringLiteral("tip")};
    t.MatchCfgOk = t.MatchCfgDownloading = t.MatchCfgLoaded = t.MatchListShown = t.MatchMineReceived = true;
    t.TimeReqTick = 5;
    t.SortReqTick = 6;
    t.ServerTime = 7;
    t.MatchLeadTime = 60;
    t.ShowMatchBusy = 0;  // a reading of 0 is a reading, not "none"
    table().SortColors = {};
    // The goods lists sit outside the tournament, yet the reset also cuts them back to element 0.
    client->goods().MyGoods = {{}, {3, 10, 0}};
    client->goodsWindow().ShowGoods = {{}, {3, 10, 0}};

    t.initMatchData();

    EXPECT_EQ(t.AllMatch.size(), 1u);
    EXPECT_EQ(t.CurMatch.size(), 1u);
    EXPECT_EQ(t.CurMatchShow.size(), 1u);
    EXPECT_EQ(t.MatchTipTexts.size(), 1u);
    EXPECT_EQ(client->goods().MyGoods.size(), 1u);
    EXPECT_EQ(client->goodsWindow().ShowGoods.size(), 1u);
    EXPECT_EQ(t.AllMatchNum + t.CurMatchNum + t.CurMatchShowNum, 0);
    EXPECT_FALSE(t.MatchCfgOk || t.MatchCfgDownloading || t.MatchCfgLoaded || t.MatchListShown ||
                 t.MatchMineReceived);
    EXPECT_FALSE(t.TimeReqTick.has_value() || t.SortReqTick.has_value());
    EXPECT_EQ(t.ServerTime, 0);
    EXPECT_EQ(t.MatchLeadTime, 0);
    EXPECT_EQ(t.ShowMatchBusy, 0u) << "the busy ticks are left as they are";
    EXPECT_EQ(table().SortColors, (std::array<uint32_t, 4>{0xE5FF, 0xFF03, 0xFFFE00, 0xFFFFFF}));
    EXPECT_EQ(t.SortRowH, 28);
    EXPECT_EQ(t.SortColW, (std::array<int16_t, 3>{55, 160, 90}));
    EXPECT_EQ(t.SortHeadColor, 0xFFFE00u);
}

// With an empty list, the finders return 0 and GetMatchType returns 1, for the id 0 as for any
// other.
TEST_F(MatchTest, LookUpsFindTheFirstListedIdAndNeverTheIdZero) {
    auto& t = tournament();
    for (int32_t id : {0, 1, 42}) {
        EXPECT_EQ(t.FindAllMatch(id), 0);
        EXPECT_EQ(t.FindCurMatch(id), 0);
        EXPECT_EQ(t.GetMatchType(id), 1);
    }
    // Records with ids 0, 42 and 42 again; the counts cover them.
    t.AllMatch.resize(4);
    t.CurMatch.resize(4);
    // Element i holds ids[i-1] and type 10+i. Element 1 is id 0 with type 11; elements 2 and 3 are
    // id 42 with types 12 and 13.
    const int32_t ids[] = {0, 42, 42};
    for (size_t i = 1; i <= 3; ++i) {
        t.AllMatch[i].MId = ids[i - 1];
        t.AllMatch[i].MType = static_cast<int16_t>(10 + i);
        t.CurMatch[i].CId = ids[i - 1];
    }
    t.AllMatchNum = t.CurMatchNum = 3;
    // The finders answer 0 for the id 0 even though element 1 holds it, since 0 is also their
    // not-found answer.
    EXPECT_EQ(t.FindAllMatch(0), 0);
    EXPECT_EQ(t.FindCurMatch(0), 0);
    // Of the two records with id 42, the first, element 2, is found.
    EXPECT_EQ(t.FindAllMatch(42), 2);
    EXPECT_EQ(t.FindCurMatch(42), 2);
    EXPECT_EQ(t.GetMatchType(0), 11) << "the type is looked up for the id 0 too";
    // 12 is element 2's type, so the duplicate at element 3, with type 13, is never reached.
    EXPECT_EQ(t.GetMatchType(42), 12);
    EXPECT_EQ(t.GetMatchType(7), 1);
    // A count below the records hides the rest.
    t.AllMatchNum = t.CurMatchNum = 1;
    // With a count of 1, only element 1 is searched, so id 42 at element 2 is not found.
    EXPECT_EQ(t.FindAllMatch(42), 0);
    EXPECT_EQ(t.FindCurMatch(42), 0);

    // emptyMatchList keeps only element 0 and zeroes the count.
    t.emptyMatchList();
    EXPECT_EQ(t.AllMatch.size(), 1u);
    EXPECT_EQ(t.AllMatchNum, 0);
}

// A default MatchRecord holds just element 0 in every prize-table row and in SortList, and has no
// state tick.
TEST(MatchRecordTest, NewRecordHasEmptyPrizeTablesAndRanking) {
    const tournament::MatchRecord r;
    for (const auto* table : {&r.PrizeTable, &r.LPrizeTable})
        for (const auto& row : *table) EXPECT_EQ(row.size(), 1u);
    EXPECT_EQ(r.SortList.size(), 1u);
    EXPECT_FALSE(r.StateTick.has_value());
}
