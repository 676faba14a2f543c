/*
 * Keeps texts in order of arrival beside a map from upper-cased text to first position, so a
 * search needs no scan.
 */
#include "Applications/Kelvane/scene/CExtStringList.h"

#include "Shared/ProgramText/AsciiText.h"

namespace kelvane {

void CExtStringList::AddTail(const std::string& text)
{
    // Runs before push_back, so GetCount() is still the new element's index; emplace leaves the
    // position of an earlier equal text untouched.
    m_firstPositions.emplace(kvtext::AsciiText::Upper(text), GetCount());
    m_texts.push_back(text);
}

void CExtStringList::RemoveAll()
{
    m_texts.clear();
    m_firstPositions.clear();
}

int CExtStringList::FindNoCase(const std::string& text) const
{
    const auto found = m_firstPositions.find(kvtext::AsciiText::Upper(text));
    return found == m_firstPositions.end() ? -1 : found->second;
}

} // namespace kelvane
