#include "Applications/Kelvane/shell/CTorvoColorChange.h"

#include "Components/Controls/TorvoColorChange/TorvoColorChangeInterfaces.h"

namespace kelvane {

namespace id = TORVOCOLORCHANGELib::dispid::DTorvoColorChange;

bool CTorvoColorChange::Create(const QString&, const QString& windowName, bool visible, const QRect& rect,
                               QWidget* parent, int id)
{
    return CreateControl(TORVOCOLORCHANGELib::CLSID_TorvoColorChange, windowName, visible, rect, parent, id);
}

LONG CTorvoColorChange::New() const
{
    return longResult(id::New);
}

LONG CTorvoColorChange::Open(const QString& path) const
{
    return longResult(id::Open, {text(path)});
}

LONG CTorvoColorChange::SaveAs(const QString& path) const
{
    return longResult(id::SaveAs, {text(path)});
}

LONG CTorvoColorChange::ConfigureIOList() const
{
    return longResult(id::ConfigureIOList);
}

LONG CTorvoColorChange::IsModified() const
{
    return longResult(id::IsModified);
}

LONG CTorvoColorChange::ScaleSequence() const
{
    return longResult(id::ScaleSequence);
}

LONG CTorvoColorChange::Undo() const
{
    return longResult(id::Undo);
}

LONG CTorvoColorChange::Redo() const
{
    return longResult(id::Redo);
}

LONG CTorvoColorChange::Copy() const
{
    return longResult(id::Copy);
}

LONG CTorvoColorChange::Paste() const
{
    return longResult(id::Paste);
}

LONG CTorvoColorChange::InsertCopiedCells() const
{
    return longResult(id::InsertCopiedCells);
}

LONG CTorvoColorChange::CanUndoRedo(SHORT& canUndo, SHORT& canRedo) const
{
    // Both values come back through references: the control writes them before it answers.
    VARIANT undo = VARIANT::fromI2(0);
    VARIANT redo = VARIANT::fromI2(0);
    const LONG result = longResult(id::CanUndoRedo, {VARIANT::byRef(&undo), VARIANT::byRef(&redo)});
    VARIANT converted;
    canUndo = SUCCEEDED(undo.ChangeTypeTo(VT_I2, converted)) ? converted.iVal() : SHORT{0};
    canRedo = SUCCEEDED(redo.ChangeTypeTo(VT_I2, converted)) ? converted.iVal() : SHORT{0};
    return result;
}

LONG CTorvoColorChange::Delete() const
{
    return longResult(id::Delete);
}

LONG CTorvoColorChange::DeleteCells() const
{
    return longResult(id::DeleteCells);
}

LONG CTorvoColorChange::AssignConfigurationFile(const QString& file) const
{
    return longResult(id::AssignConfigurationFile, {text(file)});
}

LONG CTorvoColorChange::UpdateConfigFile() const
{
    return longResult(id::UpdateConfigFile);
}

LONG CTorvoColorChange::Print() const
{
    return longResult(id::Print);
}

void CTorvoColorChange::AboutBox() const
{
    InvokeHelper(id::AboutBox, {});
}

} // namespace kelvane
