#pragma once
// Fonts as the window designs name them, and the installed faces that draw them.
#include <QFont>
#include <QString>
#include <QWidget>

namespace platform::ui {

// The installed family that stands in for a font name of the window designs: the Song
// face "宋体" is the serif CJK face, the interface face "MS Sans Serif" the sans CJK face
// (Label's default family); other names pass through.
QString fontFamily(const QString& designName);

// Points to pixels at 96 dpi, the size the window designs assume.
QFont makeFont(const QString& name, double pointSize, bool bold);

// A font as the window designs name it: "宋体" 9 pt.
struct DesignFont {
    QString name;
    double size = 0;  // points
    bool bold = false;

    bool operator==(const DesignFont&) const = default;
};

// Gives a windowed control the font of the window designs (makeFont) and remembers the
// design's name and size, which the installed family and pixel size no longer tell.
void setDesignFont(QWidget& w, const DesignFont& font);
// The font of a windowed control: the one setDesignFont gave it, else its own font told
// in points.
DesignFont designFontOf(const QWidget& w);

}  // namespace platform::ui
