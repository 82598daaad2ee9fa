#pragma once
// The hand's settlement as the dispatcher, the pump and the table window see it: the
// result display that applies the server's settlement rows once per hand (gold, points,
// win and loss counts, level titles), writes the statement of the hand into the score
// window with its breakdown, adds the record window's row, saves the hand to the record
// file and schedules the score window and the countdown to the next hand; the record
// file read back into the score window; and the score-change bubbles of the jing scores.
//
// The procedures trap no errors of their own: a failure raises platform::RuntimeError
// for the caller's policy (the dispatcher's failure path), except the record file's,
// which skip whatever fails.

#include <QString>
#include <array>

#include "common/image_ids.h"
#include "platform/clock.h"
#include "state/shared.h"
#include "state/sys_msg.h"
#include "state/table_state.h"
#include "table_window/main_form.h"
#include "table_window/table_window.h"

namespace settlement {

// What the result display calls above the settlement; the Client implements it by
// forwarding.
class SettlementPort {
  public:
    virtual ~SettlementPort() = default;
    // Shuts the plug-in down (items), for a treasure-box result that outlived the hand.
    virtual void ExitPropDll(int how) = 0;
};

struct SettlementLinks {
    table_window::MainForm& form;
    // The score and record windows, the speech bubbles, the centring of windows.
    table_window::TableWindow& window;
    state::Shared& shared;
    state::TableState& table;
    const common::ImageIds& ids;
    platform::Clock& clock;
    // The program folder: the record file lies there.
    QString appPath;
    // The chat history and the system message lines, where a failed record is said.
    state::SysMsgPort& sysMsg;
    // The plug-in's shutdown.
    SettlementPort& port;
};

// The record file's name in the program folder.
inline const QString kRecordFile = QStringLiteral("info.qx");

class Settlement {
  public:
    explicit Settlement(SettlementLinks links);

    // The score-change bubble of view `view` (0..3) with a signed amount; 0 shows nothing.
    void ShowScoreChange(int view, double amount);
    // The hand's result display, applied once per hand: it runs only while the hand's
    // result is armed (ResultArmed) and disarms it.
    void ShowResult();
    // The breakdown of the hand's settlement rows into the score window's four columns.
    void ShowScoreDetail();
    // Writes the score window and the seats' names and portraits into section
    // "juNum:<n>" of the record file; false when the file could not be written.
    bool SaveRecord(int16_t n);
    // Refills the score window from section "juNum:<n>"; n = 0 does nothing. Whatever
    // fails is skipped.
    void LoadRecord(int16_t n);

    QString recordPath() const { return links_.appPath + QStringLiteral("/") + kRecordFile; }

  private:
    // The plug-in's lines of view v under its total in the score column `list`, and its
    // amount added to the seat's total, gold and running money.
    void addPropLines(platform::ui::ListBox& list, int v);
    SettlementLinks links_;
};

}  // namespace settlement
