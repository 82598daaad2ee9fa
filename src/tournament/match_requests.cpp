// The tournament's requests: sign-up, ranking and server time. Every frame goes through
// the send queue's one append routine, which refuses a frame when the queue is full.

#include "tournament/frame_read.h"
#include "tournament/tournament.h"

namespace tournament {

namespace {

state::WireFrame matchRequest(int16_t cmd, int32_t matchId) {
    state::WireFrame f{};
    f[3] = static_cast<uint8_t>(cmd);
    const auto id = static_cast<uint32_t>(matchId);
    for (size_t k = 0; k < 4; ++k) f[frame_read::kMatchIdByte + k] = static_cast<uint8_t>(id >> (8 * k));
    return f;
}
}  // namespace

bool Tournament::SendMatchMsg(state::WireFrame& frame) {
    return links_.connection.EnqueueFrame(frame);
}

void Tournament::Send72(int32_t matchId) {
    auto f = matchRequest(state::CmdMatchSignUp, matchId);
    SendMatchMsg(f);
}

void Tournament::Send79(int32_t matchId) {
    auto f = matchRequest(state::CmdMatchRanking, matchId);
    SendMatchMsg(f);
}

void Tournament::Send81() {
    auto f = matchRequest(state::CmdServerTime, 0);
    // A refused request leaves none outstanding, so the clock asks again.
    if (SendMatchMsg(f)) TimeReqTick = links_.clock.tickCount();
}

}  // namespace tournament
