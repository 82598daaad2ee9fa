#pragma once
// Pictures stored with a window's design (backgrounds, skins, cursors), addressed by the
// window's and the control's names rather than by a picture id.

#include <QString>

#include "platform/ui.h"

namespace common {

// The design picture of a window's control (source "design:<window>/<control>"), or an
// empty picture when there is none.
platform::ui::Picture LoadDesignPicture(const QString& window, const QString& control);

}  // namespace common
