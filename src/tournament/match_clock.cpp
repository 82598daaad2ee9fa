// The server clock and the match countdowns, the match button's captions and the table
// mode by match type.

#include "tournament/tournament.h"

namespace tournament {

void Tournament::refreshLeftTime() {}
void Tournament::ShowMainFormByMatchType() {}
void Tournament::MsgDecode_47(state::WireFrame&) {}

}  // namespace tournament
