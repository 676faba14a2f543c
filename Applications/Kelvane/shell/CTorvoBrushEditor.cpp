/*
 * Gives a brush editor COM control typed C++ methods in place of raw dispatch calls. Create has to
 * make the control before the others can reach it. Each of those passes a dispatch id and its
 * packed arguments to a helper, and returns the control's answer where there is one. They are
 * const because they act on the control and change no member here.
 */
#include "Applications/Kelvane/shell/CTorvoBrushEditor.h"

#include "Components/Controls/TorvoBrushEditor/TorvoBrushEditorInterfaces.h"

namespace kelvane {

namespace id = TORVOBRUSHEDITORLib::dispid::_DTorvoBrushEditor;

// The unnamed first argument is ignored, as the class id alone picks the control. The parameter id
// hides the namespace alias id in this body.
bool CTorvoBrushEditor::Create(const QString&, const QString& windowName, bool visible, const QRect& rect,
                               QWidget* parent, int id)
{
    return CreateControl(TORVOBRUSHEDITORLib::CLSID_TorvoBrushEditor, windowName, visible, rect, parent, id);
}

void CTorvoBrushEditor::strBrushHeadings(const QString& headings) const
{
    // This is a property write, unlike the method calls below.
    SetProperty(id::strBrushHeadings, text(headings));
}

LONG CTorvoBrushEditor::Open(const QString& path) const
{
    return longResult(id::Open, {text(path)});
}

LONG CTorvoBrushEditor::SaveAs(const QString& path) const
{
    return longResult(id::SaveAs, {text(path)});
}

LONG CTorvoBrushEditor::ConfigureBrushtable() const
{
    return longResult(id::ConfigureBrushtable);
}

LONG CTorvoBrushEditor::CanUndo() const
{
    return longResult(id::CanUndo);
}

LONG CTorvoBrushEditor::CanRedo() const
{
    return longResult(id::CanRedo);
}

LONG CTorvoBrushEditor::Undo() const
{
    return longResult(id::Undo);
}

LONG CTorvoBrushEditor::Redo() const
{
    return longResult(id::Redo);
}

LONG CTorvoBrushEditor::OffsetSelection() const
{
    return longResult(id::OffsetSelection);
}

LONG CTorvoBrushEditor::Copy() const
{
    return longResult(id::Copy);
}

LONG CTorvoBrushEditor::Paste() const
{
    return longResult(id::Paste);
}

LONG CTorvoBrushEditor::Cut() const
{
    return longResult(id::Cut);
}

LONG CTorvoBrushEditor::IsModified() const
{
    return longResult(id::IsModified);
}

void CTorvoBrushEditor::SetReadOnly(SHORT readOnly) const
{
    // No result is requested, so the caller gets no sign of whether the control accepted the
    // change.
    InvokeHelper(id::SetReadOnly, {VARIANT::fromI2(readOnly)});
}

SHORT CTorvoBrushEditor::GetReadOnly() const
{
    return shortResult(id::GetReadOnly);
}

void CTorvoBrushEditor::EditBrushValues(SHORT brush, SHORT applicator) const
{
    // Brush goes first, then applicator. Both are SHORT, so the compiler would not notice a swap.
    InvokeHelper(id::EditBrushValues, {VARIANT::fromI2(brush), VARIANT::fromI2(applicator)});
}

QString CTorvoBrushEditor::GetBrushValues(SHORT brush, SHORT applicator) const
{
    VARIANT result;
    InvokeHelper(id::GetBrushValues, {VARIANT::fromI2(brush), VARIANT::fromI2(applicator)}, &result);
    return textOf(result);
}

LONG CTorvoBrushEditor::SetActiveBrushTable(const QString& table) const
{
    return longResult(id::SetActiveBrushTable, {text(table)});
}

LONG CTorvoBrushEditor::Print() const
{
    return longResult(id::Print);
}

void CTorvoBrushEditor::AboutBox() const
{
    InvokeHelper(id::AboutBox, {});
}

} // namespace kelvane
