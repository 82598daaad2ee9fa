#pragma once
// Small routines every subsystem uses.

#include <cstdint>

namespace common {

// Index of the highest set bit of a one-bit mask: 1, 2, 4, 8 give 0, 1, 2, 3; 0 gives 0.
uint8_t BitIndex(uint8_t b);

}  // namespace common
