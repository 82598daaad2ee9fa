#pragma once
// The small windows shown owned by the table window: the first showing centres the window
// over its owner, later showings keep the place the player left it at.

#include <QShowEvent>

#include "platform/ui.h"

namespace table_window {

// Called from the window's show event; `placed` is the window's own mark of a first showing.
inline void centreOverOwnerOnce(platform::ui::Form& w, bool& placed, const QShowEvent* e) {
    if (placed || e->spontaneous()) return;
    placed = true;
    if (QWidget* o = w.owner()) {
        const QRect r = o->frameGeometry();
        w.QWidget::move(r.x() + (r.width() - w.width()) / 2, r.y() + (r.height() - w.height()) / 2);
    }
}

}  // namespace table_window
