#pragma once
// The controls of a window as they are painted, for reading a whole screen at once: each
// container's windowless elements in z-order, then its windowed children in stacking
// order, each child followed by the controls it holds.

#include <vector>

#include "platform/ui.h"

namespace platform::ui {

struct PaintedControl {
    const Control* control = nullptr;
    const Element* element = nullptr;  // the windowless control, or null
    const QWidget* widget = nullptr;   // the windowed control, or null
    const Control* container = nullptr;
    // Position among the controls of its container, 0 at the back: the elements first,
    // then the windowed children above them.
    int z = 0;
};

// Every control of the window, back to front. Widgets that are not controls (the inner
// parts of a list or a web view) and other top-level windows are left out.
std::vector<PaintedControl> controlsInPaintOrder(const Form& window);

}  // namespace platform::ui
