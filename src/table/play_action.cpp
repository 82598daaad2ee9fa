// The broadcast of a seat's operation (chi, peng, the kongs, a win): the meld sizes, the
// announcement beside another seat (its word, its voice, the bubble state that the pump
// expires), the operation's display, and the closing steps that re-stack a side seat's
// hand with the word in front of it.

#include "common/picture_loaders.h"
#include "common/utils.h"
#include "platform/runtime_error.h"
#include "state/checked.h"
#include "table/op_codes.h"
#include "table/play.h"
#include "table/tile_sizes.h"

namespace table {

void Play::ShowTableAction(int16_t op, uint8_t seat, std::array<int16_t, 3>& tiles, int16_t& extra) {
    auto& t = links_.table;
    SetTileSizes(links_.shared.hand, kMeldTile, t.ScaleX, t.ScaleY);
    // A mask that gives no view is the overflow of the Byte that holds the view.
    const int view = state::toByte(common::ViewPos(links_.shared.custom[0].seat, seat));
    TableAction a{op, view, tiles, extra};
    for (size_t i = 0; i < 3; ++i) {
        a.suit[i] = state::toByte((tiles[i] / 16) % 16);
        a.rank[i] = state::toByte(tiles[i] % 16);
    }
    if (view >= 1 && view <= 3) announceAction(op, view);

    try {
        switch (op) {
            case OpChi:
            case OpPeng:
                chiPengClaim(a);
                break;
            case OpGang:
            case OpAnGang:
                kongClaim(a);
                break;
            case OpKaiGang:
                kaiGangClaim(a);
                break;
            case OpHu:
                huClaim(a);
                break;
            default:
                break;
        }
        closingSteps(view);
    } catch (const platform::RuntimeError&) {
        links_.lobby.RestoreLobbyAndEnd();
    }
}

void Play::announceAction(int16_t op, int view) {
    auto& f = links_.form;
    auto& t = links_.table;
    const double sx = t.ScaleX, sy = t.ScaleY;
    auto& frame = f.Speak[view - 1];
    auto& words = f.Words;

    // The word placed on the seat's frame; the frame itself stays hidden. The side frames'
    // 120 and 150 are plain pixels on both layouts.
    if (op > 1) {
        if (view == 2) {
            const auto& tou = f.Tou[2];
            frame.move(tou.left() + 0.8 * tou.width() + 20 * sy, tou.top() + 0.8 * tou.height() + 65 * sy);
        } else {
            frame.move(view == 1 ? 8 * sx + 120 : 936 * sx - 150, 280 * sy + 50 * sy);
        }
        words.setTop(frame.top() + 0.24 * frame.height());
        words.setLeft(frame.left() + 0.17 * frame.width());
        words.setHeight(view == 2 ? 72 : 63);
        words.setWidth(100);
        frame.setVisible(false);
        words.setVisible(true);
        words.zOrder(0);
    }

    // From here a failing step is skipped and the next one runs.
    const Announcement* said = announcementOf(op);
    QString clip;
    if (said) {
        platform::ignoringFailure([&] {
            common::LoadResToControl(links_.ids.BubblePicIds(view, said->column), QStringLiteral("GIF"), words);
        });
        // The clip's name joins codes that came in frames: only VoiceFile may build it.
        if (links_.sound.SoundOn) clip = links_.sound.VoiceFile(view, QLatin1String(said->tail));
    }
    // Without a clip this only stops the one playing.
    if (links_.sound.SoundOn) platform::ignoringFailure([&] { links_.sound.PlayWav(clip, false); });
    t.BubbleShown = true;
    t.BubbleTicks = 0;
    t.SpeakView = view - 1;
    for (int i = 1; i <= 3; ++i)
        if (i != view) f.Speak[i - 1].setVisible(false);
    // Only a frame that was shown before (operation 0 or 1) is still visible here.
    if (frame.visible()) frame.zOrder(0);
}

void Play::closingSteps(int view) {
    if (view != 1 && view != 3) return;
    auto& f = links_.form;
    const auto& c = state::at(links_.shared.custom, view);
    // Left: each later tile over the earlier ones; right: each later one behind them, so
    // that in both columns a lower tile covers the one above it.
    const int position = view == 1 ? 0 : 1;
    for (int k = c.first; k <= c.first + c.sum - 1; ++k) f.MJ_Image(slot(view, k).ind).zOrder(position);
    auto& frame = f.Speak[view - 1];
    if (frame.visible()) {
        frame.zOrder(0);
        f.Words.zOrder(0);
    }
}

}  // namespace table
