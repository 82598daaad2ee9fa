// The jing frames: a seat's jing score (8), which lays its row of jing tiles, shows its
// 霸王 and 冲关 marks, starts the shared effect period and hands its amount to the score
// bubble; and the jing reveal (14) in its two forms, the 回头一笑 pair and the reveal of
// the hand's jing tiles with the jing dice, two tiles lifted out of the wall's back end
// and the jing panel filled. Nothing is sent back.

#include "common/picture_loaders.h"
#include "common/tiles.h"
#include "common/utils.h"
#include "dispatch/dispatcher.h"
#include "state/checked.h"
#include "table/tile_pictures.h"

namespace dispatch {

namespace {

constexpr int kStageByte = 11;
// Jing score: the two counts of the row, the two marks, the amount's sign and magnitude.
constexpr int kFirstCountByte = 16;
constexpr int kSecondCountByte = 17;
constexpr int kBawangByte = 19;
constexpr int kChongguanByte = 20;
constexpr int kSignByte = 21;
constexpr int kAmountByte = 22;
// Jing reveal: the tiles from byte 16, the jing dice after them.
constexpr int kTilesByte = 16;
constexpr int kDiceByte = 20;
using common::kWallSize;
using common::kWallSide;
// How long a lifted tile or the 回头一笑 pair stands, in seconds.
constexpr float kShowSeconds = 2;

using common::kGif;

}  // namespace

int32_t JingScoreAmount(const state::WireFrame& msg) {
    int32_t amount = 0;
    for (int i = 3; i >= 0; --i)
        amount = state::add32(state::mul32(amount, 256), state::frameByte(msg, kAmountByte + i));
    return state::frameByte(msg, kSignByte) == 1 ? -amount : amount;
}

void Dispatcher::OnJingScore(state::MsgRecord& info) {
    auto& f = links_.form;
    auto& t = links_.table;
    const auto& msg = links_.shared.proto.Msg;
    const int v = viewOf(info.seat);
    // A mask of 32 or more gives a negative view, which no seat byte holds.
    info.seat = state::toByte(v);
    const uint8_t stage = state::frameByte(msg, kStageByte);
    if (stage == 1) t.getscroenum = 1;
    if (stage == 2) t.getscroenum = 0;
    const int32_t amount = JingScoreAmount(msg);
    links_.play.ShowJingTiles(info.seat, state::frameByte(msg, kFirstCountByte),
                          state::frameByte(msg, kSecondCountByte));
    if (state::frameByte(msg, kBawangByte) == 1) {
        f.img_bawang[v].setVisible(true);
        f.img_bawang[v].zOrder(0);
    }
    if (state::frameByte(msg, kChongguanByte) == 1) {
        f.img_chongguan[v].setVisible(true);
        f.img_chongguan[v].zOrder(0);
    }
    // A burst of frames keeps the period of its first.
    if (!t.EffectOn) {
        t.EffectTicks = 0;
        t.EffectOn = true;
    }
    links_.settlement.ShowScoreChange(v, amount);
}

void Dispatcher::OnJingReveal(state::MsgRecord&) {
    auto& s = links_.shared;
    auto& h = s.hand;
    auto& f = links_.form;
    auto& t = links_.table;
    const auto& msg = s.proto.Msg;
    auto standing = [&](platform::ui::Image& img, int16_t tile) {
        common::LoadResToControl(links_.ids.TilePicIds(common::TileFace(tile, common::kStandingSet)),
                                 kGif, img);
        img.setVisible(true);
    };

    const uint8_t stage = state::frameByte(msg, kStageByte);
    if (stage == 1) {
        h.JingTile3 = state::frameByte(msg, kTilesByte);
        h.JingTile4 = state::frameByte(msg, kTilesByte + 1);
        f.huMouYiXiao.setVisible(true);
        standing(f.last_Up_Show_Image, h.JingTile3);
        standing(f.last_Down_Show_Image, h.JingTile4);
        common::WaitSec(links_.clock, kShowSeconds);
        f.last_Up_Show_Image.setVisible(false);
        f.last_Down_Show_Image.setVisible(false);
        f.huMouYiXiao.setVisible(false);
        if (!s.launch.WatchMode) links_.play.ArrangeHand(0, s.custom[0].sum);
        return;
    }
    if (stage != 2) return;

    h.DealPhase = 1;
    if (t.getscroenum == 1) {
        links_.play.ClearJingTiles();
        for (int v = 0; v <= 3; ++v) {
            f.img_bawang[v].setVisible(false);
            f.img_chongguan[v].setVisible(false);
        }
    }
    h.JingTile1 = state::frameByte(msg, kTilesByte);
    h.JingTile2 = state::frameByte(msg, kTilesByte + 1);
    h.JingTile3 = state::frameByte(msg, kTilesByte + 2);
    h.JingTile4 = state::frameByte(msg, kTilesByte + 3);
    const int16_t d1 = state::frameByte(msg, kDiceByte), d2 = state::frameByte(msg, kDiceByte + 1);

    // Counted back from the wall's tail; the remainder is taken non-negative, so dice
    // beyond 6 still name a tile of the wall.
    const int back = h.WallTail - 2 * (d1 + d2 - 1);
    const auto p1 = static_cast<int16_t>(common::NonNegativeMod(back, kWallSize));
    const auto p2 = static_cast<int16_t>(common::NonNegativeMod(back + 1, kWallSize));
    std::array<int16_t, 4> dice = {d1, d2, 0, 0};
    links_.setup.ZhiSe(0, dice, 1);

    auto& first = f.MJ_Image(p1);
    auto& second = f.MJ_Image(p2);
    first.setVisible(false);
    standing(f.UP_SHOW_image, h.JingTile1);
    common::WaitSec(links_.clock, kShowSeconds);
    second.setVisible(false);
    standing(f.DOWN_SHOW_image, h.JingTile3);
    common::WaitSec(links_.clock, kShowSeconds);
    f.UP_SHOW_image.setVisible(false);
    f.DOWN_SHOW_image.setVisible(false);
    first.setVisible(true);
    second.setVisible(true);
    // The main jing lies face up in its wall.
    table::SetMJImage(f, links_.ids, p1, common::TileFace(h.JingTile1, p1 / kWallSide));

    standing(f.ZJ_image, h.JingTile1);
    standing(f.FJ_image, h.JingTile2);
    f.Pelko.setVisible(true);
    if (!s.launch.WatchMode) links_.play.ArrangeHand(0, s.custom[0].sum);
}

}  // namespace dispatch
