// A started table's match type and a tournament request reaching the fake game server.

#include <gtest/gtest.h>

#include "startup_rig.h"
#include "support/frames.h"

using startup_rig::StartupTest;

TEST_F(StartupTest, TableIsOfMatchTypeOneAndSignUpRequestReachesTheServerAtTheNextTick) {
    startWith(fields());
    ASSERT_TRUE(tickUntil([&] { return server->frames().size() >= 1; }));
    EXPECT_EQ(client->tableState().G_MatchType, 1);
    server->send(testsupport::loginVerdictText(1, 15, 3, {}, 0x1234));
    ASSERT_TRUE(tickUntil([&] { return client->pumpState().LoggedIn; }));

    // Picks out the frames whose byte 3 is 72, the command byte of the sign-up request.
    auto signUps = [&] {
        std::vector<testsupport::ReceivedFrame> out;
        for (const auto& f : server->frames())
            if (f.bytes[3] == 72) out.push_back(f);
        return out;
    };
    client->tournament().Send72(0x12345678);
    // One tick lets the pump send the queued request; the real-time wait then covers its way
    // through the socket.
    ticks(1);
    ASSERT_TRUE(settleUntil([&] { return !signUps().empty(); }));
    // b16=78563412 is the argument 0x12345678 written low byte first; echo=1234 is the echo of the
    // verdict sent with 0x1234.
    EXPECT_TRUE(testsupport::frameMatches("cmd=72 b16=78563412 echo=1234", signUps()[0].bytes));
}
