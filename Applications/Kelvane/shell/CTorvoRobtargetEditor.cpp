/*
 * Drives the robtarget editor control in two ways. Settings such as the masks and columns are
 * written as properties, with no result handed back, while editing and data calls are methods
 * whose LONG answer is returned as it came. Create has to succeed first, because the rest address
 * the control it makes.
 */
#include "Applications/Kelvane/shell/CTorvoRobtargetEditor.h"

#include "Components/Controls/TorvoRobtargetEditor/TorvoRobtargetEditorInterfaces.h"

namespace kelvane {

namespace robtargetEditorId = TORVOROBTARGETEDITORLib::dispid::_DTorvoRobtargetEditor;

// The first parameter, the class name, is unused: the CLSID decides what is created.
bool CTorvoRobtargetEditor::Create(const QString&, const QString& windowName, bool visible, const QRect& rect,
                                   QWidget* parent, int id)
{
    return CreateControl(TORVOROBTARGETEDITORLib::CLSID_TorvoRobtargetEditor, windowName, visible, rect, parent, id);
}

void CTorvoRobtargetEditor::SetReadOnly(bool readOnly) const
{
    // The flag travels as a variant made from a bool, unlike the colour-change control, which
    // takes a SHORT through a method call.
    SetProperty(robtargetEditorId::ReadOnly, VARIANT(readOnly));
}

void CTorvoRobtargetEditor::SetVisibleMask(LONG mask) const
{
    SetProperty(robtargetEditorId::VisibleMask, VARIANT(mask));
}

void CTorvoRobtargetEditor::SetColumnNames(const QString& names) const
{
    SetProperty(robtargetEditorId::ColumnNames, text(names));
}

void CTorvoRobtargetEditor::SetColumnFormats(const QString& formats) const
{
    SetProperty(robtargetEditorId::ColumnFormats, text(formats));
}

void CTorvoRobtargetEditor::SetMachineMask(LONG mask) const
{
    SetProperty(robtargetEditorId::MachineMask, VARIANT(mask));
}

LONG CTorvoRobtargetEditor::GetState() const
{
    // The property is converted to a 32-bit integer whatever type the control delivers. A failed
    // conversion gives 0, which a caller cannot tell from a real state of 0.
    VARIANT converted;
    return SUCCEEDED(GetProperty(robtargetEditorId::State).ChangeTypeTo(VT_I4, converted)) ? converted.lVal() : 0;
}

LONG CTorvoRobtargetEditor::Copy() const
{
    return longResult(robtargetEditorId::Copy);
}

LONG CTorvoRobtargetEditor::Paste() const
{
    return longResult(robtargetEditorId::Paste);
}

LONG CTorvoRobtargetEditor::Offset() const
{
    return longResult(robtargetEditorId::Offset);
}

LONG CTorvoRobtargetEditor::Clip() const
{
    return longResult(robtargetEditorId::Clip);
}

// The data object is passed as an interface pointer inside a variant, so the control works with
// the object itself and not with a text form of it.
LONG CTorvoRobtargetEditor::SetRobtargetData(IUnknown* data) const
{
    return longResult(robtargetEditorId::SetRobtargetData, {VARIANT(data)});
}

LONG CTorvoRobtargetEditor::Synchronize() const
{
    return longResult(robtargetEditorId::Synchronize);
}

LONG CTorvoRobtargetEditor::ModelStopped() const
{
    return longResult(robtargetEditorId::ModelStopped);
}

LONG CTorvoRobtargetEditor::SetValues() const
{
    return longResult(robtargetEditorId::SetValues);
}

LONG CTorvoRobtargetEditor::Print() const
{
    return longResult(robtargetEditorId::Print);
}

} // namespace kelvane
