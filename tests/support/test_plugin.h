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
    // Recorded with the argument in `kind` (UpdataMyProp: 0 or 1).
    void SetKeyDown(int16_t keyCode) override { calls.push_back({"SetKeyDown", keyCode}); }
    void setbankstate(int16_t state) override { calls.push_back({"setbankstate", state}); }
    void UpdataMyProp(bool keep) override { calls.push_back({"UpdataMyProp", keep ? 1 : 0}); }

    std::vector<Call> calls;
};

}  // namespace testsupport
