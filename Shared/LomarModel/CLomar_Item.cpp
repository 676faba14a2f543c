/*
 * Moves stored line numbers after an edit: lines at or below the changed line shift by delta, the
 * others stay, and unset lines (-1) are untouched for any valid fromLine.
 */
#include "Shared/LomarModel/CLomar_Item.h"

#include <limits>

namespace kelvane {

CLomar_Item::~CLomar_Item() = default;

void CLomar_Item::ShiftLines(int fromLine, int delta)
{
    ShiftLine(m_line, fromLine, delta);
}

void CLomar_Item::ShiftLine(int& line, int fromLine, int delta)
{
    if (line >= fromLine)
        line = MovedLine(line, delta);
}

int CLomar_Item::MovedLine(int line, int delta)
{
    int moved = 0;
    // Only a sum past the int range gets here, so the sign of delta tells which end was passed.
    if (__builtin_add_overflow(line, delta, &moved))
        return delta > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return moved;
}

} // namespace kelvane
