#pragma once
// The numbers the tournament panels keep in their controls' tags: pages, page counts,
// row indexes and the ranking's match id, written as decimal texts.

#include <QString>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "common/utils.h"

namespace tournament {

// The tag's number as the panels read it: its leading number, 0 for an empty or
// non-numeric tag, kept within 16 bits.
inline int16_t tagNumber(const QString& tag) {
    const double v = common::Val(tag);
    return static_cast<int16_t>(std::clamp(v, double(std::numeric_limits<int16_t>::min()),
                                           double(std::numeric_limits<int16_t>::max())));
}

}  // namespace tournament
