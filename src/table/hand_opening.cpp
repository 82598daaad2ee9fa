// The two animations that open every hand: the shuffle, in which the laid-out walls
// appear stack by stack, and the dice. Both hold the frame's handling until they end; the
// short waits between their frames let window events run, the pauses on the settled dice
// (except mode 1's) run nothing, so the table is painted before each of them.

#include <cmath>

#include "common/utils.h"
#include "platform/runtime_error.h"
#include "table/table_setup.h"
#include "table/tile_pictures.h"

namespace table {

namespace {

// The sound entries of SoundFiles.
constexpr int kShuffleSound = 4;
constexpr int kDiceSound = 5;

// The first stack of each wall, in the order it appears, with the lying back of the
// wall's view: lower before upper tile on walls 0 to 2, upper before lower on wall 3.
constexpr std::pair<int16_t, int16_t> kFirstStacks[8] = {{1, 8},   {0, 8},   {35, 44},   {34, 44},
                                                          {69, 80}, {68, 80}, {102, 116}, {103, 116}};
// Stack k of the four walls appears in this order: sprite 2k + s copies the picture of
// the stack-0 sprite s.
constexpr int kStackOrder[8] = {1, 0, 35, 34, 69, 68, 102, 103};

// The dice store: faces 1 to 6 in elements 0 to 5, ten rolling frames in 6 to 15.
constexpr int kRollingFirst = 6;
constexpr int kRollingFrames = 10;

}  // namespace

void TableSetup::XiPai() {
    auto& f = links_.form;
    auto& h = links_.shared.hand;
    try {
        for (int i = 0; i <= 135; ++i) f.MJ_Image[i].setEnabled(true);
        if (links_.sound.SoundOn) links_.sound.PlayWav(links_.sound.SoundFiles[kShuffleSound], false);

        for (auto [sprite, face] : kFirstStacks) {
            SetMJImage(f, links_.ids, sprite, face);
            f.MJ_Image[sprite].setVisible(true);
        }
        // The pictures are shared with the stack-0 sprites, not loaded again.
        for (int k = 1; k <= 16; ++k) {
            for (int from : kStackOrder) {
                auto& sprite = f.MJ_Image[2 * k + from];
                sprite.setPicture(f.MJ_Image[from].picture());
                sprite.setVisible(true);
            }
            common::WaitSec(links_.clock, 0.01f);
        }

        // Nothing is posted while the lobby caption is blank or no lobby window is there.
        links_.lobby.PostToLobby(connection::LmHandStart);

        h.WallSlotA.fill(0);
        h.WallSlotB.fill(0);
        h.WallSlotC.fill(0);
        h.WallSlotN = 0;
        h.ResetArr2.fill(0);
        h.SeatCount2.fill(0);
        h.OwnMeldCount = 0;
        h.SettleRows = 0;
        h.TailTiles.fill(0);
        h.TailPos.fill(0);
        h.TailCount = 0;
    } catch (const platform::RuntimeError&) {
        links_.lobby.RestoreLobbyAndEnd();
    }
}

void TableSetup::ZhiSe(int view, std::array<int16_t, 4>& dice, int mode) {
    (void)view;
    auto& f = links_.form;
    const double sx = links_.table.ScaleX, sy = links_.table.ScaleY;

    if (links_.sound.SoundOn) links_.sound.PlayWav(links_.sound.SoundFiles[kDiceSound], false);
    for (auto& d : dice)
        if (d == 0) d = 1;

    f.Sai_Image[0].move(400 * sx, 344 * sy);
    f.Sai_Image[1].move(560 * sx, 344 * sy);
    f.Sai_Image[0].setVisible(true);
    f.Sai_Image[1].setVisible(true);

    rollDice();
    showDieFace(0, dice[0]);
    showDieFace(1, dice[1]);
    if (mode == 1) {
        common::WaitSec(links_.clock, 2);
    } else {
        repaintTable();
        common::SleepSec(links_.clock, 0.6f);
    }
    if (mode == 2) {
        rollDice();
        showDieFace(0, dice[2]);
        showDieFace(1, dice[3]);
        repaintTable();
        common::SleepSec(links_.clock, 0.6f);
    }
    f.Sai_Image[0].setVisible(false);
    f.Sai_Image[1].setVisible(false);
}

void TableSetup::rollDice() {
    auto& f = links_.form;
    auto frame = [&] { return kRollingFirst + static_cast<int>(std::floor(kRollingFrames * links_.random.next())); };
    const int n = 20 + static_cast<int>(std::floor(5 * links_.random.next()));
    for (int k = 0; k <= n; ++k) {
        f.Sai_Image[0].setPicture(f.SZ_Image[frame()].picture());
        f.Sai_Image[1].setPicture(f.SZ_Image[frame()].picture());
        common::WaitSec(links_.clock, 0.002f);
    }
}

void TableSetup::showDieFace(int die, int16_t value) {
    if (value < 1 || value > 6) return;
    auto& f = links_.form;
    f.Sai_Image[die].setPicture(f.SZ_Image[value - 1].picture());
}

void TableSetup::repaintTable() {
    links_.form.Pic1.repaint();
}

}  // namespace table
