// The chat windows: the chat bar's toggles and places, the history's keys and its reset.

#include <gtest/gtest.h>

#include <cmath>

#include "chat_rig.h"

namespace {

using table_window::Side;

class ChatWindows : public chat_rig::ChatTest {
  protected:
    // A window that is not loaded yet counts as hidden.
    bool shown(Side s) { return tw().windowIfLoaded(s) && tw().windowIfLoaded(s)->isVisible(); }
    // Whether w stands where the chat bar places a window by its factors (to the pixel).
    ::testing::AssertionResult placed(const platform::ui::Form& w, double lf, double tf) {
        const auto& m = form();
        const auto& p = m.Pic1;
        // Works in twips at 15 per pixel: the form's left, plus Pic1's x, plus lf times Pic1's
        // width, then converted back to pixels. For example, Pic1 at x 0 with width 800 and lf
        // 0.31 lands 248 px right of the form.
        const double left = (m.leftTw() + p.x() * 15 + lf * p.width() * 15) / 15;
        const double top = (m.topTw() + p.y() * 15 + tf * p.height() * 15) / 15;
        // A window within one pixel of the expected position on each axis passes.
        if (std::abs(w.x() - left) < 1 && std::abs(w.y() - top) < 1) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "at " << w.x() << "," << w.y() << ", wanted " << left << "," << top;
    }
};

// The full layout uses factors 0.31 and 0.63, the small one 0.27 and 0.52. The window is hidden
// before the re-layout, so the toggle button opens it again instead of closing it.
TEST_F(ChatWindows, QuickPhrasesOpenAtTheirFactors) {
    for (bool small : {false, true}) {
        if (small) {
            tw().huifu().hide();
            layOut(true);
        }
        form().move(40, 30);
        tw().imgword2_Click();
        auto& w = tw().huifu();
        ASSERT_TRUE(w.isVisible()) << small;
        EXPECT_TRUE(small ? placed(w, 0.27, 0.52) : placed(w, 0.31, 0.63)) << small;
    }
}

TEST_F(ChatWindows, TheHistoryLeavesTheEmoticonsOpenAndHidesWithAltC) {
    tw().imgword1_Click();
    ASSERT_TRUE(shown(Side::frmBiaoqing));
    tw().Lbchat_Click();
    EXPECT_TRUE(shown(Side::Talk));
    EXPECT_TRUE(shown(Side::frmBiaoqing));
    auto& talk = tw().talk();
    EXPECT_TRUE(placed(talk, 0.3, 0.63));

    auto keys = [&](std::initializer_list<Qt::Key> ks) {
        for (Qt::Key k : ks) chat_rig::sendKey(talk.Text1, k, {});
    };
    // Alt, B, C does not hide the window. Only Alt directly followed by C does, and C followed by
    // Alt does not.
    keys({Qt::Key_Alt, Qt::Key_B, Qt::Key_C});
    EXPECT_TRUE(shown(Side::Talk));
    keys({Qt::Key_Alt, Qt::Key_C});
    EXPECT_FALSE(shown(Side::Talk));
    tw().Lbchat_Click();
    keys({Qt::Key_C, Qt::Key_Alt});
    EXPECT_FALSE(shown(Side::Talk));
    // The caption and the strip along the top.
    tw().Lbchat_Click();
    EXPECT_EQ(talk.caption(), QStringLiteral("聊天"));
    // A click on the top strip closes the window, like Alt+C.
    talk.Label1.onClick();
    EXPECT_FALSE(shown(Side::Talk));
}

TEST_F(ChatWindows, AResetEmptiesTheHistory) {
    client->sysMsg().AddSysMsg(QStringLiteral("line"));
    ASSERT_EQ(history().size(), 1);
    // ResetTable empties the history.
    client->release().ResetTable();
    EXPECT_TRUE(history().isEmpty());
}

}  // namespace
