/*
 * Keeps selections unique under their own equality and in insertion order, and renumbers their
 * movement indices after a routine is edited. The lookups hand out pointers into the vector, so a
 * pointer holds only until the list next changes.
 */
#include "Applications/Kelvane/scene/CSelectionList.h"

#include <algorithm>

namespace kelvane {

void CSelectionList::Add(const CSelection& selection)
{
    if (!Contains(selection))
        m_selections.push_back(selection);
}

void CSelectionList::Remove(const CSelection& selection)
{
    const auto found = std::find(m_selections.begin(), m_selections.end(), selection);
    if (found != m_selections.end())
        m_selections.erase(found);
}

bool CSelectionList::Contains(const CSelection& selection) const
{
    return std::find(m_selections.begin(), m_selections.end(), selection) != m_selections.end();
}

const CSelection* CSelectionList::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return &m_selections[static_cast<std::size_t>(index)];
}

const CSelection* CSelectionList::GetTail() const
{
    return m_selections.empty() ? nullptr : &m_selections.back();
}

// With the reference at movement 3, selections at 2, 3 and 5 become 2, 4 and 6.
void CSelectionList::ShiftAfterInsert(const CSelection& reference)
{
    for (CSelection& selection : m_selections)
        if (selection.IsInSameRoutine(reference) && selection.m_nMovement >= reference.m_nMovement)
            ++selection.m_nMovement;
}

void CSelectionList::ShiftAfterDelete(const CSelection& reference)
{
    // Erasing comes before the shift: done afterwards, it would also take the selections just
    // moved down from the next movement onto the reference's index.
    std::erase_if(m_selections, [&reference](const CSelection& selection) {
        return selection.IsInSameRoutine(reference) && selection.m_nMovement == reference.m_nMovement;
    });
    for (CSelection& selection : m_selections)
        if (selection.IsInSameRoutine(reference) && selection.m_nMovement > reference.m_nMovement)
            --selection.m_nMovement;
}

} // namespace kelvane
