/*
 * Fills the shared sheet from the current original and compares it with the current table, marking
 * differences in red. Nothing can be typed, since IsEditable stays false as in the base.
 */
#include "Components/Controls/TorvoBrushEditor/CBrushOriginalGrid.h"

#include "Components/Controls/TorvoBrushEditor/CBrushEditorWnd.h"
#include "Components/Controls/TorvoBrushEditor/core/CBrushTableSet.h"

namespace torvobrush {

CBrushOriginalGrid::CBrushOriginalGrid(CBrushEditorWnd& editor, QWidget* parent)
    : CBrushGridBase(editor, QColor(255, 0, 0), parent)
{
    setObjectName("BrushOriginalGrid");
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

CBrushTable* CBrushOriginalGrid::GetTable() const
{
    const CBrushTableSet* tables = Editor().GetTableSet();
    // Without a table set the sheet has no rows.
    return tables ? tables->GetCurrentOriginal() : nullptr;
}

CBrushTable* CBrushOriginalGrid::GetOtherTable() const
{
    const CBrushTableSet* tables = Editor().GetTableSet();
    return tables ? tables->GetCurrentTable() : nullptr;
}

} // namespace torvobrush
