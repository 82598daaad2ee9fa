// Claims: a seat's whole concealed hand sent at the end of a hand (10), and another
// seat's hidden tiles revealed four at a time (15). Both hand the seat mask, its low four
// bits kept, to the play displays. Nothing is sent back.

#include "dispatch/dispatcher.h"

namespace dispatch {

void Dispatcher::OnHandRefresh(state::MsgRecord& info) {
    info.seat &= 0xF;
    w_.play.LoadSeatHand(info.seat);
}

void Dispatcher::OnMeldLayout(state::MsgRecord& info) {
    info.seat &= 0xF;
    w_.play.RelayoutSeatMelds(info.seat, info.Value);
}

}  // namespace dispatch
