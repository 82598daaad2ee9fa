#include "dispatch/dispatcher.h"

namespace dispatch {

void Dispatcher::DispatchMsg(state::MsgRecord&) {
    // The command handlers come with the dispatcher's own step.
}

}  // namespace dispatch
