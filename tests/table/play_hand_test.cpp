// The hand's display order: sorting a seat's concealed slots with the jing tiles in
// front and repainting their sprites, and finding an own concealed tile by its sprite.

#include <gtest/gtest.h>

#include "common/tiles.h"
#include "play_rig.h"
#include "table/tile_pictures.h"

namespace {

using HandOrder = playtest::PlayTest;

TEST_F(HandOrder, ArrangeHandSortsRepaintsAndBringsTheJingToTheFront) {
    const struct {
        const char* name;
        int view, first;
        int16_t jing1, jing2;
        std::vector<int16_t> codes;
        std::vector<int> pictures;
        int16_t jing1Count, jing2Count;
    } cases[] = {
        {"no jing known", 0, 4, 0, 0, {0x45, 0x82, 0x11, 0x43, 0x89, 0x27}, {373, 380, 365, 367, 360, 345}, 0, 0},
        {"main and secondary jing", 0, 4, 0x43, 0x44, {0x81, 0x43, 0x44, 0x43, 0x26}, {365, 365, 366, 372, 359}, 2, 1},
        {"only the secondary jing", 0, 4, 0x19, 0x44, {0x81, 0x44, 0x26}, {366, 372, 359}, 0, 1},
        {"lying faces of another view", 2, 4, 0, 0, {0x45, 0x82}, {301, 295}, 0, 0},
        // Four kongs and a pair reach slot 23 with a draw: the own codes' copy has room.
        {"slots 20 to 23", 0, 20, 0x11, 0, {0x27, 0x11, 0x11, 0x23}, {345, 345, 356, 360}, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setup().ResetHandState();
        hand().JingTile1 = c.jing1;
        hand().JingTile2 = c.jing2;
        auto& s = seat(c.view);
        s.first = static_cast<int16_t>(c.first);
        for (size_t i = 0; i < c.codes.size(); ++i) {
            auto& slot = s.mj.at(c.first + i);
            slot.tile = c.codes[i];
            slot.ind = static_cast<int16_t>(40 + i);
            // As they stood before the sort.
            const int16_t face = c.view == 0 ? common::TileFace(slot.tile, 4) : common::TileFace(slot.tile, c.view);
            table::SetMJImage(form(), client->imageIds(), slot.ind, face);
        }
        const int n = static_cast<int>(c.codes.size());
        play().ArrangeHand(static_cast<uint8_t>(c.view), static_cast<int16_t>(n));
        EXPECT_EQ(pictures(c.view, c.first, n), c.pictures);
        EXPECT_EQ(s.jing1Count, c.jing1Count);
        EXPECT_EQ(s.jing2Count, c.jing2Count);
        for (int i = 0; i < n; ++i) EXPECT_EQ(s.mj.at(static_cast<size_t>(c.first + i)).ind, 40 + i);
    }
}

TEST_F(HandOrder, OnceAJingIsKnownOnlyTheOwnSlotsThatChangedAreRepainted) {
    const std::vector<int16_t> codes = {0x81, 0x43, 0x44, 0x43, 0x26};
    for (int16_t jing : {int16_t{0}, int16_t{0x43}}) {
        SCOPED_TRACE(jing);
        setup().ResetHandState();
        hand().JingTile1 = jing;
        hand().JingTile2 = jing ? 0x44 : 0;
        for (size_t i = 0; i < codes.size(); ++i) {
            seat(0).mj.at(4 + i) = {state::TileConcealed, codes[i], static_cast<int16_t>(40 + i)};
            table::SetMJImage(form(), client->imageIds(), static_cast<int16_t>(40 + i), 7);
        }
        play().ArrangeHand(0, 5);
        // With the jing 3万 and 4万 in front, slots 5, 6 and 8 keep their codes and their backs.
        const std::vector<int> shown = pictures(0, 4, 5);
        const std::vector<int> expected = jing ? std::vector<int>{365, 208, 208, 372, 208} : std::vector<int>{372, 365, 365, 366, 359};
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(HandOrder, AnOwnConcealedTileIsFoundByItsSprite) {
    auto& own = seat(0);
    own.first = 4;
    own.sum = 3;
    own.mj[2].ind = 50;  // a meld
    for (int k = 4; k <= 7; ++k) own.mj.at(static_cast<size_t>(k)).ind = static_cast<int16_t>(36 + k);
    const struct {
        int16_t sprite;
        int16_t slot;
    } cases[] = {{40, 4}, {42, 6}, {50, -1}, {43, -1}, {-1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        EXPECT_EQ(play().IndexInHand(c.sprite), c.slot);
        EXPECT_EQ(play().IsInHand(c.sprite), c.slot >= 0);
    }
}

}  // namespace
