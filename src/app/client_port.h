#pragma once
// The Client's implementation of the ports through which the subsystems call above
// themselves in the layering: the connection code's, the table window's, the pump steps',
// the settlement's and the system message line.

#include <QString>
#include <cstdint>
#include <span>

#include "app/client.h"

namespace app {

// Each entry forwards to the subsystem or window that does the work. A test derives from it
// to watch some of the calls and hands it to the Client as it is built.
class Client::Port : public connection::TablePort,
                     public state::SysMsgPort,
                     public table_window::TableWindowPort,
                     public table::PumpStepsPort,
                     public settlement::SettlementPort {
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
    // The connection code's, the table window's and the settlement's.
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

    // ---- The table window's ----
    platform::ui::Form& frmRule() override { return c_.frmRule(); }
    platform::ui::Form* frmRuleIfLoaded() override { return c_.frmRule_.get(); }
    void unloadFrmRule() override { c_.frmRule_.reset(); }
    platform::ui::Form& vosSet() override { return c_.vosSet(); }
    platform::ui::Form* vosSetIfLoaded() override { return c_.vosSet_.get(); }
    platform::ui::Form& frmGoods() override { return c_.loadFrmGoods(); }
    platform::ui::Form* frmVipIfLoaded() override { return c_.frmVip(); }
    void hideExchangeFrm() override { c_.exchangeWindow().hideExchangeFrm(); }
    void unloadWindows() override { c_.unloadWindows(); }
    void SubmitChip(bool force) override { c_.items().SubmitChip(force); }
    void ShowGoodsPage(int16_t& page) override { c_.goodsWindow().ShowGoodsPage(page); }
    void PropShowStep(int16_t box) override { c_.propControl().PropShowStep(box); }
    void ShowBaoResult(int16_t step) override { c_.propControl().ShowBaoResult(step); }
    void MoveBao(int16_t box, int16_t sliding, int16_t view) override {
        c_.propControl().MoveBao(box, sliding != 0, view);
    }
    void askPrizeList() override { c_.items().askPrizeList(); }
    void DrawSortList() override { c_.items().DrawSortList(); }
    void LoadRecord(int16_t n) override { c_.settlement().LoadRecord(n); }
    // The table window's and the pump steps'.
    void ShowResult() override { c_.settlement().ShowResult(); }
    std::pair<QStringList, QStringList> readPhrases() override { return c_.chat().readPhrases(); }
    void sendPhrase(int list) override { c_.chat().sendPhrase(list); }
    void sendEmoticon(int cell) override { c_.chat().ucAni_DBQ_Click(cell); }

    // ---- The pump steps' plug-in steps ----
    bool propFetch() override { return c_.propControl().fetchItems(); }
    void PlayBaoXiang() override { c_.propControl().PlayBaoXiang(); }
    void propCountdown() override { c_.propControl().propCountdown(); }

    // ---- The Client's own: the callbacks it gives an object built before the one that
    // does the work ----
    // The byte core's: the receive ring's overflow, the tunnel's replies, a chat frame.
    void RestoreLobbyAndEnd(int status, const QString& cause) {
        c_.lobby().RestoreLobbyAndEnd(status, cause);
    }
    void ProxyOnData(std::span<const uint8_t> bytes) { c_.socks().ProxyOnData(bytes); }
    void OnChatFrame() { c_.chat().OnChatFrame(); }
    // The goods catalogue's, when a new catalogue replaces the match list.
    void emptyMatchList() { c_.tournament().emptyMatchList(); }
    // The table set-up's, when the desk is cleared.
    void HideJadeTask() { c_.tournament().HideJadeTask(); }
    // The tunnel's: its failures are quiet while the reconnect window is loaded.
    bool reconnectWindowLoaded() { return c_.reconnectWindow().loaded(); }
    // The plug-in host's, when a call to the plug-in failed: the plug-in control stops what
    // the plug-in drives. Once the control is gone (the Client's teardown) nothing is left
    // to stop.
    void propFault() {
        if (c_.propControl_) c_.propControl_->stopAfterFault();
    }
    // The goods window's: its window, loaded with its clicks bound to the goods window and
    // to the goods download, which is built after it.
    table_window::FrmGoods& loadFrmGoods() { return c_.loadFrmGoods(); }

  private:
    Client& c_;
};

}  // namespace app
