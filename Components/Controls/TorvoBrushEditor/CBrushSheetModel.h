#pragma once
// The cells of one brush sheet, read from the sheet's table each time they are asked for: rows are the
// brushes, columns the channels and last the comment. Headings, their tool tips and colours are kept here.

#include <QAbstractTableModel>
#include <QColor>

#include <vector>

namespace torvobrush {

class CBrushGridBase;

class CBrushSheetModel : public QAbstractTableModel {
public:
    explicit CBrushSheetModel(CBrushGridBase& sheet);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Grid columns count from 1: 1 to count - 1 are channels, the last one the comment.
    void SetColumnCount(int count);
    bool IsChannelColumn(int column) const { return column >= 1 && column < m_columnCount; }
    void SetHeading(int column, const QString& text, const QString& toolTip);
    void SetHeaderColour(int column, const QColor& interior);
    // The cell store: the text (a point as separator) into the table; false when the table refuses it.
    bool StoreCell(int row, int column, const QString& dotText);
    // The cell's content as it is stored, exactly.
    QString StoredText(int row, int column) const;
    void RedrawCell(int row, int column);
    void RedrawAll();

private:
    struct Header {
        QString heading;
        QString toolTip;
        QColor interior;
    };
    QVariant CellText(int row, int column) const;
    QColor CellColour(int row, int column) const;
    Header* HeaderOf(int column);

    CBrushGridBase& m_sheet;
    int m_columnCount = 4;
    std::vector<Header> m_headers = std::vector<Header>(6);
};

} // namespace torvobrush
