// The pump's two countdowns: the turn countdown beside the seat whose turn it is, which
// answers the own prompt for the player when it runs out, and the countdown between
// hands, which sends the automatic "continue".

#include "common/picture_loaders.h"
#include "common/palette.h"
#include "common/sound.h"
#include "platform/key_codes.h"
#include "state/checked.h"
#include "table/pump_steps.h"

namespace table {

namespace {

constexpr uint32_t kGreen = 0x00FF00;
using common::kRed;
// The seconds from which the number turns red (and the turn countdown sounds).
constexpr int kLastSeconds = 5;
constexpr uint32_t kSecondMs = 1000;
// Entries of SoundFiles and BtnPicIds.
constexpr int kPromptSound = 6;
using common::kFullVolume;
constexpr int kContinuePicture = 6;
// The boss key's hot key.
constexpr int kBossKey = platform::keys::kF1;

}  // namespace

bool PumpSteps::secondPassed(uint32_t& stamp) {
    const uint32_t now = links_.clock.tickCount();
    // Unsigned difference: right across the count's wrap.
    if (now - stamp < kSecondMs) return false;
    stamp = now;
    return true;
}

void PumpSteps::showSeconds(int seconds) {
    auto& n = links_.form.Number;
    n.setCaption(QString::number(seconds));
    n.setForeColor(seconds > kLastSeconds ? kGreen : kRed);
}

void PumpSteps::pumpTurnCountdown() {
    guarded([&] {
        auto& t = links_.table;
        if (!links_.pump.LoggedIn || !t.CountdownOn || !secondPassed(t.CountdownStamp)) return;
        if (t.Countdown > 0) {
            --t.Countdown;
            showSeconds(t.Countdown);
            if (t.Countdown <= kLastSeconds && links_.sound.SoundOn) {
                links_.sound.PlayWav(links_.sound.SoundFiles[kPromptSound], false);
                links_.sound.SetWavVolume(kFullVolume);
            }
        } else if (t.SeatChangeD) {
            ownTimeout();
        } else {
            // Another seat's time ran out: only its clock goes.
            links_.play.stopCountdown();
        }
    });
}

void PumpSteps::ownTimeout() {
    auto& s = links_.shared;
    auto& h = s.hand;
    auto& t = links_.table;
    if (h.AnswerState >= 2) return;
    h.AnswerState = 3;
    if (!t.BossKey && !h.TingShown) {
        ++t.TimeoutCount;
        if (t.TimeoutLimit > 0 && t.TimeoutCount >= t.TimeoutLimit) {
            links_.prop.call([](platform::PropPlugin& p) { p.SetKeyDown(kBossKey); });
            links_.window.Pic1_KeyDown(kBossKey, 0);
            if (links_.process.ended()) return;
        }
    }
    links_.play.stopCountdown();
    if (h.TingShown) t.Countdown = 0;
    if (s.proto.g_readyTing == 2)
        readyHandTimeout();
    else if (s.custom[0].sum > 0)
        links_.play.Fool();
}

void PumpSteps::readyHandTimeout() {
    auto& s = links_.shared;
    auto& h = s.hand;
    const auto& c = s.custom[0];
    // The same hand-size test as the click's, so that the click it makes discards.
    if ((c.sum - h.FlowerCount[0] - 2) % 3 == 0) {
        size_t k = 0;
        while (k < h.TingTiles.size() && h.TingTiles[k] <= 0) ++k;
        // Only a raised sprite of an own concealed tile is clicked.
        if (k < h.TingTiles2.size() && links_.play.IsInHand(h.TingTiles2[k])) {
            links_.play.MJ_Image_MouseDown(h.TingTiles2[k], platform::ui::kLeftButton);
            if (links_.process.ended()) return;
        }
    }
    s.proto.g_readyTing = 3;
    links_.play.sendPassOnce();
}

void PumpSteps::pumpNextHandCountdown() {
    guarded([&] {
        auto& f = links_.form;
        auto& t = links_.table;
        auto& h = links_.shared.hand;
        if (!links_.pump.LoggedIn || !t.NextHandCountdown || !secondPassed(t.NextHandStamp)) return;
        if (t.Countdown > 0) {
            --t.Countdown;
            showSeconds(t.Countdown);
            return;
        }
        f.Number.setVisible(false);
        f.Time_Img.setVisible(false);
        if (h.KoupaiShown) {
            f.imgKoupai[0].setVisible(false);
            f.imgKoupai[1].setVisible(false);
            h.KoupaiShown = false;
        }
        if (!t.DeskCleared) {
            // The continue button pressed for the player, then the desk cleared.
            common::LoadResToControl(links_.ids.BtnPicIds(kContinuePicture), QStringLiteral("GIF"),
                                     f.AnNiu[2]);
            t.AnNiuPressed[2] = true;
        }
        // The same steps as the continue button's.
        links_.window.continueNextHand();
        t.NextHandCountdown = false;
    });
}

}  // namespace table
