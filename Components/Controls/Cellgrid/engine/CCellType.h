#pragma once
// A cell type decides how a cell is drawn and how it reacts to input; this base class is also the
// normal type that handles every cell of this system. The grid registers its types and a cell
// names its type by the registry index.

#include "Components/Controls/Cellgrid/engine/CSlotArray.h"
#include "Components/Controls/Cellgrid/engine/GridTypes.h"

namespace cellgrid {

class CTableCell;
class CTableGrid;
class GridWindows;

class CCellType {
public:
    virtual ~CCellType() = default;

    virtual const char* GetName() const;
    virtual SlotId GetTypeId() const;
    // Input hooks: 0 when the type leaves the event to the grid. A key or character hook may change the code.
    virtual int OnTypeClick(int col, int row, int pressed, const GridRect& rect, GridPoint point) { return 0; }
    virtual int OnTypeRightClick(int col, int row, int pressed, const GridRect& rect, GridPoint point) { return 0; }
    virtual int OnTypeDoubleClick(int col, int row, const GridRect& rect, GridPoint point) { return 0; }
    virtual int OnTypeKeyDown(int col, int row, int& key) { return 0; }
    virtual int OnTypeChar(int col, int row, int& character) { return 0; }
    virtual int OnTypeMouseMove(int col, int row, GridPoint point, int keyFlags) { return 0; }
    // The normal type's drawing needs a painter, so the grid's windows do it.
    virtual int OnDraw(GridDeviceContext* dc, const GridRect& rect, int col, int row, const CTableCell& cell,
                       int selected, int current);
    virtual int OnSetFocus(int col, int row, const CTableCell& cell) { return 0; }
    virtual int OnKillFocus(int col, int row, const CTableCell& cell) { return 0; }
    // The text's extent plus a margin; an empty cell has a fixed small size.
    virtual int GetBestSize(const GridWindows& windows, GridSize& size, const CTableCell& cell) const;

    int GetEditFlag() const { return m_editFlag; }
    void SetEditFlag(int editFlag) { m_editFlag = editFlag; }
    int GetLabelMode() const { return m_labelMode; }
    void SetLabelMode(int labelMode) { m_labelMode = labelMode; }
    int GetCanOverflow() const { return m_canOverflow; }
    void SetCanOverflow(int canOverflow) { m_canOverflow = canOverflow; }

    void Register(CTableGrid* grid, int typeIndex);
    CTableGrid* GetGrid() const { return m_grid; }
    int GetTypeIndex() const { return m_typeIndex; }

private:
    int m_editFlag = 1;
    int m_labelMode = 0;
    int m_canOverflow = 1;
    CTableGrid* m_grid = nullptr;
    int m_typeIndex = 0;
};

} // namespace cellgrid
