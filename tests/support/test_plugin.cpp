/*
 * Implements the recording plug-in's calls and two helpers for prop tests. Each call hands a Call
 * to `record`, which appends it to `calls`, then runs `onCall`, then throws when its name equals
 * `throwOn`, so a scripted failure still shows up in `calls` and in the hook. The answers come
 * from the public script fields (`initAnswer`, `baoAnswer` with `box`, `scoreAnswers`, `items`,
 * `userinfoAnswer`), and the queue fields are drained as calls take from them. `sampleBoxInfo`
 * fills a complete box layout, and `installPropPlugin` lays a library where the host looks for it.
 */
#include "support/test_plugin.h"

#include <QStringList>
#include <stdexcept>

#include "support/code_folders.h"

namespace testsupport {

void RecordingPropPlugin::record(Call c) {
    // The name is copied first because `c` is moved into `calls` on the next line.
    const QString name = c.name;
    calls.push_back(std::move(c));
    if (onCall) onCall(name);
    if (!throwOn.isEmpty() && name == throwOn) throw std::runtime_error("scripted failure");
}

std::vector<QString> RecordingPropPlugin::names() const {
    std::vector<QString> out;
    for (const auto& c : calls) out.push_back(c.name);
    return out;
}

bool RecordingPropPlugin::Initdll(const QString& user, const QString& ticket, const QString& kind,
                                  QWidget* table, const QString& name, int16_t layoutMode,
                                  int16_t param) {
    initTable = table;
    record({"Initdll", layoutMode, false, false, 0,
            QStringList{user, ticket, kind, name, QString::number(param)}.join('|')});
    return initAnswer;
}

bool RecordingPropPlugin::GetBaoInfo(platform::PropBoxInfo& info) {
    record({"GetBaoInfo"});
    if (baoAnswer) info = box;
    return baoAnswer;
}

int RecordingPropPlugin::GetScoreInfo(platform::PropScoreInfo& info) {
    record({"GetScoreInfo"});
    if (scoreAnswers.empty()) return 0;
    auto answer = scoreAnswers.front();
    // The last answer is never taken off, so it repeats. For example, {(1,a),(0,b)} answers 1 with
    // a, then 0 with b on every later call.
    if (scoreAnswers.size() > 1) scoreAnswers.pop_front();
    info = answer.second;
    return answer.first;
}

int RecordingPropPlugin::CheckSendBuff() {
    // The queue length at the moment of the call is kept in `kind`.
    record({"CheckSendBuff", static_cast<int>(items.size())});
    return static_cast<int>(items.size());
}

void RecordingPropPlugin::GetSendBuff(platform::PropItem& item) {
    record({"GetSendBuff"});
    // With nothing queued, `item` keeps whatever the caller passed in.
    if (items.empty()) return;
    item = std::move(items.front());
    items.pop_front();
}

void RecordingPropPlugin::rec_state(int16_t kind, bool& state, int16_t* view) {
    // A null view is recorded as hasView false with view 0, so it cannot be told apart from a view
    // of 0 only by `view`.
    record({"rec_state", kind, state, view != nullptr, view ? *view : 0});
}

void RecordingPropPlugin::Rec_MSG(std::array<uint8_t, 272>& frame) {
    // The frame is stored before `record`, so `onCall` and `onRecMsg` already find it in `frames`.
    frames.push_back(frame);
    record({"Rec_MSG"});
    if (onRecMsg) onRecMsg();
}

bool RecordingPropPlugin::SetUserinfo(QString& username, QString& name, uint8_t& seat,
                                      int16_t index, bool member, uint8_t& sex, QString& nameTag,
                                      QString& face) {
    userinfos.push_back({username, name, seat, index, member, sex, nameTag, face});
    record({"SetUserinfo", seat, member, true, index});
    return userinfoAnswer;
}

platform::PropBoxInfo sampleBoxInfo(int16_t tickMs, int16_t ticks) {
    platform::PropBoxInfo b;
    for (int g = 0; g < 3; ++g)
        for (int j = 0; j < 5; ++j) b.BoxPos[static_cast<size_t>(5 * g + j)] = {200 + 130 * j, 150 + 90 * g};
    b.BoxCentre = {512, 300};
    b.BoxSeatPos = {{{480, 600}, {850, 330}, {480, 60}, {100, 330}}};
    b.BoxLabelPos = {512, 200};
    b.BoxTiming = {tickMs, ticks};
    b.BoxSize = {100, 60};
    b.BoxOpenSize = {120, 80};
    b.BoxPicture = QImage(100, 60, QImage::Format_ARGB32);
    b.BoxPicture.fill(Qt::darkYellow);
    b.BoxOpenPicture = QImage(120, 80, QImage::Format_ARGB32);
    b.BoxOpenPicture.fill(Qt::yellow);
    return b;
}

bool installPropPlugin(const QString& appPath, const QString& source, unsigned mode) {
    // The copy is skipped when the folders could not be made.
    return makeCodeFolders(appPath, QStringLiteral("plugin/tools")) &&
           copyCodeFile(source, appPath + "/plugin/tools/libprop.so", mode);
}

}  // namespace testsupport
