#include "Applications/Kelvane/shell/CTorvoRobtargetEditor.h"

#include "Components/Controls/TorvoRobtargetEditor/TorvoRobtargetEditorInterfaces.h"

namespace kelvane {

namespace id = TORVOROBTARGETEDITORLib::dispid::_DTorvoRobtargetEditor;

bool CTorvoRobtargetEditor::Create(const QString&, const QString& windowName, bool visible, const QRect& rect,
                                   QWidget* parent, int id)
{
    return CreateControl(TORVOROBTARGETEDITORLib::CLSID_TorvoRobtargetEditor, windowName, visible, rect, parent, id);
}

void CTorvoRobtargetEditor::SetReadOnly(bool readOnly) const
{
    SetProperty(id::ReadOnly, VARIANT(readOnly));
}

void CTorvoRobtargetEditor::SetVisibleMask(LONG mask) const
{
    SetProperty(id::VisibleMask, VARIANT(mask));
}

void CTorvoRobtargetEditor::SetColumnNames(const QString& names) const
{
    SetProperty(id::ColumnNames, text(names));
}

void CTorvoRobtargetEditor::SetColumnFormats(const QString& formats) const
{
    SetProperty(id::ColumnFormats, text(formats));
}

void CTorvoRobtargetEditor::SetMachineMask(LONG mask) const
{
    SetProperty(id::MachineMask, VARIANT(mask));
}

LONG CTorvoRobtargetEditor::GetState() const
{
    VARIANT converted;
    return SUCCEEDED(GetProperty(id::State).ChangeTypeTo(VT_I4, converted)) ? converted.lVal() : 0;
}

LONG CTorvoRobtargetEditor::Copy() const
{
    return longResult(id::Copy);
}

LONG CTorvoRobtargetEditor::Paste() const
{
    return longResult(id::Paste);
}

LONG CTorvoRobtargetEditor::Offset() const
{
    return longResult(id::Offset);
}

LONG CTorvoRobtargetEditor::Clip() const
{
    return longResult(id::Clip);
}

LONG CTorvoRobtargetEditor::SetRobtargetData(IUnknown* data) const
{
    return longResult(id::SetRobtargetData, {VARIANT(data)});
}

LONG CTorvoRobtargetEditor::Synchronize() const
{
    return longResult(id::Synchronize);
}

LONG CTorvoRobtargetEditor::ModelStopped() const
{
    return longResult(id::ModelStopped);
}

LONG CTorvoRobtargetEditor::SetValues() const
{
    return longResult(id::SetValues);
}

LONG CTorvoRobtargetEditor::Print() const
{
    return longResult(id::Print);
}

} // namespace kelvane
