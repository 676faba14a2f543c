/*
 * Fills a view with the brush-table control and connects the program's commands to it. The
 * constructor makes the control, subscribes to its events and then registers the commands, whose
 * handlers look for the control each time they are about to call it. Undo, redo and save are
 * enabled by what the control answers at that moment, while the modified state travels the other
 * way, from the control's event into the document.
 */
#include "Applications/Kelvane/shell/CBrushEditorView.h"

#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/commands/CommandReasons.h"
#include "Applications/Kelvane/document/CBrushEditorDoc.h"
#include "Applications/Kelvane/shell/ShowViewStatus.h"
#include "Components/Controls/TorvoBrushEditor/TorvoBrushEditorInterfaces.h"
#include "Platform/App/CCmdUI.h"
#include "Platform/App/CDocument.h"
#include "Platform/App/CommandIds.h"

#include <QApplication>
#include <QClipboard>

namespace kelvane {

namespace {

constexpr int controlId = 237;

} // namespace

CBrushEditorView::CBrushEditorView()
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Events are subscribed only on a control that was made. The commands are registered in either
    // case, since those that call the control check for it first.
    if (m_control.Create({}, {}, true, rect(), this, controlId))
        m_control.AdviseEvents<TORVOBRUSHEDITORLib::DIID__DTorvoBrushEditorEvents>(
            [this](DISPID dispid, const DISPPARAMS&) {
                if (dispid == TORVOBRUSHEDITORLib::DISPID_ModifiedStateChanged)
                    OnModifiedStateChanged();
            });
    AddCommands();
}

void CBrushEditorView::OnModifiedStateChanged()
{
    // The event's arguments are not used: the control is asked for its state, and the cast skips a
    // view that has no brush-table document.
    if (auto* document = dynamic_cast<CBrushEditorDoc*>(GetDocument()))
        document->SetModifiedFlag(m_control.IsModified() != 0);
}

void CBrushEditorView::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    if (QWidget* control = m_control.GetSafeHwnd())
        control->setGeometry(rect());
}

void CBrushEditorView::AddCommands()
{
    using platform::app::CCmdUI;
    // Turns a method of the control into a command handler and drops the number the method
    // returns.
    const auto call = [this](LONG (CTorvoBrushEditor::*member)() const) {
        return [this, member] {
            if (HasControl())
                (m_control.*member)();
        };
    };
    const auto enabledBy = [this](LONG (CTorvoBrushEditor::*member)() const) {
        // Without a control the && stops before the call, and the command is disabled.
        return [this, member](CCmdUI& cmdUI) { cmdUI.Enable(HasControl() && (m_control.*member)() != 0); };
    };
    addCommand(ID_EDIT_UNDO, call(&CTorvoBrushEditor::Undo));
    addUpdateRule(ID_EDIT_UNDO, enabledBy(&CTorvoBrushEditor::CanUndo));
    addCommand(ID_EDIT_REDO, call(&CTorvoBrushEditor::Redo));
    addUpdateRule(ID_EDIT_REDO, enabledBy(&CTorvoBrushEditor::CanRedo));
    // The grid refuses a copy or a cut with no cell selected.
    const auto sayingWhenNoCells = [this](LONG (CTorvoBrushEditor::*member)() const) {
        return [this, member] {
            // A result other than 0 is the refusal, so the status text appears only then.
            if (HasControl() && (m_control.*member)() != 0)
                ShowViewStatus(*this, noCellsSelectedText);
        };
    };
    addCommand(ID_EDIT_COPY, sayingWhenNoCells(&CTorvoBrushEditor::Copy));
    addCommand(ID_EDIT_CUT, sayingWhenNoCells(&CTorvoBrushEditor::Cut));
    // The clipboard is asked when pasting, not in a rule that runs whenever the program is idle.
    addCommand(ID_EDIT_PASTE, [this, paste = call(&CTorvoBrushEditor::Paste)] {
        if (QApplication::clipboard()->text().isEmpty())
            ShowViewStatus(*this, emptyClipboardText);
        else
            paste();
    });
    addCommand(ID_EDIT_OFFSET, call(&CTorvoBrushEditor::OffsetSelection));
    addCommand(ID_ADD_BRUSH_TABLE, call(&CTorvoBrushEditor::ConfigureBrushtable));
    addCommand(ID_ABOUT_BRUSH_EDITOR, [this] {
        if (HasControl())
            m_control.AboutBox();
    });
    addUpdateRule(platform::app::ID_FILE_SAVE, enabledBy(&CTorvoBrushEditor::IsModified));
    addCommand(platform::app::ID_FILE_PRINT, call(&CTorvoBrushEditor::Print));
    // Unsaved tables are asked for first: a close must not drop them unasked.
    addCommand(ID_WINDOW_CLOSE, [this] {
        // SaveModified answers false when the close is not to go on, and the document then stays
        // open.
        if (platform::app::CDocument* document = GetDocument(); document && document->SaveModified())
            document->OnCloseDocument();
    });
}

} // namespace kelvane
