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

bool RecordingPropPlugin::SetUserinfo(QString& username, QString& name, uint8_t& seat,
                                      int16_t index, bool member, uint8_t& sex, QString& nameTag,
                                      QString& face) {
    calls.push_back({"SetUserinfo", seat, member, true, index});
    userinfos.push_back({username, name, seat, index, member, sex, nameTag, face});
    return userinfoAnswer;
}

}  // namespace testsupport
