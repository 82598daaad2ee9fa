#pragma once
// What the dispatcher calls on subsystems below it in the layering (tournament, table
// window panels of later steps). The Client implements these by forwarding to their
// public headers; unit tests give the dispatcher recording doubles. A call whose
// subsystem has not landed does nothing observable yet.

#include <QString>

#include "state/wire.h"

namespace dispatch {

// The tournament and jade-task module.
class TournamentCalls {
  public:
    virtual ~TournamentCalls() = default;
    // The tournament table frame (47): match type, clock and match information label.
    virtual void MsgDecode_47(state::WireFrame& frame) = 0;
    // The tournament and item frames 72 to 99.
    virtual void MsgDecode_Match(state::WireFrame& frame) = 0;
    // Resets the tournament state: counts, match and goods lists, ranking look.
    virtual void initMatchData() = 0;
};

// The table window's tournament controls.
class TournamentPanels {
  public:
    virtual ~TournamentPanels() = default;
    // Hides Pic_matchDetail, Pic_sortDetail, ImgShowMatch and ImgShowSort.
    virtual void hideMatchPanels() = 0;
};

// The first embedded web panel, WebBrowser1 (the advertisement panel).
class AdPanel {
  public:
    virtual ~AdPanel() = default;
    virtual void Navigate(const QString& url) = 0;
    virtual void ZOrderFront() = 0;
    virtual void Show() = 0;
};

// The neighbours, as the Client wires them.
struct Neighbours {
    TournamentCalls* tournament = nullptr;
    TournamentPanels* panels = nullptr;
    AdPanel* adPanel = nullptr;
};

}  // namespace dispatch
