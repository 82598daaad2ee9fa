// The treasure-box scene driven by pump ticks and TimerProp ticks on the manual clock.

#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "items/prop_rig.h"
#include "table_window/chat_windows.h"
#include "table_window/score_window.h"

namespace {

using prop_rig::PropStartTest;
using testsupport::RecordingPropPlugin;

// Exercises the treasure-box scene. Each test arms a hand's result with prize amounts through
// prizes or handEnds, runs one pump tick to open the scene, then drives the countdown with pump
// ticks and the opening with TimerProp ticks. SetUp loads the plug-in and gives the plug-in and
// the control the same box data: 50 ms per tick and 10 opening ticks. Every plug-in call is then
// appended to log, and noteResult inserts "result" once the hero's result list first fills, so
// tests can see where the result display ran relative to ShowGif and InitShowNext. Tests that loop
// over cases call TearDown and SetUp themselves so each case starts fresh.
class PropBoxesTest : public PropStartTest {
  protected:
    void SetUp() override {
        PropStartTest::SetUp();
        control().LoadPropDll();
        plugin = last;
        useBoxes(testsupport::sampleBoxInfo(50, 10));
        // Drops the calls LoadPropDll made (Initdll, GetBaoInfo), so the log and later checks see
        // only the scene's calls.
        plugin->calls.clear();
        resultNoted = false;
        log.clear();
        // The scene's calls in order, with "result" where the result display ran.
        plugin->onCall = [this](const QString& name) {
            // noteResult runs before the filter, so a result that appeared since the previous call
            // is logged ahead of this call's name, even when this call is a filtered one.
            noteResult();
            // These two are left out so that the log holds only the scene's steps.
            if (name == "CheckSendBuff" || name == "GetScoreInfo") return;
            const auto& c = plugin->calls.back();
            // ShowGif is logged with its kind and its state as an int, e.g. kind 1 with a true
            // state gives "ShowGif(1,1)"; InitShowNext is logged with its kind, and every other
            // name bare.
            log << name + (name == "ShowGif"        ? QString("(%1,%2)").arg(c.kind).arg(int(c.state))
                           : name == "InitShowNext" ? QString("(%1)").arg(c.kind)
                                                    : QString());
        };
    }
    // Both sides must hold the same data, since tests compare the form's box positions with
    // plugin->box.
    void useBoxes(const platform::PropBoxInfo& b) {
        plugin->box = b;
        control().box = b;
    }
    // The hand's results in (the result armed) and the plug-in's score data ready.
    void handEnds(const platform::PropScoreInfo& info) {
        plugin->scoreAnswers = {{1, info}};
        // With all three flags set, the next pump tick takes the scores and opens the scene; every
        // test follows handEnds with one tick().
        client->tableState().PropScoreReady = true;
        client->tableState().PropScoreCmd = true;
        client->tableState().ResultArmed = true;
    }
    // Amounts by view, each winner with the prefix "宝箱".
    void prizes(std::array<double, 4> amounts) {
        platform::PropScoreInfo info;
        for (size_t v = 0; v < 4; ++v)
            if (amounts[v] > 0) {
                info.PropScores[v] = amounts[v];
                // Only the text in front of the amount is set; no prize lines.
                info.PropTexts[0][v] = QStringLiteral("宝箱");
            }
        handEnds(info);
    }
    void tick() { client->pumpSteps().pumpPropStep(); }
    // Pump ticks for whole seconds of the countdown; the label's caption after each.
    QStringList seconds(int n) {
        QStringList captions;
        for (int s = 0; s < n; ++s) {
            // Twenty pump ticks make one countdown second. The caption starts at 5 on the opening
            // tick, so the first caption read here shows 4.
            for (int k = 0; k < 20; ++k) tick();
            captions << form().LbProp.caption();
        }
        return captions;
    }
    // TimerProp ticks until the opening ended (at most 100); the number of ticks.
    int open() {
        int n = 0;
        // The cap of 100 keeps a scene whose opening never ends from hanging the test; the count
        // lets tests check how many ticks the opening took.
        while (client->tableState().BaoMoving && n < 100) {
            form().TimerProp.onTick();
            ++n;
        }
        // Catches a result shown by the last TimerProp tick when no plug-in call followed it.
        noteResult();
        return n;
    }
    int resultsShown() { return client->tableWindow().hero().Num.ListCount(); }
    void noteResult() {
        // resultNoted keeps "result" to a single log entry while the list stays filled.
        if (!resultNoted && resultsShown() > 0) {
            resultNoted = true;
            log.push_back(QStringLiteral("result"));
        }
    }
    QStringList history() {
        QStringList out;
        auto& list = client->tableWindow().talk().Text1;
        for (int i = 0; i < list.ListCount(); ++i) out << list.List(i);
        return out;
    }
    RecordingPropPlugin* plugin = nullptr;
    bool resultNoted = false;
    QStringList log;
};

TEST_F(PropBoxesTest, TheOwnChoiceShowsFiveBoxesAndTheClickedOneOpensAtTheCentre) {
    // View 0 is the own seat, so the own player chooses.
    prizes({500, 0, 0, 0});
    tick();
    // Boxes 0 to 4 are the own seat's five, visible and clickable, each 100 by 60 at its BoxPos.
    auto& boxes = form().ImgProp;
    for (int j = 0; j <= 4; ++j) {
        SCOPED_TRACE(j);
        EXPECT_TRUE(boxes[j].visible());
        EXPECT_TRUE(boxes[j].enabled());
        EXPECT_EQ(boxes[j].rect(), QRectF(plugin->box.BoxPos[static_cast<size_t>(j)][0],
                                          plugin->box.BoxPos[static_cast<size_t>(j)][1], 100, 60));
    }
    auto& lb = form().LbProp;
    EXPECT_EQ(lb.caption(), QStringLiteral("请选择一个宝箱打开\r\n5"));
    // The label is 252 wide and centred on x 512: 512 - 126 = 386 on the left.
    EXPECT_EQ(lb.rect(), QRectF(512 - 126, 200, 252, 50));
    EXPECT_EQ(lb.foreColor(), 0x0000FFu);

    // The click hides all five boxes and starts TimerProp for the opening.
    client->tableWindow().ImgProp_Click(3);
    for (int j = 0; j <= 4; ++j) EXPECT_FALSE(boxes[j].visible()) << j;
    EXPECT_TRUE(form().TimerProp.enabled());
    // Ten ticks match the box data's 10 opening ticks; after them the clicked box rests at (480,
    // 600) and the label shows the prize line.
    for (int k = 0; k < 10; ++k) form().TimerProp.onTick();
    EXPECT_TRUE(boxes[3].visible());
    EXPECT_EQ(boxes[3].left(), 480);
    EXPECT_EQ(boxes[3].top(), 600);
    EXPECT_EQ(lb.caption(), QStringLiteral("宝箱500金币"));
}

TEST_F(PropBoxesTest, WithoutAClickABoxIsChosenAtTheFifthSecondAndTheResultFollowsTheOpening) {
    prizes({500, 0, 0, 0});
    tick();
    const QString prompt = QStringLiteral("请选择一个宝箱打开\r\n");
    // No box is chosen while the countdown runs from 5 down to 1; Prop_BaoChs stays -1.
    EXPECT_EQ(seconds(4), (QStringList{prompt + "4", prompt + "3", prompt + "2", prompt + "1"}));
    EXPECT_EQ(client->tableState().Prop_BaoChs[0], -1);
    // The fifth second picks a box in 0 to 4 and ends the choosing, but the result still waits for
    // the opening.
    seconds(1);
    const int chosen = client->tableState().Prop_BaoChs[0];
    EXPECT_GE(chosen, 0);
    EXPECT_LE(chosen, 4);
    EXPECT_FALSE(client->tableState().BaoChoosing);
    EXPECT_EQ(resultsShown(), 0);
    open();
    EXPECT_EQ(resultsShown(), 1);
    // ShowGif with state 1 starts the opening and with state 0 ends it; the result follows, then
    // InitShowNext(0).
    EXPECT_EQ(log, (QStringList{"ShowGif(1,1)", "ShowGif(1,0)", "result", "InitShowNext(0)"}));
    EXPECT_FALSE(form().LbProp.visible());
}

// The countdown's own test: the own seat waits when it has no amount and no prize lines,
// even when a text in front of its amount opened the scene for it.
TEST_F(PropBoxesTest, TheOwnSeatWaitsWithoutAnAmountOrPrizeLines) {
    const QString choose = QStringLiteral("请选择一个宝箱打开\r\n"), wait = QStringLiteral("请等待玩家打开宝箱\r\n");
    const struct {
        double amount;
        const char* front;
        const char* lines;
        QStringList captions;  // after each of two seconds
        bool choosing;         // still choosing after the third (a waiting seat stops at 2)
    } cases[] = {
        {500, "宝箱", "", {choose + "4", choose + "3"}, true},
        {0, "", "送你一张券", {choose + "4", choose + "3"}, true},
        {0, "宝箱", "", {wait + "4", wait + "3"}, false},
    };
    // In every case view 2 holds 300, so the scene opens whatever the own seat has.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.captions.last().toStdString());
        TearDown();
        SetUp();
        platform::PropScoreInfo info;
        info.PropScores[0] = c.amount;
        info.PropTexts[0][0] = QString::fromUtf8(c.front);
        info.PropTexts[1][0] = QString::fromUtf8(c.lines);
        info.PropScores[2] = 300;
        info.PropTexts[0][2] = QStringLiteral("宝箱");
        handEnds(info);
        tick();
        // The first caption always uses the choosing prompt; a seat that has to wait only shows
        // the waiting prompt from the next second.
        EXPECT_EQ(form().LbProp.caption(), choose + "5");  // the own seat opened the scene
        EXPECT_EQ(seconds(2), c.captions);
        seconds(1);
        // With an amount or with prize lines the own seat still chooses after three seconds. With
        // only the front text it waits and has stopped choosing.
        EXPECT_EQ(client->tableState().BaoChoosing, c.choosing);
        EXPECT_EQ(client->tableState().Prop_BaoChs[0], -1);
    }
}

