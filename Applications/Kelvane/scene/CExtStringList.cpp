#include "Applications/Kelvane/scene/CExtStringList.h"

#include "Shared/ProgramText/AsciiText.h"

namespace kelvane {

int CExtStringList::FindNoCase(const std::string& text) const
{
    for (std::size_t index = 0; index < m_texts.size(); ++index) {
        if (kvtext::AsciiText::EqualNoCase(m_texts[index], text))
            return static_cast<int>(index);
    }
    return -1;
}

} // namespace kelvane
