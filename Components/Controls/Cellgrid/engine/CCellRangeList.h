#pragma once
// A draw list: the cell rectangles a grid window must repaint at its next paint.

#include <vector>

namespace cellgrid {

struct CellRange {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool contains(int col, int row) const { return col >= left && col <= right && row >= top && row <= bottom; }
};

class CCellRangeList {
public:
    void AddCell(int col, int row);
    void AddRange(int left, int top, int right, int bottom);
    void ExtendFirst(int left, int top, int right, int bottom);
    int Contains(int col, int row) const;
    void ClearList();

    bool isEmpty() const { return m_ranges.empty(); }
    const std::vector<CellRange>& ranges() const { return m_ranges; }

private:
    static void widen(CellRange& range, const CellRange& by);

    std::vector<CellRange> m_ranges;
    CellRange m_bounds;
};

} // namespace cellgrid
