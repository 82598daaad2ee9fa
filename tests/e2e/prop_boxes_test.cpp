// A whole hand in the real client with the shipped prop plug-in in its plugin/tools and
// the plug-in switch on, without input: the plug-in's notice, the five treasure boxes at
// the hand's end, one opened by itself after 5 s, the score window with the plug-in's
// green line, and exactly one automatic continue.

#include <gtest/gtest.h>

#include <QJsonArray>

#include "e2e/played_client.h"
#include "support/screen_config.h"
#include "support/test_plugin.h"

namespace {

class PropBoxes : public e2e::PlayedClient {};

TEST_F(PropBoxes, TheShippedPluginsBoxesOpenByThemselvesBeforeTheResult) {
    ASSERT_TRUE(testsupport::installPropPlugin(install, DUNMARRA_PROP_PLUGIN));
    env.insert("QT_QPA_PLATFORM", testsupport::offscreenWithScreen({1280, 1024}));
    playFile(DUNMARRA_SOURCE_DIR "/tests/e2e/prop_boxes.scn", "alice", {"1", "Pelko山庄", "Dunmarra"},
             QStringLiteral("1"));
    const auto items = [&](const QString& window, const QString& list) {
        QStringList out;
        for (const auto& v : reading->control(window, list)["items"].toArray()) out << v.toString();
        return out;
    };

    // The five own boxes wait for the choice, under the prompt.
    ASSERT_TRUE(reached("send cmd=17 seat=8")) << report().toStdString();
    ASSERT_TRUE(readUntil([](const ScreenReading& r) { return r.control("MainForm", "ImgProp(4)")["visible"].toBool(); }))
        << output().toStdString();
    for (int j = 0; j <= 4; ++j) {
        SCOPED_TRACE(j);
        const auto box = control(QStringLiteral("ImgProp(%1)").arg(j));
        EXPECT_TRUE(box["visible"].toBool());
        EXPECT_TRUE(box["enabled"].toBool());
        EXPECT_EQ(box["picture"].toString(), "plugin:BoxPicture");
    }
    EXPECT_TRUE(control("LbProp")["text"].toString().startsWith(QStringLiteral("请选择一个宝箱打开")));
    // The plug-in's notice of its start is in the chat history.
    EXPECT_TRUE(items("Talk", "Text1").join("").contains(QStringLiteral("道具功能已开启")));
    keepPicture("prop-boxes.png");

    // The box opens by itself; then the result with the plug-in's line in green under
    // alice's total, its 300 gold in her final line.
    ASSERT_TRUE(readUntil([](const ScreenReading& r) { return r.window("Score")["visible"].toBool(); }))
        << output().toStdString();
    const QStringList own = items("Score", "State(0)");
    EXPECT_TRUE(own.contains(QStringLiteral("宝箱奖励"))) << own.join("\n").toStdString();
    EXPECT_EQ(reading->control("Score", "State(0)")["foreColor"].toDouble(), 65280);
    EXPECT_EQ(items("Score", "State(4)"), QStringList{"最终分：200金币"});
    EXPECT_TRUE(items("Talk", "Text1").join("").contains(QStringLiteral("300金币")));
    keepPicture("prop-boxes-score.png", "Score");

    // Exactly one continue, then silence.
    ASSERT_TRUE(server.waitFor("line 61: expect-silence", 120000)) << report().toStdString();
    const QString r = report();
    EXPECT_TRUE(r.contains("ok   line 60: expect cmd=16 seat=4 v=0,0,0,1 echo=1234 within 120000")) << r.toStdString();
    EXPECT_TRUE(r.contains("ok   line 61: expect-silence 3000")) << r.toStdString();
    EXPECT_FALSE(r.contains("FAIL")) << r.toStdString();
}

}  // namespace
