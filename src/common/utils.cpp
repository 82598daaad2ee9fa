#include "common/utils.h"

namespace common {

uint8_t BitIndex(uint8_t b) {
    uint8_t n = 0;
    while (b > 1) {
        b >>= 1;
        n++;
    }
    return n;
}

}  // namespace common
