// Arbitrary bytes as a player-information frame (the first 272, padded with zeros): the
// record reader and the portrait index of its face code never crash, and the only failure
// is the counter overflow (a counter whose last byte is &H80 or more), raised as the
// client's run-time error.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "dispatch/player_record.h"
#include "platform/runtime_error.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    state::WireFrame f{};
    std::copy_n(data, std::min(size, f.size()), f.begin());
    const bool overflows = f[155] >= 0x80 || f[159] >= 0x80 || f[163] >= 0x80 || f[167] >= 0x80;
    state::PlayerDetail d;
    try {
        dispatch::ReadDetail(d, f);
    } catch (const platform::RuntimeError&) {
        check(overflows);
        return 0;
    }
    check(!overflows);
    check(!d.face.isEmpty());
    const int portrait = dispatch::PortraitIndex(d.face);
    check(portrait >= 0 && portrait < 20);
    check(d.username.size() <= 32 && d.uid.size() <= 16 && d.nameTag.size() <= 24);
    check(d.loginCount >= 0 && d.dropCount >= 0 && d.winCount >= 0 && d.loseCount >= 0);
    return 0;
}
