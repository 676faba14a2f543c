/*
 * Turns typed C++ calls into dispatch calls on the colour-change control. Create makes the
 * control, and the other methods then each send one dispatch id with their arguments packed as
 * variants. Most hand back the control's LONG answer unread, so its meaning is left to the caller.
 * CanUndoRedo differs in that its results come back through its arguments.
 */
#include "Applications/Kelvane/shell/CTorvoColorChange.h"

#include "Components/Controls/TorvoColorChange/TorvoColorChangeInterfaces.h"

namespace kelvane {

namespace colorChangeId = TORVOCOLORCHANGELib::dispid::DTorvoColorChange;

// The class name is ignored because the CLSID already fixes which control is made.
bool CTorvoColorChange::Create(const QString&, const QString& windowName, bool visible, const QRect& rect,
                               QWidget* parent, int id)
{
    return CreateControl(TORVOCOLORCHANGELib::CLSID_TorvoColorChange, windowName, visible, rect, parent, id);
}

LONG CTorvoColorChange::New() const
{
    return longResult(colorChangeId::New);
}

LONG CTorvoColorChange::Open(const QString& path) const
{
    return longResult(colorChangeId::Open, {text(path)});
}

LONG CTorvoColorChange::SaveAs(const QString& path) const
{
    return longResult(colorChangeId::SaveAs, {text(path)});
}

// The colour-change view takes an answer of 0 as its cue to update the configuration in the open
// colour-change views.
LONG CTorvoColorChange::ConfigureIOList() const
{
    return longResult(colorChangeId::ConfigureIOList);
}

LONG CTorvoColorChange::IsModified() const
{
    return longResult(colorChangeId::IsModified);
}

void CTorvoColorChange::SetReadOnly(SHORT readOnly) const
{
    InvokeHelper(colorChangeId::SetReadOnly, {VARIANT::fromI2(readOnly)});
}

SHORT CTorvoColorChange::GetReadOnly() const
{
    return shortResult(colorChangeId::GetReadOnly);
}

// An answer of 0 is not treated as plain success here: the view reads it as a sequence with
// nothing to scale and tells the user so.
LONG CTorvoColorChange::ScaleSequence() const
{
    return longResult(colorChangeId::ScaleSequence);
}

LONG CTorvoColorChange::Undo() const
{
    return longResult(colorChangeId::Undo);
}

LONG CTorvoColorChange::Redo() const
{
    return longResult(colorChangeId::Redo);
}

LONG CTorvoColorChange::Copy() const
{
    return longResult(colorChangeId::Copy);
}

LONG CTorvoColorChange::Paste() const
{
    return longResult(colorChangeId::Paste);
}

LONG CTorvoColorChange::InsertCopiedCells() const
{
    return longResult(colorChangeId::InsertCopiedCells);
}

LONG CTorvoColorChange::CanUndoRedo(SHORT& canUndo, SHORT& canRedo) const
{
    // Both values come back through references: the control writes them before it answers.
    VARIANT undo = VARIANT::fromI2(0);
    // Both start as 0, so a control that writes neither value leaves undo and redo reported as
    // unavailable.
    VARIANT redo = VARIANT::fromI2(0);
    // The control gets the addresses of these two locals, undo first and redo second. Swapping
    // them would swap the two answers without any error.
    const LONG result = longResult(colorChangeId::CanUndoRedo, {VARIANT::byRef(&undo), VARIANT::byRef(&redo)});
    // The control may leave another variant type behind, so each value is converted to a SHORT.
    // One that cannot be converted counts as 0, independently of the other and of the returned
    // result.
    VARIANT converted;
    canUndo = SUCCEEDED(undo.ChangeTypeTo(VT_I2, converted)) ? converted.iVal() : SHORT{0};
    canRedo = SUCCEEDED(redo.ChangeTypeTo(VT_I2, converted)) ? converted.iVal() : SHORT{0};
    return result;
}

LONG CTorvoColorChange::Delete() const
{
    return longResult(colorChangeId::Delete);
}

LONG CTorvoColorChange::DeleteCells() const
{
    return longResult(colorChangeId::DeleteCells);
}

// The view passes a bare file name such as line.cfg here, not a full path.
LONG CTorvoColorChange::AssignConfigurationFile(const QString& file) const
{
    return longResult(colorChangeId::AssignConfigurationFile, {text(file)});
}

LONG CTorvoColorChange::UpdateConfigFile() const
{
    return longResult(colorChangeId::UpdateConfigFile);
}

LONG CTorvoColorChange::Print() const
{
    return longResult(colorChangeId::Print);
}

void CTorvoColorChange::AboutBox() const
{
    InvokeHelper(colorChangeId::AboutBox, {});
}

} // namespace kelvane
