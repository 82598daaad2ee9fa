#include "connection/pump.h"

#include "connection/lobby_link.h"
#include "connection/table_release.h"

namespace connection {

namespace {
constexpr int kConnected = platform::TcpSocket::StateConnected;
}

void ResetRecvRing(state::Rings& rings) {
    // Frames start at multiples of 272, so an empty ring starts at 0.
    rings.RecvRead = 0;
    rings.RecvWrite = 0;
}

Pump::Pump(ConnectionLinks& w, LobbyLink& lobby, TableRelease& release)
    : links_(w), lobby_(lobby), release_(release) {}

void Pump::Winsock1_DataArrival() {
    const QByteArray bytes = links_.Winsock1.getData();
    if (bytes.isEmpty()) return;
    auto& r = links_.shared.rings;
    const bool tunnelWasUp = r.TunnelUp;
    const int32_t write = r.RecvWrite;
    links_.connection.Winsock1_DataArrival(platform::bytesOf(bytes));
    // Game bytes that share a read with the SOCKS5 connect reply reach the ring once the
    // reply has brought the tunnel up: they are an arrival like any other.
    if (tunnelWasUp || r.RecvWrite != write) links_.pump.ArrivedSinceTick = true;
}

void Pump::TimerBong_Timer() {
    auto& r = links_.shared.rings;
    auto& p = links_.pump;
    auto& t = links_.table;

    links_.TimerBong.setEnabled(false);

    ++r.SendTicks;
    ++r.RxTicks;
    ++p.LoginTicks;
    ++t.BlinkTicks;
    ++p.ConnTicks;
    ++t.BubbleTicks;
    ++t.EffectTicks;
    p.ArrivalRun = p.ArrivedSinceTick ? p.ArrivalRun + 1 : 0;
    p.ArrivedSinceTick = false;

    links_.port.refreshLeftTime();
    if (t.MyPrizeAniOn) links_.port.NewMyPrize();
    if (t.JadeAniOn) links_.port.JadeAniTimer();
    if (t.JadePending) links_.port.PrizeAniTimer();
    if (t.JadeNumAniOn) links_.port.PrizeNumAniTimer();
    ++t.DBQS_Num;
    if (t.PoolAniOn) links_.port.NewPrizePool();

    loginStep();
    if (ended()) return;
    if (!tableStep(&TablePort::pumpEffectEnd)) return;
    sendStep();
    receiveStep();
    if (ended()) return;
    if (!tableStep(&TablePort::pumpBlink) || !tableStep(&TablePort::pumpTurnCountdown) ||
        !tableStep(&TablePort::pumpNextHandCountdown))
        return;
    connectionCheck();
    if (ended()) return;
    if (!tableStep(&TablePort::pumpBubbleExpiry) || !tableStep(&TablePort::pumpEffectExpiry)) return;
    const bool tickEnds = links_.port.pumpPropStep();
    if (ended()) return;
    if (!tickEnds && (!tableStep(&TablePort::pumpEmoticonExpiry) || !tableStep(&TablePort::pumpVipBadge))) return;

    // Always on again, even after a reset inside this tick (see the header).
    links_.TimerBong.setEnabled(true);
}

bool Pump::tableStep(void (TablePort::*step)()) {
    (links_.port.*step)();
    return !ended();
}

void Pump::loginStep() {
    auto& p = links_.pump;
    auto& s = links_.shared;
    if (p.LoginPending && p.LoginTicks >= 4 && s.rings.recvWaiting() == 0) {
        lobby_.PostToLobby(LmReconnect);
        if (links_.Winsock1.state() == kConnected) {
            p.LoginInFlight = true;
            p.LoginFrame[state::kFrameEcho] = s.proto.EchoBytes[0];
            p.LoginFrame[state::kFrameEcho + 1] = s.proto.EchoBytes[1];
            links_.Winsock1.sendData(p.LoginFrame);
            p.LoginSent = true;
            p.ConnTicks = 0;
            p.LoginPending = false;
            p.LostLineShown = false;
        }
        p.LoginTicks = 0;
        if (links_.port.propState() > 0) links_.port.propRecState(3, true);
    }
    if (p.LoginTicks >= 4) p.LoginTicks = 0;
}

void Pump::sendStep() {
    auto& r = links_.shared.rings;
    auto& p = links_.pump;
    if (r.SendPending && r.SendTicks >= 1) {
        if (r.sendWaiting() >= state::kFrameSize && links_.Winsock1.state() == kConnected) {
            state::WireFrame frame{};
            links_.connection.TakeSendFrame(frame);
            const int sub = ((frame[8] << 8) | frame[9]) / 8;
            const bool prop = frame[3] == state::CmdProp45;
            if (prop && p.HoldFlag1 && sub == 129) {
                p.HoldFlag1 = false;
                p.HeldFrame1 = frame;
            } else if (prop && !links_.table.InGame && p.HoldFlag2 && sub == 386) {
                p.HoldFlag2 = false;
                p.HeldFrame2 = frame;
            } else {
                links_.Winsock1.sendData(frame);
            }
        } else {
            // The frames stay in the ring until the next sender after a reconnect.
            r.SendPending = false;
        }
        r.SendTicks = 0;
    }
    if (r.SendTicks >= 1) r.SendTicks = 0;
}

void Pump::receiveStep() {
    auto& r = links_.shared.rings;
    auto& p = links_.pump;
    auto& t = links_.table;
    // A frame is decoded after a tick without new bytes; a stream that never pauses, or a
    // long backlog, still gets one frame a tick.
    const bool quiet = r.RxTicks >= 2;
    const bool busy =
        p.ArrivalRun >= kBusyTicks || r.recvWaiting() / state::kFrameSize > kBacklogFrames;
    if (r.DataArrived && (quiet || busy)) {
        if (t.InGame && ++p.NoDataTicks >= kWatchdogPasses) {
            if (!lobby_.findLobby()) {
                lobby_.EndWithoutLobby();
                return;
            }
            if (links_.port.propState() > 0) links_.port.ExitPropDll(0);
            links_.port.minimizeTableWindow();
            lobby_.RestoreLobby();
            if (ended()) return;
            release_.ResetAfterLeaving();
            // Written after the reset, which empties the message lists: the player is to
            // see why the table was given up.
            links_.port.setSysmsgLine(kLostConnectionLine);
            p.NoDataTicks = 0;
        }
        if (r.recvWaiting() >= state::kFrameSize) {
            links_.connection.DecodeFrame();
            if (t.InGame) p.NoDataTicks = 0;
            links_.port.DispatchMsg(links_.shared.proto.Rinfo);
            if (ended()) return;
        }
        r.RxTicks = r.recvWaiting() < state::kFrameSize ? 0 : 1;
    }
    if (r.RxTicks >= 2) r.RxTicks = 0;
}

void Pump::connectionCheck() {
    auto& p = links_.pump;
    if (p.LoginSent && p.ConnTicks >= 1) {
        if (links_.Winsock1.state() != kConnected) {
            if (links_.port.propState() > 0) links_.port.propRecState(3, false);
            if (!lobby_.findLobby()) {
                lobby_.EndWithoutLobby();
                return;
            }
            if (p.g_bCanRecon) {
                p.LoggedIn = false;
                p.LoginSent = false;
                p.ConnTicks = 0;
                links_.port.loadFrmReconnect();
            } else if (!p.LostLineShown) {
                // Lost before the entry was accepted: say so once; the lobby sends the
                // player back in.
                p.LostLineShown = true;
                links_.port.setSysmsgLine(kLostConnectionLine);
            }
        }
        p.ConnTicks = 0;
    }
    if (p.ConnTicks >= 1) p.ConnTicks = 0;
}

void Pump::TimerKeepAlive_Timer() {
    // A heartbeat queued while the socket is down would only pile up in the ring.
    if (links_.Winsock1.state() != kConnected) return;
    state::MsgRecord rec;
    rec.cmd = state::CmdKeepAlive;
    rec.seat = links_.shared.custom[0].seat;
    links_.connection.SendMsg(rec);
}

}  // namespace connection
