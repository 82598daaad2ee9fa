#include "dispatch/dispatcher.h"

namespace dispatch {

namespace {

// Commands whose echo bytes are not kept: the reconnect verdict and 71 to 99.
bool keepsEcho(uint8_t cmd) {
    return cmd != state::CmdReconnectResult && !(cmd > 70 && cmd < 100);
}

}  // namespace

Dispatcher::Dispatcher(DispatchLinks w) : links_(std::move(w)) {}

void Dispatcher::DispatchMsg(state::MsgRecord& rinfo) {
    auto& msg = links_.shared.proto.Msg;
    // The echo step comes first and cannot fail: two fixed positions of the frame.
    if (keepsEcho(msg[3])) {
        links_.shared.proto.EchoBytes[0] = msg[state::kFrameEcho];
        links_.shared.proto.EchoBytes[1] = msg[state::kFrameEcho + 1];
    }
    try {
        select(rinfo);
    } catch (...) {
        // Every failure a handler does not deal with itself, typed or not, ends here.
        failurePath();
    }
}

void Dispatcher::failurePath(const platform::CodeSite& where) {
    links_.lobby.RestoreLobbyAndEnd(where);
}

Dispatcher::Handler Dispatcher::handlerOf(int cmd) {
    switch (cmd) {
        case state::CmdDraw: return &Dispatcher::OnDraw;
        case state::CmdDiscard: return &Dispatcher::OnDiscard;
        case state::CmdSeatDraw: return &Dispatcher::OnSeatDraw;
        case state::CmdHandStart: return &Dispatcher::OnHandStart;
        case state::CmdDrawExtra: return &Dispatcher::OnDrawExtra;
        case state::CmdPrompt: return &Dispatcher::OnPrompt;
        case state::CmdAction: return &Dispatcher::OnAction;
        case state::CmdJingScore: return &Dispatcher::OnJingScore;
        case state::CmdSettleRow: return &Dispatcher::OnSettleRow;
        case state::CmdHandRefresh: return &Dispatcher::OnHandRefresh;
        case state::CmdCountdownStart: return &Dispatcher::OnCountdownStart;
        case state::CmdJingReveal: return &Dispatcher::OnJingReveal;
        case state::CmdMeldLayout: return &Dispatcher::OnMeldLayout;
        case state::CmdContinue: return &Dispatcher::OnContinue;
        case state::CmdHandResult: return &Dispatcher::OnHandResult;
        case state::CmdLogin: return &Dispatcher::OnLogin;
        case state::CmdChat: return &Dispatcher::OnChat;
        case state::CmdPlayerInfo: return &Dispatcher::OnPlayerInfo;
        case state::CmdPlayerLeft: return &Dispatcher::OnPlayerLeft;
        case state::CmdNotice: return &Dispatcher::OnNotice;
        case state::CmdReady: return &Dispatcher::OnReady;
        case state::CmdReconnectResult: return &Dispatcher::OnReconnectResult;
        case state::CmdDeal: return &Dispatcher::OnDeal;
        case state::CmdDealerWinds: return &Dispatcher::OnDealerWinds;
        default: return nullptr;
    }
}

void Dispatcher::select(state::MsgRecord& info) {
    if (const Handler handler = handlerOf(info.cmd)) {
        (this->*handler)(info);
        return;
    }
    switch (info.cmd) {
        case state::CmdProp46:
            if (links_.prop.running()) {
                links_.table.PropScoreCmd = true;
                toPlugin();
            }
            break;
        case state::CmdMatchTable:
            links_.tournament.MsgDecode_47(links_.shared.proto.Msg);
            break;
        default:
            if (info.cmd >= state::CmdMatchFirst && info.cmd <= state::CmdMatchLast) {
                links_.tournament.MsgDecode_Match(links_.shared.proto.Msg);
            } else {
                // CmdProp44, CmdProp45 and every command without a handler.
                toPlugin();
            }
            break;
    }
}

void Dispatcher::toPlugin() {
    links_.prop.call([&](platform::PropPlugin& p) { p.Rec_MSG(links_.shared.proto.Msg); });
}

// The decoder has already replaced the seat mask of a chat frame by the speaker's view;
// converting it again would give a wrong view, so the seat stays as it is.
void Dispatcher::OnChat(state::MsgRecord&) {}

}  // namespace dispatch
