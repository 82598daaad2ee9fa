// The jade tasks and the jade and prize animations on the manual clock, with the real pump
// stepping them: the task file's tables and the controls' set-up, the prize broadcast,
// the digits of the count, and which step brings up a waiting result's score window.

#include <gtest/gtest.h>

#include <QFile>

#include "platform/gbk.h"
#include "support/client_fixture.h"

namespace {

using Rank = tournament::Tournament::JadeRankRec;
using Task = tournament::Tournament::JadeTaskRec;

class Jade : public testsupport::ClientFixture {
  protected:
    void SetUp() override {
        ClientFixture::SetUp();
        startLaidOut();
        ASSERT_EQ(table().ScaleX, 1.0);
        // Start-up ended at the missing launch line; the pump runs from now on, every 50 ms
        // of the clock.
        fakes.process->restart();
        form().TimerBong.setEnabled(true);
    }
    tournament::Tournament& tour() { return client->tournament(); }
    table_window::MainForm& form() { return client->mainForm(); }
    state::TableState& table() { return client->tableState(); }
    platform::ui::Form& score() { return client->tableWindow().score(); }
    void advance(uint32_t ms) { fakes.clock->advance(ms); }
    // A hand's result waiting for its window, as the result display leaves it.
    void resultArrives() {
        table().JadePending = true;
        table().JadeTick = fakes.clock->tickCount();
    }
    bool jadeShown() { return !form().APNG_Jadefinish.isHidden() && !form().APNG_JadeKuang.isHidden(); }
    // The shown digit elements: (left from the banner's left, frame).
    std::vector<std::pair<int, int>> digits() {
        std::vector<std::pair<int, int>> out;
        auto& banner = form().APNG_JadeKuang;
        for (int i = 0; i <= form().APNG_JadeNum.ubound(); ++i) {
            auto& d = form().APNG_JadeNum[i];
            if (d.isHidden()) continue;
            EXPECT_EQ(d.y(), banner.y() + 30);
            out.emplace_back(d.x() - banner.x(), d.frameIndex());
        }
        return out;
    }
    void writeTasks(const QByteArray& xml) {
        QFile f(appDir.path() + "/jadetask.xml");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(xml);
    }
    bool defaultTables() { return tour().JadeRank == std::vector<Rank>(1) && tour().JadeTask == std::vector<Task>(1); }
};

// A GBK task file: three levels with only the first and third, and two tasks.
const QString kTasks = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"GBK\"?>"
    "<jade><rank n=\"3\"><lvl1 color=\" 255 \" mutiple=\"2x\"/><lvl01 color=\"9\" mutiple=\"9\"/>"
    "<lvl3 color=\"-7\" mutiple=\"4.5\"/></rank>"
    "<task n=\"2\"><task_1 id=\"11\" des=\"出单3\" des2=\"获胜\" prize=\"3:200;5:1\"/>"
    "<task_2 id=\"12\" des=\"\" des2=\"b\" prize=\"7:100:9\"/></task></jade>");

}  // namespace

TEST_F(Jade, TheTaskFileFillsBothTables) {
    writeTasks(platform::gbk::encode(kTasks));
    client->release().ResetTable();
    const std::vector<Rank> ranks{{}, {1, 255, 2}, {}, {3, -7, 4}};
    EXPECT_EQ(tour().JadeRank, ranks);
    const std::vector<Task> tasks{
        {}, {11, "出单3", "获胜", {3, 5}, {200, 1}, 2}, {12, "", "b", {7}, {100}, 1}};
    EXPECT_EQ(tour().JadeTask, tasks);
}

