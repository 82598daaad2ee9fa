// The real client right after its login: the own goods bring exactly one broadcast
// request each, the frames it must pass over change nothing, and a prize pool and a coin
// change show on the table.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QRegularExpression>

#include "e2e/played_client.h"
#include "support/screen_config.h"

namespace {

class GoodsBroadcasts : public e2e::PlayedClient {};

TEST_F(GoodsBroadcasts, GoodsListsAskForTheBroadcastAndThePoolAndCoinsShow) {
    env.insert("QT_QPA_PLATFORM", testsupport::offscreenWithScreen({1280, 1024}));
    playFile(DUNMARRA_SOURCE_DIR "/tools/table-server/scenarios/goods-broadcasts.scn", "alice");

    ASSERT_TRUE(held("read")) << report().toStdString();
    const QString r = report();
    EXPECT_FALSE(r.contains("FAIL")) << r.toStdString();
    // One request per goods list, and none after the frames passed over.
    EXPECT_EQ(r.count(QRegularExpression("ok   line \\d+: expect cmd=95 echo=1234")), 2) << r.toStdString();
    EXPECT_TRUE(r.contains(QRegularExpression("ok   line \\d+: expect-silence 1000"))) << r.toStdString();

    const auto coinLine = [](const ScreenReading& s) {
        return s.control("MainForm", "Sysmsg(1)")["items"].toArray() == QJsonArray{QStringLiteral("获得1000金币")};
    };
    ASSERT_TRUE(readUntil(coinLine)) << output().toStdString();
    const QJsonObject bank = control("Bank");
    EXPECT_TRUE(bank["visible"].toBool());
    EXPECT_EQ(bank["left"].toDouble(), 699);  // the table layout's place at full size
    EXPECT_EQ(bank["top"].toDouble(), 658);
    const char* digits[] = {"5", "0", "0", "0"};
    for (int i = 8; i <= 11; ++i)
        EXPECT_EQ(control(QStringLiteral("Lb_prize(%1)").arg(i))["text"].toString(), digits[i - 8]) << i;
    EXPECT_TRUE(proc.state() == QProcess::Running) << output().toStdString();
    keepPicture("goods-broadcasts.png");
}

}  // namespace
