// A prop plug-in library for the loader's tests. Its instance answers every rec_state by
// inverting the flag and setting the view to ten times the kind, and every Rec_MSG by
// copying the frame's command byte into byte 0, so that a test sees the call ran inside
// the library with its arguments passed by reference.

#include "platform/prop_plugin.h"

namespace {

class EchoPlugin : public platform::PropPlugin {
  public:
    void rec_state(int16_t kind, bool& state, int16_t* view) override {
        state = !state;
        if (view) *view = static_cast<int16_t>(kind * 10);
    }
    void Rec_MSG(std::array<uint8_t, 272>& frame) override { frame[0] = frame[3]; }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) platform::PropPlugin* CreatePropPlugin() {
    return new EchoPlugin;
}
