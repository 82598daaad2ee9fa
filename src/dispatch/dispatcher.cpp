#include "dispatch/dispatcher.h"

namespace dispatch {

namespace {

// Commands whose echo bytes are not kept: the reconnect verdict and 71 to 99.
bool keepsEcho(uint8_t cmd) {
    return cmd != state::CmdReconnectResult && !(cmd > 70 && cmd < 100);
}

}  // namespace

Dispatcher::Dispatcher(DispatchWiring w) : w_(std::move(w)) {}

void Dispatcher::DispatchMsg(state::MsgRecord& rinfo) {
    auto& msg = w_.shared.proto.Msg;
    // The echo step comes first and cannot fail: two fixed positions of the frame.
    if (keepsEcho(msg[3])) {
        w_.shared.proto.EchoBytes[0] = msg[state::kFrameEcho];
        w_.shared.proto.EchoBytes[1] = msg[state::kFrameEcho + 1];
    }
    try {
        select(rinfo);
    } catch (...) {
        // Every failure a handler does not deal with itself, typed or not, ends here.
        failurePath();
    }
}

void Dispatcher::failurePath() {
    w_.lobby.RestoreLobbyAndEnd();
}

void Dispatcher::select(state::MsgRecord& info) {
    switch (info.cmd) {
        case 1:
            OnDraw(info);
            break;
        case 2:
            OnDiscard(info);
            break;
        case 3:
            OnSeatDraw(info);
            break;
        case 4:
            OnHandStart(info);
            break;
        case 5:
            OnDrawExtra(info);
            break;
        case 6:
            OnPrompt(info);
            break;
        case 7:
            OnAction(info);
            break;
        case 8:
            OnJingScore(info);
            break;
        case 9:
            OnSettleRow(info);
            break;
        case 10:
            OnHandRefresh(info);
            break;
        case 13:
            OnCountdownStart(info);
            break;
        case 14:
            OnJingReveal(info);
            break;
        case 15:
            OnMeldLayout(info);
            break;
        case 16:
            OnContinue(info);
            break;
        case 17:
            OnHandResult(info);
            break;
        case 18:
            OnLogin(info);
            break;
        case 19:
            OnChat(info);
            break;
        case 20:
            OnPlayerInfo(info);
            break;
        case 21:
            OnPlayerLeft(info);
            break;
        case 22:
            OnNotice(info);
            break;
        case 23:
            OnReady(info);
            break;
        case 29:
            OnReconnectResult(info);
            break;
        case 40:
            OnDeal(info);
            break;
        case 41:
            OnDealerWinds(info);
            break;
        case 46:
            if (w_.prop.running()) {
                w_.table.PropScoreCmd = true;
                toPlugin();
            }
            break;
        case 47:
            w_.tournament->MsgDecode_47(w_.shared.proto.Msg);
            break;
        default:
            if (info.cmd >= 72 && info.cmd <= 99) {
                w_.tournament->MsgDecode_Match(w_.shared.proto.Msg);
            } else {
                // 44, 45 and every command without a handler.
                toPlugin();
            }
            break;
    }
}

void Dispatcher::toPlugin() {
    w_.prop.call([&](platform::PropPlugin& p) { p.Rec_MSG(w_.shared.proto.Msg); });
}

// The decoder has already replaced the seat mask of a chat frame by the speaker's view;
// converting it again would give a wrong view, so the seat stays as it is.
void Dispatcher::OnChat(state::MsgRecord&) {}

}  // namespace dispatch
