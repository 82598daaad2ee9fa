// The broadcast-values request from the items module to the fake game server: withheld in
// a match room, otherwise queued with the echo bytes of its queuing and sent by the pump.

#include <gtest/gtest.h>

#include "startup_rig.h"
#include "support/frames.h"

using startup_rig::StartupTest;

TEST_F(StartupTest, BroadcastRequestIsQueuedOutsideMatchRoomsAndSentByThePump) {
    startWith(fields());
    ASSERT_TRUE(tickUntil([&] { return server->frames().size() >= 1; }));
    server->send(testsupport::loginVerdictText(1, 15, 3, {}, 0x1234));
    ASSERT_TRUE(tickUntil([&] { return client->pumpState().LoggedIn; }));

    auto broadcasts = [&] {
        std::vector<testsupport::ReceivedFrame> out;
        for (const auto& f : server->frames())
            if (f.bytes[3] == 95) out.push_back(f);
        return out;
    };
    auto& echo = client->shared().proto.EchoBytes;
    client->tableState().G_MatchType = 2;
    echo = {0x11, 0x22};
    client->items().Send95();
    client->tableState().G_MatchType = 1;
    echo = {0xA1, 0xB2};
    client->items().Send95();
    echo = {0xC3, 0xD4};  // the frame keeps the bytes it was queued with

    ASSERT_TRUE(tickUntil([&] { return !broadcasts().empty(); }));
    ticks(5);
    const auto sent = broadcasts();
    ASSERT_EQ(sent.size(), 1u);
    scenario::Frame expected{};
    expected[3] = 95;
    expected[260] = 0xA1;
    expected[261] = 0xB2;
    EXPECT_EQ(sent[0].bytes, expected);
}
