#pragma once
// Cells copied as text (lines of cells separated by tabs) and where a paste puts them: over a selection of the
// block's own shape, or from a single selected cell down and to the right while the block stays inside the
// table. Any other paste is refused with a reason the user can act on, before a cell is written: a block cut
// short at the table's edge or spread from the last-clicked cell beyond what was selected has moved robots.

#include <QList>
#include <QString>
#include <QStringList>
#include <QTableWidgetSelectionRange>

#include <set>
#include <string>
#include <variant>

namespace robtargeteditor {

class PastedBlock {
public:
    explicit PastedBlock(const QString& text);

    int Rows() const { return static_cast<int>(m_rows.size()); }
    int Columns() const { return m_rows.isEmpty() ? 0 : static_cast<int>(m_rows.front().size()); }
    const QString& Text(int row, int column) const { return m_rows[row][column]; }

    // The table cells the block covers, or why it covers none. selected holds each selected cell once (row,
    // column); current is the cell a paste starts from when nothing is selected.
    std::variant<QTableWidgetSelectionRange, std::string> Target(const std::set<std::pair<int, int>>& selected,
                                                                  std::pair<int, int> current, int tableRows,
                                                                  int tableColumns) const;

private:
    std::string Shape() const;

    QList<QStringList> m_rows;
    bool m_bRagged = false;
};

} // namespace robtargeteditor
