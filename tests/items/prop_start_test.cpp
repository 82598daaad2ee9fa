// The plug-in's start, refusals, per-hand reset and shut-down, on a laid-out table.

#include <gtest/gtest.h>

#include "items/prop_rig.h"

namespace {

using prop_rig::PropStartTest;
using testsupport::RecordingPropPlugin;

// Checks the plug-in's lifecycle through PropControl on the fixture's laid-out table. LoadPropDll
// takes an instance from the fixture's factory, calls Initdll with the login string and the layout
// mode, then GetBaoInfo. It ends in state 2 with box data, 1 without box data, 0 when the plug-in
// refuses or the factory gives nothing (the next start tries again), and -1 when there is no
// library or no login. ResetTable and PropNewHand clear the scene but keep the instance; closing
// the window destroys it. A failing call sets -1 and stops every later call.
TEST_F(PropStartTest, AStartInitialisesThePluginAndPreparesItsBoxes) {
    form().Bank.setVisible(false);
    control().LoadPropDll();
    EXPECT_EQ(prop().Prop_GameDllState, 2);
    EXPECT_TRUE(prop().PropShowPending);
    EXPECT_TRUE(form().Bank.visible());
    ASSERT_NE(last, nullptr);
    ASSERT_GE(last->calls.size(), 2u);
    EXPECT_EQ(last->calls[0], (RecordingPropPlugin::Call{"Initdll", 1, false, false, 0,
                                                          QStringLiteral("alice|T1CKET|DLL|newqxp|7")}));
    EXPECT_EQ(last->initTable, static_cast<QWidget*>(&form().Pic1));
    EXPECT_EQ(last->calls[1].name, QStringLiteral("GetBaoInfo"));
    // Fifteen box images, 0 to 14, are loaded hidden and disabled.
    ASSERT_EQ(form().ImgProp.ubound(), 14);
    for (int i = 0; i <= 14; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(form().ImgProp.isLoaded(i));
        EXPECT_FALSE(form().ImgProp[i].visible());
        EXPECT_FALSE(form().ImgProp[i].enabled());
        EXPECT_EQ(form().ImgProp[i].name(), i == 0 ? QStringLiteral("ImgProp(0)") : QStringLiteral("ImgProp(%1)").arg(i));
    }
}

TEST_F(PropStartTest, LayoutModeAndBoxDataSetTheState) {
    struct Case {
        const char* name;
        double scaleY;
        bool bao;
        int mode, state;
    } cases[] = {
        {"full size, boxes", 1.0, true, 1, 2},
        {"scaled", 0.78125, true, 2, 2},
        {"no boxes", 1.0, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetProp();
        // A vertical scale of 0.78125 gives layout mode 2; full size gives 1.
        client->tableState().ScaleY = c.scaleY;
        baoAnswer = c.bao;
        control().LoadPropDll();
        EXPECT_EQ(prop().Prop_GameDllState, c.state);
        // The layout mode travels as the kind of the Initdll call.
        EXPECT_EQ(last->calls.at(0).kind, c.mode);
    }
}

TEST_F(PropStartTest, RefusalsLeaveTheStateThePartsSay) {
    // Initdll false: state 0, the instance destroyed, a new one at the next start.
    initAnswer = false;
    control().LoadPropDll();
    EXPECT_EQ(prop().Prop_GameDllState, 0);
    EXPECT_EQ(prop().PropObj, nullptr);
    EXPECT_FALSE(prop().PropShowPending);
    EXPECT_EQ(destroyed, 1);
    initAnswer = true;
    control().LoadPropDll();
    EXPECT_EQ(created, 2);
    EXPECT_EQ(prop().Prop_GameDllState, 2);

    // No library: -1 and nothing called; a factory giving nothing: 0, and tried again.
    struct Case {
        const char* name;
        platform::PropLoad::Outcome outcome;
        int state;
    } cases[] = {{"no library", platform::PropLoad::NoLibrary, -1},
                 {"no instance", platform::PropLoad::NoInstance, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetProp();
        int tries = 0;
        client->createPropPluginForTest = [&] {
            ++tries;
            return platform::PropLoad{c.outcome, nullptr};
        };
        control().LoadPropDll();
        EXPECT_EQ(prop().Prop_GameDllState, c.state);
        EXPECT_EQ(prop().PropObj, nullptr);
        // Only state 0 allows another try, so -1 leaves the factory called once.
        if (c.state == 0) control().LoadPropDll();
        EXPECT_EQ(tries, c.state == 0 ? 2 : 1);
    }

    // Not logged in: -1 and no creation.
    resetProp();
    created = 0;
    client->pumpState().LoggedIn = false;
    control().LoadPropDll();
    EXPECT_EQ(prop().Prop_GameDllState, -1);
}

TEST_F(PropStartTest, TheRealLoaderTakesOnlyTheProgramFoldersLibrary) {
    client->createPropPluginForTest = [this] { return platform::loadPropPlugin(appDir.path()); };
    struct Case {
        const char* name;
        const char* library;
        unsigned mode;
        int state;
    } cases[] = {
        {"none", nullptr, 0755, -1},
        {"no factory", DUNMARRA_TEST_PROP_PLUGIN_NOFACTORY, 0755, -1},
        {"group-writable", DUNMARRA_TEST_PROP_PLUGIN, 0775, -1},
        {"null factory", DUNMARRA_TEST_PROP_PLUGIN_NULL, 0755, 0},
        // The test library's Initdll is the contract's default: it refuses.
        {"a working library", DUNMARRA_TEST_PROP_PLUGIN, 0755, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetProp();
        // The library is removed first so each case installs its own.
        QFile::remove(appDir.path() + "/plugin/tools/libprop.so");
        if (c.library) { ASSERT_TRUE(testsupport::installPropPlugin(appDir.path(), QString::fromUtf8(c.library), c.mode)); }
        control().LoadPropDll();
        EXPECT_EQ(prop().Prop_GameDllState, c.state);
        EXPECT_EQ(prop().PropObj, nullptr);
    }
}

TEST_F(PropStartTest, AResetShutsThePluginDownAndTheNextStartReusesIt) {
    control().LoadPropDll();
    auto* plugin = last;
    form().LbProp.setCaption(QStringLiteral("x"));
    form().LbProp.setVisible(true);
    form().TimerProp.setEnabled(true);
    client->release().ResetTable();
    // A reset calls InitExit with 0, clears the boxes down to index 0 and stops the label and the
    // timer, but keeps the same instance.
    EXPECT_EQ(plugin->calls.back(), (RecordingPropPlugin::Call{"InitExit", 0}));
    EXPECT_EQ(prop().Prop_GameDllState, 0);
    EXPECT_FALSE(prop().PropShowPending);
    EXPECT_EQ(form().ImgProp.ubound(), 0);
    EXPECT_FALSE(form().ImgProp[0].visible());
    EXPECT_FALSE(form().ImgProp[0].enabled());
    EXPECT_TRUE(form().LbProp.caption().isEmpty());
    EXPECT_FALSE(form().LbProp.visible());
    EXPECT_FALSE(form().TimerProp.enabled());
    ASSERT_EQ(prop().PropObj.get(), plugin);

    client->pumpState().LoggedIn = true;
    control().LoadPropDll();
    // The next start reuses the kept instance: nothing new is created, Initdll runs a second time
    // and GetBaoInfo follows.
    EXPECT_EQ(created, 1);
    EXPECT_EQ(plugin->calls.back().name, QStringLiteral("GetBaoInfo"));
    const auto names = plugin->names();
    EXPECT_EQ(std::count(names.begin(), names.end(), QStringLiteral("Initdll")), 2);
}

TEST_F(PropStartTest, ClosingTheWindowEndsThePluginOnceAndRestoringTellsIt) {
    control().LoadPropDll();
    auto* plugin = last;
    client->windowState().Form_Resize();  // the window shows normally: a restore
    const auto restored = plugin->names();
    EXPECT_EQ(std::count(restored.begin(), restored.end(), QStringLiteral("FixBuffPos")), 1);
    // The instance goes with the window: its calls are watched from outside.
    std::vector<RecordingPropPlugin::Call> seen;
    plugin->onCall = [&](const QString&) { seen.push_back(plugin->calls.back()); };
    client->windowState().Form_Unload();
    // Closing calls InitExit once, with 1, then destroys the instance.
    EXPECT_EQ(seen, (std::vector<RecordingPropPlugin::Call>{{"InitExit", 1}}));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(prop().PropObj, nullptr);
}

TEST_F(PropStartTest, TheNewHandResetRunsOncePerHand) {
    control().LoadPropDll();
    form().ImgProp[3].setVisible(true);
    form().LbProp.setVisible(true);
    client->tableState().PropNames[1] = QStringLiteral("x");
    control().PropNewHand();
    // The second call in the same hand does nothing, so InitShowNext runs only once.
    control().PropNewHand();
    const auto names = last->names();
    EXPECT_EQ(std::count(names.begin(), names.end(), QStringLiteral("InitShowNext")), 1);
    EXPECT_FALSE(form().ImgProp[3].visible());
    EXPECT_FALSE(form().LbProp.visible());
    EXPECT_TRUE(client->tableState().PropNames[1].isEmpty());
}

TEST_F(PropStartTest, AnsiLenCountsGbkBytes) {
    // Nine GBK characters at two bytes each give 18; ASCII counts one byte a character.
    EXPECT_EQ(items::AnsiLen(QStringLiteral("请选择一个宝箱打开")), 18);
    EXPECT_EQ(items::AnsiLen(QStringLiteral("abc")), 3);
    EXPECT_EQ(items::AnsiLen(QString()), 0);
}

TEST_F(PropStartTest, AFailingCallMarksThePluginUnusableAndStopsItsDisplay) {
    control().LoadPropDll();
    auto* plugin = last;
    form().ImgProp[2].setVisible(true);
    form().TimerProp.setEnabled(true);
    plugin->throwOn = QStringLiteral("SetKeyDown");
    client->chat().Chat_KeyDown(113, 0);  // F2 goes to the plug-in
    EXPECT_EQ(prop().Prop_GameDllState, -1);
    EXPECT_FALSE(prop().PropShowPending);
    EXPECT_FALSE(form().TimerProp.enabled());
    EXPECT_EQ(form().ImgProp.ubound(), 0);
    const size_t n = plugin->calls.size();
    // After the failure neither a key nor a restore reaches the plug-in.
    client->chat().Chat_KeyDown(113, 0);
    client->windowState().Form_Resize();
    EXPECT_EQ(plugin->calls.size(), n) << "no call after the failure";
}

}  // namespace
