// The tournament's request frames and the send queue's refusal when it is full.

#include <gtest/gtest.h>

#include "match_rig.h"

using match_rig::MatchTest;
using testsupport::frameMatches;

// Each request must queue exactly one frame. The id 0x12345678 is expected at byte 16 least
// significant byte first, so b16 reads 78563412. The server-time request carries no id.
TEST_F(MatchTest, RequestsCarryTheIdAndTheEchoBytesOnly) {
    const struct {
        const char* name;
        std::function<void(tournament::Tournament&)> send;
        const char* expected;
    } cases[] = {
        {"sign-up", [](auto& t) { t.Send72(0x12345678); }, "cmd=72 b16=78563412 echo=1234"},
        {"ranking", [](auto& t) { t.Send79(0x12345678); }, "cmd=79 b16=78563412 echo=1234"},
        {"server time", [](auto& t) { t.Send81(); }, "cmd=81 echo=1234"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.send(tournament());
        // Taking the queue after every case keeps each case's frame count at one.
        const auto queued = takeQueued();
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_TRUE(frameMatches(c.expected, queued[0]));
    }
}

TEST_F(MatchTest, TimeRequestIsOutstandingOnlyOnceItsFrameIsQueued) {
    fakes.clock->advance(500);
    tournament().Send81();
    EXPECT_EQ(tournament().TimeReqTick, fakes.clock->tickCount());
    takeQueued();

    // Fill the queue until it refuses a frame.
    tournament().TimeReqTick.reset();
    state::WireFrame filler{};
    filler[3] = 24;
    // AppendFrame returns false once the queue refuses a frame, so the empty loop stops exactly
    // when the queue is full.
    while (client->connection().AppendFrame(filler)) {
    }
    const auto waiting = client->shared().rings.sendWaiting();
    tournament().Send81();
    EXPECT_EQ(client->shared().rings.sendWaiting(), waiting);
    // A refused Send81 must leave TimeReqTick unset, so the request is not counted as outstanding.
    EXPECT_FALSE(tournament().TimeReqTick.has_value());
    // Byte 3 of 24 marks the filler, so every frame still queued must be a filler and none a time
    // request.
    for (const auto& f : takeQueued()) EXPECT_EQ(f[3], 24);
}
