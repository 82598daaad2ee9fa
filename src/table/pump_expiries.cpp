// The pump's display steps: the effect animation's end with a waiting result, the last
// discard's blink and the chat button's flash, the expiry of action bubbles, jing marks
// and rows and emoticons, the plug-in's hand-end hand-over, and the VIP badges.

#include <cmath>

#include "common/picture_loaders.h"
#include "state/checked.h"
#include "table/pump_steps.h"

namespace table {

namespace {

using common::kGif;
// Ticks of 50 ms.
constexpr int kBlinkTicks = 8;
constexpr int kBubbleTicks = 40;
constexpr int kEffectTicks = 100;
constexpr int32_t kEmoticonTicks = 60;
constexpr int kBadgeTicks = 10;
// BtnPicIds entries of the chat button AnNiu(1).
constexpr int kChatNormal = 2;
constexpr int kChatLit = 3;
// The badge pictures: 896 + 4 x level + frame.
constexpr int kBadgeBase = 896;

}  // namespace

PumpSteps::PumpSteps(PumpStepsLinks links) : links_(std::move(links)) {}

void PumpSteps::guarded(const std::function<void()>& step, const platform::CodeSite& where) {
    try {
        step();
    } catch (...) {
        links_.lobby.RestoreLobbyAndEnd(where);
    }
}

void PumpSteps::pumpEffectEnd() {
    guarded([&] {
        auto& f = links_.form;
        auto& h = links_.shared.hand;
        if (!f.Img_bg.visible() || f.bombPlayer.Action() != 0) return;
        f.Img_bg.setVisible(false);
        if (!h.ResultPending) return;
        if (f.formState() != platform::ui::Form::Minimized) {
            auto& score = links_.window.score();
            links_.window.centre(score);
            score.show();
            score.QWidget::raise();
        }
        // Not shown while minimised, and not later either.
        h.ResultPending = false;
    });
}

void PumpSteps::pumpBlink() {
    guarded([&] {
        auto& f = links_.form;
        auto& t = links_.table;
        if (t.BlinkOn && t.BlinkTicks >= kBlinkTicks) {
            if (t.BlinkCount > 0) {
                --t.BlinkCount;
                // A tile blinked before is left showing.
                if (t.BlinkTileIndex > -1 && t.BlinkTileIndex != t.LastDiscardImg)
                    f.MJ_Image(t.BlinkTileIndex).setVisible(true);
                if (t.LastDiscardImg > -1) {
                    auto& tile = f.MJ_Image(t.LastDiscardImg);
                    tile.setVisible(!tile.visible());
                }
                t.BlinkTileIndex = t.LastDiscardImg;
            } else if (t.LastDiscardImg > -1) {
                f.MJ_Image(t.LastDiscardImg).setVisible(true);
            }
            int entry = kChatNormal;
            if (t.ChatFlashCount > 0) {
                --t.ChatFlashCount;
                if (t.ChatFlashCount % 2 == 0) entry = kChatLit;
            }
            common::LoadResToControl(links_.ids.BtnPicIds(entry), kGif, f.AnNiu[1]);
            t.BlinkTicks = 0;
        }
        if (t.BlinkTicks >= kBlinkTicks) t.BlinkTicks = 0;
    });
}

void PumpSteps::pumpBubbleExpiry() {
    guarded([&] {
        auto& f = links_.form;
        auto& t = links_.table;
        if (t.BubbleShown && t.BubbleTicks >= kBubbleTicks) {
            f.Speak(t.SpeakView).setVisible(false);
            f.tsSpeak(t.SpeakView).setVisible(false);
            f.Words.setVisible(false);
            t.BubbleTicks = 0;
        } else if (t.SpeakView >= 0 && t.SpeakView <= 2 && f.Speak[t.SpeakView].visible()) {
            f.Speak[t.SpeakView].zOrder(0);
        }
        if (t.BubbleTicks >= kBubbleTicks) t.BubbleTicks = 0;
    });
}

void PumpSteps::pumpEffectExpiry() {
    guarded([&] {
        auto& f = links_.form;
        auto& t = links_.table;
        if (t.EffectOn && t.EffectTicks >= kEffectTicks) {
            links_.play.ClearJingTiles();
            for (int v = 0; v <= 3; ++v) {
                f.img_bawang[v].setVisible(false);
                f.img_chongguan[v].setVisible(false);
            }
        }
        if (t.EffectTicks >= kEffectTicks) {
            t.EffectTicks = 0;
            t.EffectOn = false;
        }
    });
}

bool PumpSteps::pumpPropStep() {
    bool tickEnds = false;
    guarded([&] {
        auto& t = links_.table;
        auto& prop = links_.prop;
        if (!prop.PropShowPending) return;
        if (links_.port.propFetch()) {
            tickEnds = true;
            return;
        }
        if (t.PropScoreReady) {
            // The hand's results are in: once the plug-in's score frame came, its score
            // data decide between the treasure boxes and the plain result; without the
            // frame, or without a usable plug-in, the plain result is shown.
            if (prop.running() && t.PropScoreCmd) {
                platform::PropScoreInfo info;
                int answer = 0;
                prop.call([&](platform::PropPlugin& p) { answer = p.GetScoreInfo(info); });
                if (answer == 1 && prop.running()) {
                    t.PropScoreCmd = false;
                    t.PropScoreReady = false;
                    t.PropBusy = false;
                    takeScoreInfo(info);
                    if (prop.Prop_GameDllState == 2) {
                        links_.port.PlayBaoXiang();
                    } else {
                        links_.port.ShowResult();
                        prop.call([](platform::PropPlugin& p) { p.InitShowNext(false); });
                    }
                }
            } else if (prop.running()) {
                t.PropScoreReady = false;
                links_.port.ShowResult();
                prop.call([](platform::PropPlugin& p) { p.InitShowNext(false); });
            } else {
                t.PropScoreReady = false;
                links_.port.ShowResult();
                tickEnds = true;
                return;
            }
        }
        if (t.BaoChoosing) links_.port.propCountdown();
    });
    return tickEnds;
}

void PumpSteps::takeScoreInfo(const platform::PropScoreInfo& info) {
    auto& t = links_.table;
    t.PropNames = info.PropNames;
    t.PropTexts = info.PropTexts;
    // An amount that is not a finite number counts as 0, so no total shows NaN.
    for (size_t v = 0; v < 4; ++v) t.PropScores[v] = std::isfinite(info.PropScores[v]) ? info.PropScores[v] : 0.0;
}

void PumpSteps::pumpEmoticonExpiry() {
    guarded([&] {
        auto& t = links_.table;
        if (t.DBQS_flag && t.DBQS_Num >= kEmoticonTicks) {
            for (int v = 0; v <= 3; ++v) {
                auto& cell = links_.form.ucAni_BBQS(v);
                cell.SetAnimatedGIF({});
                cell.hide();
            }
            t.DBQS_flag = false;
        }
        if (t.DBQS_Num >= kEmoticonTicks) t.DBQS_Num = 0;
    });
}

void PumpSteps::pumpVipBadge() {
    guarded([&] {
        auto& t = links_.table;
        if (!t.VipAnimOn) return;
        for (int v = 0; v <= 3; ++v) {
            auto& badge = links_.form.img_vip[v];
            if (!badge.visible()) continue;
            auto& ticks = t.SeatAniA[static_cast<size_t>(v)];
            if (++ticks != kBadgeTicks) continue;
            auto& frame = t.SeatAniB[static_cast<size_t>(v)];
            // From the first frame 1 the badge alternates frames 3 and 1.
            frame = (frame + 1) % 4 + 1;
            const int level = links_.shared.Detail[static_cast<size_t>(v)].vip;
            if (level >= 1 && level <= 6) {
                common::LoadResToControl(kBadgeBase + 4 * level + frame, kGif, badge);
                badge.zOrder(0);
            } else {
                badge.setVisible(false);
            }
            ticks = 0;
        }
    });
}

}  // namespace table
