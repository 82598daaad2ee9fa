// The table's small hover controls, its hover reset and its presentation timers on a laid
// out table: the multiplier tooltips, the warehouse button and goods window, the location
// strip, the seat labels, koupai and treasure boxes, the bare table's reset, the
// seat-change caption and the plug-in label and box timer on the manual clock.

#include <gtest/gtest.h>

#include "common/picture_loaders.h"
#include "support/client_fixture.h"
#include "support/hovered_button.h"
#include "support/item_seams.h"
#include "support/test_plugin.h"

namespace {

namespace ui = platform::ui;

// Fixture on a laid-out table with recording item seams installed on the port, so the table's item
// calls land in seams.calls.
class TableTipsTest : public testsupport::ClientFixture {
  protected:
    void SetUp() override {
        ClientFixture::SetUp();
        startLaidOut();
        seams.install(*port);
    }
    table_window::TableWindow& tw() { return client->tableWindow(); }
    table_window::MainForm& m() { return client->mainForm(); }
    state::TableState& t() { return client->tableState(); }
    state::HandState& hand() { return client->shared().hand; }
    // Item-module calls recorded as name-and-arguments pairs, compared whole in the checks.
    testsupport::RecordingItemSeams seams;
};

// While both multipliers are zero, hovering leaves the four tooltips as they were. Once they are
// set, hovering either member of a pair writes the same tip to both members.
TEST_F(TableTipsTest, MultiplierBadgesExplainThemselves) {
    auto& f = m();
    const QString before = QStringLiteral("before");
    for (auto* e : std::initializer_list<ui::Element*>{&f.imgBeishu, &f.lblDifen, &f.Imgwealth, &f.lbwealth})
        e->setToolTipText(before);
    // The expected tips show these captions: 100 on the dice tip and 10000 on the wealth tip.
    f.lblDifen.setCaption(QStringLiteral("100"));
    f.lbwealth.setCaption(QStringLiteral("10000"));
    hand().DiceDouble = 0;
    hand().WealthMultiple = 0;
    for (auto* e : std::initializer_list<ui::Element*>{&f.imgBeishu, &f.lblDifen, &f.Imgwealth, &f.lbwealth}) {
        e->onMouseMove({});
        EXPECT_EQ(e->toolTipText(), before);
    }
    hand().DiceDouble = 1;
    hand().WealthMultiple = 10000;
    const QString dice = QString::fromUtf8("骰子加倍 ×100"), wealth = QString::fromUtf8("财富加倍 ×10000");
    // The sign must be U+00D7, the multiplication sign, not the letter x.
    EXPECT_EQ(dice.at(5), QChar(0x00D7));
    const struct {
        ui::Element* moved;
        ui::Element* other;
        QString tip;
    } cases[] = {{&f.imgBeishu, &f.lblDifen, dice},
                 {&f.lblDifen, &f.imgBeishu, dice},
                 {&f.Imgwealth, &f.lbwealth, wealth},
                 {&f.lbwealth, &f.Imgwealth, wealth}};
    for (const auto& c : cases) {
        // Both tips are cleared first, so the check proves the moved element also writes its
        // partner's tip.
        c.moved->setToolTipText({});
        c.other->setToolTipText({});
        c.moved->onMouseMove({});
        EXPECT_EQ(c.moved->toolTipText(), c.tip);
        EXPECT_EQ(c.other->toolTipText(), c.tip);
    }
}

TEST_F(TableTipsTest, WarehouseHoverAndLocationStrip) {
    auto& f = m();
    // Counts picture loads by resource id while this watcher lives.
    common::AbsentPicturesForTest watch;
    // Two moves give one load of 451, so a repeated hover does not reload. The location strip
    // resets Bank to 450, and the next hover loads 451 again, for a count of 2.
    f.Bank.onMouseMove({});
    f.Bank.onMouseMove({});
    EXPECT_EQ(watch.loads(451), 1);
    EXPECT_EQ(f.Bank.pictureSource(), ui::resourceSource(451));
    f.imgLocation.onMouseMove({});
    EXPECT_EQ(f.Bank.pictureSource(), ui::resourceSource(450));
    f.Bank.onMouseMove({});
    EXPECT_EQ(watch.loads(451), 2);

    // The tag is read as a number: "1" and "1.0" reset the words to 662 and 666 with tag "0". An
    // empty tag and "2" leave the hovered picture and the tag as they are.
    const struct {
        QString tag;
        bool reset;
    } cases[] = {{"1", true}, {"", false}, {"2", false}, {"1.0", true}};
    for (const auto& c : cases) {
        // hovered() marks the element with the given tag, and its picture then reads as resource
        // 101 in the checks below.
        testsupport::hovered(f.imgword1, c.tag);
        testsupport::hovered(f.imgword2, c.tag);
        f.imgLocation.onMouseMove({});
        EXPECT_EQ(f.imgword1.pictureSource(), ui::resourceSource(c.reset ? 662 : 101)) << c.tag.toStdString();
        EXPECT_EQ(f.imgword2.pictureSource(), ui::resourceSource(c.reset ? 666 : 101)) << c.tag.toStdString();
        EXPECT_EQ(f.imgword1.tag, c.reset ? QStringLiteral("0") : c.tag);
    }
}

// Bank clicks toggle the goods window owned by the main form. Each opening asks the item seams for
// the page in the window's tag, here 3, and a closing makes no call.
TEST_F(TableTipsTest, WarehouseClickTogglesTheGoodsWindowOnItsPage) {
    auto& goods = client->loadFrmGoods();
    goods.tag = QStringLiteral("3");
    const std::vector<testsupport::RecordingItemSeams::Call> page3{{"ShowGoodsPage", {3}}};
    m().Bank.onClick();
    EXPECT_TRUE(goods.isVisible());
    EXPECT_EQ(goods.owner(), &m());
    EXPECT_EQ(seams.calls, page3);
    m().Bank.onClick();
    EXPECT_FALSE(goods.isVisible());
    EXPECT_EQ(seams.calls.size(), 1u);
    m().Bank.onClick();
    EXPECT_TRUE(goods.isVisible());
    EXPECT_EQ(seams.calls, (std::vector<testsupport::RecordingItemSeams::Call>{page3[0], page3[0]}));
}

TEST_F(TableTipsTest, SeatLabelsKoupaiAndBoxes) {
    auto& f = m();
    client->shared().Detail[2].username = QStringLiteral("Bob");
    for (auto* arr : {&f.Cash, &f.Level, &f.Nid}) {
        // Hidden before each array, so each hover must show the information window itself with
        // seat 2's user name.
        tw().information().hide();
        (*arr)[2].onMouseMove({});
        EXPECT_TRUE(tw().information().isVisible()) << arr->name().toStdString();
        EXPECT_EQ(tw().information().Inf(0).caption(), QStringLiteral("Bob"));
    }

    f.imgKoupai[0].setVisible(true);
    const QString koupai = f.imgKoupai[0].pictureSource();
    f.imgKoupai[0].onMouseMove({});
    // Only the hovered index sets its flag, and the bare-table move below clears it.
    EXPECT_TRUE(tw().KoupaiHover[0]);
    EXPECT_FALSE(tw().KoupaiHover[1]);
    EXPECT_EQ(f.imgKoupai[0].pictureSource(), koupai);  // its hover picture is absent
    tw().Pic1_MouseMove(1, 1);
    EXPECT_FALSE(tw().KoupaiHover[0]);

    // A ready plug-in: one box choice at a time, members made later click too.
    testsupport::runRecordingPlugin(client->prop());
    f.ImgProp[0].onClick();
    // While PropBusy is set, the second click is ignored, so one PropShowStep call is logged.
    f.ImgProp[0].onClick();
    EXPECT_EQ(seams.calls, (std::vector<testsupport::RecordingItemSeams::Call>{{"PropShowStep", {0}}}));
    EXPECT_TRUE(t().PropBusy);
    t().PropBusy = false;
    // A member loaded later clicks into the same handler with its own index, 3.
    f.ImgProp.load(3).onClick();
    EXPECT_EQ(seams.calls.back(), (testsupport::RecordingItemSeams::Call{"PropShowStep", {3}}));

    // Not ready: the boxes are taken away.
    client->prop().Prop_GameDllState = 1;
    for (int i = 1; i <= 4; ++i) f.ImgProp.load(i).setVisible(true);
    f.ImgProp[0].setVisible(true);
    seams.calls.clear();
    // With the plug-in in state 1, a click unloads every member above 0, hides and disables member
    // 0, and calls nothing.
    f.ImgProp[2].onClick();
    EXPECT_EQ(f.ImgProp.count(), 1u);
    EXPECT_FALSE(f.ImgProp[0].visible());
    EXPECT_FALSE(f.ImgProp[0].enabled());
    EXPECT_TRUE(seams.calls.empty());
}

// The first bare-table move resets hovered AnNiu[3] to 109 and clears its flag. The second move
// loads nothing, since no button is left hovered.
TEST_F(TableTipsTest, BareTableResetsEveryHoveredButtonOnce) {
    auto& f = m();
    tw().AnNiu_MouseMove(3);
    ASSERT_NE(f.AnNiu[3].pictureSource(), ui::resourceSource(109));
    f.Pic1.onMouseMove({0, 0, 1, 1});
    EXPECT_EQ(f.AnNiu[3].pictureSource(), ui::resourceSource(109));
    EXPECT_FALSE(t().AnNiuHover[3]);
    {
        common::AbsentPicturesForTest watch;
        f.Pic1.onMouseMove({0, 0, 2, 1});
        EXPECT_EQ(watch.totalLoads(), 0);
    }

    // AnNiu[2]'s normal picture is 105 only for juNum 0 on the first hand; the other two starts
    // give 107.
    const struct {
        int juNum;
        bool firstHand;
        int normal;
    } starts[] = {{0, true, 105}, {1, true, 107}, {0, false, 107}};
    for (const auto& c : starts) {
        t().juNum = static_cast<int16_t>(c.juNum);
        t().FirstHand = c.firstHand;
        t().AnNiuHover[2] = true;
        tw().Pic1_MouseMove(1, 1);
        EXPECT_EQ(f.AnNiu[2].pictureSource(), ui::resourceSource(c.normal));
    }

    // The open-match button resets to 1564 while ImgShowMatch is shown and to 1562 otherwise. Each
    // pass also hides the information window and returns Bank to 450 with its hover flag off.
    for (bool matchShown : {true, false}) {
        f.ImgShowMatch.setVisible(matchShown);
        testsupport::hovered(f.ImgOpenMatchBtn);
        testsupport::hovered(f.ImgJadeExch);
        testsupport::hovered(f.ImgCloseList[0]);
        testsupport::hovered(f.ImgCloseList[1]);
        tw().information().show();
        tw().BankHover = true;
        tw().Pic1_MouseMove(1, 1);
        EXPECT_EQ(f.ImgOpenMatchBtn.pictureSource(), ui::resourceSource(matchShown ? 1564 : 1562));
        EXPECT_EQ(f.ImgJadeExch.pictureSource(), ui::resourceSource(1560));
        EXPECT_EQ(f.ImgCloseList[0].pictureSource(), ui::resourceSource(1514));
        EXPECT_EQ(f.ImgCloseList[1].pictureSource(), ui::resourceSource(1514));
        EXPECT_FALSE(tw().information().isVisible());
        EXPECT_EQ(f.Bank.pictureSource(), ui::resourceSource(450));
        EXPECT_FALSE(tw().BankHover);
    }
}

// Each panel button resets only when its panel is visible and the button is both visible and
// enabled. Otherwise it keeps the hovered picture 101.
TEST_F(TableTipsTest, BareTableResetsPanelButtonsOnlyWhileUsable) {
    auto& f = m();
    struct Button {
        ui::Surface* panel;
        ui::Image* button;
        int normal;
    };
    const Button buttons[] = {{&f.Pic_matchDetail, &f.ImgUppage[0], 1535},
                              {&f.Pic_matchDetail, &f.ImgDownpage[0], 1538},
                              {&f.Pic_sortDetail, &f.ImgUppage[1], 1529},
                              {&f.Pic_sortDetail, &f.ImgDownpage[1], 1532},
                              {&f.Pic_sortDetail, &f.ImgRefresh, 1552}};
    const struct {
        bool panel, visible, enabled;
    } states[] = {{true, true, true}, {false, true, true}, {true, false, true}, {true, true, false}};
    for (const auto& b : buttons) {
        for (const auto& s : states) {
            testsupport::hovered(*b.button);
            b.button->setVisible(s.visible);
            b.button->setEnabled(s.enabled);
            b.panel->setVisible(s.panel);
            tw().Pic1_MouseMove(1, 1);
            // For example, a hidden panel with a visible, enabled button gives false, so 101
            // stays.
            const bool reset = s.panel && s.visible && s.enabled;
            EXPECT_EQ(b.button->pictureSource(), ui::resourceSource(reset ? b.normal : 101))
                << b.button->name().toStdString() << s.panel << s.visible << s.enabled;
        }
    }
}

// Loads of 680 and 1514 fail here. The two buttons whose reset needs them stay at 101, yet
// bt_prizesort still reaches 587, and the information window and Bank are still reset.
TEST_F(TableTipsTest, AFailingResetStepDoesNotStopTheLaterOnes) {
    auto& f = m();
    common::AbsentPicturesForTest absent({680, 1514});
    testsupport::hovered(f.ImgCloseList[0]);
    testsupport::hovered(f.ImgJadeTask);
    testsupport::hovered(f.bt_prizesort);
    tw().BankHover = true;
    tw().information().show();
    tw().Pic1_MouseMove(1, 1);
    EXPECT_EQ(f.ImgCloseList[0].pictureSource(), ui::resourceSource(101));
    EXPECT_EQ(f.ImgJadeTask.pictureSource(), ui::resourceSource(101));
    EXPECT_EQ(f.bt_prizesort.pictureSource(), ui::resourceSource(587));
    EXPECT_FALSE(tw().information().isVisible());
    EXPECT_EQ(f.Bank.pictureSource(), ui::resourceSource(450));
}

TEST_F(TableTipsTest, SeatChangeCaptionCyclesItsDots) {
    // Each 300 ms advance of the manual clock fires one tick. The caption grows from two dots to
    // five, then wraps back to two.
    tw().startShuffleDisplay();
    QStringList shown;
    for (int k = 0; k < 5; ++k) {
        fakes.clock->advance(300);
        shown << m().LblShuffle.caption();
    }
    const QStringList want = {QString::fromUtf8("正在随机换座中.."), QString::fromUtf8("正在随机换座中..."),
                              QString::fromUtf8("正在随机换座中...."), QString::fromUtf8("正在随机换座中....."),
                              QString::fromUtf8("正在随机换座中..")};
    EXPECT_EQ(shown, want);
    // An index out of range still names one of the four captions.
    t().ShuffleIndex = 7;
    // ShuffleIndex 7 is out of range; the tick shows the five-dot caption, want[3], and wraps the
    // index to 0.
    tw().TimerShuffle_Timer();
    EXPECT_EQ(m().LblShuffle.caption(), want[3]);
    EXPECT_EQ(t().ShuffleIndex, 0);
}

// A plug-in that writes its box-timer calls into the same log as the items' seams.
class LoggingPlugin : public testsupport::RecordingPropPlugin {
  public:
    // log_ refers to the fixture's list and is not copied, so the fixture's log outlives every
    // write through it.
    explicit LoggingPlugin(QStringList& log) : log_(log) {}
    void ShowGif(int16_t kind, bool show) override {
        // The base recording runs first, then the line is logged; show appears as 0 or 1, as in
        // "ShowGif 1 0".
        RecordingPropPlugin::ShowGif(kind, show);
        log_ << QStringLiteral("ShowGif %1 %2").arg(kind).arg(show);
    }
    void InitShowNext(bool withBoxes) override {
        RecordingPropPlugin::InitShowNext(withBoxes);
        log_ << QStringLiteral("InitShowNext %1").arg(withBoxes);
    }

