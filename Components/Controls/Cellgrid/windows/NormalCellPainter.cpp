/*
 * Paints one grid cell and decides whether an empty cell shows the rest of a text that starts
 * further left. Draw tries the overflow case first, which either finishes the cell or leaves it
 * untouched for the ordinary path. Both paths draw the borders, then hand the shrunken rectangle
 * to drawText, which fills the background before the text. Rectangles are half-open: right and
 * bottom are the first pixels outside.
 */
#include "Components/Controls/Cellgrid/windows/NormalCellPainter.h"

#include "Components/Controls/Cellgrid/engine/CCellType.h"
#include "Components/Controls/Cellgrid/engine/CTableCell.h"
#include "Components/Controls/Cellgrid/engine/CTableGrid.h"
#include "Components/Controls/Cellgrid/windows/GridColours.h"
#include "Components/Controls/Cellgrid/windows/GridDeviceContext.h"

#include <QFontMetrics>

#include <algorithm>

namespace cellgrid {

namespace {

constexpr int kBorderThreeDee = kBorderRecessed | kBorderRaised;
// Edge numbers double as shift counts for the border bits and as indexes into drawn in
// drawBorders, so their values must stay. The right edge, 2, is tested with 0x4, 0x40 and 0x400.
constexpr int edgeLeft = 0;
constexpr int edgeTop = 1;
constexpr int edgeRight = 2;
constexpr int edgeBottom = 3;

// Fills a band `width` pixels wide along one edge of rect, inward.
void fillEdge(QPainter& painter, const GridRect& rect, int edge, int width, const QColor& colour)
{
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    switch (edge) {
    case edgeLeft:
        painter.fillRect(rect.left, rect.top, width, h, colour);
        break;
    case edgeTop:
        painter.fillRect(rect.left, rect.top, w, width, colour);
        break;
    case edgeRight:
        painter.fillRect(rect.right - width, rect.top, width, h, colour);
        break;
    default:
        painter.fillRect(rect.left, rect.bottom - width, w, width, colour);
        break;
    }
}

} // namespace

void NormalCellPainter::Draw(const CCellType& type, QPainter& painter, const GridRect& rect, int col, int row,
                             const CTableCell& cell, int selected) const
{
    if (drawOverflow(type, painter, rect, col, row, cell, selected))
        return;
    const GridRect inner = drawBorders(painter, rect, cell);
    drawText(type, painter, inner, 0, cell, selected);
}

bool NormalCellPainter::canOverflow(const CCellType& type, const CTableCell& cell) const
{
    // An alignment that was never set counts as left; one that is set without the left flag keeps
    // the text in its cell.
    const bool leftAligned = !cell.IsSet(kPropAlignment) || (cell.GetAlignment() & kAlignLeft);
    return leftAligned && type.GetCanOverflow() == 1;
}

bool NormalCellPainter::drawOverflow(const CCellType& type, QPainter& painter, const GridRect& rect, int col, int row,
                                     const CTableCell& cell, int selected) const
{
    const CTableSheet& sheet = m_grid.Sheet();
    if (!sheet.textOverflow || !canOverflow(type, cell) || cell.GetTextLength() > 0 || !sheet.isTableColumn(col))
        return false;
    // PrevFilledColumn takes the column by reference and changes it. A non-zero result, a column
    // not left of this one or a negative one means there is no text to continue here.
    int filledColumn = col;
    if (sheet.dataSource->PrevFilledColumn(filledColumn, row) != 0 || filledColumn >= col || filledColumn < 0)
        return false;
    CTableCell leftCell;
    m_grid.GetCell(filledColumn, row, leftCell);
    const CCellType& leftType = m_grid.GetCellTypeByIndex(leftCell.GetCellType());
    const QString text = VisiblePart(textOf(leftType, leftCell), kAlignLeft);
    const long long textWidth = QFontMetrics(fontOf(painter, leftCell)).horizontalAdvance(text);
    // A text that fits its own column, margin included, has nothing to spill. The filled cell must
    // allow overflow as well as this one.
    if (sheet.ColumnWidth(filledColumn) >= sheet.textMargin + textWidth || !canOverflow(leftType, leftCell))
        return false;
    // Adds up the widths from the filled column to this one and gives up when the text ends too
    // early. With columns of 75 and a text of 200, the second column to the right has 150 covered
    // and is drawn; the third would need 225 and is not.
    long long covered = 0;
    int walk = filledColumn;
    for (; walk < col; ++walk) {
        if (covered + sheet.ColumnWidth(walk) > textWidth)
            return false;
        covered += sheet.ColumnWidth(walk);
    }
    const GridRect inner = drawBorders(painter, rect, cell);
    // The offset puts the text back at its start in the filled column and cancels this cell's left
    // border. With rect.left 150, a border of 1 and 150 covered it is -151, so x comes out at the
    // margin. Colours and font come from the filled cell, borders from this one.
    drawText(leftType, painter, inner, -static_cast<int>(covered) - (inner.left - rect.left), leftCell, selected);
    return true;
}

GridRect NormalCellPainter::drawBorders(QPainter& painter, const GridRect& rect, const CTableCell& cell) const
{
    const CTableSheet& sheet = m_grid.Sheet();
    const int border = cell.GetBorder();
    const bool gridLines = sheet.borderOption && !(border & kBorderThreeDee);
    const QColor lineColour = GridColours::ToQColor(sheet.gridLineColour, m_palette);
    int drawn[4] = {0, 0, 0, 0};
    for (int edge = edgeLeft; edge <= edgeBottom; ++edge) {
        int width = 0;
        // The tests run from thin to thick, so the widest bit set for an edge wins: 0x14 gives a
        // left line of 2 and a right line of 1. Grid lines use the right and bottom edges alone,
        // so neighbours do not double them.
        if ((border & (0x1 << edge)) || (gridLines && (edge == edgeRight || edge == edgeBottom)))
            width = 1;
        if (border & (0x10 << edge))
            width = 2;
        if (border & (0x100 << edge))
            width = 3;
        if (width > 0)
            fillEdge(painter, rect, edge, width, lineColour);
        drawn[edge] = width;
    }
    if (border & kBorderThreeDee) {
        const QColor light = GridColours::ToQColor(SystemColour(kColourButtonHighlight), m_palette);
        const QColor dark = GridColours::ToQColor(SystemColour(kColourButtonShadow), m_palette);
        const bool raised = border & kBorderRaised;
        const GridRect frame{rect.left + drawn[edgeLeft], rect.top + drawn[edgeTop], rect.right - drawn[edgeRight],
                             rect.bottom - drawn[edgeBottom]};
        // Right and bottom are filled last and so take the top-right and bottom-left corners.
        fillEdge(painter, frame, edgeLeft, 1, raised ? light : dark);
        fillEdge(painter, frame, edgeTop, 1, raised ? light : dark);
        fillEdge(painter, frame, edgeRight, 1, raised ? dark : light);
        fillEdge(painter, frame, edgeBottom, 1, raised ? dark : light);
        for (int& width : drawn)
            ++width;
    }
    return {rect.left + drawn[edgeLeft], rect.top + drawn[edgeTop], rect.right - drawn[edgeRight],
            rect.bottom - drawn[edgeBottom]};
}

void NormalCellPainter::drawText(const CCellType& type, QPainter& painter, const GridRect& rect, int xOffset,
                                 const CTableCell& cell, int selected) const
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // Wide borders in a small or hidden cell can leave nothing, or even a negative size.
    if (width <= 0 || height <= 0)
        return;
    const QColor text = GridColours::ToQColor(selected ? cell.GetHighlightTextColour() : cell.GetTextColour(), m_palette);
    const QColor back = GridColours::ToQColor(selected ? cell.GetHighlightBackColour() : cell.GetBackColour(), m_palette);
    const QRect area(rect.left, rect.top, width, height);
    painter.fillRect(area, back);
    const int alignment = cell.GetAlignment();
    const QString shown = VisiblePart(textOf(type, cell), alignment);
    if (shown.isEmpty())
        return;
    if (const GridFont* font = cell.GetFont())
        painter.setFont(font->font);
    // Must follow setFont, or the text would be placed with the metrics of the previous font.
    const QFontMetrics metrics = painter.fontMetrics();
    const int margin = m_grid.Sheet().textMargin;
    // Left-aligned text, the common case, is drawn without measuring: shaping a text is the costly part.
    int x = rect.left + xOffset + margin;
    if (alignment & kAlignCentre)
        x = rect.left + (width - metrics.horizontalAdvance(shown)) / 2;
    else if (alignment & kAlignRight)
        x = rect.right - margin - metrics.horizontalAdvance(shown);
    int y = rect.top + 1;
    if (alignment & kAlignMiddle)
        y = rect.top + (height - metrics.height()) / 2;
    else if (alignment & kAlignBottom)
        y = rect.bottom - metrics.height() - 1;
    // The caller saves and restores the painter's state around each cell.
    painter.setClipRect(area);
    painter.setPen(text);
    painter.drawText(x, y + metrics.ascent(), shown);
}

QString NormalCellPainter::VisiblePart(const QString& text, int alignment)
{
    if (text.size() <= maxDrawnCharacters)
        return text;
    // Keeps the part that the alignment brings into view: of 10,000 characters, centred text keeps
    // 8,192 from index 904.
    if (alignment & kAlignCentre)
        return text.mid((text.size() - maxDrawnCharacters) / 2, maxDrawnCharacters);
    if (alignment & kAlignRight)
        return text.right(maxDrawnCharacters);
    return text.left(maxDrawnCharacters);
}

QString NormalCellPainter::textOf(const CCellType& type, const CTableCell& cell) const
{
    const char* text = type.GetLabelMode() ? cell.GetLabel() : cell.GetText();
    return text ? QString::fromUtf8(text) : QString();
}

QFont NormalCellPainter::fontOf(const QPainter& painter, const CTableCell& cell) const
{
    const GridFont* font = cell.GetFont();
    return font ? font->font : painter.font();
}

} // namespace cellgrid
