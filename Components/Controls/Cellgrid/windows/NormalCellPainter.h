#pragma once
// The normal cell type's drawing: borders, then the text in what the borders leave, or the text of
// a filled cell to the left that runs over this empty one.

#include "Components/Controls/Cellgrid/engine/GridTypes.h"

#include <QPainter>
#include <QPalette>
#include <QString>

namespace cellgrid {

class CCellType;
class CTableCell;
class CTableGrid;

class NormalCellPainter {
public:
    NormalCellPainter(CTableGrid& grid, const QPalette& palette) : m_grid(grid), m_palette(palette) {}

    void Draw(const CCellType& type, QPainter& painter, const GridRect& rect, int col, int row, const CTableCell& cell,
              int selected) const;
    // At most this many characters of a text are laid out: no view is wide enough to show more.
    static QString VisiblePart(const QString& text, int alignment);
    static constexpr int maxDrawnCharacters = 8192;

private:
    bool drawOverflow(const CCellType& type, QPainter& painter, const GridRect& rect, int col, int row,
                      const CTableCell& cell, int selected) const;
    bool canOverflow(const CCellType& type, const CTableCell& cell) const;
    GridRect drawBorders(QPainter& painter, const GridRect& rect, const CTableCell& cell) const;
    void drawText(const CCellType& type, QPainter& painter, const GridRect& rect, int xOffset, const CTableCell& cell,
                  int selected) const;
    QString textOf(const CCellType& type, const CTableCell& cell) const;
    QFont fontOf(const QPainter& painter, const CTableCell& cell) const;

    CTableGrid& m_grid;
    const QPalette& m_palette;
};

} // namespace cellgrid
