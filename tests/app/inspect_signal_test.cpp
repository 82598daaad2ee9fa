/*
 * Raises SIGUSR1 twice while an InspectOnSignal lives. Each signal must leave one numbered reading
 * in the folder that equals the screen read beforehand and holds one MainForm picture. The screen
 * must read the same afterwards, and once the object is gone SIGUSR1 must have its default handler
 * again.
 */
#include "app/inspect_signal.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>

#include "platform/inspection.h"
#include "support/client_fixture.h"
#include "support/inspect.h"
#include "support/wait.h"

using testsupport::ClientFixture;

namespace {

// Passing a null new action makes sigaction only report the handler now installed for SIGUSR1,
// without changing it.
void (*currentUsr1Handler())(int) {
    struct sigaction now {};
    sigaction(SIGUSR1, nullptr, &now);
    return now.sa_handler;
}

}  // namespace

// Each SIGUSR1 becomes one reading, written on the GUI thread; reading changes nothing of
// what it reads; afterwards the signal has its default effect again.
TEST_F(ClientFixture, EachSignalWritesOneReadingAndChangesNothing) {
    client->start();
    client->mainForm().show();
    auto& forms = client->services().forms;
    const QJsonObject before = platform::readScreen(forms, *fakes.clock);
    const QString folder = appDir.path() + "/inspect";
    {
        // The folder must exist from construction on, before any signal has asked for a reading.
        app::InspectOnSignal inspection(folder, forms, *fakes.clock);
        EXPECT_TRUE(QDir(folder).exists());
        ASSERT_EQ(raise(SIGUSR1), 0);
        ASSERT_EQ(raise(SIGUSR1), 0);
        // The readings are written through the event loop, so the test waits for both requests
        // rather than checking right after raise.
        ASSERT_TRUE(testsupport::waitUntil([&] { return inspection.requests() == 2; }));
        for (int n : {1, 2}) {
            const auto reading = testsupport::readInspection(folder, n);
            ASSERT_TRUE(reading) << n;
            EXPECT_EQ(reading->json, before) << n;
            EXPECT_EQ(reading->pictures.count("MainForm"), 1u) << n;
        }
    }
    EXPECT_EQ(platform::readScreen(forms, *fakes.clock), before);
    // Checked outside the block, so the inspection object's destructor has already run.
    EXPECT_EQ(currentUsr1Handler(), SIG_DFL);
}
