// Draws and discards: a four-tile deal step (1), a single tile (5) and a seat's discard
// (2) with its ready-hand declaration. The handlers reset the turn display, play the
// table sounds and hand the tiles to the play displays (to their watching-mode twins
// while watching); a declaration shows the 上听 mark and, for another seat, its bubble.
// Nothing is sent back.

#include "common/picture_loaders.h"
#include "common/sound.h"
#include "common/utils.h"
#include "dispatch/dispatcher.h"
#include "state/checked.h"

namespace dispatch {

namespace {

// Entries of SoundFiles.
constexpr int kDiscardSound = 2;
constexpr int kDrawSound = 3;
using common::kFullVolume;
// Frame byte 16 of a discard, kept by the decoder: 1 declares a ready hand.
constexpr uint8_t kReadyHand = 1;

}  // namespace

void Dispatcher::resetTurnDisplay() {
    links_.shared.hand.Click_MJ = false;
    links_.play.stopCountdown();
    links_.play.resetOperationButtons(true);
}

void Dispatcher::OnDraw(state::MsgRecord& info) {
    auto& s = links_.shared;
    auto& h = s.hand;
    h.isMyClickMJ = 0;
    links_.play.VideoOnSit();
    links_.play.VideoOnStart();
    for (auto& c : s.custom) c.shown = false;
    // Every deal step while the own hand is still empty, whichever seat draws.
    if (s.custom[0].sum == 0 && links_.prop.Prop_GameDllState > 0) links_.propControl.PropNewHand();
    h.DrawBusy = false;
    if (links_.sound.SoundOn) {
        links_.sound.PlayWav(links_.sound.SoundFiles[kDrawSound], false);
        links_.sound.SetWavVolume(kFullVolume);
    }
    if (!s.launch.WatchMode)
        links_.play.MoPai(info.seat, 4, info.Value);
    else
        links_.setup.LayoutSideHand(info.seat, 4, info.Value);
    links_.form.lbl_matchtime.setCaption({});
    links_.form.lbl_matchtime.setVisible(false);
}

void Dispatcher::OnDrawExtra(state::MsgRecord& info) {
    auto& h = links_.shared.hand;
    resetTurnDisplay();
    h.isMyClickMJ = 0;
    h.DrawnTileIndex = -1;
    h.KoupaiShown = false;
    links_.table.NextHandCountdown = false;
    if (!links_.shared.launch.WatchMode)
        links_.play.MoPai(info.seat, 1, info.Value);
    else
        links_.setup.LayoutSideHand(info.seat, 1, info.Value);
}

void Dispatcher::OnDiscard(state::MsgRecord& info) {
    auto& s = links_.shared;
    auto& f = links_.form;
    auto& t = links_.table;
    resetTurnDisplay();
    links_.play.VideoOnDiscard();
    if (links_.sound.SoundOn) links_.sound.PlayWav(links_.sound.SoundFiles[kDiscardSound], false);
    info.seat &= 0xF;
    s.hand.DiscardSeatIdx = info.seat;
    if (s.launch.WatchMode) {
        links_.setup.ShowDiscard(info.seat, info.Value[3], t.LastDiscardImg);
        return;
    }
    links_.play.DaPai(info.seat, info.Value[3], info.Value[1]);
    if (info.ting[0] != kReadyHand) return;

    const int v = viewOf(info.seat);
    f.imgTing[v].setVisible(true);
    if (v == 0) {
        s.proto.g_readyTing = 0;
        s.hand.TingShown = true;
        // The own concealed tiles take no more clicks; a slot without a sprite is passed.
        const auto& own = s.custom[0];
        for (int i = own.first; i <= own.first + own.sum - 1; ++i) {
            const int16_t ind = state::at(own.mj, i).ind;
            if (ind >= 0) f.MJ_Image(ind).setEnabled(false);
        }
        return;
    }

    // The bubble of the declaring seat, with the word picture the action display left.
    const double sx = t.ScaleX, sy = t.ScaleY;
    auto& b = f.Speak[v - 1];
    if (v == 2) {
        const auto& tou = f.Tou[2];
        b.setTop(tou.top() + 0.8 * tou.height() + 65 * sy);
        b.setLeft(tou.left() + 0.8 * tou.width() - 60 * sy);
    } else {
        b.setTop(280 * sy + 50 * sy);
        b.setLeft((v == 1 ? 8 : 936) * sx);
    }
    f.Words.setTop(b.top() + 0.24 * b.height());
    f.Words.setLeft(b.left() + 0.17 * b.width());
    b.setVisible(true);
    f.Words.setVisible(true);
    b.zOrder(0);
    f.Words.zOrder(0);
    t.BubbleShown = true;
    t.BubbleTicks = 0;
    t.SpeakView = v - 1;
    for (int k = 1; k <= 3; ++k)
        if (k != v) f.Speak[k - 1].setVisible(false);
}

}  // namespace dispatch
