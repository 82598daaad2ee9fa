// A discard seen by a spectator: the seat's voice names the tile, the sprite at the end of
// its concealed row turns face up, stands enlarged at the table's centre for a second
// (once a deal was complete) and is laid at the seat's next river place. Every step that
// fails is skipped and the next one runs.

#include "common/tiles.h"
#include "common/sound.h"
#include "common/utils.h"
#include "platform/runtime_error.h"
#include "state/checked.h"
#include "table/river.h"
#include "table/table_setup.h"
#include "table/tile_pictures.h"
#include "table/tile_sizes.h"

namespace table {

namespace {

using common::kFullVolume;
// The enlarged tile is this much larger than the lying one.
constexpr double kEnlarged = 1.2;

// The voice clips number the suits 1 honours, 2 bamboo, 4 circles, 8 characters: the
// characters' and circles' flags exchanged.
int voiceSuit(int suit) {
    return suit == common::Characters ? common::Circles : suit == common::Circles ? common::Characters : suit;
}

// Sent to the back (1) or brought to the front (0), by view, when enlarged and laid.
constexpr int kDiscardZ[4] = {1, 0, 0, 1};

}  // namespace

void TableSetup::ShowDiscard(uint8_t seat, int16_t tile, int lastImg) {
    (void)lastImg;
    auto& f = links_.form;
    auto& h = links_.shared.hand;
    auto& t = links_.table;
    const double sx = t.ScaleX, sy = t.ScaleY;
    auto step = [](auto&& statement) { platform::ignoringFailure(statement); };

    h.LastDiscard = tile;
    const int view = watchedView(seat);
    auto& r = links_.shared.custom[static_cast<size_t>(view)];
    const int suit = (tile / 16) % 16;
    const int rank = tile % 16;

    // The clip's name joins codes that came in frames: only VoiceFile may build it.
    if (links_.sound.SoundOn) {
        step([&] {
            links_.sound.PlayWav(
                links_.sound.VoiceFile(view, QString::number(voiceSuit(suit)) + QString::number(rank) + ".wav"), false);
        });
        step([&] { links_.sound.SetWavVolume(kFullVolume); });
    }
    h.LastDiscarder = static_cast<uint8_t>(view);

    // A seat with no concealed tile has no sprite to give: nothing moves and its river,
    // row and count stay as they are.
    if (r.sum <= 0) {
        t.LastDiscardImg = -1;
        SetTileSize(h, view, kWideTopStandingTile[static_cast<size_t>(view)], sx, sy);
        return;
    }

    SetTileSize(h, view, kLyingTile[static_cast<size_t>(view)], sx, sy);
    const double w = h.TileW[static_cast<size_t>(view)], ht = h.TileH[static_cast<size_t>(view)];
    step([&] { t.LastDiscardImg = state::at(r.mj, state::sub16(state::add16(r.first, r.sum), 1)).ind; });
    step([&] {
        const int16_t face = state::toInt16(36 * view + 9 * common::BitIndex(state::toByte(suit)) + rank - 1);
        SetMJImage(f, links_.ids, state::toInt16(t.LastDiscardImg), face);
    });

    if (h.DealDone) {
        step([&] {
            auto& sprite = f.MJ_Image(t.LastDiscardImg);
            sprite.setHeight(kEnlarged * ht);
            sprite.setWidth(kEnlarged * w);
            sprite.setTop((f.Pic1.height() - sprite.height()) / 2);
            sprite.setLeft((f.Pic1.width() - sprite.width()) / 2);
            sprite.zOrder(kDiscardZ[view]);
        });
        repaintTable();
        common::SleepSec(links_.clock, 1);
    }

    step([&] {
        auto& sprite = f.MJ_Image(t.LastDiscardImg);
        sprite.setHeight(ht);
        sprite.setWidth(w);
        sprite.setTop(r.riverY);
        sprite.setLeft(r.riverX);
        sprite.zOrder(kDiscardZ[view]);
    });
    if (view == 3) step([&] { AddToRightRiver(f, h, state::toInt16(t.LastDiscardImg)); });
    h.DiscardVar = r.riverX;
    h.RiverY = r.riverY;
    step([&] { AdvanceRiver(r, h, view, sx, sy); });
    SetTileSize(h, view, kWideTopStandingTile[static_cast<size_t>(view)], sx, sy);
    r.sum = static_cast<int16_t>(r.sum - 1);
    step([&] { f.MJ_Image(h.DrawnTileIndex2).zOrder(0); });
}

}  // namespace table
