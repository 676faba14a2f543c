#pragma once
// The selected programmed points of a program document, in the order they were added; the last one is the
// current selection.

#include "Applications/Kelvane/scene/CSelection.h"

#include <vector>

namespace kelvane {

class CSelectionList {
public:
    // A copy, unless an equal selection is there already.
    void Add(const CSelection& selection);
    // The first equal selection goes.
    void Remove(const CSelection& selection);
    bool Contains(const CSelection& selection) const;
    void RemoveAll() { m_selections.clear(); }
    int GetCount() const { return static_cast<int>(m_selections.size()); }
    bool IsEmpty() const { return m_selections.empty(); }
    // Null when the index is outside the list.
    const CSelection* GetAt(int index) const;
    const CSelection* GetTail() const;

    // After a movement was inserted at the reference's index of its routine: selections of that movement and
    // those after it move up, so that each still names its own point (a circle's end point too).
    void ShiftAfterInsert(const CSelection& reference);
    // After the movement at the reference's index was deleted: its selections go (kept, they would name the
    // next movement and a later edit would act on the wrong target), those after it move down.
    void ShiftAfterDelete(const CSelection& reference);

private:
    std::vector<CSelection> m_selections;
};

} // namespace kelvane