TEST_F(PropBoxesTest, AWatcherSeesTheWinnersBoxesRevealedInViewOrder) {
    // Views 1 and 3 win; the own seat, view 0, only watches.
    prizes({0, 500, 0, 1000});
    tick();
    auto& boxes = form().ImgProp;
    // Two winners give ten boxes, five per winner, and none can be clicked by the watching seat.
    for (int m = 0; m <= 9; ++m) {
        EXPECT_TRUE(boxes[m].visible()) << m;
        EXPECT_FALSE(boxes[m].enabled()) << m;
    }
    EXPECT_FALSE(boxes[10].visible());
    EXPECT_EQ(form().LbProp.caption(), QStringLiteral("请等待其他玩家打开宝箱\r\n5"));
    const auto& chs = client->tableState().Prop_BaoChs;
    // Each winner's choice lies in its own group of five: view 1 in 0 to 4, view 3 in 5 to 9. View
    // 2 won nothing and keeps -1.
    EXPECT_EQ(chs[1] / 5, 0);
    EXPECT_EQ(chs[3] / 5, 1);
    EXPECT_EQ(chs[2], -1);

    // Which chosen box moved first, to the centre and then to its seat.
    std::vector<int> slid, flown;
    auto saved = fakes.clock->eventHook;
    // Runs on every clock event. The first time a winner's box leaves its BoxPos, its view goes to
    // flown if the box has the opened width (BoxOpenSize[0]) and to slid otherwise.
    fakes.clock->eventHook = [&] {
        if (saved) saved();
        for (int v : {1, 3}) {
            const int m = chs[static_cast<size_t>(v)];
            // The box array may be unloaded at some events, so unloaded indexes are skipped.
            if (!boxes.isLoaded(m)) continue;
            const auto& home = plugin->box.BoxPos[static_cast<size_t>(m)];
            auto& list = boxes[m].width() == plugin->box.BoxOpenSize[0] ? flown : slid;
            if ((boxes[m].left() != home[0] || boxes[m].top() != home[1]) &&
                std::find(list.begin(), list.end(), v) == list.end())
                list.push_back(v);
        }
    };
    const QString wait = QStringLiteral("请等待玩家打开宝箱\r\n");
    // No box moves in the first two seconds; the third second slides both to the centre, view 1
    // before view 3.
    EXPECT_EQ(seconds(2), (QStringList{wait + "4", wait + "3"}));
    EXPECT_TRUE(slid.empty());
    seconds(1);
    EXPECT_EQ(slid, (std::vector<int>{1, 3}));
    EXPECT_EQ(resultsShown(), 0);
    open();
    // The saved hook is restored before the fixture's later ticks run.
    fakes.clock->eventHook = saved;
    EXPECT_EQ(flown, (std::vector<int>{1, 3}));
    // After the opening each chosen box rests at its winner's BoxSeatPos.
    for (int v : {1, 3}) {
        const auto& seat = plugin->box.BoxSeatPos[static_cast<size_t>(v)];
        EXPECT_EQ(boxes[chs[static_cast<size_t>(v)]].left(), seat[0]) << v;
        EXPECT_EQ(boxes[chs[static_cast<size_t>(v)]].top(), seat[1]) << v;
    }
    EXPECT_EQ(resultsShown(), 1);
}

