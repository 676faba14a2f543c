#include "Shared/ColourChangeModel/CLomar_Item.h"

#include <limits>

namespace kvcolourchange {

void CLomar_Item::ShiftLines(int fromLine, int delta)
{
    ShiftLine(m_line, fromLine, delta);
}

void CLomar_Item::ShiftLine(int& line, int fromLine, int delta)
{
    if (line < fromLine)
        return;
    // A shift past the int range stops at its end.
    if (__builtin_add_overflow(line, delta, &line))
        line = delta > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

} // namespace kvcolourchange
