#pragma once
// What the grid asks of the store behind its columns. The base answers here refuse storage and
// allow every move and edit; a store overrides what it keeps.

#include "Components/Controls/Cellgrid/engine/GridTypes.h"

#include <string>

namespace cellgrid {

class CTableCell;
class CTableGrid;

class CTableDataSource {
public:
    virtual ~CTableDataSource() = default;

    // Overlays the stored properties onto cell; 0 when something was stored there.
    virtual int GetCell(int col, int row, CTableCell& cell) { return -1; }
    virtual int SetCell(int col, int row, const CTableCell& cell) { return -1; }
    virtual int OnPastLastRow(int rowCount, int rowsPast, int& result) { return -1; }
    virtual void OnRowChanged(int oldRow, int newRow) {}
    virtual void OnColumnChanged(int oldColumn, int newColumn) {}
    // The move goes on only when the answer is exactly 1.
    virtual int OnQueryMove(int oldColumn, int oldRow, int newColumn, int newRow) { return 1; }
    virtual int OnBeginEdit(int col, int row, GridEditWindow*& editWindow) { return 1; }
    virtual int OnEditKey(int col, int row, GridEditWindow* editWindow, int& character) { return 1; }
    virtual int OnEndEdit(int col, int row, GridEditWindow* editWindow, const std::string& text, int cancelled)
    {
        return 1;
    }
    virtual int OnEditMoveOn(int oldColumn, int oldRow, int& newColumn, int& newRow) { return 1; }
    // col is in/out: the nearest column to its left whose stored text is not empty.
    virtual int PrevFilledColumn(int& col, int row) { return -1; }

    void SetGrid(CTableGrid* grid) { m_grid = grid; }
    CTableGrid* GetGrid() const { return m_grid; }

private:
    CTableGrid* m_grid = nullptr;
};

} // namespace cellgrid
