/*
 * Keeps a list of inclusive cell rectangles and tells whether a cell lies in one of them. m_bounds
 * encloses the ranges held, so Contains can turn away a cell outside it without scanning the list;
 * for this to hold, adding and extending must both widen it.
 */
#include "Components/Controls/Cellgrid/engine/CCellRangeList.h"

#include <algorithm>

namespace cellgrid {

void CCellRangeList::AddCell(int col, int row) { AddRange(col, row, col, row); }

void CCellRangeList::AddRange(int left, int top, int right, int bottom)
{
    const CellRange range{left, top, right, bottom};
    if (m_ranges.empty())
        m_bounds = range;
    else
        widen(m_bounds, range);
    m_ranges.push_back(range);
}

void CCellRangeList::ExtendFirst(int left, int top, int right, int bottom)
{
    if (m_ranges.empty())
        AddRange(left, top, right, bottom);
    const CellRange range{left, top, right, bottom};
    widen(m_ranges.front(), range);
    widen(m_bounds, range);
}

int CCellRangeList::Contains(int col, int row) const
{
    if (m_ranges.empty() || !m_bounds.contains(col, row))
        return 0;
    return std::any_of(m_ranges.begin(), m_ranges.end(),
                       [col, row](const CellRange& range) { return range.contains(col, row); })
               ? 1
               : 0;
}

// m_bounds keeps its old value here. Contains tests for an empty list before using it, and the
// next AddRange starts it afresh.
void CCellRangeList::ClearList() { m_ranges.clear(); }

void CCellRangeList::widen(CellRange& range, const CellRange& by)
{
    range.left = std::min(range.left, by.left);
    range.top = std::min(range.top, by.top);
    range.right = std::max(range.right, by.right);
    range.bottom = std::max(range.bottom, by.bottom);
}

} // namespace cellgrid
