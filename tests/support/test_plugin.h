#pragma once
// A prop plug-in that records every call it receives, in order, and answers from a script.

#include <QString>
#include <deque>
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
        // Text arguments joined by "|" (Initdll, Ainit).
        QString args{};
        bool operator==(const Call&) const = default;
    };

    // Recorded with the layout mode in `kind` and the texts and parameter in `args`; the
    // table widget in `initTable`. Answers `initAnswer`.
    bool Initdll(const QString& user, const QString& ticket, const QString& kind, QWidget* table,
                 const QString& name, int16_t layoutMode, int16_t param) override;
    // Answers `baoAnswer` with `box`.
    bool GetBaoInfo(platform::PropBoxInfo& info) override;
    using platform::PropPlugin::rec_state;
    void rec_state(int16_t kind, bool& state, int16_t* view) override;
    // Recorded with the argument in `kind` (UpdataMyProp and InitShowNext: 0 or 1).
    void SetKeyDown(int16_t keyCode) override { record({"SetKeyDown", keyCode}); }
    void setbankstate(int16_t state) override { record({"setbankstate", state}); }
    void UpdataMyProp(bool keep) override { record({"UpdataMyProp", keep ? 1 : 0}); }
    void InitShowNext(bool withBoxes) override { record({"InitShowNext", withBoxes ? 1 : 0}); }
    void InitShowEnd() override { record({"InitShowEnd"}); }
    // Answers the front of `scoreAnswers` (taken off unless it is the last), 0 when empty.
    int GetScoreInfo(platform::PropScoreInfo& info) override;
    // Recorded with the kind in `kind` and the switch in `state`.
    void ShowGif(int16_t kind, bool show) override { record({"ShowGif", kind, show}); }
    // Answers the number of queued `items`; GetSendBuff hands over the front one.
    int CheckSendBuff() override;
    void GetSendBuff(platform::PropItem& item) override;
    // Records the call and a copy of the frame.
    void Rec_MSG(std::array<uint8_t, 272>& frame) override;
    // Recorded with the seat mask in `kind`, the view in `view` and member in `state`;
    // every argument in `userinfos`. Answers `userinfoAnswer`.
    bool SetUserinfo(QString& username, QString& name, uint8_t& seat, int16_t index, bool member,
                     uint8_t& sex, QString& nameTag, QString& face) override;
    // Recorded with the view in `view`.
    bool ClearUser(int16_t view) override {
        record({"ClearUser", 0, false, true, view});
        if (onClearUser) onClearUser();
        return true;
    }
    // Recorded by name; the file name in `files`.
    bool Ainit(const QString& file) override {
        files.push_back(file);
        record({"Ainit"});
        return true;
    }
    void FixBuffPos() override { record({"FixBuffPos"}); }
    // Recorded with the code in `kind`.
    void InitExit(int16_t code) override { record({"InitExit", code}); }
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

    // The script.
    bool initAnswer = true;
    QWidget* initTable = nullptr;
    bool baoAnswer = true;
    platform::PropBoxInfo box;
    std::deque<std::pair<int, platform::PropScoreInfo>> scoreAnswers;
    std::deque<platform::PropItem> items;
    // A call of this name throws after it is recorded.
    QString throwOn;

    std::vector<Call> calls;
    // The names of the calls, in order.
    std::vector<QString> names() const;
    // The frames of the Rec_MSG calls, in order.
    std::vector<std::array<uint8_t, 272>> frames;
    // Runs inside each Rec_MSG call, to look at the caller's state at that moment.
    std::function<void()> onRecMsg;
    // Runs inside each ClearUser call.
    std::function<void()> onClearUser;
    // Runs inside every call, after it is recorded, with its name.
    std::function<void(const QString&)> onCall;
    // Counts the instances destroyed.
    int* destroyed = nullptr;
    ~RecordingPropPlugin() override {
        if (destroyed) ++*destroyed;
    }

  private:
    void record(Call c);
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

// A box layout for the table: three rows of five boxes 100 x 60, the centre (512, 300),
// seat points per view, the label at (512, 200), `ticks` opening ticks of `tickMs`.
platform::PropBoxInfo sampleBoxInfo(int16_t tickMs = 50, int16_t ticks = 20);

// Copies the library `source` to <appPath>/plugin/tools/libprop.so, its folders mode
// 0755 and the file `mode`. False when that failed.
bool installPropPlugin(const QString& appPath, const QString& source, unsigned mode = 0755);

}  // namespace testsupport