TEST_F(PropBoxesTest, WithoutAnyPrizeTheResultComesAtOnce) {
    prizes({0, 0, 0, 0});
    // With no winner the same tick shows the result at once, with no boxes and no label, and
    // InitShowNext(0) is the last call.
    tick();
    for (int m = 0; m <= 14; ++m) EXPECT_FALSE(form().ImgProp[m].visible()) << m;
    EXPECT_FALSE(form().LbProp.visible());
    EXPECT_FALSE(client->tableState().BaoChoosing);
    EXPECT_EQ(resultsShown(), 1);
    EXPECT_EQ(plugin->names().back(), "InitShowNext");
    EXPECT_EQ(plugin->calls.back().kind, 0);
}

TEST_F(PropBoxesTest, TheGoldCountsUpAndTheFinalLinesReachTheHistory) {
    platform::PropScoreInfo info;
    info.PropScores = {500, 1000, 0, 0};
    // Views 0 and 1 win 500 and 1000; view 0 also has two prize lines joined by "|".
    info.PropTexts[0] = {QStringLiteral("宝箱"), QStringLiteral("宝箱"), {}, {}};
    info.PropTexts[1][0] = QStringLiteral("送你一张券|再来一次");
    handEnds(info);
    tick();
    client->tableWindow().ImgProp_Click(0);
    auto& lb = form().LbProp;
    // Each amount is padded to four characters, e.g. " 500", and the number is read back from the
    // padding.
    const QRegularExpression line(QStringLiteral("^宝箱([ 0-9]{4})金币$"));
    std::vector<std::array<int, 2>> rolled;
    // Ticks 1 to 9 of the ten-tick opening show both amounts still counting.
    for (int k = 1; k < 10; ++k) {
        form().TimerProp.onTick();
        const QStringList lines = lb.caption().split("\r\n");
        ASSERT_EQ(lines.size(), 2) << k;
        std::array<int, 2> amounts{};
        for (int i = 0; i < 2; ++i) {
            const auto m = line.match(lines[i]);
            ASSERT_TRUE(m.hasMatch()) << lines[i].toStdString();
            amounts[static_cast<size_t>(i)] = m.captured(1).trimmed().toInt();
        }
        rolled.push_back(amounts);
    }
    for (size_t k = 1; k < rolled.size(); ++k) {
        // Each tick adds a tenth of the prize: 500 / 10 = 50 and 1000 / 10 = 100.
        EXPECT_EQ(rolled[k][0] - rolled[k - 1][0], 50) << k;
        EXPECT_EQ(rolled[k][1] - rolled[k - 1][1], 100) << k;
    }
    // The ticker line as the opening ends, before the result display adds its own.
    QString ticker;
    // Replaces the logging hook. When ShowGif is called with state false, i.e. the opening ends,
    // it captures the ticker: the lower line if it has one, else the upper line.
    plugin->onCall = [&](const QString& name) {
        auto& lower = form().Sysmsg(1);
        if (name == "ShowGif" && !plugin->calls.back().state)
            ticker = lower.ListCount() > 0 ? lower.List(0) : form().Sysmsg(0).List(0);
    };
    open();
    // View 0's amount comes first, then its prize lines, then view 1's amount.
    const QStringList finals{QStringLiteral("宝箱 500金币"), QStringLiteral("送你一张券"),
                             QStringLiteral("再来一次"), QStringLiteral("宝箱1000金币")};
    EXPECT_EQ(lb.caption(), finals.join("\r\n"));
    QStringList wrapped;
    for (const QString& f : finals) wrapped << " " + f;  // each history line starts with a space
    // The last four history lines hold the final lines in order.
    EXPECT_EQ(history().mid(history().size() - 4), wrapped);
    // The ticker holds the final text whole.
    EXPECT_EQ(ticker, finals.join("\r\n"));
}

