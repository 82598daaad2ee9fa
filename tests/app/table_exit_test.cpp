// The table window's ways back to the lobby and its start button, against the fake game
// server and the fake lobby: the exit dialog, the notice dialog, the continue press.

#include <QFile>
#include <gtest/gtest.h>

#include "connection/lobby_link.h"
#include "startup_rig.h"
#include "support/test_plugin.h"
#include "support/wait.h"

using startup_rig::StartupTest;
using testsupport::FakeLobby;

namespace {

using testsupport::restoreRequests;

// Fixture for a started, connected table whose first custom seat is 4. It also keeps the lobby's
// restore-request count, taken once the table is up, so each test checks only the requests it
// caused.
class TableExitTest : public StartupTest {
  protected:
    void startConnected() {
        startWith(fields());
        // Waits for the first frame at the fake server, so the game link is up before any button
        // is pressed.
        ASSERT_TRUE(tickUntil([&] { return server->frames().size() >= 1; }));
        // Byte 6 of the leave and continue frames is checked against this seat number.
        client->shared().custom[0].seat = 4;
        // The baseline is taken after start-up, so restore requests posted while starting don't
        // count.
        restoresBefore = restoreRequests(*lobby);
    }
    size_t restoresBefore = 0;
};

// Button 8 opens the exit dialog. Confirming while connected saves items through the plug-in,
// sends one more frame, closes the socket, asks the lobby to restore and minimizes the form, all
// without ending the process.
TEST_F(TableExitTest, ConfirmWhileConnectedLeavesThenGoesBackToTheLobby) {
    startConnected();
    // A recording plug-in is installed on the client's prop, so the calls made during exit can be
    // checked in order.
    auto* rec = testsupport::runRecordingPlugin(client->prop());

    auto& tw = client->tableWindow();
    tw.AnNiu_Click(8);
    ASSERT_TRUE(tw.frmExit().isVisible());
    tw.pbCloseMe_Click();
    // The items are saved, then the table's reset shuts the plug-in down.
    const auto names = rec->names();
    // The first UpdataMyProp call must have kind 0, and InitExit must follow it directly (distance
    // 1), so no plug-in call runs between saving and shutdown.
    const auto saved = std::find(names.begin(), names.end(), QStringLiteral("UpdataMyProp"));
    ASSERT_NE(saved, names.end());
    EXPECT_EQ(rec->calls[static_cast<size_t>(saved - names.begin())].kind, 0);
    EXPECT_EQ(std::find(saved, names.end(), QStringLiteral("InitExit")) - saved, 1);

    // Waits for both the second frame and the closed socket, so back() is the frame sent on
    // leaving.
    ASSERT_TRUE(settleUntil([&] { return server->frames().size() >= 2 && server->peerClosed(); }));
    const auto leave = server->frames().back().bytes;
    EXPECT_EQ(leave[3], 0x10);
    // Byte 6 matches the seat 4 set in startConnected.
    EXPECT_EQ(leave[6], 4);
    EXPECT_TRUE(settleUntil([&] { return restoreRequests(*lobby) > restoresBefore; }));
    EXPECT_EQ(client->mainForm().formState(), platform::ui::Form::Minimized);
    EXPECT_FALSE(fakes.process->ended());
    // ExitCancelled stays set after a confirmed exit; the start-button test below uses this flag
    // to route button 2 back to the lobby.
    EXPECT_TRUE(client->tableState().ExitCancelled);
    // The dialog is unloaded, not just hidden.
    EXPECT_EQ(tw.frmExitIfLoaded(), nullptr);
}

// With the socket closed and the lobby unregistered, a confirmed exit ends the process and adds no
// frame at the server.
TEST_F(TableExitTest, ConfirmWhileDisconnectedWithoutALobbyEnds) {
    startConnected();
    client->mainForm().Winsock1().close();
    lobby->unregister();
    // Counted after the close, so any send attempt would show up.
    const size_t frames = server->frames().size();
    client->tableWindow().AnNiu_Click(8);
    client->tableWindow().pbCloseMe_Click();
    EXPECT_TRUE(fakes.process->ended());
    EXPECT_EQ(server->frames().size(), frames);
}

// Cancel leaves ExitCancelled unset, unloads the dialog and posts no restore request. A second
// opening during a running countdown shows Image1, and confirming stops the countdown.
TEST_F(TableExitTest, CancelChangesNothingAndTheCountdownStopsOnConfirm) {
    startConnected();
    auto& tw = client->tableWindow();
    auto& t = client->tableState();
    tw.AnNiu_Click(8);
    tw.pbCancel_Click();
    EXPECT_FALSE(t.ExitCancelled);
    EXPECT_EQ(tw.frmExitIfLoaded(), nullptr);
    EXPECT_EQ(restoreRequests(*lobby), restoresBefore);

    t.CountdownAnim = true;
    tw.ensureAniObj();
    tw.AnNiu_Click(8);
    EXPECT_TRUE(tw.frmExit().Image1.visible());
    tw.pbCloseMe_Click();
    EXPECT_FALSE(t.CountdownAnim);
}

// The notice dialog's cancel keeps the form Normal, clears InGame and LoginSent, sets
// ExitCancelled and posts no restore. Its OK resets the table, posts a restore and minimizes.
// Neither choice sends a frame.
TEST_F(TableExitTest, NoticeDialogChoices) {
    startConnected();
    auto& tw = client->tableWindow();
    const size_t frames = server->frames().size();
    tw.frmOtherExit().show();
    tw.imgCancel_Click();
    EXPECT_TRUE(client->tableState().ExitCancelled);
    EXPECT_FALSE(client->tableState().InGame);
    EXPECT_FALSE(client->pumpState().LoginSent);
    EXPECT_EQ(client->mainForm().formState(), platform::ui::Form::Normal);
    // A restore request would be posted while the cancel is handled; the lobby's thread
    // reads a post within milliseconds.
    testsupport::pumpFor(200);
    EXPECT_EQ(restoreRequests(*lobby), restoresBefore);

    // Back to the lobby resets the table, which deletes the record file.
    const QString record = appDir.path() + "/info.qx";
    {
        // A record file with one section is written, so its removal by the reset can be seen.
        QFile f(record);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[1]\r\n");
    }
    tw.frmOtherExit().show();
    tw.imgOK_Click();
    EXPECT_FALSE(QFile::exists(record));
    EXPECT_TRUE(settleUntil([&] { return restoreRequests(*lobby) > restoresBefore; }));
    EXPECT_EQ(client->mainForm().formState(), platform::ui::Form::Minimized);
    EXPECT_EQ(server->frames().size(), frames);
}

// Button 2 starts latched, so the first click sends nothing. Clearing AnNiuPressed[2] lets the
// next click send, and that click latches again, so two clicks give one frame.
TEST_F(TableExitTest, ContinueIsSentOncePerOpenLatch) {
    startConnected();
    auto& t = client->tableState();
    auto& tw = client->tableWindow();
    const size_t before = server->frames().size();
    tw.AnNiu_Click(2);  // latched from the start
    t.AnNiuPressed[2] = false;
    tw.AnNiu_Click(2);
    tw.AnNiu_Click(2);
    ASSERT_TRUE(tickUntil([&] { return server->frames().size() >= before + 1; }));
    // Ten more ticks give a late duplicate frame time to arrive before the count is checked.
    ticks(10);
    const auto frames = server->frames();
    ASSERT_EQ(frames.size(), before + 1);
    const auto& f = frames.back().bytes;
    EXPECT_EQ(f[3], 0x10);
    EXPECT_EQ(f[6], 4);
    for (int i = 8; i <= 13; ++i) EXPECT_EQ(f[i], 0) << i;
    EXPECT_EQ(f[14], 0);
    EXPECT_EQ(f[15], 1);
    // Bytes 260 and 261 carry the shared proto EchoBytes.
    EXPECT_EQ(f[260], client->shared().proto.EchoBytes[0]);
    EXPECT_EQ(f[261], client->shared().proto.EchoBytes[1]);
    // A sent continue clears FirstHand.
    EXPECT_FALSE(t.FirstHand);
}

// With ExitCancelled set, button 2 posts a restore and minimizes instead of sending a frame, and
// the process keeps running.
TEST_F(TableExitTest, StartButtonAfterLeavingGoesBackToTheLobby) {
    startConnected();
    const size_t frames = server->frames().size();
    client->tableState().ExitCancelled = true;
    client->tableWindow().AnNiu_Click(2);
    EXPECT_TRUE(settleUntil([&] { return restoreRequests(*lobby) > restoresBefore; }));
    EXPECT_EQ(client->mainForm().formState(), platform::ui::Form::Minimized);
    EXPECT_FALSE(fakes.process->ended());
    // Five ticks give any queued frame time to reach the server.
    ticks(5);
    EXPECT_EQ(server->frames().size(), frames);
}

}  // namespace
