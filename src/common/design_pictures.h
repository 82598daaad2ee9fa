#pragma once
// Pictures stored with a window's design (backgrounds, skins, cursors), addressed by the
// window's and the control's names rather than by a picture id.

#include <QCursor>
#include <QPoint>
#include <QString>

#include "platform/ui.h"

namespace common {

// The design picture of a window's control (source "design:<window>/<control>"), or an
// empty picture when there is none.
platform::ui::Picture LoadDesignPicture(const QString& window, const QString& control);

// The mouse pointer stored with a window's design, its hot spot at hotSpot (the
// fingertip of the pointing hand); the system's pointing hand when there is none.
QCursor LoadDesignCursor(const QString& window, const QString& control, QPoint hotSpot = {11, 1});

}  // namespace common
