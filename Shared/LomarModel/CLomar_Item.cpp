#include "Shared/LomarModel/CLomar_Item.h"

namespace kelvane {

CLomar_Item::~CLomar_Item() = default;

void CLomar_Item::ShiftLines(int fromLine, int delta)
{
    ShiftLine(m_line, fromLine, delta);
}

void CLomar_Item::ShiftLine(int& line, int fromLine, int delta)
{
    if (line >= fromLine)
        line += delta;
}

} // namespace kelvane
