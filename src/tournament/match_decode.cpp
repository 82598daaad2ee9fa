// The decoder of the tournament and item frames (commands 72 to 99) and its own two
// handlers, the server clock and the lead time.

#include "state/checked.h"
#include "tournament/frame_read.h"
#include "tournament/tournament.h"

namespace tournament {

namespace {
constexpr int kCommandByte = 3;
constexpr int kServerTimeByte = 16;
constexpr int kLeadTimeByte = 16;
}  // namespace

void Tournament::MsgDecode_Match(state::WireFrame& msg) {
    // Byte 2, the command's high byte, is not looked at. 76, 84 and 96 to 99 have no
    // handler.
    switch (state::frameByte(msg, kCommandByte)) {
        case state::CmdMatchSignUp:
            // Sign-up reply: the match's sign-up state, count and button.
            CmdMatchSignUp(msg);
            break;
        case state::CmdMatchSignOff:
            // Sign-off reply.
            CmdMatchSignOff(msg);
            break;
        case state::CmdMatchMine:
            // The own sign-ups and the shown match list.
            CmdMatchMine(msg);
            break;
        case state::CmdMatchState:
            // A match's start and end.
            CmdMatchState(msg);
            break;
        case state::CmdMatchPlace:
            // The own place and score.
            CmdMatchPlace(msg);
            break;
        case state::CmdMatchFinal:
            // The final place.
            CmdMatchFinal(msg);
            break;
        case state::CmdMatchRanking:
            // A page of a match's ranking.
            CmdMatchRanking(msg);
            break;
        case state::CmdMatchConfig:
            // The match configuration's address and digest.
            CmdMatchConfig(msg);
            break;
        case state::CmdServerTime:
            CmdServerTime(msg);
            break;
        case state::CmdMatchList:
            // The server's match list.
            CmdMatchList(msg);
            break;
        case state::CmdMatchReschedule:
            // A match moved to another time.
            CmdMatchReschedule(msg);
            break;
        case state::CmdItemList:
            CmdItemList(msg);
            break;
        case state::CmdItemCount:
            CmdItemCount(msg);
            break;
        case state::CmdMatchCounters:
            // Sign-up counters of the matches.
            CmdMatchCounters(msg);
            break;
        case state::CmdMatchCounters2:
            CmdMatchCounters2(msg);
            break;
        case state::CmdMatchOver:
            // A match's champion.
            CmdMatchOver(msg);
            break;
        case state::CmdMatchLeadTime:
            CmdMatchLeadTime(msg);
            break;
        case state::CmdOwnCoins:
            CmdOwnCoins(msg);
            break;
        case state::CmdPlayerCoins:
            CmdPlayerCoins(msg);
            break;
        case state::CmdItemOp:
            CmdItemOp(msg);
            break;
        case state::CmdBroadcast:
            CmdBroadcast(msg);
            break;
        case state::CmdPrizeList:
            links_.items.ParsePrizeList(msg);
            break;
        default:
            break;
    }
}

void Tournament::CmdServerTime(const state::WireFrame& msg) {
    if (!MatchCfgDownloading && !MatchCfgOk) return;
    const auto time = frame_read::count32(msg, kServerTimeByte);
    if (!time) return;
    ServerTime = *time;
    const uint32_t now = links_.clock.tickCount();
    TimeReqTick.reset();
    TimeReplyTick = now;
    ClockTick = now;
}

void Tournament::CmdMatchLeadTime(const state::WireFrame& msg) {
    if (const auto lead = frame_read::count32(msg, kLeadTimeByte)) MatchLeadTime = *lead;
}

}  // namespace tournament
