/*
 * Helpers that every control shares. They convert &HBBGGRR colour numbers to and from QColor, and
 * wrap tooltip text so Qt shows it literally. They also build member names and the handler and
 * event names used in the record, and map Qt keys and modifiers to virtual-key numbers and shift
 * states. None of them keeps any state.
 */
#include "platform/ui_control.h"

#include <QMetaEnum>

#include "platform/key_codes.h"

namespace platform::ui {

QColor fromBgr(uint32_t bgr) {
    // With the high bit set, the value is a system colour: every such value gives this same light
    // grey, whatever its low bits.
    if (bgr & 0x80000000u) return QColor(0xF0, 0xF0, 0xF0);  // a system colour
    // The low byte is red: 0x0000FF gives red 255, and 0xFF0000 gives blue 255.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

uint32_t toBgr(const QColor& c) {
    // Alpha is dropped, so a round trip through fromBgr keeps only the three channels.
    return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
           (static_cast<uint32_t>(c.blue()) << 16);
}

QString plainToolTip(const QString& text) {
    if (text.isEmpty()) return text;
    // Qt guesses rich text from the content; escaping inside a rich-text wrapper shows the
    // characters exactly as given.
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

QString indexedName(const QString& name, int i) {
    return QStringLiteral("%1(%2)").arg(name).arg(i);
}

QString windowNameOf(const QWidget* w) { return w ? w->window()->objectName() : QString(); }

QString controlHandlerName(const QString& what, const QString& control, const QString& window) {
    // An empty window name, or a control that is the window itself, drops the "in" part: "the
    // click of MainForm".
    if (window.isEmpty() || window == control) return QStringLiteral("the %1 of %2").arg(what, control);
    return QStringLiteral("the %1 of %2 in %3").arg(what, control, window);
}

QString controlEventName(QEvent::Type type, const QString& control, const QString& window) {
    // valueToKey gives null for a type that has no name in the enum; the type's number is used
    // then.
    const char* key = QMetaEnum::fromType<QEvent::Type>().valueToKey(type);
    const QString kind = key ? QString::fromLatin1(key) : QString::number(int(type));
    return controlHandlerName(kind + QStringLiteral(" event"), control, window);
}

int virtualKeyCode(int key) {
    // Qt's F1 to F12 are consecutive, so Key_F3 gives kF1 + 2.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return keys::kF1 + (key - Qt::Key_F1);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
    switch (key) {
        case Qt::Key_Escape: return keys::kEscape;
        case Qt::Key_Return:
        case Qt::Key_Enter: return keys::kEnter;
        case Qt::Key_Alt: return keys::kAlt;
        case Qt::Key_Shift: return keys::kShift;
        case Qt::Key_Control: return keys::kControl;
        case Qt::Key_Space: return keys::kSpace;
        case Qt::Key_Backspace: return keys::kBackspace;
        case Qt::Key_Tab: return keys::kTab;
        // Keys with no virtual-key number give 0.
        default: return 0;
    }
}

int shiftState(Qt::KeyboardModifiers m) {
    // Ctrl+Alt gives 2 | 4 = 6.
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

}  // namespace platform::ui
