#pragma once
// The hover mark a picture button keeps in its Tag text: its own mouse-move handler loads
// the hover picture and sets "1"; the surface around it, which gets the next mouse move,
// reads the mark, writes "0" back and loads the normal picture.

#include "common/picture_loaders.h"
#include "common/utils.h"
#include "platform/ui.h"

namespace table_window::hover {

// Marked by text: any Tag but "0", an empty one too.
inline bool markedText(const platform::ui::Element& e) { return e.tag != QLatin1String("0"); }
// Marked by value: a Tag whose number is not 0 (an empty Tag is not marked).
inline bool markedValue(const platform::ui::Element& e) { return common::Val(e.tag) != 0; }
inline bool markedValue(const platform::ui::Surface& s) { return common::Val(s.tag) != 0; }

// The mark cleared and the normal picture loaded; a picture that cannot be loaded leaves
// the old one.
inline void putNormal(platform::ui::Image& button, int picture) {
    button.tag = QStringLiteral("0");
    common::LoadResToControl(picture, QStringLiteral("GIF"), button);
}

// The mark set and the hover picture loaded, unless the mark's value is already 1; a
// picture that cannot be loaded leaves the old one.
inline void putHover(platform::ui::Image& button, int picture) {
    if (common::Val(button.tag) == 1) return;
    button.tag = QStringLiteral("1");
    common::LoadResToControl(picture, QStringLiteral("GIF"), button);
}

}  // namespace table_window::hover
