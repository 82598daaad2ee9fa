// A match's start and end, its counters and champion, the own place and final, the
// ranking table and the ranking panel's handlers and paging.

#include "tournament/tournament.h"

namespace tournament {

void Tournament::wireSortHandlers() {}
void Tournament::CmdMatchState(const state::WireFrame&) {}
void Tournament::CmdMatchPlace(const state::WireFrame&) {}
void Tournament::CmdMatchFinal(const state::WireFrame&) {}
void Tournament::CmdMatchRanking(const state::WireFrame&) {}
void Tournament::CmdMatchCounters(const state::WireFrame&) {}
void Tournament::CmdMatchCounters2(const state::WireFrame&) {}
void Tournament::CmdMatchOver(const state::WireFrame&) {}
bool Tournament::DrawMatchSort(platform::ui::Surface&, const std::vector<state::RoomChipRec>&, QString&, QString&,
                               QString&, int16_t&) {
    return false;
}
void Tournament::RefreshSortInfo(const MatchRecord&) {}

}  // namespace tournament
