#include <gtest/gtest.h>

#include "common/picture_loaders.h"
#include "support/client_fixture.h"
#include "support/grab.h"

namespace {

using testsupport::ClientFixture;

// The dialogs are loaded on first use with the program's own pictures, then only hidden
// and shown again.
TEST_F(ClientFixture, SettingsAndRulesWindowsLoadOnFirstUseWithTheirPictures) {
    client->start();
    EXPECT_FALSE(client->vosSetLoaded());
    EXPECT_FALSE(client->frmRuleLoaded());
    auto& vos = client->vosSet();
    auto& rule = client->frmRule();
    EXPECT_EQ(&client->vosSet(), &vos);
    EXPECT_EQ(&client->frmRule(), &rule);

    auto pic = [](int id) { return common::LoadResPicture(id, "GIF").value().image(); };
    EXPECT_EQ(vos.Command2[0].picture().image(), pic(1855));
    EXPECT_EQ(vos.Command2[3].picture().image(), pic(1861));
    EXPECT_EQ(vos.Command2[4].picture().image(), pic(1857));
    EXPECT_EQ(vos.Command1[1].picture().image(), pic(1853));
    EXPECT_EQ(vos.picture().image().size(), QSize(222, 329));
    EXPECT_EQ(vos.Command2[0].cursor().pixmap().size(), QSize(32, 32));
    EXPECT_EQ(rule.picture().image().size(), QSize(345, 537));

    // The settings dialog switches the Client's own sound state.
    vos.show();
    vos.Command2_Click(2);
    EXPECT_FALSE(client->sound().SoundOn);

    vos.Command2_MouseMove(1);
    testsupport::grabToPng(vos, "vos-set");
    rule.LblInfo.setCaption(QString::fromUtf8("规则：\r\n一、每局四人。\r\n二、逆时针出牌。"));
    testsupport::grabToPng(rule, "frm-rule");
}

}  // namespace
