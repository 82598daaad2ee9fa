#include "support/test_plugin.h"

namespace testsupport {

void RecordingPropPlugin::rec_state(int16_t kind, bool& state, int16_t* view) {
    calls.push_back({"rec_state", kind, state, view != nullptr, view ? *view : 0});
}

}  // namespace testsupport
