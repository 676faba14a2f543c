#pragma once
// One cell change on the table sheet's undo list: the cell's stored text before and after.

#include <QString>
#include <QUndoCommand>

namespace torvobrush {

class CBrushTableGrid;

class CBrushCellCommand : public QUndoCommand {
public:
    CBrushCellCommand(CBrushTableGrid& sheet, int row, int column, QString oldText, QString newText);

    void redo() override;
    void undo() override;

private:
    CBrushTableGrid& m_sheet;
    int m_row;
    int m_column;
    QString m_oldText;
    QString m_newText;
};

} // namespace torvobrush
