#include "dispatch/dispatcher.h"

namespace dispatch {

namespace {

// Commands whose echo bytes are not kept: the reconnect verdict and 71 to 99.
bool keepsEcho(uint8_t cmd) {
    return cmd != state::CmdReconnectResult && !(cmd > 70 && cmd < 100);
}

}  // namespace

Dispatcher::Dispatcher(DispatchLinks w) : w_(std::move(w)) {}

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
        case state::CmdDraw:
            OnDraw(info);
            break;
        case state::CmdDiscard:
            OnDiscard(info);
            break;
        case state::CmdSeatDraw:
            OnSeatDraw(info);
            break;
        case state::CmdHandStart:
            OnHandStart(info);
            break;
        case state::CmdDrawExtra:
            OnDrawExtra(info);
            break;
        case state::CmdPrompt:
            OnPrompt(info);
            break;
        case state::CmdAction:
            OnAction(info);
            break;
        case state::CmdJingScore:
            OnJingScore(info);
            break;
        case state::CmdSettleRow:
            OnSettleRow(info);
            break;
        case state::CmdHandRefresh:
            OnHandRefresh(info);
            break;
        case state::CmdCountdownStart:
            OnCountdownStart(info);
            break;
        case state::CmdJingReveal:
            OnJingReveal(info);
            break;
        case state::CmdMeldLayout:
            OnMeldLayout(info);
            break;
        case state::CmdContinue:
            OnContinue(info);
            break;
        case state::CmdHandResult:
            OnHandResult(info);
            break;
        case state::CmdLogin:
            OnLogin(info);
            break;
        case state::CmdChat:
            OnChat(info);
            break;
        case state::CmdPlayerInfo:
            OnPlayerInfo(info);
            break;
        case state::CmdPlayerLeft:
            OnPlayerLeft(info);
            break;
        case state::CmdNotice:
            OnNotice(info);
            break;
        case state::CmdReady:
            OnReady(info);
            break;
        case state::CmdReconnectResult:
            OnReconnectResult(info);
            break;
        case state::CmdDeal:
            OnDeal(info);
            break;
        case state::CmdDealerWinds:
            OnDealerWinds(info);
            break;
        case state::CmdProp46:
            if (w_.prop.running()) {
                w_.table.PropScoreCmd = true;
                toPlugin();
            }
            break;
        case state::CmdMatchTable:
            w_.tournament->MsgDecode_47(w_.shared.proto.Msg);
            break;
        default:
            if (info.cmd >= state::CmdMatchFirst && info.cmd <= state::CmdMatchLast) {
                w_.tournament->MsgDecode_Match(w_.shared.proto.Msg);
            } else {
                // CmdProp44, CmdProp45 and every command without a handler.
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
