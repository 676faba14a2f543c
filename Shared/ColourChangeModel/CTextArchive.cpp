/*
 * Hands out the lines of a loading archive one by one, front to back.
 */
#include "Shared/ColourChangeModel/CTextArchive.h"

namespace kvcolourchange {

std::optional<std::u16string> CTextArchive::ReadLine()
{
    if (!m_loading || m_next >= m_lines.size())
        return std::nullopt;
    return m_lines[m_next++];
}

} // namespace kvcolourchange
