// A whole hand in the real client, from the deal to its result, without input: the
// settlement and result rows played by the table-server, the score window read back
// from the screen, the record file compared byte for byte, and exactly one automatic
// continue when the countdown between hands runs out.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>

#include "e2e/played_client.h"
#include "support/screen_config.h"
#include "support/wait.h"

namespace {

class HandResult : public e2e::PlayedClient {};

TEST_F(HandResult, AWholeHandEndsWithItsResultAndTheContinue) {
    env.insert("QT_QPA_PLATFORM", testsupport::offscreenWithScreen({1280, 1024}));
    // Field 11 = 1: the table window's own caption, and no turn limit (3 s between hands).
    playFile(DUNMARRA_SOURCE_DIR "/tests/e2e/hand_result.scn", "alice", {"1", "Pelko山庄", "Dunmarra"});

    // Two seconds after the fourth result row the score window shows, centred over the
    // table window, with the hand's statement.
    ASSERT_TRUE(reached("send cmd=17 seat=8")) << report().toStdString();
    ASSERT_TRUE(readUntil([](const ScreenReading& r) { return r.window("Score")["visible"].toBool(); }))
        << output().toStdString();
    const QJsonObject score = reading->window("Score");
    const QJsonObject table = reading->window("MainForm");
    EXPECT_EQ(score["width"].toInt(), 662);
    EXPECT_EQ(score["height"].toInt(), 506);
    EXPECT_EQ(score["left"].toInt(), table["left"].toInt() + (table["width"].toInt() - 662) / 2);
    EXPECT_EQ(score["top"].toInt(), table["top"].toInt() + (table["height"].toInt() - 506) / 2);
    const auto items = [&](const QString& list) {
        QStringList out;
        for (const auto& v : reading->control("Score", list)["items"].toArray()) out << v.toString();
        return out;
    };
    const QStringList opposite = items("State(2)");
    ASSERT_GE(opposite.size(), 4);
    EXPECT_EQ(opposite[0], " 初始：1000000");
    EXPECT_EQ(opposite[2], " 房间底金:  100");
    EXPECT_TRUE(opposite.contains(" 平  胡:    +1子"));
    EXPECT_TRUE(opposite.contains("清一色"));
    EXPECT_EQ(items("State(6)"), QStringList{"最终分：300金币"});
    EXPECT_EQ(items("State(4)"), QStringList{"最终分：-100金币"});
    EXPECT_TRUE(items("State(0)").contains(" 庄  家:    X2"));
    EXPECT_EQ(reading->control("Score", "ID(2)")["text"].toString(), "阿兰");
    EXPECT_EQ(control("Level(2)")["text"].toString(), "高手");
    EXPECT_EQ(control("Cash(0)")["text"].toString(), "4900金币");
    keepPicture("hand-result-score.png", "Score");
    keepPicture("hand-result-table.png");

    // Exactly one continue when the 3 s run out, then silence.
    ASSERT_TRUE(reached("expect-silence 3000")) << report().toStdString();
    ASSERT_TRUE(server.waitFor("line 60: expect-silence", testsupport::kWaitCapMs)) << report().toStdString();
    const QString r = report();
    EXPECT_TRUE(r.contains("ok   line 59: expect cmd=16 seat=4 v=0,0,0,1 echo=1234")) << r.toStdString();
    EXPECT_TRUE(r.contains("ok   line 60: expect-silence 3000")) << r.toStdString();
    EXPECT_FALSE(r.contains("FAIL")) << r.toStdString();

    // The record file as the hand left it.
    QFile saved(install + "/info.qx");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QFile expected(DUNMARRA_SOURCE_DIR "/tests/e2e/hand_result.info.qx");
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    const QByteArray got = saved.readAll();
    QFile kept(testsupport::artifactDir() + "/hand-result.info.qx");
    if (kept.open(QIODevice::WriteOnly)) kept.write(got);
    EXPECT_EQ(got, expected.readAll());
}

}  // namespace
