// The program's own controls carry their names and kinds, and name their inner timers
// after themselves, in the window they sit in.
#include <gtest/gtest.h>

#include <map>

#include "platform/clock.h"
#include "platform/control_tree.h"
#include "platform/ui.h"
#include "widgets/ani_gif.h"
#include "widgets/apng.h"
#include "widgets/inode_pic.h"
#include "widgets/ipic.h"
#include "widgets/move_word.h"

namespace {

// One of each own control on a picture box of the table window.
struct ControlNamesTest : ::testing::Test {
    platform::ManualClock clock;
    platform::ui::Forms forms;
    platform::ui::Form form{&forms, "MainForm"};
    platform::ui::Surface pic1{&form, "Pic1"};
    widgets::ucAniGIF ani{&pic1, "aniFace", clock};
    widgets::APNG apng{&pic1, "apngBox", clock, {}};
    widgets::moveWord marquee{&pic1, "moveWord1", clock};
    widgets::inode_pic button{&pic1, "imgGoods"};
    widgets::iPic count{&pic1, "iPicGoods"};
};

TEST_F(ControlNamesTest, OwnControlsAndTheirTimersAreNamedInTheirWindow) {
    std::vector<QString> controls;
    for (const auto& c : platform::ui::controlsInPaintOrder(form))
        controls.push_back(c.control->name() + " " + c.control->kind());
    EXPECT_EQ(controls,
              (std::vector<QString>{"Pic1 PictureBox", "aniFace ucAniGIF", "apngBox APNG",
                                    "moveWord1 moveWord", "imgGoods inode_pic", "iPicGoods iPic"}));

    std::vector<QString> timers;
    for (const platform::Timer* t : clock.timers()) timers.push_back(t->window() + "/" + t->name());
    EXPECT_EQ(timers,
              (std::vector<QString>{"MainForm/aniFace.AnimationTimer", "MainForm/apngBox.Timer1",
                                    "MainForm/moveWord1.Timer1"}));
}

// What a reading of the screen sees of each own control: the properties it has, its own
// Enabled flag for the picture button.
TEST_F(ControlNamesTest, OwnControlsTellWhatTheyShow) {
    ani.SetBackColor(0x123456);
    button.setiCaption("买");
    button.setiColor(0x0000FF);
    button.setiFontName("宋体");
    button.setiFontSize(12);
    button.setEnabledFlag(false);
    count.setText("3");

    std::map<QString, platform::ui::ControlProperties> seen;
    for (const auto& c : platform::ui::controlsInPaintOrder(form))
        seen[c.control->name()] = platform::ui::propertiesOf(c);
    EXPECT_EQ(seen["aniFace"].picture, "");
    EXPECT_EQ(seen["aniFace"].backColor, 0x123456u);
    EXPECT_EQ(seen["apngBox"].picture, "");
    EXPECT_FALSE(seen["apngBox"].text);
    EXPECT_FALSE(seen["imgGoods"].enabled);
    EXPECT_EQ(seen["imgGoods"].text, "买");
    EXPECT_EQ(seen["imgGoods"].foreColor, 0x0000FFu);
    EXPECT_EQ(seen["imgGoods"].font, (platform::ui::DesignFont{"宋体", 12, false}));
    EXPECT_EQ(seen["iPicGoods"].text, "3");
    EXPECT_EQ(seen["iPicGoods"].foreColor, 0xFFFFFFu);
    EXPECT_EQ(seen["iPicGoods"].font->size, 9);
}

}  // namespace
