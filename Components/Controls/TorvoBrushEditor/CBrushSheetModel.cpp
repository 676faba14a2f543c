/*
 * Supplies a sheet's cells and headers to Qt and carries typed text back. It holds no cell values:
 * each request fetches the table from the sheet anew, so a change of table shows after RedrawAll.
 * Headings, tips and header colours are kept here, apart from the table. Qt's 0-based indexes
 * become 1-based rows and columns on the way to the sheet and the table.
 */
#include "Components/Controls/TorvoBrushEditor/CBrushSheetModel.h"

#include "Components/Controls/TorvoBrushEditor/BrushCellText.h"
#include "Components/Controls/TorvoBrushEditor/CBrushGridBase.h"
#include "Components/Controls/TorvoBrushEditor/core/CBrushTable.h"
#include "Components/Controls/TorvoBrushEditor/core/CLomar_BrushDataArray.h"
#include "Platform/Text/CodePage.h"

#include <algorithm>

namespace torvobrush {

namespace {

// Five channels and the comment.
constexpr int maxColumns = 6;

// The program text, and so the table, holds comments in the Windows code page.
QString Comment(const CBrushTable* table, int row)
{
    return QString::fromStdU16String(platform::CodePage::ansiToUtf16(table->GetComment(row)));
}

} // namespace

// The sheet is still being constructed at this point, so its reference may be kept but nothing
// asked of it.
CBrushSheetModel::CBrushSheetModel(CBrushGridBase& sheet) : m_sheet(sheet) {}

int CBrushSheetModel::rowCount(const QModelIndex& parent) const
{
    const CBrushTable* table = m_sheet.GetTable();
    // Cells have no children, so a valid parent has no rows; a missing table or one without an
    // item shows as empty.
    if (parent.isValid() || !table || !table->GetItem())
        return 0;
    return table->GetItem()->GetElementCount();
}

int CBrushSheetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columnCount;
}

QVariant CBrushSheetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_sheet.GetTable())
        return {};
    const int row = index.row() + 1;
    const int column = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole:
    // Editing is offered the same text as display; the exact value comes from StoredText instead.
    case Qt::EditRole:
        return CellText(row, column);
    case Qt::ForegroundRole:
        return CellColour(row, column);
    case Qt::TextAlignmentRole:
        return IsChannelColumn(column) ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant CBrushSheetModel::CellText(int row, int column) const
{
    const CBrushTable* table = m_sheet.GetTable();
    // The table takes the row from 1 but the channel from 0, so column 1 reads channel 0.
    if (IsChannelColumn(column))
        return BrushCellText::ShowValue(table->GetValue(row, column - 1));
    return Comment(table, row);
}

QColor CBrushSheetModel::CellColour(int row, int column) const
{
    const CBrushTable* table = m_sheet.GetTable();
    // Without another table, the table is compared with itself and no cell is marked.
    const CBrushTable* other = m_sheet.GetOtherTable() ? m_sheet.GetOtherTable() : table;
    // The stored values are compared, not their shown text.
    const bool same = IsChannelColumn(column) ? table->GetValue(row, column - 1) == other->GetValue(row, column - 1)
                                              : table->GetComment(row) == other->GetComment(row);
    return same ? m_sheet.GetUnchangedColour() : m_sheet.GetChangedColour();
}

QVariant CBrushSheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers are left to Qt, which numbers them from 1.
    if (orientation == Qt::Vertical || section < 0 || section >= maxColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    const Header& header = m_headers[section];
    switch (role) {
    case Qt::DisplayRole:
        return header.heading;
    case Qt::ToolTipRole:
        // An empty QVariant, unlike an empty string, tells the view that there is no tip.
        return header.toolTip.isEmpty() ? QVariant() : QVariant(header.toolTip);
    case Qt::BackgroundRole:
        return header.interior.isValid() ? QVariant(header.interior) : QVariant();
    case Qt::ForegroundRole:
        // White text goes only with a coloured header; without a colour both roles are left to the
        // style.
        return header.interior.isValid() ? QVariant(QColor(Qt::white)) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags CBrushSheetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (m_sheet.IsEditable())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool CBrushSheetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    // The sheet decides whether and how the text is stored; no dataChanged is emitted here.
    return m_sheet.StoreTypedText(index.row() + 1, index.column() + 1, value.toString());
}

void CBrushSheetModel::SetColumnCount(int count)
{
    beginResetModel();
    // A count of 0 becomes 1 and a count of 9 becomes 6. It changes inside the reset, so that
    // views ask for the new count.
    m_columnCount = std::clamp(count, 1, maxColumns);
    endResetModel();
}

CBrushSheetModel::Header* CBrushSheetModel::HeaderOf(int column)
{
    // The limit is the six possible columns, not the current count, so a header can be set or
    // cleared while its column is not shown.
    return column >= 1 && column <= maxColumns ? &m_headers[column - 1] : nullptr;
}

void CBrushSheetModel::SetHeading(int column, const QString& text, const QString& toolTip)
{
    if (Header* header = HeaderOf(column)) {
        header->heading = text;
        header->toolTip = toolTip;
        headerDataChanged(Qt::Horizontal, column - 1, column - 1);
    }
}

void CBrushSheetModel::SetHeaderColour(int column, const QColor& interior)
{
    if (Header* header = HeaderOf(column)) {
        header->interior = interior;
        headerDataChanged(Qt::Horizontal, column - 1, column - 1);
    }
}

bool CBrushSheetModel::StoreCell(int row, int column, const QString& dotText)
{
    CBrushTable* table = m_sheet.GetTable();
    // Text aimed outside the shown table, as a larger pasted block may be, is refused before it
    // reaches the table.
    if (!table || row < 1 || row > rowCount() || column < 1 || column > m_columnCount)
        return false;
    if (IsChannelColumn(column))
        return table->SetValueText(row, column - 1, dotText.toStdString());
    // The comment is converted back to the table's code page, the reverse of Comment. Redrawing is
    // left to the caller.
    return table->SetComment(row, platform::CodePage::utf16ToAnsi(dotText.toStdU16String()));
}

QString CBrushSheetModel::StoredText(int row, int column) const
{
    const CBrushTable* table = m_sheet.GetTable();
    if (!table)
        return {};
    if (IsChannelColumn(column))
        return BrushCellText::ExactValue(table->GetValue(row, column - 1));
    return Comment(table, row);
}

void CBrushSheetModel::RedrawCell(int row, int column)
{
    const QModelIndex cell = index(row - 1, column - 1);
    // A position outside the table gives an invalid index and is ignored.
    if (cell.isValid())
        dataChanged(cell, cell);
}

void CBrushSheetModel::RedrawAll()
{
    // A reset makes the views ask for the row count again, which dataChanged would not; it also
    // clears selection and current cell.
    beginResetModel();
    endResetModel();
}

} // namespace torvobrush
