// The own tiles under the mouse: a click that discards (the prompt answered with a pass
// first, the tile lying at the table's centre before the server answers, the hand closed
// up), a right click elsewhere that declines while 胡 shows, the gates that ignore a click,
// and the tile that rises under the pointer.

#include <gtest/gtest.h>

#include <algorithm>

#include "play_rig.h"
#include "support/mouse_events.h"
#include "table/play.h"

namespace {

using testsupport::frameMatches;

using playtest::kPass;
// The own hand: 1 2 3万, 5 6 7条, 1 2 3筒, 东 东 中 發, then 9条 drawn.
using playtest::kHeld;
constexpr int16_t kDrawn = 0x29;

class Clicks : public playtest::TurnTest {
  protected:
    // The wall tile the tests click and hover, standing as the hand start shows the walls.
    static constexpr int kWallTile = 100;
    void SetUp() override {
        TurnTest::SetUp();
        sprite(kWallTile).setVisible(true);
    }
    // The own slot holding `code`.
    int slotOf(int16_t code) {
        for (int k = seat(0).first; k < seat(0).first + seat(0).sum; ++k)
            if (seat(0).mj[static_cast<size_t>(k)].tile == code) return k;
        ADD_FAILURE() << "no slot holds " << code;
        return seat(0).first;
    }
    // The own turn: the hand dealt and drawn, the prompt offering hu and pass.
    void ownTurn() {
        ownHand(kHeld, kDrawn);
        ownPrompt(table::OpHu | table::OpPass);
    }
    // The picture resource of sprite i as a number.
    int res(int i) { return resOf(i); }
    // The own standing picture of a code.
    // (rows of the picture sets: honours, 条, 万, 筒).
    static int standing(int16_t code) {
        const int row = code >> 4 == 1 ? 0 : code >> 4 == 2 ? 1 : code >> 4 == 4 ? 2 : 3;
        return 345 + 9 * row + (code & 15) - 1;
    }
};

TEST_F(Clicks, AClickOnAnOwnTileAnswersWithAPassThenDiscardsItAtOnce) {
    const struct {
        const char* name;
        int16_t code;
        int button;
        const char* discard;  // the CmdDiscard queued after the pass
        int lying;            // the picture of the tile lying in the own view
        std::vector<int16_t> rest;  // the other 13 in the hand's order
    } cases[] = {
        // 5条 from within the hand: value 1 = 1, value 3 = &H4025.
        {"5条 from the hand", 0x25, 1, "cmd=2 seat=1 seq=17 v=0,1,0,16421 echo=1234", 214,
         {0x81, 0x82, 0x83, 0x41, 0x42, 0x43, 0x26, 0x27, 0x29, 0x11, 0x11, 0x15, 0x16}},
        {"the tile just drawn", kDrawn, 1, "cmd=2 seat=1 seq=17 v=0,0,0,16425 echo=1234", 218,
         {0x81, 0x82, 0x83, 0x41, 0x42, 0x43, 0x25, 0x26, 0x27, 0x11, 0x11, 0x15, 0x16}},
        {"a right click in the own turn", 0x25, 2, "cmd=2 seat=1 seq=17 v=0,1,0,16421 echo=1234", 214,
         {0x81, 0x82, 0x83, 0x41, 0x42, 0x43, 0x26, 0x27, 0x29, 0x11, 0x11, 0x15, 0x16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setup().ResetHandState();
        ownTurn();
        auto& h = hand();
        auto& t = client->tableState();
        const int16_t index = ownSprite(slotOf(c.code));

        clickSprite(index, c.button);
        const auto sent = queued();
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_TRUE(frameMatches(kPass, sent[0]));
        EXPECT_TRUE(frameMatches(c.discard, sent[1]));

        // The tile lies face up at the centre, behind everything else there.
        EXPECT_EQ(sprite(index).rect(), QRectF((1024 - 48) / 2.0, (768 - 78) / 2.0, 36, 50));
        EXPECT_EQ(res(index), c.lying);
        EXPECT_EQ(form().Pic1.elements().front(), &sprite(index));
        EXPECT_EQ(h.isMyClickMJ, c.code);
        EXPECT_EQ(t.LastDiscardImg, index);
        EXPECT_EQ(h.LastDiscarder, 0);
        // The rest closes up in the hand's order, and the count waits for the server.
        EXPECT_EQ(seat(0).sum, 14);
        EXPECT_EQ(ownCodes(4, 13), c.rest);
        for (int k = 4; k <= 16; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(sprite(ownSprite(k)).rect(), QRectF(seat(0).handX + k * 48, seat(0).handY, 48, 78));
            EXPECT_EQ(res(ownSprite(k)), standing(seat(0).mj[static_cast<size_t>(k)].tile));
        }
        EXPECT_EQ(h.TileW[0], 48);
        // The prompt is answered: no button, no clock.
        EXPECT_EQ(h.AnswerState, 2);
        EXPECT_FALSE(h.Click_MJ);
        EXPECT_TRUE(h.SendPass);
        EXPECT_FALSE(anyButtonShown());
        EXPECT_FALSE(t.CountdownOn);
        EXPECT_FALSE(form().Time_Img.visible());

        // A second discard in the same turn sends nothing and moves nothing.
        const auto before = snapshot();
        clickSprite(ownSprite(4));
        clickSprite(ownSprite(5), 2);
        EXPECT_TRUE(queued().empty());
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(Clicks, TheSmallLayoutLaysTheDiscardAndTheHandAtItsSizes) {
    open(true);
    ownTurn();
    const int16_t index = ownSprite(slotOf(0x25));
    clickSprite(index);
    EXPECT_EQ(queued().size(), 2u);
    EXPECT_EQ(sprite(index).width(), 28);
    EXPECT_EQ(sprite(index).height(), 39);
    for (int k = 4; k <= 16; ++k) EXPECT_EQ(sprite(ownSprite(k)).left(), seat(0).handX + k * 38) << k;
}

TEST_F(Clicks, AHandThatCallsForNoDiscardOnlyPasses) {
    // A tile the hand-size test subtracts: 14 tiles allow the click, but the hand does
    // not call for a discard, so nothing is shown as discarded either.
    ownTurn();
    hand().FlowerCount[0] = 1;
    const int16_t index = ownSprite(slotOf(0x25));
    const QRectF place = sprite(index).rect();
    const auto codes = ownCodes(4, 14);
    clickSprite(index);
    const auto sent = queued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(frameMatches(kPass, sent[0]));
    EXPECT_EQ(sprite(index).rect(), place);
    EXPECT_EQ(ownCodes(4, 14), codes);
    EXPECT_EQ(hand().isMyClickMJ, 0);
    EXPECT_EQ(hand().AnswerState, 2);
    EXPECT_FALSE(anyButtonShown());
}

TEST_F(Clicks, ClicksThatTheGatesIgnore) {
    const struct {
        const char* name;
        bool loggedIn;
        int16_t answerState;
        int16_t readyTing;
        bool clickMJ;  // after the prompt
        int frames;    // queued by the click on an own tile
    } cases[] = {
        {"before the login", false, 0, 0, true, 0},
        {"after the pump answered", true, 3, 0, true, 0},
        {"after the pump answered, with the ready-hand discard due", true, 3, 2, false, 1},
        {"the ready-hand discard without a discard allowed", true, 0, 2, false, 1},
        {"no discard allowed", true, 0, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setup().ResetHandState();
        ownTurn();
        client->pumpState().LoggedIn = c.loggedIn;
        auto& h = hand();
        h.AnswerState = c.answerState;
        h.Click_MJ = c.clickMJ;
        h.SendPass = true;  // the ready-hand declaration answered the prompt
        auto& ting = client->shared().proto.g_readyTing;
        ting = c.readyTing;
        const auto before = snapshot();
        clickSprite(ownSprite(slotOf(0x25)));
        EXPECT_EQ(queued().size(), static_cast<size_t>(c.frames));
        if (c.frames == 0) {
            EXPECT_EQ(snapshot(), before);
            EXPECT_EQ(h.isMyClickMJ, 0);
        } else {
            EXPECT_EQ(h.isMyClickMJ, 0x25);
            EXPECT_EQ(ting, 3);
        }
    }
}

TEST_F(Clicks, ARightClickOutsideTheHandDeclinesWhileHuShows) {
    const struct {
        const char* name;
        int offer;
        bool otherSeatsDiscard;  // 13 own tiles: the offer concerns another seat's discard
        bool tingShown;
        bool answered;  // an answer was queued before
        int button;
        int passes;
        bool buttonsHidden;
        bool clockRuns;
        int countdown;  // Countdown afterwards (the prompt's is 15)
    } cases[] = {
        {"on the own draw: the clock runs on", table::OpHu | table::OpPass, false, false, false, 2, 1, true, true, 15},
        {"on the own draw, ready hand declared: the clock runs out", table::OpHu, false, true, false, 2, 1, true, true, 0},
        {"on another seat's discard: the clock stops", table::OpHu | table::OpPeng, true, false, false, 2, 1, true, false, 8},
        {"an answer queued already", table::OpHu, false, false, true, 2, 0, true, true, 15},
        {"胡 hidden", table::OpPass | table::OpPeng, false, false, false, 2, 0, false, true, 15},
        {"a left click", table::OpHu, false, false, false, 1, 0, false, true, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setup().ResetHandState();
        ownHand(kHeld, c.otherSeatsDiscard ? 0 : kDrawn);
        dealSteps(1, std::vector<int16_t>(4));  // another seat's hand
        hand().TingShown = c.tingShown;
        hand().SendPass = c.answered;
        ownPrompt(c.offer);
        hand().SendPass = c.answered;
        // Every shown prompt shows 胡, lit or grey.
        form().Operation[table::BtnHu].setVisible(c.buttonsHidden || c.button == 1);
        // A wall tile, then a tile of the left seat's hand.
        for (const int target : {kWallTile, static_cast<int>(seat(1).mj[4].ind)}) {
            SCOPED_TRACE(target);
            clickSprite(target, c.button);
        }
        const auto sent = queued();
        ASSERT_EQ(sent.size(), static_cast<size_t>(c.passes));
        if (c.passes) { EXPECT_TRUE(frameMatches(kPass, sent[0])); }
        EXPECT_EQ(!anyButtonShown(), c.buttonsHidden);
        if (c.buttonsHidden) {
            for (int k = 0; k <= 5; ++k) EXPECT_FALSE(form().Operation[k].enabled()) << k;
        }
        EXPECT_EQ(client->tableState().CountdownOn, c.clockRuns);
        EXPECT_EQ(client->tableState().Countdown, c.countdown);
        // The stage leaves the answer state and the own hand alone.
        EXPECT_EQ(hand().AnswerState, 0);
        EXPECT_EQ(hand().isMyClickMJ, 0);
    }
}

TEST_F(Clicks, TheOwnTileUnderThePointerRisesWithTheTileCursor) {
    ownHand(kHeld, kDrawn);
    auto& c = seat(0);
    ASSERT_EQ(c.handY, 564);
    const int16_t a = ownSprite(5), b = ownSprite(6);
    auto top = [&](int16_t i) { return sprite(i).top(); };
    auto tileCursor = [&] {
        return form().Pic1.cursor().pixmap().cacheKey() == form().handCursor().pixmap().cacheKey() &&
               form().Pic1.cursor().shape() == form().handCursor().shape();
    };

    hoverSprite(a);
    EXPECT_EQ(top(a), 554);
    EXPECT_TRUE(tileCursor());
    // To the next tile: the first goes down in the same move.
    hoverSprite(b);
    EXPECT_EQ(top(a), 564);
    EXPECT_EQ(top(b), 554);
    EXPECT_EQ(sprite(b).rect().size(), QSizeF(48, 78));
    // Over a wall tile: the arrow, nothing moves.
    hoverSprite(kWallTile);
    EXPECT_EQ(form().Pic1.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(top(b), 554);

    // Over the bare table the raised tile drops unless the pointer stays over it or
    // within 10 px below it; on the edge it drops.
    const QRectF r = sprite(b).rect();
    const struct {
        const char* name;
        QPointF at;
        bool stays;
    } moves[] = {
        {"inside", r.center(), true},
        {"9 px below", {r.center().x(), r.bottom() + 9}, true},
        {"10 px below", {r.center().x(), r.bottom() + 10}, false},
        {"on the left edge", {r.left(), r.center().y()}, false},
        {"on the right edge", {r.right(), r.center().y()}, false},
        {"on the top edge", {r.center().x(), r.top()}, false},
        {"far away", {5, 5}, false},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.name);
        sprite(b).setTop(554);
        client->tableWindow().Pic1_MouseMove(m.at.x(), m.at.y());
        EXPECT_EQ(top(b) == 554, m.stays);
    }
}

TEST_F(Clicks, NothingRisesBetweenHandsOrWhileWatching) {
    const struct {
        const char* name;
        bool pressed, watching;
        bool rises;  // a hovered own tile; a raised one drops as the pointer leaves it
    } cases[] = {
        {"a hand played", true, false, true},
        {"between hands", false, false, false},
        {"watching", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setup().ResetHandState();
        ownHand(kHeld, kDrawn);
        client->tableState().AnNiuPressed[2] = c.pressed;
        client->shared().launch.WatchMode = c.watching;
        const int16_t a = ownSprite(5), b = ownSprite(7);
        hoverSprite(a);
        EXPECT_EQ(sprite(a).top() == 554, c.rises);
        if (!c.rises) { EXPECT_EQ(form().Pic1.cursor().shape(), Qt::ArrowCursor); }
        sprite(b).setTop(554);
        testsupport::hover(form().Pic1, {5, 5});
        EXPECT_EQ(sprite(b).top() == 564, c.rises);
    }
}

TEST_F(Clicks, TheTablesMoveKeepsTheOwnHandInsideTheRecord) {
    // A count that runs past the record's last slot is cut to end at slot 23.
    ownHand(kHeld, kDrawn);
    seat(0).sum = 21;
    testsupport::hover(form().Pic1, {5, 5});
    EXPECT_EQ(seat(0).sum, 20);
    EXPECT_FALSE(fakes.process->ended());
}

TEST_F(Clicks, AMoveOverATileClearsTheKoupaiHover) {
    ownHand(kHeld, kDrawn);
    auto& hover = client->tableWindow().KoupaiHover;
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        form().imgKoupai[0].setVisible(shown);
        hover = {true, true};
        hoverSprite(kWallTile);
        EXPECT_EQ(hover[0], !shown);
        EXPECT_EQ(hover[1], !shown);
    }
}

}  // namespace
