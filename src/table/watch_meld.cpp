// A claim seen by a spectator: beside a side seat its word in the seat's bubble and its
// voice, held for two seconds that run nothing; then the case of the operation
// (watch_meld_cases.cpp) and the closing re-stack of the side hands and, after a kai
// gang, of their set-aside piles.

#include "common/picture_loaders.h"
#include "common/sound.h"
#include "common/utils.h"
#include "platform/runtime_error.h"
#include "state/checked.h"
#include "table/op_codes.h"
#include "table/table_setup.h"
#include "table/tile_sizes.h"

namespace table {

namespace {

using common::kFullVolume;
// The word inside the bubble, in plain pixels: the top seat's square, the sides' wide.
constexpr double kTopWordSide = 79;
constexpr double kSideWordWidth = 90, kSideWordHeight = 67;

}  // namespace

int16_t TableSetup::claimFace(const WatchedClaim& c, int j, int set) const {
    const size_t i = static_cast<size_t>(j);
    return state::toInt16(36 * set + 9 * common::BitIndex(state::toByte(c.suit[i])) + c.rank[i] - 1);
}

void TableSetup::ShowMeld(int16_t op, uint8_t seat, const std::array<int16_t, 3>& tiles) {
    auto& h = links_.shared.hand;
    SetTileSizes(h, kLowMeldTile, links_.table.ScaleX, links_.table.ScaleY);
    try {
        WatchedClaim c;
        c.op = op;
        c.view = watchedView(seat);
        c.tiles = tiles;
        for (size_t i = 0; i < 3; ++i) {
            c.suit[i] = static_cast<int16_t>((tiles[i] / 16) % 16);
            c.rank[i] = state::toByte(tiles[i] % 16);
        }
        if (c.view != 0 && (!links_.shared.launch.WatchMode || h.DealDone)) announceClaim(c);

        switch (op) {
            case OpChi:
            case OpPeng:
                watchedChiPeng(c);
                break;
            case OpGang:
            case OpAnGang:
                watchedKong(c);
                break;
            case OpKaiGang:
                watchedKaiGang(c);
                break;
            case OpHu:
                watchedHu(c);
                break;
            default:
                break;
        }
        watchedClosing(c);
    } catch (const platform::RuntimeError&) {
        links_.lobby.RestoreLobbyAndEnd();
    }
}

void TableSetup::announceClaim(const WatchedClaim& c) {
    auto& f = links_.form;
    auto& t = links_.table;
    const double sx = t.ScaleX, sy = t.ScaleY;
    auto& bubble = f.Speak[c.view - 1];
    auto& words = f.Words;

    // The bubble is only moved; the word shows inside it. The sides' 150 is plain pixels.
    if (c.op > 1) {
        if (c.view == 2) {
            const auto& tou = f.Tou[2];
            bubble.setTop(110 * sy);
            bubble.setLeft(tou.left() + 0.8 * tou.width());
        } else {
            bubble.setTop(280 * sy);
            bubble.setLeft(c.view == 1 ? 8 * sx + 150 : 936 * sx - 150);
        }
        words.setTop(bubble.top() + 0.24 * bubble.height());
        words.setLeft(bubble.left() + 0.17 * bubble.width());
        words.setHeight(c.view == 2 ? kTopWordSide : kSideWordHeight);
        words.setWidth(c.view == 2 ? kTopWordSide : kSideWordWidth);
        words.setVisible(true);
        words.zOrder(0);
    }

    QString clip;
    if (const Announcement* said = announcementOf(c.op)) {
        platform::ignoringFailure([&] {
            common::LoadResToControl(links_.ids.BubblePicIds(c.view, said->column), QStringLiteral("GIF"), words);
        });
        // The clip's name joins codes that came in frames: only VoiceFile may build it.
        if (links_.sound.SoundOn) clip = links_.sound.VoiceFile(c.view, QLatin1String(said->tail));
    }
    // Without a clip this only stops the one playing.
    if (links_.sound.SoundOn) {
        links_.sound.PlayWav(clip, false);
        links_.sound.SetWavVolume(kFullVolume);
    }
    if (t.SpeakView >= 0 && t.SpeakView <= 2 && f.Speak[t.SpeakView].visible()) f.Speak[t.SpeakView].zOrder(0);

    repaintTable();
    common::SleepSec(links_.clock, 2);
    bubble.setVisible(false);
    words.setVisible(false);
}

void TableSetup::watchedClosing(const WatchedClaim& c) {
    auto& f = links_.form;
    const auto& h = links_.shared.hand;
    if (c.view == 1 || c.view == 3) {
        // Left: each later tile over the earlier ones; right: each later one behind them,
        // so that in both columns a lower tile covers the one above it.
        const auto& r = links_.shared.custom[static_cast<size_t>(c.view)];
        const int last = r.first + r.sum - 1;
        for (int k = r.first; k <= last; ++k) f.MJ_Image(state::at(r.mj, k).ind).setVisible(false);
        for (int k = r.first; k <= last; ++k) {
            auto& sprite = f.MJ_Image(state::at(r.mj, k).ind);
            sprite.setVisible(true);
            sprite.zOrder(c.view == 1 ? 0 : 1);
        }
    }
    if (c.op != OpKaiGang) return;

    auto pile = [&](int view, int entry) -> auto& { return f.MJ_Image(state::at(state::at(h.SeatOpCount, view), entry)); };
    if (c.view == 1) {
        const auto& r = links_.shared.custom[1];
        if (r.mj[1].ind >= 0) f.MJ_Image(r.mj[1].ind).zOrder(1);
        for (int k = 1; k <= r.dealPhaseCount - 1; ++k) pile(1, 4 + k).zOrder(0);
        if (r.mj[0].ind >= 0) {
            for (int k = 0; k <= r.zhongCount - 1; ++k) pile(1, k).zOrder(1);
            for (int k = r.dealPhaseCount; k <= r.zhongCount - 1; ++k) pile(1, k).zOrder(0);
        }
    } else if (c.view == 3) {
        const auto& r = links_.shared.custom[3];
        for (int k = 0; k <= r.dealPhaseCount - 1; ++k) pile(3, 4 + k).zOrder(0);
        for (int k = 0; k <= r.zhongCount - 1; ++k) pile(3, k).zOrder(0);
    }
}

}  // namespace table
