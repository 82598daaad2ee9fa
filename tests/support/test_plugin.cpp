#include "support/test_plugin.h"

namespace testsupport {

void RecordingPropPlugin::rec_state(int16_t kind, bool& state, int16_t* view) {
    calls.push_back({"rec_state", kind, state, view != nullptr, view ? *view : 0});
}

void RecordingPropPlugin::Rec_MSG(std::array<uint8_t, 272>& frame) {
    calls.push_back({"Rec_MSG"});
    frames.push_back(frame);
    if (onRecMsg) onRecMsg();
}

}  // namespace testsupport
