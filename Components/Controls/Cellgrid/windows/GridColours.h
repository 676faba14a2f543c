#pragma once
// Grid colours (0x00BBGGRR values and system colour references) as Qt colours; the system colours
// come from a widget's palette.

#include "Components/Controls/Cellgrid/engine/GridTypes.h"

#include <QColor>
#include <QPalette>

namespace cellgrid {

class GridColours {
public:
    static Colour FromPalette(const QPalette& palette, SystemColourIndex index);
    // A system colour reference is resolved through the palette.
    static QColor ToQColor(Colour colour, const QPalette& palette);
};

} // namespace cellgrid
