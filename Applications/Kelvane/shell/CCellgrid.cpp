#include "Applications/Kelvane/shell/CCellgrid.h"

#include "Components/Controls/Cellgrid/control/CellgridInterfaces.h"

namespace kelvane {

namespace id = CELLGRIDLib::dispid::_DCellgrid;

bool CCellgrid::Create(const QString&, const QString& windowName, bool visible, const QRect& rect, QWidget* parent,
                       int id)
{
    return CreateControl(CELLGRIDLib::CLSID_Cellgrid, windowName, visible, rect, parent, id);
}

SHORT CCellgrid::SetLineString(const QString& text) const
{
    return shortResult(id::SetLineString, {CControlWnd::text(text)});
}

QString CCellgrid::GetLineString() const
{
    VARIANT result;
    InvokeHelper(id::GetLineString, {}, &result);
    return textOf(result);
}

void CCellgrid::OffsetSelection(double offset, LONG inPercentage) const
{
    InvokeHelper(id::OffsetSelection, {VARIANT(offset), VARIANT(inPercentage)});
}

void CCellgrid::UndoEdit() const
{
    InvokeHelper(id::UndoEdit, {});
}

void CCellgrid::RedoEdit() const
{
    InvokeHelper(id::RedoEdit, {});
}

LONG CCellgrid::CanUndo() const
{
    return longResult(id::CanUndo);
}

LONG CCellgrid::CanRedo() const
{
    return longResult(id::CanRedo);
}

SHORT CCellgrid::SetHeadings(const QString& headings) const
{
    return shortResult(id::SetHeadings, {text(headings)});
}

} // namespace kelvane
