// Automatic play when the own countdown runs out: the choices withdrawn, the pass unless
// an answer was sent, and the discard of the last concealed tile when the hand holds a
// tile too many, shown at once at the table's centre; its failure path.

#include <gtest/gtest.h>

#include "play_rig.h"
#include "support/mouse_events.h"
#include "table/play.h"

namespace {

using testsupport::frameMatches;

// The own hand: 1 2 3万, 5 6 7条, 1 2 3筒, 东 东 中 發.
using playtest::kHeld;
using playtest::kPass;
// 5万 discarded: bytes 14 and 15 are 40 45.
constexpr const char* kDiscard = "cmd=2 seat=1 seq=17 b14=4045 echo=1234";

class AutomaticPlay : public playtest::TurnTest {
  protected:
    // The own prompt's countdown runs out at the pump's next second.
    void timeOut() {
        client->tableState().Countdown = 0;
        fakes.clock->sleep(1000);
        client->pump().TimerBong_Timer();
    }
    // Chi and kong choices showing, as their buttons leave them.
    void choicesShowing() {
        for (int i = 0; i <= 5; ++i) {
            form().Chi[i].setVisible(true);
            form().Chi[i].setEnabled(true);
        }
        for (int i = 0; i <= 4; ++i) {
            form().Gang[i].setVisible(true);
            form().Gang[i].setEnabled(true);
        }
    }
};

TEST_F(AutomaticPlay, TheTimeOutPassesAndDiscardsTheLastConcealedTile) {
    const struct {
        const char* name;
        bool small;
        int16_t drawn;  // 0: a claim offer on the 13 tiles held
        bool huSent, answered;
        std::vector<const char*> frames;
    } cases[] = {
        {"after a draw", false, 0x45, false, false, {kPass, kDiscard}},
        {"after a draw, small layout", true, 0x45, false, false, {kPass, kDiscard}},
        {"a win claimed: no discard", false, 0x45, true, false, {kPass}},
        {"answered before: no pass", false, 0x45, false, true, {kDiscard}},
        {"a claim offer on 13 tiles: only the pass", false, 0, false, false, {kPass}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.small);
        ownHand(kHeld, c.drawn);
        ownPrompt(table::OpPeng | table::OpPass);
        choicesShowing();
        hand().HuSent = c.huSent;
        hand().SendPass = c.answered;
        const auto& own = seat(0);
        const int16_t last = own.mj.at(static_cast<size_t>(own.first + own.sum - 1)).ind;
        auto& s = sprite(last);
        const QRectF before = s.rect();

        timeOut();

        const auto sent = queued();
        ASSERT_EQ(sent.size(), c.frames.size());
        for (size_t i = 0; i < sent.size(); ++i)
            EXPECT_TRUE(frameMatches(c.frames[i], sent[i])) << i;
        for (int i = 0; i <= 5; ++i) {
            EXPECT_FALSE(form().Chi[i].visible() || form().Chi[i].enabled()) << i;
            EXPECT_FALSE(form().Operation[i].visible() || form().Operation[i].enabled()) << i;
            EXPECT_EQ(form().Operation[i].pictureSource(),
                      QStringLiteral("res:%1").arg(141 + 3 * i))
                << i;
        }
        for (int i = 0; i <= 4; ++i)
            EXPECT_FALSE(form().Gang[i].visible() || form().Gang[i].enabled()) << i;
        EXPECT_EQ(hand().AnswerState, 3);

        const bool discarded = c.frames.back() == kDiscard;
        if (!discarded) {
            EXPECT_EQ(s.rect(), before);
            continue;
        }
        // Centred by its size before the move, then lying at 36 x 50 scaled.
        const QSizeF table = form().Pic1.size();
        EXPECT_EQ(s.rect().topLeft(), QPointF((table.width() - before.width()) / 2,
                                              (table.height() - before.height()) / 2));
        EXPECT_EQ(s.rect().size(), c.small ? QSizeF(28, 39) : QSizeF(36, 50));
        EXPECT_EQ(s.pictureSource(), "res:223");
        EXPECT_TRUE(s.visible());
        EXPECT_EQ(form().Pic1.elements().front(), &s);
        EXPECT_FALSE(hand().Click_MJ);
        EXPECT_EQ(hand().isMyClickMJ, 0x45);
        EXPECT_EQ(client->tableState().LastDiscardImg, last);
        EXPECT_EQ(hand().LastDiscarder, 0);
        // The slot stays until the server's broadcast of the discard.
        EXPECT_EQ(own.mj.at(static_cast<size_t>(own.first + 13)).tile, 0x45);
    }
}

TEST_F(AutomaticPlay, ALastSlotWithoutASpriteRestoresTheLobbyAndEnds) {
    ownHand(kHeld, 0x45);
    ownPrompt(table::OpPass);
    auto& own = seat(0);
    own.mj.at(static_cast<size_t>(own.first + own.sum - 1)).ind = 136;
    timeOut();
    EXPECT_TRUE(fakes.process->ended());
    ASSERT_TRUE(lobby->waitForMessages(1));
    EXPECT_EQ(restoreRequests(), 1u);
}

}  // namespace