TEST_F(Jade, AMalformedTaskFileGivesTheDefaultTablesAndTheSetUpGoesOn) {
    const char* const files[] = {
        "<jade><task n=\"1\"><task_1 id=\"1\" des=\"a\" des2=\"b\"/></task></jade>",              // no prize
        "<jade><rank n=\"1\"><lvl1 color=\"2x\" mutiple=\"1\"/></rank></jade>",                      // colour
        "<jade><task n=\"1\"><task_1 id=\"1\" des=\"a\" des2=\"b\" prize=\"3:200;\"/></task></jade>",  // ";" at the end
        "<jade><task n=\"1\"><task_1 id=\"1\" des=\"a\" des2=\"b\" prize=\"\"/></task></jade>",
        "<jade><rank/></jade>",
        "<jade><rank n=\"32768\"/></jade>",
        "<jade><rank n=\"-1\"/></jade>",
        "<jade><rank n=\"300\"><lvl256 color=\"1\" mutiple=\"1\"/></rank></jade>",
        "<jade><rank n=\"1\"><lvl1 color=\"1\" mutiple=\"256\"/></rank></jade>",
        "<jade><rank n=\"1\"><lvl1 color=\"1\"/></rank></jade>",
        "<!DOCTYPE jade [<!ENTITY n \"1\">]><jade><rank n=\"&n;\"/></jade>",
        "<jade><rank n=\"1\">",
        "",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        writeTasks(platform::gbk::encode(kTasks));
        client->release().ResetTable();
        ASSERT_FALSE(defaultTables());
        tour().PlayJadeAni();
        writeTasks(file);
        form().APNG_Jadefinish.move(0, 0);
        client->release().ResetTable();
        EXPECT_TRUE(defaultTables());
        EXPECT_EQ(form().APNG_Jadefinish.pos(), QPoint(340, 171));
        EXPECT_FALSE(jadeShown());
        EXPECT_FALSE(fakes.process->ended());
    }
}

TEST_F(Jade, TheSetUpPlacesEveryJadeControlHidden) {
    // At start-up without a file, and at a reset after a count of three digits.
    EXPECT_TRUE(defaultTables());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto& f = form();
        EXPECT_EQ(f.APNG_Jadefinish.geometry(), QRect(340, 171, 350, 350));
        EXPECT_EQ(f.APNG_JadeKuang.geometry(), QRect(310, 471, 418, 86));
        EXPECT_EQ(f.APNG_JadeNum.ubound(), 0);
        EXPECT_EQ(f.APNG_JadeNum[0].geometry(), QRect(444, 501, 22, 29));
        EXPECT_EQ(f.APNG_JadeNum[0].pictureSource(), "res:804");
        EXPECT_EQ(QRectF(f.Pic_Jadetask.Left(), f.Pic_Jadetask.Top(), f.Pic_Jadetask.Width(), f.Pic_Jadetask.Height()),
                  QRectF(680, 88, 200, 70));
        EXPECT_FALSE(f.Pic_Jadetask.isVisible() || jadeShown() || !f.APNG_JadeNum[0].isHidden());
        EXPECT_FALSE(table().JadeAniOn || table().JadePending || table().PrizeAniOn);
        tour().JadeNumText = "123";
        tour().PlayJadeAni();
        resultArrives();
        table().PrizeAniOn = true;
        client->release().ResetTable();
    }
}

TEST_F(Jade, TheCountsDigitsStandInTheBannersGap) {
    using D = std::vector<std::pair<int, int>>;
    const struct {
        const char* count;
        D shown;
    } cases[] = {
        {"8", {{190, 8}}},
        {"25", {{180, 2}, {200, 5}}},
        {"1234", {{160, 1}, {180, 2}, {200, 3}, {220, 4}}},
        {"12345", {{140, 1}, {156, 2}, {172, 3}, {188, 4}, {204, 5}}},
        {"7x", {{180, 7}, {200, 0}}},
        {"345", {{170, 3}, {190, 4}, {210, 5}}},
        {"12", {{180, 1}, {200, 2}}},  // after 345: two elements left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        tour().JadeNumText = c.count;
        tour().PlayJadeAni();
        EXPECT_EQ(digits(), c.shown);
        EXPECT_EQ(form().APNG_JadeNum.ubound(), int(c.shown.size()) - 1);
    }
}

