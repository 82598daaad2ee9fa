#pragma once
// The Client's implementation of the connection code's port and of the system message sink.

#include "app/client.h"

namespace app {

// The connection code's port: each entry forwards to the table window or to the
// subsystem above the connection that does the work.
class Client::Port : public connection::TablePort, public state::SysMsgSink {
  public:
    explicit Port(Client& c) : c_(c) {}

    void AddSysMsg(const QString& text) override { c_.tournament().AddSysMsg(text); }
    void clearChatHistory() override { c_.chat().clearHistory(); }

    void setSysmsgLine(const QString& line) override { c_.mainForm().setSysmsgLine(line); }
    void clearSysmsg() override {
        c_.mainForm().Sysmsg(0).Clear();
        c_.mainForm().Sysmsg(1).Clear();
    }
    void minimizeTableWindow() override {
        c_.mainForm().setFormState(platform::ui::Form::Minimized);
    }

    void DispatchMsg(state::MsgRecord& rinfo) override { c_.dispatcher().DispatchMsg(rinfo); }

    void ClearDesk() override { c_.tableSetup().ClearDesk(); }
    void ResetHandState() override { c_.tableSetup().ResetHandState(); }
    void ResetHandState2() override { c_.tableSetup().ResetHandState2(); }
    void ResetWall() override { c_.tableSetup().ResetWall(); }
    void hideKoupai() override {
        c_.mainForm().QX_Image.setVisible(false);
        c_.mainForm().imgKoupai[0].setVisible(false);
        c_.mainForm().imgKoupai[1].setVisible(false);
    }
    void hideActionBubbles() override { c_.mainForm().hideActionBubbles(); }
    void hideJingTiles() override { c_.mainForm().hideJingTiles(); }
    void hideCountdownClock() override {
        c_.mainForm().Time_Img.setVisible(false);
        c_.mainForm().Number.setVisible(false);
    }

    int propState() override { return c_.prop().Prop_GameDllState; }
    void ExitPropDll(int how) override { c_.propDll().ExitPropDll(static_cast<int16_t>(how)); }
    void propRecState(int kind, bool on) override {
        c_.prop().call([&](platform::PropPlugin& p) { p.rec_state(static_cast<int16_t>(kind), on); });
    }

    void refreshLeftTime() override { c_.tournament().refreshLeftTime(); }
    void JadeAniTimer() override { c_.tournament().JadeAniTimer(); }
    void PrizeAniTimer() override { c_.tournament().PrizeAniTimer(); }
    void PrizeNumAniTimer() override { c_.tournament().PrizeNumAniTimer(); }
    void hideTournamentControls() override { c_.tournament().hideControls(); }
    void InitJadeTask() override { c_.tournament().InitJadeTask(); }
    void InitPrizeChipUI() override { c_.items().InitPrizeChipUI(); }
    void NewMyPrize() override { c_.items().NewMyPrize(); }
    void NewPrizePool() override { c_.items().NewPrizePool(); }

    // The pump's table steps.
    void pumpEffectEnd() override { c_.pumpSteps().pumpEffectEnd(); }
    void pumpBlink() override { c_.pumpSteps().pumpBlink(); }
    void pumpTurnCountdown() override { c_.pumpSteps().pumpTurnCountdown(); }
    void pumpNextHandCountdown() override { c_.pumpSteps().pumpNextHandCountdown(); }
    void pumpBubbleExpiry() override { c_.pumpSteps().pumpBubbleExpiry(); }
    void pumpEffectExpiry() override { c_.pumpSteps().pumpEffectExpiry(); }
    bool pumpPropStep() override { return c_.pumpSteps().pumpPropStep(); }
    void pumpEmoticonExpiry() override { c_.pumpSteps().pumpEmoticonExpiry(); }
    void pumpVipBadge() override { c_.pumpSteps().pumpVipBadge(); }

    void hideWebBrowser2() override { c_.mainForm().WebBrowser2().hide(); }
    void hideShuffleDisplay() override { c_.tableWindow().hideShuffleDisplay(); }
    void clearSeatViews() override { c_.tableWindow().clearSeatViews(); }
    void resetWealthBadge() override { c_.tableWindow().resetWealthBadge(); }
    void unloadSpeechBubbles() override { c_.tableWindow().bubbles().unloadAll(); }
    void clearRecordBoards() override { c_.tableWindow().clearRecordBoards(); }
    void startButtonNormal() override { c_.tableWindow().startButtonNormal(); }

    void loadFrmReconnect() override { c_.reconnectWindow().load(); }
    void ProxyConnect() override { c_.socks().ProxyConnect(); }

  private:
    Client& c_;
};

}  // namespace app
