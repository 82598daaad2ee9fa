// A started table is an ordinary one: gold, level titles and the prize panel shown, the
// tournament strip, the score and place labels and the countdown label hidden.

#include <gtest/gtest.h>

#include "startup_rig.h"

using startup_rig::StartupTest;

TEST_F(StartupTest, StartedTableShowsGoldLevelsAndPrizesNotTheTournamentStrip) {
    startWith(fields());
    ASSERT_TRUE(tickUntil([&] { return server->frames().size() >= 1; }));
    auto& f = client->mainForm();
    EXPECT_FALSE(f.Pic_prize.isHidden());
    EXPECT_TRUE(f.pic_matchinfo.isHidden());
    EXPECT_FALSE(f.lbl_matchtime.visible());
    for (int v = 0; v < 4; ++v) {
        SCOPED_TRACE(v);
        EXPECT_TRUE(f.Cash[v].visible());
        EXPECT_TRUE(f.Level[v].visible());
        EXPECT_FALSE(f.lbl_score[v].visible());
        EXPECT_FALSE(f.lbl_sort[v].visible());
    }
}
