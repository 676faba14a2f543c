#pragma once

namespace cellgrid {

class CTableCell;

// A cell's format object: adjusts a cell record. Owned by whoever gave it to the cell.
class CellFormat {
public:
    virtual ~CellFormat() = default;
    virtual void Adjust(CTableCell& cell) = 0;
};

} // namespace cellgrid
