/*
 * Gives the grid control's automation methods C++ signatures: arguments are packed into variants
 * and sent by dispatch id through the base class, and results are converted to text, LONG or
 * SHORT. Create must have succeeded before any other call, since the base throws a ComError when
 * it has no control.
 */
#include "Applications/Kelvane/shell/CCellgrid.h"

#include "Components/Controls/Cellgrid/control/CellgridInterfaces.h"

namespace kelvane {

namespace cellgridId = CELLGRIDLib::dispid::_DCellgrid;

// The class name is ignored; the class id alone decides which control is made.
bool CCellgrid::Create(const QString&, const QString& windowName, bool visible, const QRect& rect, QWidget* parent,
                       int id)
{
    return CreateControl(CELLGRIDLib::CLSID_Cellgrid, windowName, visible, rect, parent, id);
}

SHORT CCellgrid::SetLineString(const QString& text) const
{
    // Qualified because the parameter text hides the base's function of that name.
    return shortResult(cellgridId::SetLineString, {CControlWnd::text(text)});
}

QString CCellgrid::GetLineString() const
{
    VARIANT result;
    InvokeHelper(cellgridId::GetLineString, {}, &result);
    return textOf(result);
}

void CCellgrid::OffsetSelection(double offset, LONG inPercentage) const
{
    InvokeHelper(cellgridId::OffsetSelection, {VARIANT(offset), VARIANT(inPercentage)});
}

void CCellgrid::UndoEdit() const
{
    InvokeHelper(cellgridId::UndoEdit, {});
}

void CCellgrid::RedoEdit() const
{
    InvokeHelper(cellgridId::RedoEdit, {});
}

LONG CCellgrid::CanUndo() const
{
    return longResult(cellgridId::CanUndo);
}

LONG CCellgrid::CanRedo() const
{
    return longResult(cellgridId::CanRedo);
}

SHORT CCellgrid::SetHeadings(const QString& headings) const
{
    return shortResult(cellgridId::SetHeadings, {text(headings)});
}

} // namespace kelvane
