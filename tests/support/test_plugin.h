#pragma once
// A prop plug-in that records every call it receives, in order.

#include <QString>
#include <functional>
#include <memory>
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
    // Recorded with the argument in `kind` (UpdataMyProp and InitShowNext: 0 or 1).
    void SetKeyDown(int16_t keyCode) override { calls.push_back({"SetKeyDown", keyCode}); }
    void setbankstate(int16_t state) override { calls.push_back({"setbankstate", state}); }
    void UpdataMyProp(bool keep) override { calls.push_back({"UpdataMyProp", keep ? 1 : 0}); }
    void InitShowNext(bool withBoxes) override {
        calls.push_back({"InitShowNext", withBoxes ? 1 : 0});
    }
    // Recorded with the kind in `kind` and the switch in `state`.
    void ShowGif(int16_t kind, bool show) override { calls.push_back({"ShowGif", kind, show}); }
    // Records the call and a copy of the frame.
    void Rec_MSG(std::array<uint8_t, 272>& frame) override;
    // Recorded with the seat mask in `kind`, the view in `view` and member in `state`;
    // every argument in `userinfos`. Answers `userinfoAnswer`.
    bool SetUserinfo(QString& username, QString& name, uint8_t& seat, int16_t index, bool member,
                     uint8_t& sex, QString& nameTag, QString& face) override;
    // Recorded with the view in `view`.
    bool ClearUser(int16_t view) override {
        calls.push_back({"ClearUser", 0, false, true, view});
        if (onClearUser) onClearUser();
        return true;
    }
    // Recorded by name; the file name in `files`.
    bool Ainit(const QString& file) override {
        calls.push_back({"Ainit"});
        files.push_back(file);
        return true;
    }
    std::vector<QString> files;

    struct Userinfo {
        QString username, name;
        int seat = 0, index = 0;
        bool member = false;
        int sex = 0;
        QString nameTag, face;
        bool operator==(const Userinfo&) const = default;
    };
    std::vector<Userinfo> userinfos;
    bool userinfoAnswer = true;

    std::vector<Call> calls;
    // The frames of the Rec_MSG calls, in order.
    std::vector<std::array<uint8_t, 272>> frames;
    // Runs inside each Rec_MSG call, to look at the caller's state at that moment.
    std::function<void()> onRecMsg;
    // Runs inside each ClearUser call.
    std::function<void()> onClearUser;
};

// A recording plug-in installed in `host` and running, ready (state 2); it stays owned by
// the host.
inline RecordingPropPlugin* runRecordingPlugin(platform::PropHost& host) {
    auto p = std::make_unique<RecordingPropPlugin>();
    auto* raw = p.get();
    host.PropObj = std::move(p);
    host.Prop_GameDllState = 2;
    return raw;
}

}  // namespace testsupport
