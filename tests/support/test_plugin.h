#pragma once
// A prop plug-in that records every call it receives, in order.

#include <QString>
#include <vector>

#include "platform/prop_plugin.h"

namespace testsupport {

class RecordingPropPlugin : public platform::PropPlugin {
  public:
    struct Call {
        QString name;
        int kind = 0;
        bool state = false;
        bool hasView = false;
        int view = 0;
        bool operator==(const Call&) const = default;
    };

    using platform::PropPlugin::rec_state;
    void rec_state(int16_t kind, bool& state, int16_t* view) override;

    std::vector<Call> calls;
};

}  // namespace testsupport
