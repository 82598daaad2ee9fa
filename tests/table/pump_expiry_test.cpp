// The pump's display steps, ticked by hand: the last discard's blink and the chat
// button's flash, the expiry of the action bubble, the jing marks and rows and the
// emoticons, the VIP badges' frames, the effect animation's end with a waiting result,
// and the plug-in step that shows the hand's result.

#include <gtest/gtest.h>

#include "common/picture_loaders.h"
#include "play_rig.h"
#include "support/test_plugin.h"

namespace {

// The helpers call TimerBong_Timer directly without moving the clock, so every expiry here is
// counted in ticks, not in time.
class Expiries : public playtest::TurnTest {
  protected:
    state::TableState& t() { return client->tableState(); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) client->pump().TimerBong_Timer();
    }
    static QString res(int id) { return QStringLiteral("res:%1").arg(id); }
};

TEST_F(Expiries, TheLastDiscardBlinksThreeStepsThenStays) {
    auto& tile = sprite(40);
    tile.setVisible(true);
    t().BlinkOn = true;
    t().BlinkTicks = 0;
    t().BlinkCount = 3;
    t().LastDiscardImg = 40;
    std::vector<bool> shown;
    // Each step is 8 ticks: after 7 nothing has changed, and the 8th toggles the tile. With
    // BlinkCount 3 the tile goes hidden, shown, hidden, then shown, and stays shown from the
    // fourth step on.
    for (int step = 0; step < 5; ++step) {
        ticks(7);
        EXPECT_EQ(tile.visible(), step == 0 || shown.back()) << "nothing changes between steps";
        ticks(1);
        shown.push_back(tile.visible());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, true}));
}

TEST_F(Expiries, ANewDiscardDuringTheBlinkLeavesTheEarlierTileShowing) {
    sprite(40).setVisible(true);
    sprite(41).setVisible(true);
    t().BlinkOn = true;
    t().BlinkCount = 3;
    t().LastDiscardImg = 40;
    ticks(8);
    ASSERT_FALSE(sprite(40).visible());
    // Switching LastDiscardImg while tile 40 is hidden shows 40 again. 41 then blinks, and is
    // hidden after its first step.
    t().LastDiscardImg = 41;
    t().BlinkCount = 3;
    ticks(8);
    EXPECT_TRUE(sprite(40).visible());
    EXPECT_FALSE(sprite(41).visible());
}

TEST_F(Expiries, TheChatButtonFlashesAtEvenCountsThenStaysNormal) {
    t().BlinkOn = true;
    // From 8, the button shows res:104 on odd steps and res:103 on even ones. After eight steps it
    // stays on res:103.
    t().ChatFlashCount = 8;
    std::vector<QString> pictures;
    for (int step = 0; step < 10; ++step) {
        ticks(8);
        pictures.push_back(form().AnNiu[1].pictureSource());
    }
    const QString lit = res(104), normal = res(103);
    EXPECT_EQ(pictures, (std::vector<QString>{normal, lit, normal, lit, normal, lit, normal, lit,
                                              normal, normal}));
}

TEST_F(Expiries, TheActionBubbleStaysInFrontFor40TicksThenHides) {
    auto& f = form();
    f.Speak[1].setVisible(true);
    f.tsSpeak[1].setVisible(true);
    f.Words.setVisible(true);
    t().BubbleShown = true;
    t().BubbleTicks = 0;
    t().SpeakView = 1;
    // Sprite 3 is moved with zOrder(0) before ticking. After 39 ticks the bubble is still the last
    // element, and the 40th tick hides the bubble, its text and Words together.
    sprite(3).zOrder(0);
    ticks(39);
    EXPECT_EQ(f.Pic1.elements().back(), &f.Speak[1]);
    EXPECT_TRUE(f.Speak[1].visible() && f.tsSpeak[1].visible() && f.Words.visible());
    ticks(1);
    EXPECT_FALSE(f.Speak[1].visible() || f.tsSpeak[1].visible() || f.Words.visible());
}

TEST_F(Expiries, JingScoresVanishFiveSecondsAfterTheFirst) {
    auto& f = form();
    hand().JingTile3 = 0x43;
    serverSends(testsupport::CmdJingScore{.seat = 1, .first = 2, .bawang = 1}.frame());
    // The second score frame arrives 60 ticks after the first. Its marks vanish on the 100th tick
    // from the first frame, not 100 ticks after their own, and each jing row drops back to one
    // image.
    ticks(60);
    serverSends(testsupport::CmdJingScore{.seat = 2, .first = 1, .chongguan = 1}.frame());
    ticks(39);
    EXPECT_TRUE(f.img_bawang[0].visible() && f.img_chongguan[3].visible());
    EXPECT_EQ(f.img0_jing.count(), 3u);
    EXPECT_EQ(f.img3_jing.count(), 2u);
    ticks(1);
    for (int v = 0; v < 4; ++v) {
        EXPECT_FALSE(f.img_bawang[v].visible() || f.img_chongguan[v].visible()) << v;
        EXPECT_EQ(f.jingRow(v).count(), 1u) << v;
    }
    EXPECT_FALSE(t().EffectOn);
}

