#pragma once
// Mouse input sent straight to a window, as the user's pointer would deliver it. Buttons
// are numbered as the handlers see them: 1 left, 2 right.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "platform/ui.h"

namespace testsupport {

// A control's place in its container, in pixels.
inline QRectF placeOf(const platform::ui::Surface& s) { return {s.Left(), s.Top(), s.Width(), s.Height()}; }
inline QRectF placeOf(const platform::ui::Element& e) { return e.rect(); }

inline Qt::MouseButton qtButton(int button) {
    return button == 2 ? Qt::RightButton : Qt::LeftButton;
}

// A press or release of `button`, or a move with no button held.
inline void mouse(QWidget& w, QEvent::Type type, QPointF p, int button = 1) {
    const Qt::MouseButton b = type == QEvent::MouseMove ? Qt::NoButton : qtButton(button);
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonPress ? Qt::MouseButtons(qtButton(button)) : Qt::NoButton;
    QMouseEvent e(type, p, w.mapToGlobal(p), b, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

inline void click(QWidget& w, QPointF p, int button = 1) {
    mouse(w, QEvent::MouseButtonPress, p, button);
    mouse(w, QEvent::MouseButtonRelease, p, button);
}

inline void hover(QWidget& w, QPointF p) {
    mouse(w, QEvent::MouseMove, p);
}

}  // namespace testsupport
