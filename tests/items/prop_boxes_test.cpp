// The treasure-box scene driven by pump ticks and TimerProp ticks on the manual clock.

#include "items/prop_rig.h"

namespace {

using prop_rig::PropStartTest;
using testsupport::RecordingPropPlugin;

class PropBoxesTest : public PropStartTest {
  protected:
    void SetUp() override {
        PropStartTest::SetUp();
        control().LoadPropDll();
        plugin = last;
        plugin->box = testsupport::sampleBoxInfo(50, 10);
        control().box = plugin->box;
        plugin->calls.clear();
    }
    // The hand's results in and the plug-in's score data ready with these amounts.
    void handEnds(std::array<double, 4> amounts) {
        platform::PropScoreInfo info;
        for (size_t v = 0; v < 4; ++v)
            if (amounts[v] > 0) {
                info.PropScores[v] = amounts[v];
                info.PropTexts[0][v] = QStringLiteral("宝箱");
            }
        plugin->scoreAnswers = {{1, info}};
        client->tableState().PropScoreReady = true;
        client->tableState().PropScoreCmd = true;
        client->tableState().ResultArmed = false;  // no rows: the result display does nothing
    }
    void tick() { client->pumpSteps().pumpPropStep(); }
    RecordingPropPlugin* plugin = nullptr;
};

TEST_F(PropBoxesTest, TheOwnChoiceShowsFiveBoxesAndTheClickedOneOpensAtTheCentre) {
    handEnds({500, 0, 0, 0});
    tick();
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
    EXPECT_EQ(lb.rect(), QRectF(512 - 126, 200, 252, 50));
    EXPECT_EQ(lb.foreColor(), 0x0000FFu);

    client->tableWindow().ImgProp_Click(3);
    for (int j = 0; j <= 4; ++j) EXPECT_FALSE(boxes[j].visible()) << j;
    EXPECT_TRUE(form().TimerProp.enabled());
    for (int k = 0; k < 10; ++k) form().TimerProp.onTick();
    EXPECT_TRUE(boxes[3].visible());
    EXPECT_EQ(boxes[3].left(), 480);
    EXPECT_EQ(boxes[3].top(), 600);
    EXPECT_TRUE(lb.caption().endsWith(QStringLiteral(" 500金币")) || lb.caption().endsWith(QStringLiteral("500金币")));
}

}  // namespace
