#pragma once
// The drawing recipes: each catalogue row becomes one or more frames.

#include <QImage>
#include <vector>

#include "catalogue.h"

namespace artgen {

struct Drawn {
    std::vector<QImage> frames;    // one for a still picture; a sheet is one image
    std::vector<QRgb> keyColours;  // colours that must stay exact in a GIF
    int delayCs = 0;
};

// Draws row; an unknown recipe leaves frames empty and sets *error.
Drawn draw(const Row& row, QString* error);

// The recipes of the table window's design pictures (clock, jingpanel, logo); *known
// tells whether the row's recipe is one of them.
Drawn drawTablePicture(const Row& row, bool* known);

// Colours that tests look for: the pips of 筒 and the sticks of 条, used nowhere else on
// a tile.
constexpr QRgb kCircleColour = 0xFF1E5AC8;
constexpr QRgb kStickColour = 0xFF17803A;

}  // namespace artgen
