#pragma once
// The controls of a window as they are painted, for reading a whole screen at once: each
// container's windowless elements in z-order, then its windowed children in stacking
// order, each child followed by the controls it holds; what each control shows; and the
// unbinding of every handler of a window.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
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

// Drops every handler of the window, of each control of controlsInPaintOrder and of each
// HTTP transfer that is a child object of the window: no event the window raises from
// then on reaches the code that bound them. For the client's teardown, where the windows
// outlive what their handlers reach.
void unbindAllEvents(Form& window);

// What a reading of the screen tells of one control. The properties a control's kind does
// not have stay empty.
struct ControlProperties {
    // Left/Top/Width/Height in the container's units: twips for a control that sits
    // directly on a window, the picture box's own pixels inside a picture box.
    double left = 0, top = 0, width = 0, height = 0;
    // The control's own Visible and Enabled flags (a hidden container does not clear them).
    bool visible = true;
    bool enabled = true;
    std::optional<QString> picture;     // the picture's source; empty when drawn at run time
    std::optional<QString> text;        // Caption or Text
    std::optional<QStringList> items;   // a list's items
    std::optional<uint32_t> foreColor;  // &HBBGGRR
    std::optional<uint32_t> backColor;
    std::optional<DesignFont> font;
    std::optional<QString> tooltip;
};

// Reads one control of controlsInPaintOrder; it changes nothing.
ControlProperties propertiesOf(const PaintedControl& c);

// The colours (text and base of the palette), font and tooltip of a windowed control that
// shows text: a list or a text box.
void describeTextWidget(const QWidget& w, ControlProperties& out);

}  // namespace platform::ui
