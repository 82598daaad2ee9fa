#pragma once
// The connection code's port as tests see it: every call is recorded by its function's
// name, in order; the few calls that carry or return values keep them too.

#include <QString>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "connection/table_port.h"

namespace testsupport {

class RecordingTablePort : public connection::TablePort {
  public:
    // Every call but the propState query, by name, in order.
    std::vector<std::string> calls;
    // Runs inside each recorded call, after it is recorded (a test ends the process in a
    // chosen step, a benchmark does work in one).
    std::function<void(const std::string& name)> onCall;

    // Sysmsg(0) as the port's writes leave it.
    std::vector<QString> sysmsg;
    // The frames handed to the dispatcher, and a hook that runs for each.
    std::vector<state::MsgRecord> dispatched;
    std::function<void(state::MsgRecord&)> onDispatch;
    // What propState answers.
    int prop = 0;
    std::vector<std::pair<int, bool>> recStates;
    std::vector<int> propExits;
    // What the plug-in's pump step answers: true ends the tick there.
    bool propEndsTick = false;

    int count(const std::string& name) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), name));
    }
    // The recorded calls whose names start with prefix, in order.
    std::vector<std::string> callsStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }

    void setSysmsgLine(const QString& line) override {
        sysmsg = {line};
        record("setSysmsgLine");
    }
    void clearSysmsg() override {
        sysmsg.clear();
        record("clearSysmsg");
    }
    void minimizeTableWindow() override { record("minimizeTableWindow"); }

    void DispatchMsg(state::MsgRecord& r) override {
        dispatched.push_back(r);
        record("DispatchMsg");
        if (onDispatch) onDispatch(r);
    }

    void ClearDesk() override { record("ClearDesk"); }
    void ResetHandState() override { record("ResetHandState"); }
    void ResetWall() override { record("ResetWall"); }

    int propState() override { return prop; }
    void propRecState(int kind, bool on) override {
        recStates.push_back({kind, on});
        record("propRecState");
    }
    void ExitPropDll(int how) override {
        propExits.push_back(how);
        record("ExitPropDll");
    }

    void refreshLeftTime() override { record("refreshLeftTime"); }
    void NewMyPrize() override { record("NewMyPrize"); }
    void JadeAniTimer() override { record("JadeAniTimer"); }
    void PrizeAniTimer() override { record("PrizeAniTimer"); }
    void PrizeNumAniTimer() override { record("PrizeNumAniTimer"); }
    void NewPrizePool() override { record("NewPrizePool"); }

    void pumpEffectEnd() override { record("pumpEffectEnd"); }
    void pumpBlink() override { record("pumpBlink"); }
    void pumpTurnCountdown() override { record("pumpTurnCountdown"); }
    void pumpNextHandCountdown() override { record("pumpNextHandCountdown"); }
    void pumpBubbleExpiry() override { record("pumpBubbleExpiry"); }
    void pumpEffectExpiry() override { record("pumpEffectExpiry"); }
    bool pumpPropStep() override {
        record("pumpPropStep");
        return propEndsTick;
    }
    void pumpEmoticonExpiry() override { record("pumpEmoticonExpiry"); }
    void pumpVipBadge() override { record("pumpVipBadge"); }

    void loadFrmReconnect() override { record("loadFrmReconnect"); }
    void ProxyConnect() override { record("ProxyConnect"); }

    void unloadSpeechBubbles() override { record("unloadSpeechBubbles"); }
    void hideShuffleDisplay() override { record("hideShuffleDisplay"); }
    void hideWebBrowser2() override { record("hideWebBrowser2"); }
    void clearSeatViews() override { record("clearSeatViews"); }
    void clearRecordBoards() override { record("clearRecordBoards"); }
    void hideActionBubbles() override { record("hideActionBubbles"); }
    void clearChatHistory() override { record("clearChatHistory"); }
    void hideKoupai() override { record("hideKoupai"); }
    void resetWealthBadge() override { record("resetWealthBadge"); }
    void hideJingTiles() override { record("hideJingTiles"); }
    void hideTournamentControls() override { record("hideTournamentControls"); }
    void InitPrizeChipUI() override { record("InitPrizeChipUI"); }
    void InitJadeTask() override { record("InitJadeTask"); }
    void startButtonNormal() override { record("startButtonNormal"); }
    void hideCountdownClock() override { record("hideCountdownClock"); }

  private:
    void record(const char* name) {
        calls.emplace_back(name);
        if (onCall) onCall(std::string(name));
    }
};

}  // namespace testsupport
