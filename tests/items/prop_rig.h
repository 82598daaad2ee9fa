#pragma once
// A laid-out table whose plug-in creation hands out recording plug-ins, logged in as
// "alice" with the plug-in switch on.

#include <gtest/gtest.h>

#include "items/prop_dll.h"
#include "support/client_fixture.h"
#include "support/test_plugin.h"

namespace prop_rig {

using testsupport::RecordingPropPlugin;

class PropStartTest : public testsupport::ClientFixture {
  protected:
    void SetUp() override {
        ClientFixture::SetUp();
        startLaidOut();
        fakes.process->restart();  // start-up ended it at the missing launch line
        auto& launch = client->shared().launch;
        launch.UserName = QStringLiteral("alice");
        launch.Ticket = QStringLiteral("T1CKET");
        launch.PropParam = 7;
        launch.Prop_swicth = 1;
        client->pumpState().LoggedIn = true;
        // Every creation hands out a new recording plug-in answering from `script`.
        client->createPropPluginForTest = [this] {
            ++created;
            auto p = std::make_unique<RecordingPropPlugin>();
            p->initAnswer = initAnswer;
            p->baoAnswer = baoAnswer;
            p->box = testsupport::sampleBoxInfo();
            p->destroyed = &destroyed;
            last = p.get();
            return platform::PropLoad{platform::PropLoad::Instance, std::move(p)};
        };
    }
    platform::PropHost& prop() { return client->prop(); }
    // No instance, state 0, not polled (the fault hook stays).
    void resetProp() {
        prop().PropObj.reset();
        prop().Prop_GameDllState = 0;
        prop().PropShowPending = false;
    }
    items::PropControl& control() { return client->propControl(); }
    table_window::MainForm& form() { return client->mainForm(); }

    bool initAnswer = true;
    bool baoAnswer = true;
    int created = 0;
    int destroyed = 0;
    RecordingPropPlugin* last = nullptr;
};

}  // namespace prop_rig
