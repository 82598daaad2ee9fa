#pragma once
// Mouse input sent straight to a window, as the user's pointer would deliver it.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace tablewindowtest {

inline void mouse(QWidget& w, QEvent::Type type, QPointF p) {
    const Qt::MouseButton b = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton;
    QMouseEvent e(type, p, w.mapToGlobal(p), b, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

inline void click(QWidget& w, QPointF p) {
    mouse(w, QEvent::MouseButtonPress, p);
    mouse(w, QEvent::MouseButtonRelease, p);
}

inline void hover(QWidget& w, QPointF p) {
    mouse(w, QEvent::MouseMove, p);
}

}  // namespace tablewindowtest
