/*
 * Checks the started client's dialogs and windows. The settings and rules dialogs load on first
 * access and keep their pictures, and dialog buttons carry their design pointers. The table
 * window's controls and timers can be found by design name, and the score window lays out its
 * names and lists in twips. Some tests also save screen grabs of the dialogs as PNG files.
 */
#include <gtest/gtest.h>

#include <map>

#include "common/design_pictures.h"
#include "common/picture_loaders.h"
#include "platform/control_tree.h"
#include "support/client_fixture.h"
#include "support/grab.h"

namespace {

using testsupport::ClientFixture;

// The dialogs are loaded on first use with the program's own pictures, then only hidden
// and shown again.
TEST_F(ClientFixture, SettingsAndRulesWindowsLoadOnFirstUseWithTheirPictures) {
    client->start();
    // Neither dialog is loaded before its accessor is first called; later calls return the same
    // object.
    EXPECT_FALSE(client->vosSetLoaded());
    EXPECT_FALSE(client->frmRuleLoaded());
    auto& vos = client->vosSet();
    auto& rule = client->frmRule();
    EXPECT_EQ(&client->vosSet(), &vos);
    EXPECT_EQ(&client->frmRule(), &rule);

    // Pictures are compared by image content, not by where they came from; pictureSource is
    // checked separately.
    auto pic = [](int id) { return common::LoadResPicture(id, "GIF").value().image(); };
    EXPECT_EQ(vos.Command2[0].picture().image(), pic(1855));
    EXPECT_EQ(vos.Command2[3].picture().image(), pic(1861));
    EXPECT_EQ(vos.Command2[4].picture().image(), pic(1857));
    EXPECT_EQ(vos.Command1[1].picture().image(), pic(1853));
    EXPECT_EQ(vos.picture().image().size(), QSize(222, 329));
    EXPECT_EQ(vos.Command2[0].cursor().pixmap().size(), QSize(32, 32));
    EXPECT_EQ(rule.picture().image().size(), QSize(345, 537));
    // A source names either a design property ("design:Window/Property") or a resource ("res:"
    // plus its id).
    EXPECT_EQ(vos.pictureSource(), "design:VosSet/Picture");
    EXPECT_EQ(rule.pictureSource(), "design:FrmRule/Picture");
    EXPECT_EQ(vos.Command2[0].pictureSource(), "res:1855");

    // The settings dialog switches the Client's own sound state.
    vos.show();
    // Button 2 switches sound off, and the change shows on the Client's sound state rather than a
    // copy held by the dialog.
    vos.Command2_Click(2);
    EXPECT_FALSE(client->sound().SoundOn);

    vos.Command2_MouseMove(1);
    testsupport::grabToPng(vos, "vos-set");
    // The caption uses \r\n line breaks and is set before the rules window is grabbed.
    rule.LblInfo.setCaption(QString::fromUtf8("规则：\r\n一、每局四人。\r\n二、逆时针出牌。"));
    testsupport::grabToPng(rule, "frm-rule");
}

// The exit and notice dialogs' buttons show the pointer stored with their designs, the
// rules text its design font and the reconnect window its background picture.
TEST_F(ClientFixture, DialogsCarryTheirDesignPointersFontAndBackground) {
    client->start();
    auto& tw = client->tableWindow();
    auto& exit = tw.frmExit();
    auto& notice = tw.frmOtherExit();
    // Each button is paired with the design window whose MouseIcon picture its cursor must match.
    const std::pair<const char*, platform::ui::Image*> buttons[] = {
        {"frmExit", &exit.pbCloseMe}, {"frmExit", &exit.pbCancel}, {"frmOtherExit", &notice.imgOK},
        {"frmOtherExit", &notice.imgCancel}};
    for (auto [window, button] : buttons) {
        SCOPED_TRACE(button->name().toStdString());
        const QImage design = common::LoadDesignPicture(window, "MouseIcon").image();
        ASSERT_FALSE(design.isNull());
        const QCursor& c = button->cursor();
        // Both images are converted to ARGB32 so that a mere difference in pixel format does not
        // fail the comparison.
        EXPECT_EQ(c.pixmap().toImage().convertToFormat(QImage::Format_ARGB32), design.convertToFormat(QImage::Format_ARGB32));
        EXPECT_EQ(c.hotSpot(), QPoint(11, 1));
    }
    EXPECT_EQ(client->frmRule().LblInfo.fontName(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(client->frmRule().LblInfo.fontSize(), 9.75);
    auto& reconnect = client->reconnectWindow();
    // The reconnect form exists only between load() and unload(), hence the null check after
    // loading.
    reconnect.load();
    ASSERT_NE(reconnect.form(), nullptr);
    EXPECT_EQ(reconnect.form()->pictureSource(), "design:frmReconnect/Picture");
    EXPECT_EQ(reconnect.form()->picture().image().size(), QSize(278, 200));
    reconnect.form()->show();
    testsupport::grabToPng(*reconnect.form(), "frm-reconnect");
    reconnect.unload();
}

// Every control and timer of the table window carries its design name, member arrays
// with their indexes, so a whole screen can be read by name.
TEST_F(ClientFixture, TheTableWindowsControlsAndTimersCarryTheirDesignNames) {
    client->start();
    auto& form = client->mainForm();
    EXPECT_EQ(form.name(), "MainForm");
    QStringList names;
    // Each entry reads "control@container", and array members carry their index in parentheses.
    for (const auto& c : platform::ui::controlsInPaintOrder(form))
        names << c.control->name() + "@" + c.container->name();
    for (const char* want :
         {"Pic1@MainForm", "ImgClose(0)@MainForm", "ImgClose(3)@MainForm", "lcaption@MainForm",
          "Host@Pic1", "AnNiu(0)@Pic1", "AnNiu(8)@Pic1", "Tou(3)@Pic1", "Sysmsg(0)@Pic1",
          "Sysmsg(1)@Pic1", "Chat@Pic1", "WebBrowser1@Pic1", "WebBrowser2@Pic1",
          "Pic_matchDetail@Pic1", "ImgShowMatch@Pic1", "ImgOpenMatchBtn@Pic1", "bt_prizesort@Pic1",
          "ImgProp(0)@Pic1", "LbProp@Pic1", "ImgMatchListName@Pic_matchDetail", "ImgCloseList(0)@Pic_matchDetail",
          "ImgCloseList(1)@Pic_sortDetail", "ImgRefresh@Pic_sortDetail", "img_chzhi(2)@Pic_buy",
          "Img_buy_close_bt@Pic_buy", "Img_yan@Pic_prize"})
        EXPECT_TRUE(names.contains(want)) << want;
    EXPECT_EQ(form.ImgClose[1].pictureSource(), "design:MainForm/ImgClose1");

    QStringList timers;
    // Timers are listed as "window/name" from those registered with the fake clock.
    for (const platform::Timer* t : fakes.clock->timers()) timers << t->window() + "/" + t->name();
    EXPECT_TRUE(timers.contains("MainForm/TimerBong"));
    EXPECT_TRUE(timers.contains("MainForm/TimerKeepAlive"));
    EXPECT_TRUE(timers.contains("MainForm/TimerProp"));
}

// The score window is loaded hidden on first use, with the name labels over its four
// columns and the statement and total lists under them, by their design names and places
// (twips on the window).
TEST_F(ClientFixture, TheScoreWindowLoadsHiddenWithItsNamesAndLists) {
    client->start();
    auto& tw = client->tableWindow();
    // The score window is absent until score() loads it, and window(Side::Score) then returns that
    // same object.
    EXPECT_EQ(tw.windowIfLoaded(table_window::Side::Score), nullptr);
    auto& score = tw.score();
    EXPECT_EQ(&tw.window(table_window::Side::Score), &score);
    EXPECT_FALSE(score.isVisible());
    std::map<QString, platform::ui::ControlProperties> shown;
    for (const auto& c : platform::ui::controlsInPaintOrder(score)) shown[c.control->name()] = platform::ui::propertiesOf(c);
    // Places are given in pixels and expected in twips at 15 per pixel: a left of 176 px is 2640
    // twips.
    const int lefts[4] = {16, 176, 340, 496};
    const int listLefts[4] = {11, 171, 336, 495}, widths[4] = {152, 155, 152, 152};
    for (int v = 0; v <= 3; ++v) {
        const auto& name = shown[QStringLiteral("ID(%1)").arg(v)];
        EXPECT_EQ(name.left, lefts[v] * 15) << v;
        EXPECT_EQ(name.top, 75 * 15) << v;
        EXPECT_TRUE(name.visible) << v;
        EXPECT_EQ(name.text, QStringLiteral("玩家%1").arg(v));
        EXPECT_EQ(name.foreColor, 0x80FFFFu);
        for (int row = 0; row <= 1; ++row) {
            // The statement lists are State(0) to State(3) and the total lists are State(4) to
            // State(7), both indexed by column.
            const auto& list = shown[QStringLiteral("State(%1)").arg(v + 4 * row)];
            EXPECT_EQ(list.left, listLefts[v] * 15) << v;
            EXPECT_EQ(list.width, widths[v] * 15) << v;
            EXPECT_EQ(list.top, (row == 0 ? 102 : 440) * 15) << v;
            EXPECT_EQ(list.height, (row == 0 ? 327 : 50) * 15) << v;
            EXPECT_EQ(list.foreColor, row == 0 ? 0u : 0x0000FFu) << v;
            EXPECT_EQ(list.backColor, 0x4A7296u) << v;
        }
    }
    // Index 8 is past the last list and must throw.
    EXPECT_THROW(score.State(8), platform::RuntimeError);
}

}  // namespace
