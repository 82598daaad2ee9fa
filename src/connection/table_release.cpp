/*
 * Leaves and resets the table by writing the shared, table and pump state, switching off the pump
 * and keep-alive timers, and asking the TablePort to clear the window's controls. LeaveTable sends
 * a continue-command frame with the own seat while the socket is connected, waits for it to go
 * out, then clears the seat-change, video and browser displays. ResetTable closes the socket with
 * a bounded wait, then empties seats, boards, the info.qx record and the plug-in.
 * ResetAfterLeaving chains ResetTable with the port's per-hand and wall resets, and clearPumpFlags
 * is shared by the leave and the reset.
 */
#include "connection/table_release.h"

#include <QFile>

namespace connection {

void TableRelease::clearPumpFlags() {
    auto& r = links_.shared.rings;
    auto& t = links_.table;
    r.SendPending = false;
    r.DataArrived = false;
    links_.pump.LoginPending = false;
    t.BlinkOn = false;
    links_.pump.LoginSent = false;
    t.CountdownOn = false;
    t.NextHandCountdown = false;
    links_.pump.ConnTicks = 0;
    t.BubbleShown = false;
    t.EffectOn = false;
}

void TableRelease::LeaveTable() {
    // The frame starts zeroed; byte 3 carries the command and byte 6 the own seat, read before
    // anything below clears seats.
    state::WireFrame frame{};
    frame[3] = static_cast<uint8_t>(state::CmdContinue);
    frame[6] = links_.shared.custom[0].seat;

    clearPumpFlags();
    links_.table.ElapsedCheckOn = false;
    // Both timers are switched off before the leave frame is sent.
    links_.TimerBong.setEnabled(false);
    links_.TimerKeepAlive.setEnabled(false);

    // With the socket not connected the frame is skipped, but the rest of the leave still runs.
    if (links_.Winsock1.state() == platform::TcpSocket::StateConnected) links_.Winsock1.sendData(frame);
    // Gives the frame time to leave before the socket is closed.
    links_.clock.wait(links_.table.LongLeaveWait ? 800 : 400);

    links_.port.unloadSpeechBubbles();
    links_.pump.g_bCanRecon = false;
    auto& t = links_.table;
    t.ShuffleOn = false;
    t.ShufflePicClear = false;
    links_.port.hideShuffleDisplay();
    t.VideoAvailable = false;
    t.VideoStep.fill(false);
    links_.port.hideWebBrowser2();
}

void TableRelease::ResetAfterLeaving() {
    // ResetTable clears DeskCleared again near its end, so it is false both before and after the
    // reset.
    links_.table.DeskCleared = false;
    ResetTable();
    links_.port.ResetHandState();
    links_.port.ResetWall();
}

void TableRelease::ResetTable() {
    auto& t = links_.table;
    auto& s = links_.shared;

    t.InGame = false;
    links_.pump.LoginSent = false;
    t.AnNiuPressed[2] = true;
    clearPumpFlags();

    links_.TimerBong.setEnabled(false);
    links_.TimerKeepAlive.setEnabled(false);

    t.DBQS_flag = false;
    t.DBQS_Num = 0;
    t.DBQ_click_time.reset();

    links_.port.clearSysmsg();
    t.SeatChangeA = false;

    // The login in flight is cleared only after the socket has been told to close.
    links_.Winsock1.close();
    links_.pump.LoginInFlight = false;
    // The socket reports closed at once; should it not, wait a bounded time with events
    // running rather than forever.
    const uint32_t start = links_.clock.tickCount();
    // Polls every 10 ms for at most kCloseWaitMs, 2000 ms, about 200 polls, and continues whether
    // or not the socket left the connected state.
    while (links_.Winsock1.state() == platform::TcpSocket::StateConnected &&
           links_.clock.tickCount() - start < kCloseWaitMs)
        links_.clock.wait(10);

    // All four views are emptied, the own seat included.
    for (int v = 0; v < 4; ++v) {
        s.custom[v].name.clear();
        s.custom[v].seat = 0;
        state::ClearPlayerDetail(s.Detail[v]);
        t.SeatAniA[v] = 0;
        t.SeatAniB[v] = 0;
    }
    links_.port.clearSeatViews();
    t.VipAnimOn = false;
    links_.port.clearRecordBoards();
    links_.port.hideActionBubbles();
    links_.port.clearChatHistory();
    t.PlayersKnown = 0;
    t.InGame = false;
    links_.port.hideKoupai();
    t.TimeoutCount = 0;
    t.FirstHand = true;

    const QString record = links_.appPath + QStringLiteral("/info.qx");
    // The record file is removed only when it exists.
    if (QFile::exists(record)) QFile::remove(record);

    t.DeskCleared = false;
    t.juNum = 0;
    links_.port.minimizeTableWindow();
    links_.port.unloadSpeechBubbles();
    t.SeatBubbleOn = false;
    links_.port.resetWealthBadge();
    s.proto.TableOrder.fill(0);
    t.BuyDeferred = false;
    t.g_can_buy_flg = false;
    t.g_buy_smoke_num = 0;
    // Above 0 means the plug-in is loaded or ready; an absent or switched-off plug-in is left
    // alone.
    if (links_.port.propState() > 0) links_.port.ExitPropDll(0);
    links_.port.hideJingTiles();
    links_.port.hideTournamentControls();
    links_.port.InitPrizeChipUI();
    links_.port.InitJadeTask();
}

}  // namespace connection
