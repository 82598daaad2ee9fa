// A started table is an ordinary one: gold, level titles and the prize panel shown, the
// tournament strip, the score and place labels and the countdown label hidden.

#include <gtest/gtest.h>

#include "startup_rig.h"
#include "support/ordinary_table.h"

using startup_rig::StartupTest;

TEST_F(StartupTest, StartedTableShowsGoldLevelsAndPrizesNotTheTournamentStrip) {
    startWith(fields());
    ASSERT_TRUE(tickUntil([&] { return server->frames().size() >= 1; }));
    testsupport::expectOrdinaryTable(client->mainForm());
}