TEST_F(PropBoxesTest, FaultsInTheSceneStayHarmless) {
    struct Case {
        const char* name;
        int16_t tickMs, ticks;
        enum { None, Throws, ShutDownInAMove } fault;
        int openingTicks;  // -1: not checked
        bool running;
    };
    // The cases: zero opening ticks end the opening after one TimerProp tick; a zero tick length
    // falls back to a 50 ms interval; a throwing ShowGif, or a shut-down during the click's move,
    // leaves the plug-in not running.
    const Case cases[] = {
        {"no opening ticks", 50, 0, Case::None, 1, true},
        {"no tick length", 0, 3, Case::None, 3, true},
        {"a call throws", 50, 3, Case::Throws, -1, false},
        {"a pump tick shuts the plug-in down during a move", 50, 3, Case::ShutDownInAMove, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto box = testsupport::sampleBoxInfo(c.tickMs, c.ticks);
        useBoxes(box);
        prizes({500, 0, 0, 0});
        tick();
        auto saved = fakes.clock->eventHook;
        if (c.fault == Case::Throws) plugin->throwOn = QStringLiteral("ShowGif");
        // The hook fires on clock events while the click moves the box, so ExitPropDll(0) runs in
        // the middle of that move.
        if (c.fault == Case::ShutDownInAMove) fakes.clock->eventHook = [this] { control().ExitPropDll(0); };
        client->tableWindow().ImgProp_Click(2);
        // Restored straight after the click, so open() and later ticks run without the fault.
        fakes.clock->eventHook = saved;
        if (c.tickMs == 0) { EXPECT_EQ(form().TimerProp.interval(), 50u); }
        const int ticks = open();
        if (c.openingTicks >= 0) { EXPECT_EQ(ticks, c.openingTicks); }
        EXPECT_EQ(prop().running(), c.running);
        // After a fault the clicked box is unloaded, the timer is off, and more pump and TimerProp
        // ticks call the plug-in no further.
        if (!c.running) {
            EXPECT_FALSE(form().ImgProp.isLoaded(2));
            EXPECT_FALSE(form().TimerProp.enabled());
            const size_t callsAfterFault = plugin->calls.size();
            for (int k = 0; k < 3; ++k) tick();
            form().TimerProp.onTick();
            EXPECT_EQ(plugin->calls.size(), callsAfterFault);
        }
        // A shut-down (not a fault) owes no result; everything else shows it once.
        EXPECT_EQ(resultsShown(), prop().Prop_GameDllState == 0 ? 0 : 1);
        // Asking for the result again must not show it a second time.
        client->settlement().ShowResult();
        EXPECT_LE(resultsShown(), 1);
    }
}

TEST_F(PropBoxesTest, AnAmountThatIsNoNumberCountsAsNothing) {
    platform::PropScoreInfo info;
    // NaN and infinity both end up as 0 in the table state.
    info.PropScores = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 0, 0};
    info.PropTexts[0][0] = QStringLiteral("宝箱");
    handEnds(info);
    tick();
    EXPECT_EQ(client->tableState().PropScores[0], 0.0);
    EXPECT_EQ(client->tableState().PropScores[1], 0.0);
}

}  // namespace
