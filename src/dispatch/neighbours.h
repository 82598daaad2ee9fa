#pragma once
// What the dispatcher calls on the table window's panels of later steps. The Client
// implements these by forwarding to their public headers; unit tests give the dispatcher
// recording doubles. A call whose subsystem has not landed does nothing observable yet.

#include <QString>

#include "state/wire.h"

namespace dispatch {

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
    TournamentPanels* panels = nullptr;
    AdPanel* adPanel = nullptr;
};

}  // namespace dispatch
