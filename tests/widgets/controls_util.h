#pragma once
// Small pictures and pixel queries for the tests of the program's own controls.

#include <QColor>
#include <QImage>
#include <QRect>
#include <functional>

#include "platform/ui.h"

namespace controls_test {

inline platform::ui::Picture solid(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(c);
    return platform::ui::Picture(img);
}

// The bounding box of the pixels that match (null when none does).
inline QRect boundsOf(const QImage& img, const std::function<bool(QColor)>& match) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (match(img.pixelColor(x, y))) r |= QRect(x, y, 1, 1);
    return r;
}

inline int count(const QImage& img, const std::function<bool(QColor)>& match) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (match(img.pixelColor(x, y))) ++n;
    return n;
}

inline std::function<bool(QColor)> is(QColor c) {
    return [c](QColor p) { return p.rgb() == c.rgb(); };
}
inline std::function<bool(QColor)> isNot(QColor c) {
    return [c](QColor p) { return p.rgb() != c.rgb(); };
}

}  // namespace controls_test
