// A prop plug-in library for the loader's tests. Its instance answers every rec_state by
// inverting the flag and setting the view to ten times the kind, and every Rec_MSG by
// copying the frame's command byte into byte 0, so that a test sees the call ran inside
// the library with its arguments passed by reference. Built three ways: as it is, with a
// factory that creates nothing (TEST_PLUGIN_NULL_FACTORY), and without the factory
// (TEST_PLUGIN_NO_FACTORY).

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

#if defined(TEST_PLUGIN_NULL_FACTORY)
extern "C" __attribute__((visibility("default"))) platform::PropPlugin* CreatePropPlugin() {
    return nullptr;
}
#elif !defined(TEST_PLUGIN_NO_FACTORY)
extern "C" __attribute__((visibility("default"))) platform::PropPlugin* CreatePropPlugin() {
    return new EchoPlugin;
}
#else
// Keeps the class's code in the library, which then exports no factory.
extern "C" __attribute__((visibility("default"))) platform::PropPlugin* MakeSomethingElse() {
    return new EchoPlugin;
}
#endif
