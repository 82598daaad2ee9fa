// The match configuration: its address and digest, the file's name, its download and
// its reading.

#include "tournament/tournament.h"

namespace tournament {

void Tournament::CmdMatchConfig(const state::WireFrame&) {}

}  // namespace tournament