TEST_F(Jade, AJadeBroadcastPlaysFiveSecondsAndDrawsTheWholePool) {
    auto& t = table();
    // A roll of the pool under way, its first digit settled.
    t.PrizePool = 6000;
    t.PoolAniOn = true;
    t.PoolAniStep = 1;
    for (int i = 0; i <= 11; ++i) form().Lb_prize(i).setVisible(i == 11);
    t.MyPrize = 5000;
    tour().JadePrizeBroadcast("0;800;0;5");
    EXPECT_EQ(t.MyPrize, 0);
    EXPECT_FALSE(t.PrizeAniOn || t.PoolAniOn);
    QString pool;
    for (int i = 8; i <= 11; ++i) pool += form().Lb_prize(i).visible() ? form().Lb_prize(i).caption() : "_";
    EXPECT_EQ(pool, "6000");
    EXPECT_TRUE(jadeShown());
    EXPECT_EQ(digits(), (std::vector<std::pair<int, int>>{{190, 5}}));
    EXPECT_EQ(form().APNG_JadeNum[0].pos(), QPoint(500, 501));
    advance(4999);
    EXPECT_TRUE(jadeShown());
    advance(1);
    EXPECT_FALSE(jadeShown());
    EXPECT_TRUE(digits().empty());
    EXPECT_FALSE(t.JadeAniOn || t.MyPrizeAniOn || score().isVisible());
}

TEST_F(Jade, AResultDuringAJadeAnimationGetsItsWindowWhenTheAnimationEnds) {
    // The result 1000 ms after the start (the window 4000 ms after it) and 4000 ms after
    // it (1000 ms after).
    for (const uint32_t late : {1000u, 4000u}) {
        SCOPED_TRACE(late);
        score().hide();
        form().move(40, 30);
        tour().JadePrizeBroadcast("0;0;0;3");
        advance(late);
        resultArrives();
        advance(4999 - late);
        EXPECT_TRUE(jadeShown());
        EXPECT_FALSE(score().isVisible());
        advance(1);
        EXPECT_FALSE(jadeShown());
        EXPECT_TRUE(score().isVisible());
        EXPECT_FALSE(table().JadePending);
        EXPECT_EQ(score().x(), form().x() + (form().width() - score().width()) / 2);
        EXPECT_EQ(score().y(), form().y() + (form().height() - score().height()) / 2);
    }
}

TEST_F(Jade, AnOwnPrizePlaysBeforeTheWaitingWindow) {
    // Jade and prize in one broadcast, then the result; or the prize alone, which waits
    // for a result and starts more than 2000 ms after it.
    for (const bool jade : {true, false}) {
        SCOPED_TRACE(jade);
        auto& t = table();
        score().hide();
        tour().JadePrizeBroadcast(jade ? "0;2000;0;5" : "0;2000;0;0");
        EXPECT_EQ(t.MyPrize, 2000);
        EXPECT_TRUE(t.PrizeAniOn);
        EXPECT_EQ(t.JadeAniOn, jade);
        EXPECT_EQ(jadeShown(), jade);
        if (!jade) {
            advance(10000);  // no result: nothing plays
            EXPECT_FALSE(t.MyPrizeAniOn || t.JadeAniOn);
        }
        resultArrives();
        advance(jade ? 4950 : 2000);
        EXPECT_FALSE(t.MyPrizeAniOn);
        advance(50);
        EXPECT_TRUE(t.MyPrizeAniOn);
        EXPECT_FALSE(form().APNG_prize.isHidden());
        EXPECT_FALSE(jadeShown());
        EXPECT_TRUE(t.JadePending);
        // The own prize's display ends and hands the window over.
        for (int tick = 0; tick < 400 && t.MyPrizeAniOn; ++tick) {
            EXPECT_FALSE(score().isVisible());
            advance(50);
        }
        EXPECT_FALSE(t.MyPrizeAniOn || t.PrizeAniOn || t.JadePending);
        EXPECT_TRUE(form().APNG_prize.isHidden());
        EXPECT_TRUE(score().isVisible());
    }
}

TEST_F(Jade, APrizeTextItCannotReadChangesNothing) {
    auto& t = table();
    t.MyPrize = 5000;
    t.PrizePool = 6000;
    t.PoolAniOn = true;
    for (const char* text : {"1;2000", "0;2000;0", "", "0;abc;0;5", "0;2000;0;5x", "0;;0;5", "0;2000;0; "}) {
        SCOPED_TRACE(text);
        tour().JadePrizeBroadcast(text);
        EXPECT_EQ(t.MyPrize, 5000);
        EXPECT_TRUE(t.PoolAniOn);
        EXPECT_FALSE(t.PrizeAniOn || t.JadeAniOn || jadeShown());
    }
}
