/*
 * Converts grid colours to Qt colours, looking up system colour references in a palette on the
 * way.
 */
#include "Components/Controls/Cellgrid/windows/GridColours.h"

namespace cellgrid {

namespace {

QPalette::ColorRole roleOf(SystemColourIndex index)
{
    switch (index) {
    case kColourWindow:
        return QPalette::Base;
    case kColourWindowText:
        return QPalette::Text;
    case kColourHighlight:
        return QPalette::Highlight;
    case kColourHighlightText:
        return QPalette::HighlightedText;
    case kColourButtonFace:
        return QPalette::Button;
    case kColourButtonShadow:
        return QPalette::Dark;
    case kColourButtonHighlight:
        return QPalette::Light;
    }
    // An index without a case above gets the window background role.
    return QPalette::Window;
}

} // namespace

Colour GridColours::FromPalette(const QPalette& palette, SystemColourIndex index)
{
    // Reads the active group, so grid colours stay the same when the window loses activation.
    const QColor colour = palette.color(QPalette::Active, roleOf(index));
    return Rgb(colour.red(), colour.green(), colour.blue());
}

QColor GridColours::ToQColor(Colour colour, const QPalette& palette)
{
    if (isSystemColour(colour))
        colour = FromPalette(palette, static_cast<SystemColourIndex>(colour & ~kSystemColourFlag));
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

} // namespace cellgrid
