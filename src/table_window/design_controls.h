#pragma once
// Shared steps of the table window's design: an image element's place, stretch,
// visibility and design picture, and the loading of an array's design-time members.

#include <QRectF>

#include "common/design_pictures.h"
#include "platform/ui.h"

namespace table_window::design {

inline void image(platform::ui::Image& img, bool stretch, bool visible, QRectF place, const char* picture = nullptr) {
    img.setStretch(stretch);
    img.move(place.x(), place.y(), place.width(), place.height());
    if (picture) img.setPicture(common::LoadDesignPicture(QStringLiteral("MainForm"), QString::fromLatin1(picture)));
    img.setVisible(visible);
}

// Loads the design-time members 1 .. last of an array whose member 0 is set up.
template <class T>
void designMembers(platform::ui::ControlArray<T>& arr, int last) {
    for (int k = 1; k <= last; ++k) arr.load(k);
}

}  // namespace table_window::design
