// The broadcasts by kind: the prize pool, system lines, the coloured marquee and the
// wealth text.

#include <gtest/gtest.h>

#include "match_rig.h"

using match_rig::MatchTest;
using testsupport::gbkAt;
using testsupport::MarqueeLine;
using testsupport::numberAt;

namespace {
// A broadcast of `kind` with its text from byte 18 (19 for kinds 7 and 8) and extra fields.
std::string broadcast(int kind, const QString& text, const std::string& extra = {}) {
    // Kinds 7 and 8 have one more byte before their text, so their text starts at 19, not 18. The
    // kind is written as two bytes at 16, and `extra` is appended without parsing.
    const int at = kind == 7 || kind == 8 ? 19 : 18;
    return "cmd=95 " + numberAt(16, static_cast<uint64_t>(kind), 2) + gbkAt(at, text) + " " + extra;
}
}  // namespace

TEST_F(MatchTest, MarqueeBroadcastDropsWhatPrecedesTheSecondMarker) {
    // The colour at byte 9 is read lowest byte first, so FF0000 gives 255 and 102030 gives
    // 0x302010, and all-zero bytes fall back to the default colour. Only the text after the second
    // XX marker is kept, and a text with a single marker stays whole.
    const struct {
        const char* colourBytes;
        QString text;
        MarqueeLine queued;
    } cases[] = {
        {"b9=FF0000", QStringLiteral("XX12XX欢迎"), {QStringLiteral("欢迎"), 255}},
        {"b9=000000", QStringLiteral("XX12XX欢迎"), {QStringLiteral("欢迎"), widgets::moveWord::kDefaultColor}},
        {"b9=102030", QStringLiteral("只有XX一个"), {QStringLiteral("只有XX一个"), 0x302010}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Lines from earlier cases stay in the queue, so the size is taken before each feed and
        // must grow by exactly one.
        const size_t before = testsupport::marqueeQueue(form().moveWord1).size();
        feed(broadcast(6, c.text, c.colourBytes));
        const auto queue = testsupport::marqueeQueue(form().moveWord1);
        ASSERT_EQ(queue.size(), before + 1);
        EXPECT_EQ(queue.back(), c.queued);
        EXPECT_EQ(testsupport::sysmsgLines(form()).last(), c.queued.text);
    }
}

TEST_F(MatchTest, SystemLineBroadcastsNameTheGameOnlyInKindFive) {
    // Only kind 5 replaces each XX游戏XX with the game's name after three spaces. Kind 2 leaves the
    // same text as it came, and an unhandled kind such as 300 still reaches the system lines
    // unchanged.
    const struct {
        int kind;
        QString text;
        QString line;
    } cases[] = {
        {5, QStringLiteral("XX游戏XX开业XX游戏XX"), QStringLiteral("   Dunmarra开业   Dunmarra")},
        {2, QStringLiteral("XX测试"), QStringLiteral("XX测试")},
        {2, QStringLiteral("XX游戏XX"), QStringLiteral("XX游戏XX")},
        {300, QStringLiteral("通知"), QStringLiteral("通知")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        feed(broadcast(c.kind, c.text));
        EXPECT_EQ(testsupport::sysmsgLines(form()).last(), c.line);
    }
    // None of these kinds puts anything on the marquee.
    EXPECT_TRUE(testsupport::marqueeQueue(form().moveWord1).empty());
}

TEST_F(MatchTest, PrizePoolIsShownAtOnceOrRolledToANewAmount) {
    auto& t = table();
    // Joins the twelve digit captions, so the result equals a plain amount only while the unused
    // digit labels are empty.
    auto digits = [&] {
        QString s;
        for (int i = 0; i <= 11; ++i) s += form().Lb_prize(i).caption();
        return s;
    };
    // The first amount is shown at once, with no animation.
    feed(broadcast(1, QStringLiteral("5000")));
    EXPECT_EQ(t.PrizePool, 5000);
    EXPECT_FALSE(t.PoolAniOn);
    EXPECT_EQ(digits(), QStringLiteral("5000"));

    // Setting the animation counters to nonzero values shows that a new amount resets all three of
    // them.
    t.PoolAniTick = 9;
    t.PoolAniStep = 2;
    t.PoolAniState = 3;
    feed(broadcast(1, QStringLiteral("6000")));
    EXPECT_EQ(t.PrizePool, 6000);
    EXPECT_TRUE(t.PoolAniOn);
    EXPECT_EQ(t.PoolAniTick, 0u);
    EXPECT_EQ(t.PoolAniStep, 0);
    EXPECT_EQ(t.PoolAniState, 0);
    EXPECT_EQ(digits(), QStringLiteral("5000")) << "the pump rolls the digits";

    // Receiving the same amount again stops the roll and writes the digits directly.
    feed(broadcast(1, QStringLiteral("6000")));
    EXPECT_FALSE(t.PoolAniOn);
    EXPECT_EQ(digits(), QStringLiteral("6000"));
}

TEST_F(MatchTest, WealthBroadcastSetsTheLabelAndTheText) {
    feed(broadcast(8, QStringLiteral("3")));
    EXPECT_EQ(form().lbwealth.caption(), QStringLiteral("3"));
    EXPECT_EQ(client->shared().hand.WealthText, QStringLiteral("3"));
    // Kind 8 reads its text from byte 19, so this frame carries an empty text, and both the label
    // and the stored text are cleared.
    feed("cmd=95 b16=0800 b18=39");  // byte 18 is not read
    EXPECT_TRUE(form().lbwealth.caption().isEmpty());
    EXPECT_TRUE(client->shared().hand.WealthText.isEmpty());
}
