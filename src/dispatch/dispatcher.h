#pragma once
// The received-frame dispatcher: the pump hands it every decoded frame.

#include "state/wire.h"

namespace dispatch {

class Dispatcher {
public:
    // Selects on the command of the decoded frame and drives the table, the settlement,
    // chat, items and tournaments; keeps the echo bytes, clears LoginInFlight at the
    // login verdict and switches the heartbeat. Not built yet: does nothing.
    void DispatchMsg(state::MsgRecord& rinfo);
};

}  // namespace dispatch
