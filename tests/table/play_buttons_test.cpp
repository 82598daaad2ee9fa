// The answers to a prompt: the operation buttons 听 吃 碰 杠 胡 过 and the right click on
// the table, the claim frames their senders queue with the meld staged in the own
// records, and the ready-hand declaration with the tiles it raises.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "play_rig.h"
#include "support/mouse_events.h"
#include "table/play.h"

namespace {

using testsupport::frameMatches;

using playtest::kPass;

class Buttons : public playtest::TurnTest {
  protected:
    void clickButton(int k) { testsupport::click(form().Pic1, form().Operation[k].rect().center()); }
    QString buttonPicture(int k) { return form().Operation[k].pictureSource(); }
    // The own slots from..to as (kind, code, sprite).
    std::vector<state::TileSlot> ownSlots(int from, int to) {
        return {seat(0).mj.begin() + from, seat(0).mj.begin() + to + 1};
    }
    // The pending discard: 7条 from the left seat, its sprite 120.
    void pendingDiscard(int16_t tile = 0x27) { pending(1, 120, tile); }
};

TEST_F(Buttons, EachClaimNamesItsTilesAndStagesItsMeld) {
    // Slots: a peng of 3筒 in 1..3 (sprites 0..2), reserved 4..6, concealed from 7 (sprites
    // 3 on): 4万 5万 7条 7条 7条 7条 3筒.
    const std::vector<int16_t> held = {0x44, 0x45, 0x27, 0x27, 0x27, 0x27, 0x83};
    const state::TileSlot untouched{0, 0, -1};
    const struct {
        const char* name;
        std::function<void(table::Play&)> send;
        const char* frame;
        std::vector<state::TileSlot> staged;  // slots 4..6 afterwards
        bool answered;                        // SendPass afterwards
    } cases[] = {
        // A chi of the discarded 3万 with 4万 (slot a) and 5万 (slot b): in that order.
        {"chi", [](table::Play& p) { p.Send_ChiPai(7, 8); }, "cmd=7 seat=1 seq=17 b8=0004204420452043 echo=1234",
         {{2, 0x44, 3}, {2, 0x45, 4}, {2, 0x43, 120}}, true},
        {"peng", [](table::Play& p) { p.Send_PengPai(0x27); }, "cmd=7 seat=1 seq=17 b8=0008202720272027 echo=1234",
         {{3, 0x27, 5}, {3, 0x27, 6}, {3, 0x27, 120}}, true},
        {"gang", [](table::Play& p) { p.Send_GangPai(9); }, "cmd=7 seat=1 seq=17 b8=0010204320432043 echo=1234",
         {{4, 0x27, 5}, {4, 0x27, 6}, {4, 0x27, 7}}, true},
        {"angang", [](table::Play& p) { p.Send_AnGang(9); }, "cmd=7 seat=1 seq=17 b8=0020202720272027 echo=1234",
         {{5, 0x27, 5}, {5, 0x27, 6}, {5, 0x27, 7}}, true},
        {"kai gang: the added tile only", [](table::Play& p) { p.Send_KaiGang(13); },
         "cmd=7 seat=1 seq=17 b8=0040208320832083 echo=1234", {{6, 0x83, 9}, untouched, untouched}, true},
        {"hu", [](table::Play& p) { p.Send_HuPai(); }, "cmd=7 seat=1 seq=17 b8=0080000000000000 echo=1234",
         {untouched, untouched, untouched}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        layOwnHand({0x83}, held);
        ownPrompt(0);
        pendingDiscard(0x43);
        const auto concealed = ownSlots(7, 13);
        c.send(play());
        const auto sent = queued();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_TRUE(frameMatches(c.frame, sent[0]));
        EXPECT_EQ(ownSlots(4, 6), c.staged);
        EXPECT_EQ(hand().SendPass, c.answered);
        // Nothing moves until the server's broadcast: the hand and its count stay.
        EXPECT_EQ(ownSlots(7, 13), concealed);
        EXPECT_EQ(seat(0).first, 7);
        EXPECT_EQ(seat(0).sum, 7);
        EXPECT_EQ(seat(0).meldEnd, 6);
    }
}

TEST_F(Buttons, APengWithoutAPairInHandPassesInstead) {
    layOwnHand({}, {0x27, 0x41, 0x42});
    ownPrompt(table::OpPeng | table::OpPass);
    pendingDiscard(0x27);
    clickButton(table::BtnPeng);
    const auto sent = queued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(frameMatches(kPass, sent[0]));
    EXPECT_EQ(ownSlots(1, 3), std::vector<state::TileSlot>(3));
    EXPECT_TRUE(hand().SendPass);
}

TEST_F(Buttons, OnlyAnOfferedButtonCountsAndOnlyOncePerPrompt) {
    layOwnHand({}, {0x27, 0x27, 0x41, 0x42});
    pendingDiscard();
    ownPrompt(table::OpPeng | table::OpPass);
    auto& f = form();
    // 吃 shows, grey: not offered, so its click does nothing.
    ASSERT_TRUE(f.Operation[table::BtnChi].visible());
    play().Operation_Click(table::BtnChi);
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(hand().AnswerState, 0);
    EXPECT_TRUE(anyButtonShown());

    clickButton(table::BtnPass);
    EXPECT_EQ(queued().size(), 1u);
    EXPECT_EQ(hand().AnswerState, 1);
    EXPECT_EQ(hand().Oper_Click, (std::array<int16_t, 6>{}));
    // No further click or right click counts, not even on buttons made to show again.
    for (int k = 0; k <= 5; ++k) f.Operation[k].setVisible(true);
    hand().Oper_Click.fill(2);
    for (int k = 0; k <= 5; ++k) play().Operation_Click(k);
    clickTable(2);
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(hand().AnswerState, 1);

    // The next prompt opens the answer again.
    ownPrompt(table::OpPeng | table::OpPass);
    clickButton(table::BtnPeng);
    const auto sent = queued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(frameMatches("cmd=7 seat=1 seq=17 b8=0008202720272027 echo=1234", sent[0]));
}

TEST_F(Buttons, EachAnswerHidesTheButtonsAndKeepsOrStopsTheClock) {
    // Another seat's 7条 offered for peng to a hand of 4 tiles (no discard due), or 胡 offered
    // with 14 tiles (a discard due). With a ready hand declared a prompt without peng or
    // kong counts 0 seconds itself, so those prompts offer a kong too.
    const struct {
        const char* name;
        int offer;
        bool discardDue;
        bool tingShown;
        bool answered;  // SendPass before the click
        int button;     // Operation index, or -2 for a right click on the table
        std::vector<std::string> frames;
        std::vector<QString> voices;
        bool clockRuns;
        int countdown;
    } cases[] = {
        {"碰", table::OpPeng | table::OpPass, false, false, false, table::BtnPeng,
         {"cmd=7 seat=1 seq=17 b8=0008202720272027 echo=1234"}, {"v27101302.wav"}, false, 8},
        {"胡 leaves the clock running", table::OpHu | table::OpPass, true, false, false, table::BtnHu,
         {"cmd=7 seat=1 seq=17 b8=0080000000000000 echo=1234"}, {"v27101309.wav"}, true, 15},
        {"过 on another seat's discard stops the clock", table::OpPeng | table::OpPass, false, false, false,
         table::BtnPass, {kPass}, {}, false, 8},
        {"过 on the own draw: the clock runs on", table::OpHu | table::OpPass, true, false, false, table::BtnPass,
         {kPass}, {}, true, 15},
        {"过 on the own draw, ready hand declared: the clock runs out", table::OpHu | table::OpPass | table::OpGang, true, true, false,
         table::BtnPass, {kPass}, {}, true, 0},
        {"过 with an answer queued: nothing sent", table::OpPeng | table::OpPass, false, false, true, table::BtnPass,
         {}, {}, false, 8},
        {"a right click on the table", table::OpPeng | table::OpHu, false, false, false, -2, {kPass}, {}, false, 8},
        {"a right click on the own draw, ready hand declared: the clock runs on", table::OpHu | table::OpGang, true, true, false, -2,
         {kPass}, {}, true, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        layOwnHand({}, c.discardDue ? std::vector<int16_t>(14, 0x27) : std::vector<int16_t>{0x27, 0x27, 0x41, 0x42});
        pendingDiscard();
        hand().TingShown = c.tingShown;
        ownPrompt(c.offer);
        hand().SendPass = c.answered;
        const uint32_t stale = fakes.clock->tickCount() - 5000;
        client->tableState().CountdownStamp = stale;
        voices();
        if (c.button == -2)
            clickTable(2);
        else
            clickButton(c.button);
        const auto sent = queued();
        ASSERT_EQ(sent.size(), c.frames.size());
        for (size_t i = 0; i < sent.size(); ++i) EXPECT_TRUE(frameMatches(c.frames[i], sent[i]));
        EXPECT_EQ(voices(), c.voices);
        auto& t = client->tableState();
        EXPECT_EQ(t.CountdownOn, c.clockRuns);
        EXPECT_EQ(form().Time_Img.visible(), c.clockRuns);
        EXPECT_EQ(t.Countdown, c.countdown);
        // A stop restarts the stamp, except the peng claim's.
        if (!c.clockRuns) {
            EXPECT_EQ(t.CountdownStamp, c.button == table::BtnPeng ? stale : fakes.clock->tickCount());
        }
        EXPECT_FALSE(anyButtonShown());
        for (int k = 0; k <= 5; ++k) {
            EXPECT_FALSE(form().Operation[k].enabled()) << k;
            EXPECT_EQ(buttonPicture(k), QStringLiteral("res:%1").arg(141 + 3 * k)) << k;
        }
        EXPECT_EQ(hand().AnswerState, 1);
        EXPECT_TRUE(hand().SendPass || c.button == table::BtnHu);
        EXPECT_EQ(hand().HuSent, c.button == table::BtnHu);
    }
}

TEST_F(Buttons, ARightOrLeftReleaseThatDoesNotCountDoesNothing) {
    const struct {
        const char* name;
        int offer;
        int button;
    } cases[] = {
        {"a left release", table::OpHu | table::OpPass, 1},
        {"胡 hidden", table::OpPass, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        layOwnHand({}, {0x27, 0x27, 0x41, 0x42});
        ownPrompt(c.offer);
        if (c.button == 2) form().Operation[table::BtnHu].setVisible(false);
        clickTable(c.button);
        EXPECT_TRUE(queued().empty());
        EXPECT_EQ(hand().AnswerState, 0);
        EXPECT_TRUE(client->tableState().CountdownOn);
    }
}

TEST_F(Buttons, TheReadyHandDeclarationRaisesTheTilesThePromptNamed) {
    const struct {
        const char* name;
        bool small;
        std::vector<int> named;  // the prompt's ready-hand tiles
        std::vector<int> raised;  // own slots that rise, in order
    } cases[] = {
        {"no tile qualifies", false, {0x99}, {}},
        {"5条 and both 东", false, {0x11, 0x25}, {5, 8, 9}},
        {"on the small layout", true, {0x25}, {5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.small);
        layOwnHand({}, {0x41, 0x25, 0x26, 0x27, 0x11, 0x11, 0x15, 0x16, 0x81, 0x82, 0x83, 0x45, 0x46, 0x47});
        serverSends(testsupport::CmdPrompt{
            .seat = 1, .seq = 0x11, .offer = table::OpPass, .ting = true, .tingTiles = c.named, .ownSeconds = 15, .echo = 0x1234}
                        .frame());
        ASSERT_FALSE(form().Operation[table::BtnTing].visible());
        const double top = seat(0).handY;
        play().Operation_Click(table::BtnTing);

        const auto sent = queued();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_TRUE(frameMatches("cmd=7 seat=1 seq=17 v=0,0,0,0 b16=01 echo=1234", sent[0]));
        EXPECT_EQ(client->shared().proto.g_readyTing, 2);
        EXPECT_TRUE(hand().SendPass);
        std::vector<int16_t> raisedSprites;
        for (int k = 4; k < 18; ++k) {
            SCOPED_TRACE(k);
            const bool rises = std::find(c.raised.begin(), c.raised.end(), k) != c.raised.end();
            EXPECT_EQ(sprite(ownSprite(k)).enabled(), rises);
            EXPECT_EQ(sprite(ownSprite(k)).top(), rises ? top - 10 * sx() : top);
            if (rises) raisedSprites.push_back(ownSprite(k));
        }
        EXPECT_EQ(hand().TingTiles2, raisedSprites.empty() ? std::vector<int16_t>{0} : raisedSprites);
        EXPECT_EQ(form().Number.caption(), "8");
        EXPECT_EQ(form().Number.foreColor(), 0x00FF00u);
        EXPECT_TRUE(form().Number.visible());
        EXPECT_TRUE(form().Time_Img.visible());
        EXPECT_EQ(client->tableState().CountdownStamp, fakes.clock->tickCount());
        EXPECT_FALSE(anyButtonShown());
        if (raisedSprites.empty()) continue;

        // The raised tiles stay up while the pointer crosses the table; one of them is
        // then discarded by a click, although no discard was allowed by the prompt.
        testsupport::hover(form().Pic1, {5, 5});
        EXPECT_EQ(sprite(raisedSprites[0]).top(), top - 10 * sx());
        EXPECT_FALSE(hand().Click_MJ);
        clickSprite(raisedSprites[0]);
        const auto discard = queued();
        ASSERT_EQ(discard.size(), 1u);
        EXPECT_EQ(discard[0][3], 2);
        EXPECT_EQ(client->shared().proto.g_readyTing, 3);
    }
}

}  // namespace
