/*
 * Splits clipboard text into rows of tab-separated cells and decides which table cells a paste may
 * cover. The constructor parses the text once and notes whether the rows differ in length. Target
 * then refuses an empty or uneven block, matches a selection of several cells by shape, and
 * otherwise lays the block out from one start cell. It answers a range or the reason for a refusal
 * and writes no cell itself.
 */
#include "Components/Controls/TorvoRobtargetEditor/PastedBlock.h"

#include <algorithm>

namespace robtargeteditor {

namespace {

std::string shapeOf(int rows, int columns)
{
    return std::to_string(rows) + (rows == 1 ? " row" : " rows") + " of " + std::to_string(columns) +
           (columns == 1 ? " cell" : " cells");
}

// The smallest block that holds every cell.
QTableWidgetSelectionRange boundsOf(const std::set<std::pair<int, int>>& cells)
{
    int top = cells.begin()->first;
    // The set is ordered by row first, so its ends give the top and bottom rows; columns need the
    // scan below. The set must not be empty.
    int bottom = cells.rbegin()->first;
    int left = cells.begin()->second;
    int right = left;
    for (const auto& [row, column] : cells) {
        left = std::min(left, column);
        right = std::max(right, column);
    }
    return QTableWidgetSelectionRange(top, left, bottom, right);
}

} // namespace

// Text copied elsewhere may end its lines with a carriage return and its last line with a line break.
PastedBlock::PastedBlock(const QString& text)
{
    QStringList lines = text.split('\n');
    // "1\n2\n" splits into "1", "2" and an empty line, which goes. An empty text leaves no row at
    // all.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    for (QString& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        m_rows.push_back(line.split('\t'));
        m_bRagged = m_bRagged || m_rows.back().size() != m_rows.front().size();
    }
}

std::string PastedBlock::Shape() const
{
    return shapeOf(Rows(), Columns());
}

std::variant<QTableWidgetSelectionRange, std::string>
PastedBlock::Target(const std::set<std::pair<int, int>>& selected, std::pair<int, int> current, int tableRows,
                    int tableColumns) const
{
    if (m_rows.isEmpty())
        return std::string("The clipboard holds no cells: nothing is pasted.");
    if (m_bRagged)
        return std::string("The lines of the clipboard hold different numbers of cells: nothing is pasted.");
    if (selected.size() > 1) {
        const QTableWidgetSelectionRange bounds = boundsOf(selected);
        // Each cell is in the set once, so a count equal to the area proves there is no gap.
        const bool oneBlock = static_cast<std::size_t>(bounds.rowCount() * bounds.columnCount()) == selected.size();
        if (oneBlock && bounds.rowCount() == Rows() && bounds.columnCount() == Columns())
            return bounds;
        return "The clipboard holds " + Shape() + ", the selection " +
               (oneBlock ? shapeOf(bounds.rowCount(), bounds.columnCount())
                         : std::to_string(selected.size()) + " cells that are no block") +
               ": nothing is pasted. Select as many rows and cells as were copied, or one cell to paste from.";
    }
    const std::pair<int, int> start = selected.empty() ? current : *selected.begin();
    // The ends are inclusive: two rows from row 5 end at row 6.
    const QTableWidgetSelectionRange block(start.first, start.second, start.first + Rows() - 1,
                                           start.second + Columns() - 1);
    if (block.bottomRow() >= tableRows || block.rightColumn() >= tableColumns)
        return "The clipboard holds " + Shape() + ", more than the table has from the selected cell on: nothing " +
               "is pasted.";
    return block;
}

} // namespace robtargeteditor
