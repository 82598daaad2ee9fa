#pragma once
// A picture button as its own mouse-move leaves it: the hover mark in its Tag, a picture
// that is none of its normal ones (resource 101), shown and enabled.

#include "common/picture_loaders.h"
#include "platform/ui.h"

namespace testsupport {

inline void hovered(platform::ui::Image& b, const QString& tag = QStringLiteral("1")) {
    b.tag = tag;
    common::LoadResToControl(101, QStringLiteral("GIF"), b);
    b.setVisible(true);
    b.setEnabled(true);
}

}  // namespace testsupport
