// A win and the reveal it opens: the hand's first win marks the score window and stands
// an own win's discard beside the hand; then a click turns a logged concealed kong's tile
// or a named wall tile face up, the wall closing up behind the latter.

#include <gtest/gtest.h>

#include "common/tiles.h"
#include "play_rig.h"

namespace {

namespace ui = platform::ui;
using table::OpHu;
using table_window::Side;

class Win : public playtest::TurnTest {
  protected:
    void hu(int v) {
        std::array<int16_t, 3> tiles{};
        int16_t count = 0;
        play().ShowTableAction(OpHu, mask(v), tiles, count);
    }
    table_window::Score& score() { return client->tableWindow().score(); }
    // The wall's ends as a meld-layout frame of the own seat names them, with the back
    // end at `tail` and the front at `head`.
    void nameWallEnds(int16_t tail, int16_t head, std::array<int, 5> bytes) {
        hand().WallTail = tail;
        hand().WallHead = head;
        hand().TailCount = 0;
        serverSends(testsupport::CmdMeldLayout(mask(0), {0, 0, 0, 0}, bytes));
    }
    void press(int i, int button = 1) { play().MJ_Image_MouseDown(static_cast<int16_t>(i), button); }
    bool ended() { return fakes.process->ended(); }
};

TEST_F(Win, TheFirstWinMarksTheScoreWindowAndStandsAnOwnWinsDiscard) {
    const struct {
        const char* name;
        bool small;
        int view;
        int held, flowers;
        bool stands;  // the discard beside the hand
        QRectF place;
    } cases[] = {
        {"the left seat", false, 1, 13, 0, false, {}},
        {"own, on its own draw", false, 0, 14, 0, false, {}},
        {"own, on its own draw with a flower", false, 0, 15, 1, false, {}},
        {"own, on a discard", false, 0, 13, 0, true, {19 + 48 * 16 + 72, 564, 48, 78}},
        {"own, on a discard, small", true, 0, 13, 0, true, {15 + 48 * 16 + 38 + 19, 441, 38, 61}},
        {"own, on a discard with a flower", false, 0, 14, 1, true, {19 + 48 * 17 + 72, 564, 48, 78}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.small);
        ASSERT_EQ(client->tableWindow().windowIfLoaded(Side::Score), nullptr);
        std::vector<int16_t> held;
        for (int k = 0; k < c.held; ++k) held.push_back(static_cast<int16_t>(0x41 + k % 9));
        layOwnHand({}, held);
        hand().FlowerCount[0] = static_cast<int16_t>(c.flowers);
        pending(1, 100, 0x35);
        auto sprites = snapshot();
        hu(c.view);
        ASSERT_FALSE(ended());

        // Loaded to be coloured, and hidden: every name red and column black, then the
        // winner's blue; the total lists keep their red.
        const auto* window = client->tableWindow().windowIfLoaded(Side::Score);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(hand().WinSeat, c.view);
        for (int k = 0; k <= 3; ++k) {
            EXPECT_EQ(score().ID[k].foreColor(), k == c.view ? 0xFF0000u : 0xFFu) << k;
            EXPECT_EQ(score().State(k).foreColor(), k == c.view ? 0xFF0000u : 0u) << k;
            EXPECT_EQ(score().State(k + 4).foreColor(), 0x0000FFu) << k + 4;
        }
        if (c.view == 0) {
            EXPECT_EQ(hand().TileW[0], c.small ? 38 : 48);
            EXPECT_EQ(hand().TileH[0], c.small ? 61 : 78);
        }
        if (c.stands) {
            EXPECT_EQ(sprite(100).rect(), c.place);
            EXPECT_EQ(resOf(100), lyingFace(0x35, 0));
            sprites[100] = snapshot()[100];
        }
        EXPECT_EQ(snapshot(), sprites);

        // A second win in the hand changes nothing.
        sprites = snapshot();
        hu(c.view == 2 ? 3 : 2);
        ASSERT_FALSE(ended());
        EXPECT_EQ(hand().WinSeat, c.view);
        for (int k = 0; k <= 3; ++k) {
            EXPECT_EQ(score().ID[k].foreColor(), k == c.view ? 0xFF0000u : 0xFFu) << k;
            EXPECT_EQ(score().State(k).foreColor(), k == c.view ? 0xFF0000u : 0u) << k;
        }
        EXPECT_EQ(snapshot(), sprites);
        EXPECT_FALSE(window->isVisible());
    }
    // An own win on a discard while none is pending ends the client.
    open(false);
    layOwnHand({}, {0x41, 0x42, 0x43, 0x44});
    client->tableState().LastDiscardImg = -1;
    hu(0);
    expectFailurePath();
}

TEST_F(Win, AfterAWinANamedWallTileTurnsFaceUpIntoItsPlaceInTheRow) {
    const struct {
        const char* name;
        bool small;
        bool won;
        std::array<int, 5> bytes;  // frame bytes 16 to 20
        std::vector<int> clicks;   // wall positions, in order
        std::vector<int> revealed; // the entries that turn up
    } cases[] = {
        {"before a win", false, false, {0x11, 0x12, 0x23, 0x24, 0x25}, {41, 96, 98}, {}},
        // The front's first tile, clicked first, still goes to the third place; a second
        // click on it changes nothing.
        {"the third tile first", false, true, {0x11, 0x12, 0x23, 0x24, 0x25}, {96, 96}, {2}},
        {"the third tile first, small", true, true, {0x11, 0x12, 0x23, 0x24, 0x25}, {96}, {2}},
        {"the back end's two only", false, true, {0x11, 0x12, 0, 0, 0}, {96, 38, 41}, {1, 0}},
        // A gap: the front's first tile keeps its own position and the absent entry
        // reveals nothing.
        {"a gap", false, true, {0x33, 0, 0x47, 0, 0}, {41, 38, 96}, {0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.small);
        nameWallEnds(41, 96, c.bytes);
        // No wall tile of the deal to move: the close-up's moves fail and are skipped.
        hand().DrawnTileIndex2 = 200;
        if (c.won) hand().WinSeat = 2;
        auto sprites = snapshot();
        for (int i : c.clicks) press(i);
        ASSERT_FALSE(ended());

        const std::array<int, 5> position = {41, 38, 96, 97, 98};
        for (int i : c.revealed) {
            const int p = position[static_cast<size_t>(i)];
            EXPECT_EQ(sprite(p).rect(), QRectF((400 + 45 * i) * sx(), 340 * sy(), 45 * sx(), 60 * sy())) << i;
            EXPECT_EQ(resOf(p), lyingFace(static_cast<int16_t>(c.bytes[static_cast<size_t>(i)]), 0)) << i;
            EXPECT_EQ(hand().TailPos[static_cast<size_t>(i)], -1) << i;
            sprites[static_cast<size_t>(p)] = snapshot()[static_cast<size_t>(p)];
        }
        EXPECT_EQ(snapshot(), sprites);
    }
}

TEST_F(Win, TheWallClosesUpBehindARevealedTile) {
    constexpr int kDrawn = 50;  // DrawnTileIndex2
    const struct {
        const char* name;
        int16_t tail, head;
        std::array<int, 5> bytes;
        std::vector<int> gone;  // entries already revealed
        int click;
        std::vector<std::pair<int, int>> moves;  // sprite, to the place the other had
        int behind;                              // the sprite sent behind, -1 none
    } cases[] = {
        {"odd back end, its tile", 41, 96, {1, 1, 1, 1, 1}, {}, 41, {{kDrawn, 41}}, -1},
        {"odd back end on the top wall", 73, 96, {1, 1, 1, 1, 1}, {}, 73, {{kDrawn, 73}}, kDrawn},
        {"odd back end, an upper tile", 41, 96, {1, 1, 1, 1, 1}, {}, 38, {}, -1},
        // The back end at 0 is still in the wall.
        {"even back end at 0, its second tile", 0, 96, {1, 1, 1, 1, 1}, {}, 1, {{kDrawn, 0}, {0, 1}}, -1},
        {"even back end, its tile", 60, 96, {1, 1, 1, 1, 1}, {}, 60, {{kDrawn, 60}}, -1},
        {"even back end, the second after the first", 60, 96, {1, 1, 1, 1, 1}, {0}, 61, {{kDrawn, 61}}, -1},
        {"front, the head's stack's lower tile", 41, 20, {1, 1, 1, 1, 1}, {}, 21, {{20, 21}}, -1},
        {"front at 0 and 1", 41, 0, {1, 1, 1, 1, 1}, {}, 1, {{0, 1}}, -1},
        {"front on the top wall", 41, 70, {1, 1, 1, 1, 1}, {}, 71, {{70, 71}}, 70},
        {"front, the tile before it revealed", 41, 20, {1, 1, 1, 1, 1}, {2}, 21, {}, -1},
        {"front, the tile before it not named", 41, 20, {1, 1, 0, 1, 1}, {}, 21, {}, -1},
        {"front, the head itself", 41, 21, {1, 1, 1, 1, 1}, {}, 21, {}, -1},
        {"front, an even tile", 41, 20, {1, 1, 1, 1, 1}, {}, 20, {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false);
        nameWallEnds(c.tail, c.head, c.bytes);
        for (int i : c.gone) hand().TailPos[static_cast<size_t>(i)] = -1;
        hand().DrawnTileIndex2 = kDrawn;
        hand().WinSeat = 0;
        for (int i = 0; i <= 135; ++i) sprite(i).setVisible(true);
        const auto before = snapshot();
        std::vector<QRectF> places;
        for (int i = 0; i <= 135; ++i) places.push_back(sprite(i).rect());
        press(c.click);
        ASSERT_FALSE(ended());

        auto expected = before;
        for (const auto& [moved, to] : c.moves) {
            EXPECT_EQ(sprite(moved).rect(), QRectF(places[static_cast<size_t>(to)].topLeft(),
                                                   places[static_cast<size_t>(moved)].size()))
                << moved << " to " << to;
            expected[static_cast<size_t>(moved)] = snapshot()[static_cast<size_t>(moved)];
        }
        EXPECT_EQ(sprite(c.click).rect().topLeft().y(), 340);
        expected[static_cast<size_t>(c.click)] = snapshot()[static_cast<size_t>(c.click)];
        EXPECT_EQ(snapshot(), expected);
        if (c.behind >= 0) {
            EXPECT_EQ(frontToBack().back(), name(c.behind));
        }
    }
}

TEST_F(Win, AConcealedKongsLoggedTileTurnsToItsFaceOnce) {
    auto& h = hand();
    h.WallSlotA = {12, 13};
    h.WallSlotB = {0x35, 0x47};
    h.WallSlotC = {1, 3};
    h.WallSlotN = 1;
    // Before a win nothing turns.
    auto sprites = snapshot();
    press(12);
    EXPECT_EQ(snapshot(), sprites);
    EXPECT_EQ(h.WallSlotA[0], 12);

    h.WinSeat = 3;
    press(12);
    ASSERT_FALSE(ended());
    EXPECT_EQ(resOf(12), lyingFace(0x35, 1));
    EXPECT_TRUE(sprite(12).visible());
    EXPECT_EQ(h.WallSlotA[0], -1);
    // A second click finds no entry, and neither does an entry past the log's count.
    sprites = snapshot();
    press(12);
    press(13);
    EXPECT_EQ(snapshot(), sprites);
    EXPECT_EQ(h.WallSlotA[1], 13);
}

TEST_F(Win, ARightClickThatPassesStillReveals) {
    nameWallEnds(41, 96, {0x11, 0x12, 0x23, 0x24, 0x25});
    hand().DrawnTileIndex2 = 200;
    hand().WinSeat = 1;
    ownPrompt(OpHu | table::OpPass);
    ASSERT_TRUE(form().Operation[table::BtnHu].visible());
    queued();
    press(97, ui::kRightButton);
    ASSERT_FALSE(ended());
    const auto sent = queued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][3], 7);
    EXPECT_EQ(sent[0][9], table::OpPass);
    EXPECT_EQ(sprite(97).rect(), QRectF(535, 340, 45, 60));
    EXPECT_EQ(resOf(97), lyingFace(0x24, 0));
}

}  // namespace
