// The shown match list, the instances' prize tables and the match panel's detail half.

#include "tournament/tournament.h"

namespace tournament {

void Tournament::initMatchUI() {}
bool Tournament::GetMatchPrize(int32_t, int32_t, std::optional<int32_t>) { return false; }
void Tournament::splitMatchInfo() {}
bool Tournament::InitCurMatchShow(int16_t&) { return false; }
void Tournament::ShowMatchInfo(int16_t) {}
void Tournament::hideControls() {}

}  // namespace tournament
