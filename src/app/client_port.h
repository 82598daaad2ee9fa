#pragma once
// The Client's implementation of the connection code's port.

#include "app/client.h"

namespace app {

// The connection code's port to the table window and to the subsystems below it.
// Neighbours not built yet are reached through their headers or, where they have none
// yet, through the port's own empty defaults.
class Client::Port : public connection::TablePort {
public:
    explicit Port(Client& c) : c_(c) {}

    void setSysmsgLine(const QString& line) override { c_.mainForm().setSysmsgLine(line); }
    void clearSysmsg() override {
        c_.mainForm().Sysmsg(0).Clear();
        c_.mainForm().Sysmsg(1).Clear();
    }
    void minimizeTableWindow() override {
        c_.mainForm().setFormState(platform::ui::Form::Minimized);
    }

    void DispatchMsg(state::MsgRecord& rinfo) override { c_.dispatcher().DispatchMsg(rinfo); }

    void refreshLeftTime() override { c_.tournament().refreshLeftTime(); }
    void JadeAniTimer() override { c_.tournament().JadeAniTimer(); }
    void PrizeAniTimer() override { c_.tournament().PrizeAniTimer(); }
    void PrizeNumAniTimer() override { c_.tournament().PrizeNumAniTimer(); }
    void hideTournamentControls() override { c_.tournament().hideControls(); }
    void InitJadeTask() override { c_.tournament().InitJadeTask(); }

private:
    Client& c_;
};

}  // namespace app
