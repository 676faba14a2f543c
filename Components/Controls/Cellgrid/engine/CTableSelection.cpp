/*
 * Keeps a list of rectangles that may overlap, of which only the newest can still be extended. A
 * plain click or key replaces the list with a one-cell block, Control adds a block, and Shift or a
 * drag moves the end of the open one. StartBlock has to come first, because EndBlock refuses to
 * work while no block is open. Changed areas go to the cell view's draw list, and enumeration
 * walks the blocks row by row, giving a cell once however many blocks cover it.
 */
#include "Components/Controls/Cellgrid/engine/CTableSelection.h"

#include "Components/Controls/Cellgrid/engine/CCellRangeList.h"
#include "Components/Controls/Cellgrid/engine/CTableGrid.h"
#include "Components/Controls/Cellgrid/engine/CTableSheet.h"

#include <algorithm>
#include <climits>

namespace cellgrid {

void CTableSelection::Block::order()
{
    // The start and end stay as given, so the block can later be extended from the same start.
    // Started at column 5 and ended at 2, it gets left 2 and right 5 while startColumn remains 5.
    left = std::min(startColumn, endColumn);
    right = std::max(startColumn, endColumn);
    top = std::min(startRow, endRow);
    bottom = std::max(startRow, endRow);
}

CTableSelection::CTableSelection(CTableGrid& grid, CTableSheet& sheet) : m_grid(grid), m_sheet(sheet) {}

CCellRangeList& CTableSelection::drawList() { return m_grid.Windows().CellViewDrawList(); }

int CTableSelection::ResetSelection()
{
    // Zeroed first so that the weight test in ClearBlocks fails and the selection goes without a
    // redraw.
    m_weight = 0;
    return ClearBlocks();
}

int CTableSelection::ClearBlocks()
{
    m_blocks.clear();
    m_blockOpen = false;
    // Above 1 means a second block or an extended one. The blocks are already gone here, so
    // painting that asks IsSelected finds nothing selected, and the weight must not be reset
    // before this test.
    if (m_weight > 1)
        m_grid.RedrawAll();
    m_enumerating = false;
    m_weight = 0;
    m_lastColumn = -1;
    m_lastRow = -1;
    return 0;
}

int CTableSelection::StartBlock(int col, int row)
{
    m_blockStartColumn = col;
    m_blockStartRow = row;
    m_blockOpen = true;
    Block block{col, col, row, row};
    block.order();
    m_blocks.push_back(block);
    m_extensionPending = true;
    // A block adds 1 when started and 1 more at its first EndBlock. A click followed by a drag
    // over three cells gives 1, then 2, and stays at 2.
    ++m_weight;
    return 0;
}

int CTableSelection::GetBlockStart(int& col, int& row) const
{
    if (!m_blockOpen)
        return 1;
    col = m_blockStartColumn;
    row = m_blockStartRow;
    return 0;
}

int CTableSelection::EndBlock(int col, int row)
{
    if (!m_blockOpen)
        return 1;
    // An open block implies a non-empty list: StartBlock sets the flag and adds the block, and
    // ClearBlocks drops both.
    Block& block = m_blocks.back();
    const Block before = block;
    block.endColumn = col;
    block.endRow = row;
    block.order();
    if (m_extensionPending) {
        m_extensionPending = false;
        ++m_weight;
    }
    addChangedEnd(before, block);
    return 0;
}

void CTableSelection::addChangedEnd(const Block& before, const Block& after)
{
    // Fetched once for both ranges, because detached windows empty the list each time it is
    // requested. The ranges cover only the strips between old and new end: from start (1,1),
    // moving the end from (3,3) to (5,3) adds columns 1 to 5 of row 3 and columns 3 to 5 of rows 1
    // to 3.
    CCellRangeList& list = drawList();
    list.AddRange(std::min(before.left, after.left), std::min(before.endRow, after.endRow),
                  std::max(before.right, after.right), std::max(before.endRow, after.endRow));
    list.AddRange(std::min(before.endColumn, after.endColumn), std::min(before.top, after.top),
                  std::max(before.endColumn, after.endColumn), std::max(before.bottom, after.bottom));
}

int CTableSelection::GetCurrentBlock(int& left, int& top, int& right, int& bottom) const
{
    if (!m_blockOpen)
        return 1;
    const Block& block = m_blocks.back();
    left = block.left;
    top = block.top;
    right = block.right;
    bottom = block.bottom;
    return 0;
}

int CTableSelection::IsSelected(int col, int row, int* blockIndex) const
{
    int selected = 0;
    int lastIndex = 0;
    for (std::size_t i = 0; i < m_blocks.size(); ++i) {
        if (m_blocks[i].contains(col, row)) {
            selected = 1;
            lastIndex = static_cast<int>(i);
        }
    }
    // With overlapping blocks this is the newest match. It is also 0 when nothing matches, so the
    // return value has to be looked at first.
    if (blockIndex)
        *blockIndex = lastIndex;
    return selected;
}

int CTableSelection::SetSelectionMode(int mode)
{
    ClearBlocks();
    m_mode = mode;
    return 0;
}

int CTableSelection::FirstSelected(int& col, int& row)
{
    // Without blocks the current cell stands for the selection. Enumeration stays off, so the
    // following NextSelected returns 1 at once.
    if (m_blocks.empty()) {
        col = m_sheet.currentColumn;
        row = m_sheet.currentRow;
        return 0;
    }
    m_enumerating = true;
    return nextSelectedFrom(LLONG_MIN, LLONG_MIN, col, row);
}

int CTableSelection::NextSelected(int& col, int& row)
{
    if (!m_enumerating)
        return 1;
    return nextSelectedFrom(m_nextColumn, m_nextRow, col, row);
}

int CTableSelection::nextSelectedFrom(long long fromColumn, long long fromRow, int& col, int& row)
{
    int foundColumn = 0;
    int foundRow = 0;
    if (!findSelectedFrom(fromColumn, fromRow, foundColumn, foundRow)) {
        m_enumerating = false;
        return 1;
    }
    col = foundColumn;
    row = foundRow;
    // Widened before adding, so a cell in column INT_MAX does not overflow.
    m_nextColumn = static_cast<long long>(foundColumn) + 1;
    m_nextRow = foundRow;
    return 0;
}

bool CTableSelection::findSelectedFrom(long long col, long long row, int& foundColumn, int& foundRow) const
{
    long long column = 0;
    // When a row has no column left, the search restarts at the left of the next covered row.
    // Columns 1 to 2 of row 1 plus columns 2 to 3 of rows 1 to 2 yield (1,1), (2,1), (3,1), (2,2),
    // (3,2).
    while (!firstColumnInRow(col, row, column)) {
        if (!nextCoveredRow(row, row))
            return false;
        col = LLONG_MIN;
    }
    foundColumn = static_cast<int>(column);
    foundRow = static_cast<int>(row);
    return true;
}

bool CTableSelection::firstColumnInRow(long long col, long long row, long long& found) const
{
    bool any = false;
    for (const Block& block : m_blocks) {
        if (row < block.top || row > block.bottom || col > block.right)
            continue;
        const long long candidate = std::max<long long>(col, block.left);
        found = any ? std::min(found, candidate) : candidate;
        any = true;
    }
    return any;
}

bool CTableSelection::nextCoveredRow(long long row, long long& found) const
{
    bool any = false;
    for (const Block& block : m_blocks) {
        if (block.bottom <= row)
            continue;
        const long long candidate = std::max<long long>(row + 1, block.top);
        found = any ? std::min(found, candidate) : candidate;
        any = true;
    }
    return any;
}

int CTableSelection::GetTotalRange(int& left, int& top, int& right, int& bottom) const
{
    if (m_blocks.empty())
        return 2;
    // This is the bounding box and may take in unselected cells: blocks (1,1)-(2,2) and
    // (5,5)-(6,6) give (1,1)-(6,6).
    left = m_blocks.front().left;
    top = m_blocks.front().top;
    right = m_blocks.front().right;
    bottom = m_blocks.front().bottom;
    for (const Block& block : m_blocks) {
        left = std::min(left, block.left);
        top = std::min(top, block.top);
        right = std::max(right, block.right);
        bottom = std::max(bottom, block.bottom);
    }
    return 0;
}

void CTableSelection::AddTotalRangeTo(CCellRangeList& list) const
{
    int left = 0, top = 0, right = 0, bottom = 0;
    if (GetTotalRange(left, top, right, bottom) == 0)
        list.AddRange(left, top, right, bottom);
}

void CTableSelection::clearWithRepaint()
{
    // The range must be recorded before the blocks that define it are cleared.
    AddTotalRangeTo(drawList());
    ClearBlocks();
}

void CTableSelection::SelectOnClick(int col, int row, int keyFlags)
{
    if (col == m_lastColumn && row == m_lastRow)
        return;
    m_lastColumn = col;
    m_lastRow = row;
    // Control is tested first, so Control with Shift starts a new block here, whereas in
    // SelectOnKey Shift wins and extends.
    if (!(keyFlags & kKeyControl)) {
        if (keyFlags & kKeyShift) {
            EndBlock(col, row);
            return;
        }
        clearWithRepaint();
    }
    StartBlock(col, row);
}

void CTableSelection::SelectOnRightClick(int col, int row)
{
    // A right click inside the selection leaves it whole; one outside replaces it, whatever
    // modifier keys are down.
    if (IsSelected(col, row))
        return;
    clearWithRepaint();
    StartBlock(col, row);
}

void CTableSelection::SelectOnKey(int col, int row)
{
    if (col == m_lastColumn && row == m_lastRow)
        return;
    const int keys = m_grid.Windows().ModifierKeys();
    if (keys & kKeyShift) {
        EndBlock(col, row);
        return;
    }
    if (!(keys & kKeyControl))
        clearWithRepaint();
    StartBlock(col, row);
}

void CTableSelection::SelectOnDrag(int col, int row)
{
    if (col != m_lastColumn || row != m_lastRow)
        EndBlock(col, row);
}

} // namespace cellgrid
