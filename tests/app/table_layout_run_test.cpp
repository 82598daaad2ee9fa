// Start-up with the table's layout against the fake game server and the fake lobby: the
// notice about the missing video device, and pictures missing from the build.

#include <gtest/gtest.h>

#include "common/picture_loaders.h"
#include "startup_rig.h"
#include "table_window/frm_goods.h"
#include "support/wait.h"

using startup_rig::StartupTest;

namespace {

TEST_F(StartupTest, TheVideoNoticeFollowsTheConnectingLine) {
    startWith(fields());
    auto& form = client->mainForm();
    ASSERT_EQ(form.Sysmsg(0).ListCount(), 1);
    ASSERT_EQ(form.Sysmsg(1).ListCount(), 1);
    EXPECT_EQ(form.Sysmsg(0).List(0), QStringLiteral("正在连接服务器..."));
    EXPECT_EQ(form.Sysmsg(1).List(0), QStringLiteral("您没有视频设备或您的视频源正在使用。"));
    EXPECT_TRUE(form.Sysmsg(1).isVisible());
    EXPECT_TRUE(form.Chat.isVisible());
}

// A missing button picture leaves that button without one; a missing jade task picture
// takes start-up's error path before the launch line is read: the process ends with
// status 1, no message, nothing sent to the lobby.
TEST_F(StartupTest, MissingPicturesOfTheLayout) {
    struct Case {
        int id;
        bool ends;
    };
    for (const Case c : {Case{560, false}, Case{662, false}, Case{664, false}, Case{680, true}}) {
        SCOPED_TRACE(c.id);
        TearDown();
        SetUp();
        common::AbsentPicturesForTest absent({c.id});
        startWith(fields());
        EXPECT_EQ(fakes.process->ended(), c.ends);
        auto& f = client->mainForm();
        if (c.ends) {
            EXPECT_EQ(fakes.process->exitCode, 1);
            EXPECT_TRUE(fakes.prompter->asked.empty());
            // A lobby message would be posted before the end; the lobby's thread reads a post
            // within milliseconds.
            testsupport::pumpFor(100);
            EXPECT_TRUE(lobby->messages().empty());
            EXPECT_FALSE(f.isVisible());
            continue;
        }
        const platform::ui::Image* button = c.id == 560 ? &f.ImgJadeExch : c.id == 662 ? &f.imgword1 : &f.imgword2;
        EXPECT_TRUE(button->picture().isNull());
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.MJ_Image.count(), 136u);
    }
}

// Start-up decodes only what the table shows: the design pictures of the hidden panels,
// of the small layout's picture and of the goods window, and the sprite sheets, wait for
// their first paint; shown, a panel decodes its picture, and the prize digits share one
// sheet.
TEST_F(StartupTest, HiddenPicturesWaitUntilShown) {
    common::AbsentPicturesForTest watch;  // from an empty picture cache
    startWith(fields());
    auto& f = client->mainForm();
    ASSERT_TRUE(f.isVisible());
    platform::ui::Surface* panels[] = {&f.Pic2,           &f.Pic_buy,        &f.Pic_chipinfo, &f.Pic_prizesort,
                                       &f.Pic_matchDetail, &f.Pic_sortDetail, &f.pic_matchinfo, &f.LMatchShow,
                                       &f.Pic_Jadetask};
    for (auto* panel : panels) {
        SCOPED_TRACE(panel->name().toStdString());
        EXPECT_FALSE(panel->isVisible());
        EXPECT_FALSE(panel->picture().isNull());
        EXPECT_FALSE(panel->picture().isDecoded());
    }
    if (auto* goods = client->frmGoods()) {
        EXPECT_FALSE(goods->picture().isDecoded());
    }
    const widgets::APNG* sheets[] = {&f.APNG_prize, &f.APNG_prizenum[0], &f.APNG_prizenum[1], &f.APNG_Jadefinish,
                                     &f.APNG_JadeKuang, &f.APNG_JadeNum[0]};
    for (auto* sheet : sheets) {
        SCOPED_TRACE(sheet->name().toStdString());
        EXPECT_FALSE(sheet->sheetDecoded());
        EXPECT_FALSE(sheet->frameSize().isEmpty());
    }

    f.Pic_chipinfo.show();
    f.Pic_chipinfo.grab();
    EXPECT_TRUE(f.Pic_chipinfo.picture().isDecoded());
    EXPECT_FALSE(f.Pic_buy.picture().isDecoded());
    f.APNG_prizenum[0].show();
    f.APNG_prizenum[0].grab();
    EXPECT_TRUE(f.APNG_prizenum[0].sheetDecoded());
    EXPECT_EQ(f.APNG_prizenum[0].sheet().constBits(), f.APNG_prizenum[1].sheet().constBits());
    EXPECT_FALSE(f.APNG_Jadefinish.sheetDecoded());
}

}  // namespace
