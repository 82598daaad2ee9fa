// The pump's display steps: the effect animation's end with a waiting result, the last
// discard's blink and the chat button's flash, the expiry of action bubbles, jing marks
// and rows and emoticons, the plug-in's hand-end hand-over, and the VIP badges.

#include "common/picture_loaders.h"
#include "state/checked.h"
#include "table/pump_steps.h"

namespace table {

namespace {

const QString kGif = QStringLiteral("GIF");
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

PumpSteps::PumpSteps(PumpStepsLinks links) : l_(std::move(links)) {}

void PumpSteps::guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        l_.lobby.RestoreLobbyAndEnd();
    }
}

void PumpSteps::pumpEffectEnd() {
    guarded([&] {
        auto& f = l_.form;
        auto& h = l_.shared.hand;
        if (!f.Img_bg.visible() || f.bombPlayer.Action() != 0) return;
        f.Img_bg.setVisible(false);
        if (!h.ResultPending) return;
        if (f.formState() != platform::ui::Form::Minimized) {
            auto& score = l_.window.score();
            l_.window.centre(score);
            score.show();
            score.QWidget::raise();
        }
        // Not shown while minimised, and not later either.
        h.ResultPending = false;
    });
}

void PumpSteps::pumpBlink() {
    guarded([&] {
        auto& f = l_.form;
        auto& t = l_.table;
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
            common::LoadResToControl(l_.ids.BtnPicIds(entry), kGif, f.AnNiu[1]);
            t.BlinkTicks = 0;
        }
        if (t.BlinkTicks >= kBlinkTicks) t.BlinkTicks = 0;
    });
}

void PumpSteps::pumpBubbleExpiry() {
    guarded([&] {
        auto& f = l_.form;
        auto& t = l_.table;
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
        auto& f = l_.form;
        auto& t = l_.table;
        if (t.EffectOn && t.EffectTicks >= kEffectTicks) {
            l_.play.ClearJingTiles();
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
        auto& t = l_.table;
        auto& prop = l_.prop;
        if (!prop.PropShowPending || !t.PropScoreReady) return;
        // The plug-in's outgoing buffers, its score data and the treasure-box choice come
        // with the plug-in's hand end; without the plug-in, or without its score frame,
        // the plain result is shown.
        if (!prop.running()) {
            t.PropScoreReady = false;
            l_.ShowResult();
            if (prop.running()) prop.PropObj->InitShowNext(false);
            tickEnds = true;
        } else if (!t.PropScoreCmd) {
            t.PropScoreReady = false;
            l_.ShowResult();
            if (prop.running()) prop.PropObj->InitShowNext(false);
        }
    });
    return tickEnds;
}

void PumpSteps::pumpEmoticonExpiry() {
    guarded([&] {
        auto& t = l_.table;
        if (t.DBQS_flag && t.DBQS_Num >= kEmoticonTicks) {
            for (int v = 0; v <= 3; ++v) {
                auto& cell = l_.form.ucAni_BBQS(v);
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
        auto& t = l_.table;
        if (!t.VipAnimOn) return;
        for (int v = 0; v <= 3; ++v) {
            auto& badge = l_.form.img_vip[v];
            if (!badge.visible()) continue;
            auto& ticks = t.SeatAniA[static_cast<size_t>(v)];
            if (++ticks != kBadgeTicks) continue;
            auto& frame = t.SeatAniB[static_cast<size_t>(v)];
            // From the first frame 1 the badge alternates frames 3 and 1.
            frame = (frame + 1) % 4 + 1;
            const int level = l_.shared.Detail[static_cast<size_t>(v)].vip;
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
