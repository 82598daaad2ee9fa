// When the table is complete: the seat-wind draw in the middle of the table, which
// borrows the first four wall sprites (the next wall layout puts them back), and the
// compass turned for the own seat.

#include <cmath>

#include "common/picture_loaders.h"
#include "common/utils.h"
#include "platform/runtime_error.h"
#include "state/checked.h"
#include "table/table_setup.h"
#include "table/tile_pictures.h"

namespace table {

namespace {

constexpr int kDrawSound = 3;          // SoundFiles entry of qupai.wav
constexpr int16_t kStandingBack = 7;   // TileFace of a standing back
constexpr int16_t kNorthStanding = 147;  // 144 东 .. 147 北 of the own standing hand

}  // namespace

void TableSetup::MoFeng(int wind) {
    auto& f = links_.form;
    auto& h = links_.shared.hand;
    if (links_.sound.SoundOn) links_.sound.PlayWav(links_.sound.SoundFiles[kDrawSound], false);

    // Four backs edge to edge, centred on the table, their tops one tile above its middle.
    const int16_t w = h.TileW[0], ht = h.TileH[0];
    const double x0 = f.Pic1.width() / 2.0 - 2.0 * w;
    const int16_t y0 = state::nearest(f.Pic1.height() / 2.0 - ht);
    for (int16_t i = 0; i <= 3; ++i) {
        auto& sprite = f.MJ_Image[i];
        sprite.setHeight(ht);
        sprite.setWidth(w);
        sprite.setLeft(x0 + i * w);
        sprite.setTop(y0);
        SetMJImage(f, links_.ids, i, kStandingBack);
        sprite.setVisible(true);
    }
    repaintTable();
    common::SleepSec(links_.clock, 0.5f);

    // The pick only chooses which tile turns; the face is the own wind's.
    const auto r = static_cast<int16_t>(std::floor(4 * links_.random.next()));
    SetMJImage(f, links_.ids, r, state::toInt16(kNorthStanding - wind));
    repaintTable();
    common::SleepSec(links_.clock, 0.5f);

    for (int i = 0; i <= 3; ++i) f.MJ_Image[i].setVisible(false);
}

void TableSetup::ShowZhiNan() {
    auto& f = links_.form;
    auto& own = links_.shared.custom[0];
    const double sx = links_.table.ScaleX, sy = links_.table.ScaleY;
    if (own.seat == 0) own.seat = 1;
    // A seat value without a compass picture skips the picture: the compass keeps its
    // previous one and is still shown and placed.
    platform::ignoringFailure([&] {
        common::LoadResToControl(links_.ids.CompassPicIds(common::BitIndex(own.seat)), QStringLiteral("GIF"), f.ZhiNan);
    });
    f.ZhiNan.setVisible(true);
    if (sx < 1) f.ZhiNan.move(3 * sx, 122 * sy, 77 * sx, 77 * sy);
}

}  // namespace table
