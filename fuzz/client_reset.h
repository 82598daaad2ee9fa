#pragma once
// A harness's Client put back as a fresh one between inputs: no plug-in object, the table
// reset as leaving it resets it, the records several subsystems share as a fresh client
// has them and the marquee emptied. The harness then resets its own fakes and, last, the
// timers and the program folder (timer_reset.h, folder_reset.h), so that what the reset
// itself starts or writes goes too.

#include <cstdint>

#include "app/client.h"
#include "connection/table_release.h"
#include "table_window/main_form.h"

namespace fuzzsupport {

inline void freshTable(app::Client& c, int16_t plugInState) {
    c.prop().Prop_GameDllState = plugInState;
    c.prop().PropObj.reset();
    c.release().ResetTable();
    c.shared() = state::Shared{};
    c.pumpState() = state::PumpState{};
    c.tableState() = state::TableState{};
    c.mainForm().moveWord1.Clear();
}

}  // namespace fuzzsupport