TEST_F(Expiries, EmoticonsAreEmptiedAndHiddenAfter60Ticks) {
    for (int v = 0; v < 4; ++v) {
        auto& cell = form().ucAni_BBQS(v);
        // Loads a GIF into each of the four cells from resources 668 to 671.
        ASSERT_TRUE(cell.LoadAnimatedGIF_Array(*common::LoadResData(668 + v, "GIF")));
        cell.show();
    }
    // DBQS_Num counts up from 0. The 60th tick empties every cell's frames, hides it and clears
    // the flag.
    t().DBQS_flag = true;
    t().DBQS_Num = 0;
    ticks(59);
    EXPECT_TRUE(form().ucAni_BBQS(2).isVisible());
    ticks(1);
    for (int v = 0; v < 4; ++v) {
        EXPECT_FALSE(form().ucAni_BBQS(v).isVisible()) << v;
        EXPECT_EQ(form().ucAni_BBQS(v).FrameCount(), 0) << v;
    }
    EXPECT_FALSE(t().DBQS_flag);
}

TEST_F(Expiries, VipBadgesStepEveryTenTicks) {
    auto& f = form();
    auto& detail = client->shared().Detail;
    detail[1].vip = 2;
    detail[2].vip = 0;
    detail[3].vip = 5;
    f.img_vip[0].setVisible(false);
    for (int v = 1; v < 4; ++v) f.img_vip[v].setVisible(v != 3);
    const QString hidden = f.img_vip[3].pictureSource();
    t().VipAnimOn = true;
    // SeatAniA counts ticks per seat. It reaches 9, and the tenth tick steps the frame, so seat 1
    // alternates between res:907 and res:905 and is kept in front. Seat 2, with VIP level 0, is
    // hidden. Seat 3's hidden badge neither steps nor counts.
    t().SeatAniA = {};
    t().SeatAniB = {1, 1, 1, 1};
    std::vector<QString> frames;
    for (int step = 0; step < 3; ++step) {
        ticks(9);
        EXPECT_EQ(t().SeatAniA[1], 9);
        ticks(1);
        frames.push_back(f.img_vip[1].pictureSource());
    }
    EXPECT_EQ(frames, (std::vector<QString>{res(907), res(905), res(907)}));
    EXPECT_EQ(f.Pic1.elements().back(), &f.img_vip[1]);
    EXPECT_FALSE(f.img_vip[2].visible()) << "no VIP level: hidden";
    EXPECT_EQ(f.img_vip[3].pictureSource(), hidden) << "a hidden badge does not step";
    EXPECT_EQ(t().SeatAniA[3], 0);
}

TEST_F(Expiries, TheEndOfTheEffectAnimationShowsTheWaitingResult) {
    const struct {
        const char* name;
        bool effectShown, minimised, shown;
    } cases[] = {
        {"shown centred", true, false, true},
        {"not while minimised", true, true, false},
        {"the effect picture hidden: nothing yet", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false);
        auto& f = form();
        // Minimising hides the effect pictures; this one shows afterwards.
        if (c.minimised) f.setFormState(platform::ui::Form::Minimized);
        f.Img_bg.setVisible(c.effectShown);
        hand().ResultPending = true;
        // Action 0 on bombPlayer means the effect animation is not running, so a single tick
        // handles the waiting result.
        ASSERT_EQ(f.bombPlayer.Action(), 0);
        ticks(1);
        auto* score = client->tableWindow().windowIfLoaded(table_window::Side::Score);
        EXPECT_EQ(score && score->isVisible(), c.shown);
        EXPECT_FALSE(f.Img_bg.visible());
        // The effect picture is always hidden after the tick. ResultPending stays set only when
        // that picture was already hidden beforehand.
        EXPECT_EQ(hand().ResultPending, !c.effectShown);
        if (!c.shown) continue;
        // Centred on the form in twips: left = form left + (form width - score width) / 2, and
        // likewise for top.
        EXPECT_EQ(score->leftTw(), f.leftTw() + (f.widthTw() - score->widthTw()) / 2);
        EXPECT_EQ(score->topTw(), f.topTw() + (f.heightTw() - score->heightTw()) / 2);
    }
}

TEST_F(Expiries, ThePluginStepShowsTheResultOnce) {
    const struct {
        const char* name;
        bool plugin, scoreFrame;
        int results;
        bool ready, emoticonExpired;
        std::vector<testsupport::RecordingPropPlugin::Call> calls;
    } cases[] = {
        {"no plug-in: the tick ends there", false, false, 1, false, false, {}},
        {"a plug-in without its score frame", true, false, 1, false, true,
         {{"CheckSendBuff", 0}, {"InitShowNext", 0}}},
        {"a plug-in with its score frame whose data are not ready: asked again", true, true, 0, true, true,
         {{"CheckSendBuff", 0}, {"GetScoreInfo"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(false);
        int results = 0;
        port->showResult = [&] { ++results; };
        auto* plugin = c.plugin ? testsupport::runRecordingPlugin(client->prop()) : nullptr;
        client->prop().PropShowPending = true;
        t().PropScoreReady = true;
        // PropScoreCmd picks the path. Without it, the tick calls CheckSendBuff and InitShowNext
        // and shows the result. With it, the tick calls GetScoreInfo, shows nothing and leaves
        // PropScoreReady set.
        t().PropScoreCmd = c.scoreFrame;
        // An emoticon due to expire on this tick.
        t().DBQS_flag = true;
        // At 59 the emoticon expires on this tick, which shows whether the tick carries on past
        // the plug-in step. Without a plug-in it stops there, and the emoticon expires on the next
        // tick.
        t().DBQS_Num = 59;
        ticks(1);
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(t().PropScoreReady, c.ready);
        EXPECT_EQ(t().DBQS_flag, !c.emoticonExpired);
        EXPECT_TRUE(form().TimerBong.enabled());
        if (plugin) { EXPECT_EQ(plugin->calls, c.calls); }
        // A second tick shows the result no more times in any case.
        ticks(1);
        EXPECT_EQ(results, c.results) << "once";
        EXPECT_FALSE(t().DBQS_flag) << "expired on the next tick";
    }
}

}  // namespace
