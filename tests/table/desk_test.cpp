// The desk clearing, the per-hand reset and the tile pictures of the sprites.

#include <gtest/gtest.h>

#include "common/picture_loaders.h"
#include "platform/runtime_error.h"
#include "table/tile_pictures.h"
#include "table_rig.h"

namespace {

using tabletest::TableTest;
namespace ui = platform::ui;

// Every slot of every seat with distinct values, as a hand leaves them.
void fillSlots(std::array<state::SeatRecord, 4>& seats) {
    // Each seat's slots get kind cycling 1 to 6, tile rising from 0x11 by slot index, and ind in a
    // range of its own per seat. For example, seat 2 slot 5 gets kind 1 + 5 % 6 = 6, tile 0x16 and
    // ind 34 * 2 + 5 = 73, so any field a reset leaves alone is still recognisable afterwards.
    for (int v = 0; v < 4; ++v)
        for (int j = 0; j < state::kSlotCount; ++j) {
            auto& slot = seats[static_cast<size_t>(v)].mj[static_cast<size_t>(j)];
            slot.kind = static_cast<int16_t>(1 + j % 6);
            slot.tile = static_cast<int16_t>(0x11 + j);
            slot.ind = static_cast<int16_t>(34 * v + j);
        }
}

// ClearDesk is checked on both screen sizes. The sprites end hidden, enabled and without a
// picture. Only the tile of each slot is zeroed. The voices return to dialect "27" and the local
// voice directory, and the per-hand flags and tile lists are reset.
TEST_F(TableTest, ClearDeskEmptiesTheSpritesAndCodesAndResetsTheVoices) {
    struct Case {
        QSize screen;
        bool watching;
        double tingLeft;
        QString zhuang;
    };
    // The ting marker's left differs by layout: 54.6875 on 800 x 600 and 95 on 1280 x 1024. The
    // banker caption is emptied when not watching and kept as "东" in watch mode.
    const Case cases[] = {
        {{800, 600}, false, 54.6875, ""},
        {{1280, 1024}, true, 95, "东"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.width());
        layOut(c.screen);
        auto& f = form();
        client->shared().launch.WatchMode = c.watching;
        const ui::Picture back = common::LoadResPicture(209, "GIF").value();
        // Odd sprites are disabled here so that the check below proves ClearDesk enables every
        // sprite, not just leaves them as they were.
        for (int i = 0; i <= 135; ++i) {
            f.MJ_Image[i].setPicture(back);
            f.MJ_Image[i].setVisible(true);
            f.MJ_Image[i].setEnabled(i % 2 == 0);
        }
        fillSlots(client->shared().custom);
        f.Zhuang.setCaption("东");
        f.imgTing[1].setVisible(true);
        f.ZJ_image.setVisible(true);
        f.img_chongguan[3].setVisible(true);
        auto& detail = client->shared().Detail;
        // Only entry 2 is changed, yet every entry must read "27" afterwards.
        detail[2].voiceDialect = "00";
        client->sound().VoiceDir = client->sound().MandarinVoiceDir();
        hand().TingTiles = {0x11, 0x12, 0x13};
        // TingTiles2 is emptied before the call and both lists must hold exactly one 0 after it,
        // so ClearDesk sets them to {0} rather than clearing them.
        hand().TingTiles2.clear();
        hand().JingTile4 = 0x21;
        hand().HuSent = true;
        client->tableState().LastDiscardImg = 9;

        setup().ClearDesk();

        for (int i = 0; i <= 135; ++i) {
            ASSERT_FALSE(f.MJ_Image[i].visible()) << i;
            ASSERT_TRUE(f.MJ_Image[i].enabled()) << i;
            ASSERT_TRUE(f.MJ_Image[i].picture().isNull()) << i;
        }
        for (int v = 0; v < 4; ++v)
            for (int j = 0; j < state::kSlotCount; ++j) {
                const auto& slot = seat(v).mj[static_cast<size_t>(j)];
                ASSERT_EQ(slot.tile, 0);
                ASSERT_EQ(slot.kind, 1 + j % 6) << "kind and sprite wait for the per-hand reset";
                ASSERT_EQ(slot.ind, 34 * v + j);
            }
        // The top follows the layout's vertical scale: 300 times sy().
        EXPECT_DOUBLE_EQ(f.imgTing[1].left(), c.tingLeft);
        EXPECT_DOUBLE_EQ(f.imgTing[1].top(), 300 * sy());
        EXPECT_FALSE(f.imgTing[1].visible());
        EXPECT_EQ(f.Zhuang.caption(), c.zhuang);
        for (const auto& d : detail) EXPECT_EQ(d.voiceDialect, "27");
        EXPECT_EQ(client->sound().VoiceDir, client->sound().LocalVoiceDir());
        EXPECT_EQ(hand().TingTiles, std::vector<int16_t>{0});
        EXPECT_EQ(hand().TingTiles2, std::vector<int16_t>{0});
        EXPECT_FALSE(f.ZJ_image.visible() || f.img_chongguan[3].visible());
        EXPECT_EQ(hand().JingTile4, 0);
        EXPECT_FALSE(hand().HuSent);
        EXPECT_EQ(client->tableState().LastDiscardImg, -1);
    }
}

// ResetHandState resets slot kinds to 0 and indexes to -1 but keeps their tiles, which is the
// opposite of ClearDesk. It resets the per-hand seat fields, with meldEnd 3 for seat 0 and 4 for
// the others, and it is checked to change nothing on a second call.
TEST_F(TableTest, ResetHandStateEmptiesTheSlotsAndOnlyThePerHandValues) {
    layOutNormal();
    auto& h = hand();
    fillSlots(client->shared().custom);
    for (int v = 0; v < 4; ++v) {
        seat(v).name = QStringLiteral("p%1").arg(v);
        // The seat values are the masks 1, 2, 4 and 8.
        seat(v).seat = static_cast<uint8_t>(1 << v);
        seat(v).score = 120;
        seat(v).zhuang = true;
        seat(v).meldEnd = 9;
        seat(v).first = 7;
        seat(v).sum = 13;
        seat(v).jing1Count = 2;
        seat(v).shown = true;
        for (auto& x : h.SettleData[static_cast<size_t>(v)]) x = 5;
    }
    h.DealPhase = 0x15;
    h.DrawFromHead = false;
    h.WinSeat = 2;
    h.RiverTiles[23] = 40;
    h.SeatOpCount[3][7] = 12;
    h.handSnapshot(3, 23) = 8;
    client->tableState().InGame = true;

    setup().ResetHandState();
    for (int v = 0; v < 4; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(seat(v).meldEnd, v == 0 ? 3 : 4);
        EXPECT_EQ(seat(v).first, 4);
        EXPECT_EQ(seat(v).sum, 0);
        EXPECT_EQ(seat(v).score, 0);
        EXPECT_FALSE(seat(v).zhuang);
        for (int j = 0; j < state::kSlotCount; ++j) {
            const auto& slot = seat(v).mj[static_cast<size_t>(j)];
            ASSERT_EQ(slot.kind, 0);
            ASSERT_EQ(slot.ind, -1);
            ASSERT_EQ(slot.tile, 0x11 + j);
        }
        // What survives: identity, positions, jing counts, the refresh flag.
        EXPECT_EQ(seat(v).name, QStringLiteral("p%1").arg(v));
        EXPECT_EQ(seat(v).seat, 1 << v);
        EXPECT_EQ(seat(v).jing1Count, 2);
        EXPECT_TRUE(seat(v).shown);
        // Of the 101 settlement entries per seat checked, only entry 16 is zeroed; the rest keep
        // the 5 set above.
        for (int k = 0; k <= 100; ++k) ASSERT_EQ(h.SettleData[static_cast<size_t>(v)][static_cast<size_t>(k)], k == 16 ? 0 : 5);
    }
    EXPECT_EQ(h.DealPhase, -1);
    EXPECT_TRUE(h.DrawFromHead);
    EXPECT_EQ(h.WinSeat, -1);
    EXPECT_EQ(h.RiverTiles[23], 0);
    EXPECT_EQ(h.SeatOpCount[3][7], 0);
    EXPECT_EQ(h.handSnapshot(3, 23), 0);
    EXPECT_FALSE(client->tableState().InGame);

    // Copies taken after the first reset let the second call be compared field by field, proving
    // it a no-op.
    const auto seats = client->shared().custom;
    const state::HandState once = h;
    setup().ResetHandState();
    EXPECT_EQ(client->shared().custom, seats);
    EXPECT_EQ(h, once);

    // After the desk clearing the codes are gone too.
    setup().ClearDesk();
    // ResetHandState's kind 0 and index -1 plus ClearDesk's zero tile leave every slot as
    // TileSlot{0, 0, -1}.
    for (int v = 0; v < 4; ++v)
        for (const auto& slot : seat(v).mj) ASSERT_EQ(slot, (state::TileSlot{0, 0, -1}));
}

// SetMJImage ignores out-of-range sprites and faces and throws on negatives. It shows a face
// without a picture using the sprite's old picture, and stretches a face's picture into the sprite
// without moving it or changing the drawing order.
TEST_F(TableTest, SetMJImage) {
    layOutNormal();
    auto& f = form();
    const auto& ids = client->imageIds();
    auto& sprite = f.MJ_Image[0];
    const ui::Picture old = common::LoadResPicture(245, "GIF").value();
    sprite.setPicture(old);
    // Left 10, top 20, width 30, height 40, checked again after the picture changes.
    sprite.move(10, 20, 30, 40);
    sprite.setVisible(false);

    // Ignored: a sprite past the last, a face past the table.
    table::SetMJImage(f, ids, 136, 0);
    // Face 224 is ignored while face 223 is handled below, so 223 is the last face the id table
    // accepts.
    table::SetMJImage(f, ids, 0, 224);
    EXPECT_FALSE(sprite.visible());
    EXPECT_EQ(sprite.pictureSource(), "res:245");
    // Negative numbers are the run-time error, before anything changes.
    EXPECT_THROW(table::SetMJImage(f, ids, -1, 8), platform::RuntimeError);
    EXPECT_THROW(table::SetMJImage(f, ids, 0, -1), platform::RuntimeError);
    EXPECT_FALSE(sprite.visible());
    // A face without a picture: shown again with the old one.
    table::SetMJImage(f, ids, 0, 223);
    EXPECT_TRUE(sprite.visible());
    EXPECT_EQ(sprite.pictureSource(), "res:245");
    // A face with a picture: stretched into the sprite, which keeps place and order.
    const QStringList order = frontToBack();
    table::SetMJImage(f, ids, 0, 8);
    EXPECT_EQ(sprite.pictureSource(), "res:209");
    EXPECT_EQ(sprite.rect(), QRectF(10, 20, 30, 40));
    EXPECT_EQ(frontToBack(), order);
}

}  // namespace
