#include "connection/table_release.h"

#include <QFile>

namespace connection {

void TableRelease::clearPumpFlags() {
    auto& r = w_.shared.rings;
    auto& t = w_.table;
    r.SendPending = false;
    r.DataArrived = false;
    w_.pump.LoginPending = false;
    t.BlinkOn = false;
    w_.pump.LoginSent = false;
    t.CountdownOn = false;
    t.NextHandCountdown = false;
    w_.pump.ConnTicks = 0;
    t.BubbleShown = false;
    t.EffectOn = false;
}

void TableRelease::LeaveTable() {
    state::WireFrame frame{};
    frame[3] = static_cast<uint8_t>(state::CmdContinue);
    frame[6] = w_.shared.custom[0].seat;

    clearPumpFlags();
    w_.table.ElapsedCheckOn = false;
    w_.TimerBong.setEnabled(false);
    w_.TimerKeepAlive.setEnabled(false);

    if (w_.Winsock1.state() == platform::TcpSocket::StateConnected) w_.Winsock1.sendData(frame);
    // Gives the frame time to leave before the socket is closed.
    w_.clock.wait(w_.table.LongLeaveWait ? 800 : 400);

    w_.port.unloadSpeechBubbles();
    w_.pump.g_bCanRecon = false;
    auto& t = w_.table;
    t.ShuffleOn = false;
    t.ShufflePicClear = false;
    w_.port.hideShuffleDisplay();
    t.VideoAvailable = false;
    t.VideoStep.fill(false);
    w_.port.hideWebBrowser2();
}

void TableRelease::ResetAfterLeaving() {
    w_.table.DeskCleared = false;
    ResetTable();
    w_.port.ResetHandState();
    w_.port.ResetWall();
}

void TableRelease::ResetTable() {
    auto& t = w_.table;
    auto& s = w_.shared;

    t.InGame = false;
    w_.pump.LoginSent = false;
    t.AnNiuPressed[2] = true;
    clearPumpFlags();

    w_.TimerBong.setEnabled(false);
    w_.TimerKeepAlive.setEnabled(false);

    t.DBQS_flag = false;
    t.DBQS_Num = 0;
    t.DBQ_click_time.reset();

    w_.port.clearSysmsg();
    t.SeatChangeA = false;

    w_.Winsock1.close();
    w_.pump.LoginInFlight = false;
    // The socket reports closed at once; should it not, wait a bounded time with events
    // running rather than forever.
    const uint32_t start = w_.clock.tickCount();
    while (w_.Winsock1.state() == platform::TcpSocket::StateConnected &&
           w_.clock.tickCount() - start < kCloseWaitMs)
        w_.clock.wait(10);

    for (int v = 0; v < 4; ++v) {
        s.custom[v].name.clear();
        s.custom[v].seat = 0;
        state::ClearPlayerDetail(s.Detail[v]);
        t.SeatAniA[v] = 0;
        t.SeatAniB[v] = 0;
    }
    w_.port.clearSeatViews();
    t.VipAnimOn = false;
    w_.port.clearRecordBoards();
    w_.port.hideActionBubbles();
    w_.port.clearChatHistory();
    t.PlayersKnown = 0;
    t.InGame = false;
    w_.port.hideKoupai();
    t.TimeoutCount = 0;
    t.FirstHand = true;

    const QString record = w_.appPath + QStringLiteral("/info.qx");
    if (QFile::exists(record)) QFile::remove(record);

    t.DeskCleared = false;
    t.juNum = 0;
    w_.port.minimizeTableWindow();
    w_.port.unloadSpeechBubbles();
    t.SeatBubbleOn = false;
    w_.port.resetWealthBadge();
    s.proto.TableOrder.fill(0);
    t.BuyDeferred = false;
    t.g_can_buy_flg = false;
    t.g_buy_smoke_num = 0;
    if (w_.port.propState() > 0) w_.port.ExitPropDll(0);
    w_.port.hideJingTiles();
    w_.port.hideTournamentControls();
    w_.port.InitPrizeChipUI();
    w_.port.InitJadeTask();
}

}  // namespace connection
