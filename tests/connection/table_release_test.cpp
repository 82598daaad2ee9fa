/*
 * Checks how the table is released. LeaveTable sends at most one leave frame, and only while the
 * socket is connected. It then waits a fixed time set by LongLeaveWait and stops both timers and
 * the reconnect and pending-send flags, but leaves the socket open. ResetTable deletes info.qx,
 * closes the socket once without sending, returns table, pump and seat state to their fresh
 * values, minimises the table window once, and exits the plug-in only when port.prop is nonzero.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "rig.h"

using platform::TcpSocket;
using rig::Rig;

TEST(LeaveTable, SendsOneLeaveFrameOnlyWhileConnectedAndWaits) {
    // One row per case: the socket state to start from, the LongLeaveWait flag, and the frame
    // count and clock advance in ms that should follow.
    struct Case {
        int socketState;
        bool longWait;
        size_t frames;
        uint32_t waitMs;
    };
    // The two connected rows differ only in LongLeaveWait, which doubles the wait from 400 to 800
    // ms. With the peer closed, no frame goes out but the short wait still runs.
    const Case cases[] = {
        {TcpSocket::StateConnected, false, 1, 400},
        {TcpSocket::StateConnected, true, 1, 800},
        {TcpSocket::StatePeerClosed, false, 0, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.socketState << " long " << c.longWait);
        // A fresh Rig for each case, so sent frames, timers and flags from one case cannot leak
        // into the next.
        Rig r;
        r.socket.st = c.socketState;
        // The own seat value 8 is expected back at byte 6 of the leave frame.
        r.shared.custom[0].seat = 8;
        r.table.LongLeaveWait = c.longWait;
        r.pump.g_bCanRecon = true;
        r.shared.rings.SendPending = true;
        r.TimerBong.setEnabled(true);
        r.TimerKeepAlive.setEnabled(true);
        // The pump must not run during the wait.
        r.queue(7);
        // The wait is measured as a difference of unsigned tick counts, so it stays correct if the
        // counter wraps between the two reads.
        const uint32_t before = r.clock.tickCount();
        r.release->LeaveTable();
        EXPECT_EQ(r.clock.tickCount() - before, c.waitMs);
        auto frames = r.socket.frames();
        ASSERT_EQ(frames.size(), c.frames);
        if (c.frames) {
            // The expected frame is zero-filled except byte 3 (16) and byte 6 (the seat from
            // custom[0]).
            state::WireFrame leave{};
            leave[3] = 16;
            leave[6] = 8;
            EXPECT_EQ(frames[0], leave);
        }
        EXPECT_FALSE(r.TimerBong.enabled());
        EXPECT_FALSE(r.TimerKeepAlive.enabled());
        EXPECT_FALSE(r.pump.g_bCanRecon);
        EXPECT_FALSE(r.shared.rings.SendPending);
        EXPECT_EQ(r.socket.closes, 0) << "closing is the reset's";
    }
}

TEST(ResetTable, WipesTheTableBackToAFreshClient) {
    Rig r;
    {
        // Creates an empty info.qx in the rig's directory. The scope closes the file before the
        // reset has to delete it.
        QFile f(r.dir.path() + "/info.qx");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    r.socket.st = TcpSocket::StateConnected;
    r.table.InGame = true;
    r.table.juNum = 3;
    r.table.FirstHand = false;
    r.table.DBQS_flag = true;
    r.table.g_buy_smoke_num = 5;
    r.pump.LoginInFlight = true;
    r.pump.LoginSent = true;
    r.shared.custom[1].name = QStringLiteral("bob");
    r.shared.custom[1].seat = 2;
    r.shared.proto.TableOrder = {1, 2, 3, 4};
    // A nonzero prop makes the reset exit the plug-in exactly once, with argument 0.
    r.port.prop = 2;
    r.TimerBong.setEnabled(true);
    r.TimerKeepAlive.setEnabled(true);

    r.release->ResetTable();

    EXPECT_FALSE(QFile::exists(r.dir.path() + "/info.qx"));
    EXPECT_EQ(r.socket.closes, 1);
    EXPECT_TRUE(r.socket.sent.empty()) << "the reset sends nothing";
    EXPECT_FALSE(r.TimerBong.enabled());
    EXPECT_FALSE(r.TimerKeepAlive.enabled());
    EXPECT_FALSE(r.table.InGame);
    EXPECT_EQ(r.table.juNum, 0);
    EXPECT_TRUE(r.table.FirstHand);
    // The reset sets this slot to true even though the test never set it beforehand.
    EXPECT_TRUE(r.table.AnNiuPressed[2]);
    EXPECT_FALSE(r.table.DBQS_flag);
    EXPECT_EQ(r.table.g_buy_smoke_num, 0);
    EXPECT_FALSE(r.pump.LoginInFlight);
    EXPECT_FALSE(r.pump.LoginSent);
    EXPECT_TRUE(r.shared.custom[1].name.isEmpty());
    EXPECT_EQ(r.shared.custom[1].seat, 0);
    EXPECT_EQ(r.shared.proto.TableOrder, (std::array<int32_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(r.port.count("minimizeTableWindow"), 1);
    EXPECT_EQ(r.port.propExits, std::vector<int>{0});
}

// The socket keeps the rig's default state and prop is 0. The reset still clears the hand count
// and minimises the window, but makes no plug-in exit call.
TEST(ResetTable, WithoutConnectionOrPluginStillClears) {
    Rig r;
    r.port.prop = 0;
    r.table.juNum = 2;
    r.release->ResetTable();
    EXPECT_EQ(r.table.juNum, 0);
    EXPECT_EQ(r.port.count("minimizeTableWindow"), 1);
    EXPECT_TRUE(r.port.propExits.empty());
}
