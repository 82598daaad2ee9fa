// Emoticons: the picker's sender and the received emoticon over its seat.

#include <gtest/gtest.h>

#include "chat_rig.h"
#include "common/picture_loaders.h"

namespace {

using chat_rig::bytes;
using testsupport::chatFrame;

class Emoticons : public chat_rig::ChatTest {
  protected:
    void SetUp() override {
        ChatTest::SetUp();
        // Each test starts at 1001 gold, the smallest amount the first test shows to be accepted,
        // with the picker already opened.
        shared().Detail[0].money = 1001;
        tw().imgword1_Click();
    }
    void click(int cell) { tw().frmBiaoqing().ucAni_DBQ(cell).Click(); }
    // The first frame of picture `id` as the cells show it.
    QImage firstFrame(int id) {
        // The expected image is decoded by a fresh widget on the same fake clock, so it comes
        // through the same loader as the cells.
        widgets::ucAniGIF ref(nullptr, QStringLiteral("ref"), *fakes.clock);
        ref.LoadAnimatedGIF_Array(*common::LoadResData(id, QStringLiteral("GIF")));
        return ref.AnimatedGIF().image();
    }
};

// At exactly 1000 gold the click is refused: nothing is queued, the notice goes to the area and
// the history, and the picker stays open.
TEST_F(Emoticons, SendingNeedsMoreThan1000Gold) {
    shared().Detail[0].money = 1000;
    click(4);
    EXPECT_FALSE(sent());
    const QString refused = QStringLiteral("您的金币低于1000，不能发送表情!");
    EXPECT_EQ(sysmsg(0), QStringList{refused});
    EXPECT_EQ(history(), QStringList{" " + refused});
    EXPECT_TRUE(tw().frmBiaoqing().isVisible());

    shared().Detail[0].money = 1001;
    click(4);
    auto f = sent();
    ASSERT_TRUE(f);
    // Byte 9 holds kind 3 and byte 15 the cell plus one (cell 4 gives 5). Bytes 217 onward hold
    // the sender's account "abc" with its terminating 0.
    EXPECT_EQ((*f)[9], 3);
    EXPECT_EQ((*f)[15], 5);
    EXPECT_EQ((*f)[16], 0);
    EXPECT_EQ(bytes(*f, 217, 4), (std::vector<uint8_t>{0x61, 0x62, 0x63, 0x00}));
    EXPECT_FALSE(tw().frmBiaoqing().isVisible());
    // After the send, the own cell 0 is already placed at the bottom seat but stays hidden, and
    // DBQS_flag is set.
    auto& own = form().ucAni_BBQS(0);
    EXPECT_EQ(own.geometry(), QRect(510, 441, 65, 65));
    EXPECT_TRUE(own.isHidden());
    EXPECT_TRUE(table().DBQS_flag);
}

// Sends must be at least 7000 ms apart: a click 6900 ms after a send is refused, and one at 7000
// ms goes through.
TEST_F(Emoticons, OnePerSevenSecondsAndPageThree) {
    click(0);
    ASSERT_TRUE(sent());
    fakes.clock->advance(6900);
    click(1);
    EXPECT_FALSE(sent());
    fakes.clock->advance(100);
    click(1);
    ASSERT_TRUE(sent());

    auto& picker = tw().frmBiaoqing();
    // Two page-down clicks reach page 3, where the button is disabled and cell 2 holds no frames.
    picker.Cmd_Dnp_Click();
    picker.Cmd_Dnp_Click();
    EXPECT_EQ(picker.Lbl_Dcp.caption(), QStringLiteral("3"));
    EXPECT_FALSE(picker.Cmd_Dnp.enabled());
    EXPECT_EQ(picker.Cmd_Dnp.pictureSource(), QStringLiteral("res:776"));
    EXPECT_EQ(picker.ucAni_DBQ(0).AnimatedGIF().image(), firstFrame(684));
    EXPECT_EQ(picker.ucAni_DBQ(2).FrameCount(), 0);
    fakes.clock->advance(7000);
    click(2);  // empty: nothing sent, but the gap counts from here
    EXPECT_FALSE(sent());
    // 6999 ms after the empty click is still too soon. One more millisecond is enough, and page
    // 3's cell 0 sends number 17.
    fakes.clock->advance(6999);
    click(0);
    EXPECT_FALSE(sent());
    fakes.clock->advance(1);
    click(0);
    auto f = sent();
    ASSERT_TRUE(f);
    EXPECT_EQ((*f)[15], 17);
}

TEST_F(Emoticons, TheGapHoldsAcrossTheTickCountersSignChange) {
    // With the picker hidden no timer is armed, so the long clock jump fires nothing.
    tw().frmBiaoqing().hide();
    ASSERT_EQ(fakes.clock->armedCount(), 0u);
    // Puts the tick count 1000 ms below the signed 32-bit maximum, so the 7000 ms wait crosses
    // into negative counts and the second send must still pass.
    fakes.clock->advance(0x7FFFFFFFu - fakes.clock->tickCount() - 1000);
    click(0);
    ASSERT_TRUE(sent());
    fakes.clock->advance(7000);
    click(0);
    EXPECT_TRUE(sent());
}

class ReceivedEmoticon : public chat_rig::ChatTest {
  protected:
    QImage firstFrame(int id) {
        widgets::ucAniGIF ref(nullptr, QStringLiteral("ref"), *fakes.clock);
        ref.LoadAnimatedGIF_Array(*common::LoadResData(id, QStringLiteral("GIF")));
        return ref.AnimatedGIF().image();
    }
};

// Mask 4 is bob, drawn in cell 2 at the top. A line from another seat sets ChatFlashCount to 8.
// The cell stays visible through 60 pump steps, each raising DBQS_Num by one, and after them it is
// hidden with its frames cleared.
TEST_F(ReceivedEmoticon, PlaysOverTheSendersSeatUntilThePumpEndsIt) {
    feed(chatFrame(4, 3, 5, QString(), "bob"));
    auto& cell = form().ucAni_BBQS(2);
    EXPECT_TRUE(cell.isVisible());
    EXPECT_EQ(cell.geometry(), QRect(452, 165, 65, 65));
    EXPECT_EQ(cell.AnimatedGIF().image(), firstFrame(672));
    EXPECT_EQ(table().ChatFlashCount, 8);
    EXPECT_TRUE(sysmsg(0).isEmpty());
    for (int i = 0; i < 60; ++i) {
        EXPECT_TRUE(cell.isVisible()) << i;
        ++table().DBQS_Num;
        client->pumpSteps().pumpEmoticonExpiry();
    }
    EXPECT_FALSE(cell.isVisible());
    EXPECT_EQ(cell.FrameCount(), 0);
}

TEST_F(ReceivedEmoticon, OnTheSmallLayout) {
    layOut(true);
    feed(chatFrame(4, 3, 5, QString(), "bob"));
    auto& cell = form().ucAni_BBQS(2);
    // The small layout scales by 0.78125: 452 gives 353.125, 165 gives 128.90625 and 65 gives
    // 50.78125.
    EXPECT_DOUBLE_EQ(cell.Left(), 353.125);
    EXPECT_DOUBLE_EQ(cell.Top(), 128.90625);
    EXPECT_DOUBLE_EQ(cell.Width(), 50.78125);
    EXPECT_DOUBLE_EQ(cell.Height(), 50.78125);
}

TEST_F(ReceivedEmoticon, NumbersOutsideTheSetShowNothing) {
    // Number 19 lies outside the picture set: no cell, no notice and no flash.
    feed(chatFrame(4, 3, 19, QString(), "bob"));
    for (int v = 0; v < 4; ++v) EXPECT_FALSE(form().ucAni_BBQS(v).isVisible());
    EXPECT_TRUE(sysmsg(0).isEmpty());
    EXPECT_EQ(table().ChatFlashCount, 0);
}

TEST_F(ReceivedEmoticon, TheCostLineIsForTheOwnEmoticonOnly) {
    // An emoticon from the own account plays in cell 0 and adds the cost line, with no flash.
    feed(chatFrame(1, 3, 1, QString(), "abc"));
    EXPECT_TRUE(form().ucAni_BBQS(0).isVisible());
    EXPECT_EQ(sysmsg(0), QStringList{QStringLiteral("您使用动态表情，消耗50金币!")});
    EXPECT_EQ(table().ChatFlashCount, 0);
    // A name that matches no seat: over the seat it came from, without the line.
    feed(chatFrame(4, 3, 2, QString(), "zed"));
    // "zed" comes in with mask 4, so it falls back to cell 2.
    EXPECT_TRUE(form().ucAni_BBQS(2).isVisible());
    EXPECT_TRUE(sysmsg(1).isEmpty());
}

}  // namespace
