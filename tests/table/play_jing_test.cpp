// The jing rows: each seat's row of lying jing tiles laid from its hidden anchor, the
// tiles placed, sized and stacked by view, their pictures by view, later frames that
// reuse the row, and the rows unloaded together.

#include <gtest/gtest.h>

#include "play_rig.h"

namespace {

// The table after a reveal whose jing tiles for the rows are 3万 (&H43) and 东 (&H11).
class JingRows : public playtest::PlayTest {
  protected:
    void SetUp() override {
        PlayTest::SetUp();
        jingTiles();
    }
    void jingTiles() {
        hand().JingTile3 = 0x43;
        hand().JingTile4 = 0x11;
    }
    platform::ui::ControlArray<platform::ui::Image>& row(int v) { return form().jingRow(v); }
    // Tile k of view v's row: place, size, picture and visibility.
    QString tile(int v, int k) {
        const auto& t = row(v)[k];
        return QStringLiteral("%1,%2 %3x%4 %5 %6")
            .arg(t.left())
            .arg(t.top())
            .arg(t.width())
            .arg(t.height())
            .arg(t.pictureSource())
            .arg(t.visible() ? "shown" : "hidden");
    }
    // The position of an element among those of Pic1, 0 at the back.
    int zOf(const platform::ui::Image& img) {
        const auto& e = form().Pic1.elements();
        return static_cast<int>(std::find(e.begin(), e.end(), &img) - e.begin());
    }
};

TEST_F(JingRows, EachViewLaysItsRowFromItsAnchor) {
    const struct {
        const char* name;
        int view, first, second;
        QPointF anchor;
        std::vector<QString> tiles;
        bool lowerInFront;
    } cases[] = {
        {"own seat, counts 2 and 1",
         0,
         2,
         1,
         {452, 430},
         {"493,430 40x58 res:221 shown", "534,430 40x58 res:221 shown",
          "575,430 40x58 res:201 shown"},
         false},
        {"left seat, three",
         1,
         3,
         0,
         {300, 354},
         {"294,374 48x35 res:257 shown", "288,394 48x35 res:257 shown",
          "282,414 48x35 res:257 shown"},
         true},
        {"top seat, three",
         2,
         0,
         3,
         {461, 250},
         {"496,250 34x37 res:273 shown", "531,250 34x37 res:273 shown",
          "566,250 34x37 res:273 shown"},
         false},
        {"right seat, three",
         3,
         1,
         2,
         {736, 354},
         {"742,374 48x35 res:329 shown", "748,394 48x35 res:309 shown",
          "754,414 48x35 res:309 shown"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false);
        jingTiles();
        play().ShowJingTiles(static_cast<uint8_t>(c.view), static_cast<uint8_t>(c.first),
                             static_cast<uint8_t>(c.second));
        EXPECT_EQ(row(c.view)[0].rect().topLeft(), c.anchor);
        EXPECT_FALSE(row(c.view)[0].visible());
        ASSERT_EQ(row(c.view).count(), c.tiles.size() + 1);
        for (size_t k = 1; k <= c.tiles.size(); ++k)
            EXPECT_EQ(tile(c.view, static_cast<int>(k)), c.tiles[k - 1]) << k;
        if (c.lowerInFront) {
            for (int k = 1; k < 3; ++k)
                EXPECT_LT(zOf(row(c.view)[k]), zOf(row(c.view)[k + 1])) << k;
        }
        // The other rows are untouched.
        for (int v = 0; v < 4; ++v)
            if (v != c.view) { EXPECT_EQ(row(v).count(), 1u) << v; }
    }
}

TEST_F(JingRows, TheSmallLayoutCentresOnItsWidthWithTheSameSteps) {
    open(true);
    jingTiles();
    play().ShowJingTiles(0, 1, 1);
    EXPECT_EQ(row(0)[0].rect().topLeft(), QPointF(360, 430));
    EXPECT_EQ(tile(0, 2), "442,430 40x58 res:201 shown");
    play().ShowJingTiles(1, 2, 0);
    EXPECT_EQ(row(1)[0].rect().topLeft(), QPointF(300, 280));
}

TEST_F(JingRows, ALaterFrameReusesTheRow) {
    play().ShowJingTiles(0, 3, 0);
    const QString third = tile(0, 3);
    // A smaller count repaints only its tiles; the third keeps its picture and shows.
    play().ShowJingTiles(0, 0, 2);
    EXPECT_EQ(tile(0, 1), "493,430 40x58 res:201 shown")
        << "the tiles keep their places, the anchor moves";
    EXPECT_EQ(row(0)[0].left(), 472);
    EXPECT_EQ(tile(0, 3), third);
    // A larger count continues from the last tile.
    play().ShowJingTiles(0, 4, 0);
    EXPECT_EQ(tile(0, 4), "616,430 40x58 res:221 shown");
    // Both counts 0 move only the anchor.
    play().ShowJingTiles(0, 0, 0);
    EXPECT_EQ(row(0)[0].left(), 512);
    EXPECT_EQ(row(0).count(), 5u);
    EXPECT_EQ(tile(0, 1), "493,430 40x58 res:221 shown");
    // Another view does nothing.
    play().ShowJingTiles(4, 3, 3);
    for (int v = 1; v < 4; ++v) EXPECT_EQ(row(v).count(), 1u);
}

TEST_F(JingRows, ClearingUnloadsEveryRowAndTheNextIsBuiltAfresh) {
    play().ShowJingTiles(0, 2, 0);
    play().ShowJingTiles(3, 1, 0);
    play().ClearJingTiles();
    for (int v = 0; v < 4; ++v) EXPECT_EQ(row(v).count(), 1u) << v;
    EXPECT_EQ(row(0)[0].left(), 472) << "the anchor stays where it was placed";
    EXPECT_FALSE(row(0)[0].visible());
    play().ClearJingTiles();
    play().ShowJingTiles(0, 1, 0);
    EXPECT_EQ(tile(0, 1), "533,430 40x58 res:221 shown");
    // The desk clearing unloads them too.
    setup().ClearDesk();
    EXPECT_EQ(row(0).count(), 1u);
}

TEST_F(JingRows, ATileWithoutAJingTileStaysHidden) {
    // As after the desk clearing, before the hand's reveal: no jing tile is known.
    for (int v = 0; v < 4; ++v) {
        SCOPED_TRACE(v);
        hand().JingTile3 = 0;
        hand().JingTile4 = 0x8F;  // 筒 of rank 15: beyond the view's set as well
        play().ShowJingTiles(static_cast<uint8_t>(v), 1, 1);
        ASSERT_EQ(row(v).count(), 3u);
        for (int k = 1; k <= 2; ++k) {
            EXPECT_FALSE(row(v)[k].visible()) << k;
            EXPECT_EQ(row(v)[k].pictureSource(), row(v)[0].pictureSource()) << k;
        }
    }
}

TEST_F(JingRows, CountsBeyondAByteAreTheRunTimeError) {
    EXPECT_THROW(play().ShowJingTiles(0, 200, 56), platform::RuntimeError);
    EXPECT_EQ(row(0).count(), 1u);
}

}  // namespace
