#pragma once
// What every control of the window toolkit shares: units and colours as the window
// designs give them, the Control interface that names a control and describes it, and
// the mouse and key events with their arguments.
#include <QColor>
#include <QEvent>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/event_guard.h"

namespace platform::ui {

constexpr int kTwipsPerPixel = 15;

// Colours are &HBBGGRR numbers, as the window designs store them.
QColor fromBgr(uint32_t bgr);
uint32_t toBgr(const QColor& c);

// Tooltip text that Qt shows literally, never as rich text.
QString plainToolTip(const QString& text);

// The name of member i of the control array `name`: "AnNiu(4)".
QString indexedName(const QString& name, int i);

struct ControlProperties;

// What every control tells about itself: its name from the window design (with its index
// for a member of a control array), its kind, and the source of the picture it shows.
// A windowed control's name is also its object name.
class Control {
public:
    virtual ~Control() = default;
    virtual QString name() const = 0;
    // "Image", "Label", "PictureBox", "ListBox", "TextBox", "WebPanel", "Form", or the
    // class name of one of the program's own controls.
    virtual QString kind() const = 0;
    // The source of the picture shown (empty for none or one drawn at run time).
    virtual QString pictureSource() const { return {}; }
    // Fills in the properties of its kind (picture, text, colours, font, tooltip; see
    // control_tree.h) for a reading of the screen. It only reads.
    virtual void describe(ControlProperties&) const {}
    // Drops every handler the control holds (its events, notices and drawing hooks), so
    // that nothing it raises from then on reaches the code that bound them. A kind that
    // adds handlers overrides it and calls its base's.
    virtual void unbindEvents() {}
};

// The name of the window w sits in (its top-level widget's object name); empty for none.
QString windowNameOf(const QWidget* w);

// "the <what> of <control> in <window>" ("of <window>" for a window itself).
QString controlHandlerName(const QString& what, const QString& control, const QString& window);
// "the <type> event of <control> in <window>".
QString controlEventName(QEvent::Type type, const QString& control, const QString& window);

// A control's handling of one Qt event, `base` (its Qt class's event()), run through the
// event guard: every handler the event raises runs inside it. A failure ends the client;
// the event counts as handled.
template <class Base>
bool guardedEvent(const QWidget& control, const QEvent& e, Base&& base) {
    bool handled = true;
    runEvent(
        [type = e.type(), name = control.objectName(), window = windowNameOf(&control)] {
            return controlEventName(type, name, window);
        },
        [&] { handled = std::forward<Base>(base)(); });
    return handled;
}

// A handler that a Qt signal of the control raises (a list's click, a text box's change),
// run through the event guard inside the slot: Qt lets no exception travel through its
// signals, so the guard of the event that raised the signal would come too late.
// `what` names it for the record ("click": "the click of Sysmsg(0) in MainForm").
template <class Handler>
void raiseGuarded(const QWidget& control, const char* what, const Handler& handler) {
    if (!handler) return;
    runEvent(
        [what, name = control.objectName(), window = windowNameOf(&control)] {
            return controlHandlerName(QLatin1String(what), name, window);
        },
        handler);
}

// Mouse buttons and shift state as numbers: 1 left, 2 right, 4 middle; 1 shift, 2 ctrl, 4 alt.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
struct MouseArgs {
    int button = 0;
    int shift = 0;
    double x = 0;
    double y = 0;
};
using MouseHandler = std::function<void(const MouseArgs&)>;
// KeyDown(KeyCode, Shift) with virtual-key numbers; KeyPress(KeyAscii) with the character.
using KeyDownHandler = std::function<void(int keyCode, int shift)>;
using KeyPressHandler = std::function<void(int keyAscii)>;
// The virtual-key number of a Qt key (F1 112 .. F12 123, Esc 27, Enter 13, Alt 18, Shift
// 16, Ctrl 17, letters as their upper-case codes, digits as their codes); 0 for others.
int virtualKeyCode(int qtKey);
// The shift state of Qt modifiers: 1 shift, 2 ctrl, 4 alt.
int shiftState(Qt::KeyboardModifiers m);
using EventHandler = std::function<void()>;

// The mouse events a control or a surface raises. There is no leave event.
struct MouseEvents {
    MouseHandler onMouseDown;
    MouseHandler onMouseMove;
    MouseHandler onMouseUp;
    EventHandler onClick;
    EventHandler onDblClick;

    void unbindMouse() {
        onMouseDown = nullptr;
        onMouseMove = nullptr;
        onMouseUp = nullptr;
        onClick = nullptr;
        onDblClick = nullptr;
    }
};

}  // namespace platform::ui
