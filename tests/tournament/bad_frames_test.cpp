// Frames whose numbers or texts the family cannot take change nothing and never end the
// client; counts are cut to the records inside the frame.

#include <gtest/gtest.h>

#include "match_rig.h"

using match_rig::MatchTest;
using testsupport::gbkAt;

TEST_F(MatchTest, BadFramesChangeNothingAndTheNextFrameIsHandled) {
    // Three catalogue entries, a two-record goods list and a prize pool of 5000 build the state
    // that every bad frame must leave exactly as it is.
    catalogue(3);
    feed("cmd=85 b16=02 b17=0300 b19=0A000000 b23=0100 b25=02000000");
    feed("cmd=95 b16=0100" + gbkAt(18, QStringLiteral("5000")));
    // With the configuration ready, a well-formed server time frame would set the clock, so the
    // first case passes only if that frame is rejected.
    tournament().MatchCfgOk = true;
    // Drains what the setup queued, so each case's empty-queue check sees only what that case
    // sent.
    takeQueued();
    const std::string before = observable();

    const struct {
        const char* name;
        std::string frame;
    } cases[] = {
        {"server time with its top bit", "cmd=81 b16=00000080"},
        {"lead time with its top bit", "cmd=90 b16=3C000080"},
        {"item count with its top bit", "cmd=86 b16=0300 b18=01000080"},
        {"item list whose third count has its top bit",
         "cmd=85 b16=03 b17=0300 b19=01000000 b23=0100 b25=01000000 b29=0200 b31=00000080"},
        {"prize pool not a number", "cmd=95 b16=0100 b18=616263"},
        {"prize pool empty", "cmd=95 b16=0100"},
        {"kind above 32767", "cmd=95 b16=0580 b18=414243"},
    };
    // The list case puts two good records before the bad one, and the unchanged snapshot shows
    // that the whole frame is dropped, not only its last record.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        feed(c.frame);
        EXPECT_EQ(observable(), before);
        EXPECT_TRUE(takeQueued().empty());
        EXPECT_FALSE(fakes.process->ended());
    }
    // A good list afterwards replaces the two setup records in full, which shows that decoding
    // still goes on after the rejected frames.
    feed("cmd=85 b16=01 b17=0300 b19=07000000");
    EXPECT_EQ(owned(), (std::vector<std::pair<int32_t, int32_t>>{{3, 7}}));
    EXPECT_EQ(takeQueued().size(), 1u) << "the broadcast request (the bet stays 1)";
}

TEST_F(MatchTest, GoodsListIsCutToTheRecordsInsideTheFrame) {
    std::string frame = "cmd=85 b16=FF";
    // The header claims 255 records and 43 ids are written, but only 42 counts. The frame
    // therefore ends at byte 269, inside the 43rd record, so 42 records are kept and the last has
    // id 100 + 41 = 141.
    for (int k = 0; k < 43; ++k) frame += testsupport::numberAt(17 + 6 * k, 100 + k, 2);
    for (int k = 0; k < 42; ++k) frame += testsupport::numberAt(19 + 6 * k, 1, 4);
    feed(frame);
    EXPECT_EQ(owned().size(), 42u);
    EXPECT_EQ(owned().back().first, 141);
    EXPECT_FALSE(fakes.process->ended());
}

TEST_F(MatchTest, LeadByteAtAFieldsEndTakesTheNextFrameByte) {
    // The text's field is 16..255: 239 letters, then a lead byte at 255.
    feed("cmd=93" + gbkAt(16, QString(239, QLatin1Char('A'))) + " b255=B0A1");
    const auto queue = testsupport::marqueeQueue(form().moveWord1);
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0].text, QString(239, QLatin1Char('A')) + QStringLiteral("啊"));
}