  private:
    QStringList& log_;
};

// Merges item-seam calls, clock sleeps and plug-in calls into one ordered log, with a logging
// plug-in installed in state 2.
class PropTimerTest : public TableTipsTest {
  protected:
    void SetUp() override {
        TableTipsTest::SetUp();
        // Each seam call becomes its name followed by its arguments, e.g. {"MoveBao", {4, 0, 1}}
        // gives "MoveBao 4 0 1".
        seams.onCall = [this](const testsupport::RecordingItemSeams::Call& c) {
            QString line = c.name;
            for (int a : c.args) line += QStringLiteral(" %1").arg(a);
            log << line;
        };
        // Each sleep logs its length and whether TimerProp is still on. "sleep 1000 0" shows the
        // timer is off before the pause.
        fakes.clock->onSleep = [this](uint32_t ms) {
            log << QStringLiteral("sleep %1 %2").arg(ms).arg(m().TimerProp.enabled());
        };
        auto plugin = std::make_unique<LoggingPlugin>(log);
        client->prop().PropObj = std::move(plugin);
        client->prop().Prop_GameDllState = 2;
    }
    void startTimer(uint32_t interval) {
        // Sets the interval and enables the timer; each clock advance by the interval fires one
        // tick.
        m().TimerProp.setInterval(interval);
        m().TimerProp.setEnabled(true);
    }
    QStringList log;
};

TEST_F(PropTimerTest, LabelCountdownHidesTheLabelOnItsLastTick) {
    // Pairs of BaoOpenSteps and the ticks until the label hides. Counts of 0 and -4 behave like 1
    // and hide on the first tick.
    const std::pair<int16_t, int> cases[] = {{3, 3}, {1, 1}, {0, 1}, {-4, 1}};
    for (auto [steps, ticks] : cases) {
        m().LbProp.setCaption(QStringLiteral("label"));
        m().LbProp.setVisible(true);
        t().BaoOpening = true;
        // Each tick hides the label only on the last step. The timer then stops, BaoOpening clears
        // and the step returns to 0, all without any item or plug-in call.
        t().BaoOpenStep = 0;
        t().BaoOpenSteps = steps;
        startTimer(1000);
        for (int k = 1; k < ticks; ++k) {
            fakes.clock->advance(1000);
            EXPECT_TRUE(m().LbProp.visible()) << steps << " tick " << k;
            EXPECT_TRUE(m().TimerProp.enabled());
        }
        fakes.clock->advance(1000);
        EXPECT_FALSE(m().LbProp.visible()) << steps;
        EXPECT_EQ(m().LbProp.caption(), QString());
        EXPECT_FALSE(m().TimerProp.enabled());
        EXPECT_FALSE(t().BaoOpening);
        EXPECT_EQ(t().BaoOpenStep, 0);
    }
    EXPECT_TRUE(log.isEmpty());
}

// Ten 50 ms ticks log ShowBaoResult with steps 1 to 10. Then come, in order: the GIF switched off,
// the listed MoveBao lines, a pause with the timer already off, the result, InitShowNext(false)
// and a second pause.
TEST_F(PropTimerTest, BoxMovementEndsWithTheChosenBoxesAndTheResult) {
    const struct {
        std::array<int16_t, 4> chosen;
        QStringList moves;
    } cases[] = {{{0, -1, 3, -1}, {"MoveBao 0 0 0"}}, {{-1, 4, -1, 1}, {"MoveBao 4 0 1", "MoveBao 1 0 3"}}};
    for (const auto& c : cases) {
        log.clear();
        m().LbProp.setVisible(true);
        t().Prop_BaoChs = c.chosen;
        t().BaoMoving = true;
        t().BaoOpening = true;  // the movement takes precedence
        t().BaoMoveStep = 0;
        t().BaoMoveSteps = 10;
        startTimer(50);
        for (int k = 0; k < 10; ++k) fakes.clock->advance(50);
        QStringList want;
        for (int step = 1; step <= 10; ++step) want << QStringLiteral("ShowBaoResult %1").arg(step);
        want << "ShowGif 1 0" << c.moves << "sleep 1000 0" << "ShowResult" << "InitShowNext 0" << "sleep 1000 0";
        EXPECT_EQ(log, want);
        EXPECT_FALSE(m().LbProp.visible());
        EXPECT_FALSE(t().BaoMoving);
        EXPECT_EQ(t().BaoMoveStep, 0);
        fakes.clock->advance(1000);
        EXPECT_EQ(log.size(), want.size());  // the timer stays off
    }
}

TEST_F(PropTimerTest, WithThePlugInGoneTheMovementEndsWithoutItsCalls) {
    m().LbProp.setVisible(true);
    t().Prop_BaoChs = {-1, -1, 2, -1};
    t().BaoMoving = true;
    t().BaoMoveStep = 0;
    t().BaoMoveSteps = 2;
    startTimer(50);
    fakes.clock->advance(50);
    // The plug-in becomes not ready between the two ticks of a two-step movement.
    client->prop().Prop_GameDllState = 0;
    fakes.clock->advance(50);
    // Only the plug-in's calls are left out: the chosen box still flies, the pause and the
    // result follow, and the label stays as it was.
    EXPECT_EQ(log, (QStringList{"ShowBaoResult 1", "ShowBaoResult 2", "MoveBao 2 0 2", "sleep 1000 0", "ShowResult"}));
    EXPECT_FALSE(t().BaoMoving);
    EXPECT_TRUE(m().LbProp.visible());
    EXPECT_FALSE(m().TimerProp.enabled());
}

// With nothing opening or moving, the timer keeps ticking and logs nothing. Then a one-step
// movement ends it.
TEST_F(PropTimerTest, IdleTimerTicksOnAndTheResultIsShownOncePerHand) {
    startTimer(50);
    for (int k = 0; k < 3; ++k) fakes.clock->advance(50);
    EXPECT_TRUE(m().TimerProp.enabled());
    EXPECT_TRUE(log.isEmpty());

    // The real result display, whose guard lets a hand's result through once.
    port->showResult = nullptr;
    t().ResultArmed = true;
    t().BaoMoving = true;
    t().BaoMoveSteps = 1;
    fakes.clock->advance(50);
    EXPECT_FALSE(t().ResultArmed);
    EXPECT_FALSE(m().TimerProp.enabled());
}

}  // namespace
