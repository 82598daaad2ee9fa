/*
 * Maps HandSnapshot's views 1..3 onto rows 0..2; any other view or slot fails.
 */
#include "state/hand_state.h"

#include "state/checked.h"

namespace state {

int16_t& HandSnapshot::operator()(long long view, long long slot) {
    return at(at(rows_, view - 1), slot);
}

}  // namespace state
