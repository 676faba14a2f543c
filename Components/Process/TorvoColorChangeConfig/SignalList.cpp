/*
 * Keeps the four lists in step and, beside them, a map from upper-cased name to index that makes
 * find() a single lookup. Appending extends the map; removing and swapping shift indexes and so
 * rebuild it. Indexes are not checked here: callers pass values from 0 to count() - 1.
 */
#include "Components/Process/TorvoColorChangeConfig/SignalList.h"

#include "Shared/ProgramText/AsciiText.h"

#include <utility>

namespace torvocolorchangeconfig {

void SignalList::clear()
{
    m_names.clear();
    m_types.clear();
    m_aliases.clear();
    m_masks.clear();
    m_indexOfName.clear();
}

void SignalList::append(const Signal& signal)
{
    m_names.push_back(signal.name);
    m_types.push_back(signal.type);
    m_aliases.push_back(signal.alias);
    m_masks.push_back(signal.mask);
    // The name is already in the list, so count() - 1 is its index. emplace() leaves an existing
    // key alone: after "D" and "d", both spellings find index 0.
    m_indexOfName.emplace(kvtext::AsciiText::Upper(signal.name), count() - 1);
}

void SignalList::remove(int index)
{
    m_names.erase(m_names.begin() + index);
    m_types.erase(m_types.begin() + index);
    m_aliases.erase(m_aliases.begin() + index);
    m_masks.erase(m_masks.begin() + index);
    indexNames();
}

void SignalList::swap(int first, int second)
{
    std::swap(m_names[first], m_names[second]);
    std::swap(m_types[first], m_types[second]);
    std::swap(m_aliases[first], m_aliases[second]);
    std::swap(m_masks[first], m_masks[second]);
    indexNames();
}

void SignalList::indexNames()
{
    m_indexOfName.clear();
    for (int index = 0; index < count(); ++index)
        m_indexOfName.emplace(kvtext::AsciiText::Upper(m_names[index]), index);
}

Signal SignalList::at(int index) const
{
    return {m_names[index], m_types[index], m_aliases[index], m_masks[index]};
}

int SignalList::find(const std::u16string& name) const
{
    const auto found = m_indexOfName.find(kvtext::AsciiText::Upper(name));
    return found == m_indexOfName.end() ? -1 : found->second;
}

} // namespace torvocolorchangeconfig
