/*
 * Supplies the draw list and fixed system colours that let the engine run before real windows
 * exist.
 */
#include "Components/Controls/Cellgrid/engine/DetachedGridWindows.h"

namespace cellgrid {

CCellRangeList& DetachedGridWindows::CellViewDrawList()
{
    m_drawList.ClearList();
    return m_drawList;
}

Colour DetachedGridWindows::ResolveSystemColour(SystemColourIndex index) const
{
    switch (index) {
    case kColourWindow:
    case kColourHighlightText:
    case kColourButtonHighlight:
        return Rgb(255, 255, 255);
    case kColourWindowText:
        return Rgb(0, 0, 0);
    case kColourHighlight:
        return Rgb(0, 0, 128);
    case kColourButtonShadow:
        return Rgb(128, 128, 128);
    case kColourButtonFace:
        return Rgb(192, 192, 192);
    }
    // Reached only for an index outside the named ones, since the switch covers every enumerator;
    // such an index gives black.
    return Rgb(0, 0, 0);
}

} // namespace cellgrid
