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
        case 72:
            // Sign-up reply: the match's sign-up state, count and button.
            CmdMatchSignUp(msg);
            break;
        case 73:
            // Sign-off reply.
            CmdMatchSignOff(msg);
            break;
        case 74:
            // The own sign-ups and the shown match list.
            CmdMatchMine(msg);
            break;
        case 75:
            // A match's start and end.
            CmdMatchState(msg);
            break;
        case 77:
            // The own place and score.
            CmdMatchPlace(msg);
            break;
        case 78:
            // The final place.
            CmdMatchFinal(msg);
            break;
        case 79:
            // A page of a match's ranking.
            CmdMatchRanking(msg);
            break;
        case 80:
            // The match configuration's address and digest.
            CmdMatchConfig(msg);
            break;
        case 81:
            CmdServerTime(msg);
            break;
        case 82:
            // The server's match list.
            CmdMatchList(msg);
            break;
        case 83:
            // A match moved to another time.
            CmdMatchReschedule(msg);
            break;
        case 85:
            CmdItemList(msg);
            break;
        case 86:
            CmdItemCount(msg);
            break;
        case 87:
            // Sign-up counters of the matches.
            CmdMatchCounters(msg);
            break;
        case 88:
            CmdMatchCounters2(msg);
            break;
        case 89:
            // A match's champion.
            CmdMatchOver(msg);
            break;
        case 90:
            CmdMatchLeadTime(msg);
            break;
        case 91:
            CmdOwnCoins(msg);
            break;
        case 92:
            CmdPlayerCoins(msg);
            break;
        case 93:
            CmdItemOp(msg);
            break;
        case 95:
            CmdBroadcast(msg);
            break;
        case 94:
            l_.items.ParsePrizeList(msg);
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
    const uint32_t now = l_.clock.tickCount();
    TimeReqTick.reset();
    TimeReplyTick = now;
    ClockTick = now;
}

void Tournament::CmdMatchLeadTime(const state::WireFrame& msg) {
    if (const auto lead = frame_read::count32(msg, kLeadTimeByte)) MatchLeadTime = *lead;
}

}  // namespace tournament
