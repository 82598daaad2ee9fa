// Filled by the jade animation code.

#include "tournament/tournament.h"

namespace tournament {

void Tournament::JadePrizeBroadcast(const QString&) {}

}  // namespace tournament
