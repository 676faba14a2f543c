#pragma once
// A sheet's multi-cell selection: rectangular blocks in the order they were started.

#include <vector>

namespace cellgrid {

class CCellRangeList;
class CTableGrid;
class CTableSheet;

class CTableSelection {
public:
    CTableSelection(CTableGrid& grid, CTableSheet& sheet);

    int ResetSelection();
    int ClearBlocks();
    int StartBlock(int col, int row);
    int GetBlockStart(int& col, int& row) const;
    int EndBlock(int col, int row);
    int GetCurrentBlock(int& left, int& top, int& right, int& bottom) const;
    int GetWeight() const { return m_weight; }
    int IsSelected(int col, int row, int* blockIndex = nullptr) const;
    int SetSelectionMode(int mode);
    int GetSelectionMode() const { return m_mode; }
    int FirstSelected(int& col, int& row);
    int NextSelected(int& col, int& row);
    int GetTotalRange(int& left, int& top, int& right, int& bottom) const;
    void AddTotalRangeTo(CCellRangeList& list) const;
    void SelectOnClick(int col, int row, int keyFlags);
    void SelectOnRightClick(int col, int row);
    void SelectOnKey(int col, int row);
    void SelectOnDrag(int col, int row);

private:
    struct Block {
        int startColumn = 0;
        int endColumn = 0;
        int startRow = 0;
        int endRow = 0;
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;

        void order();
        bool contains(int col, int row) const { return col >= left && col <= right && row >= top && row <= bottom; }
    };

    // The first selected cell at or after (col, row) in row-major order; false when none is left.
    // Steps from block to block, so sparse blocks far apart cost no walk over the cells between.
    int nextSelectedFrom(long long fromColumn, long long fromRow, int& col, int& row);
    bool findSelectedFrom(long long col, long long row, int& foundColumn, int& foundRow) const;
    bool firstColumnInRow(long long col, long long row, long long& found) const;
    bool nextCoveredRow(long long row, long long& found) const;
    void clearWithRepaint();
    void addChangedEnd(const Block& before, const Block& after);
    CCellRangeList& drawList();

    CTableGrid& m_grid;
    CTableSheet& m_sheet;
    std::vector<Block> m_blocks;
    bool m_blockOpen = false;
    int m_blockStartColumn = 0;
    int m_blockStartRow = 0;
    int m_mode = 0;
    int m_weight = 0;
    bool m_extensionPending = false;
    bool m_enumerating = false;
    long long m_nextColumn = 0;
    long long m_nextRow = 0;
    int m_lastColumn = -1;
    int m_lastRow = -1;
};

} // namespace cellgrid
