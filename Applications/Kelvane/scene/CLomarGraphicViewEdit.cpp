/*
 * Connects the graphic view's edit commands with CPointEditCommands and decides when each is
 * enabled. AddEditCommands registers the handlers and update rules; most edit handlers go through
 * RunEdit, which opens an undo group, builds a command object for the document and dialogs, and
 * runs the given lambda on it. Commands on events take their target from CommandPick, which
 * prefers the context pick to the view's current pick. The colour-change position has its own
 * path: EditCCPosition finds the instruction and opens its dialog.
 */
#include "Applications/Kelvane/scene/CLomarGraphicView.h"

#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/scene/CDlgCCStart.h"
#include "Applications/Kelvane/scene/CInventorLomarDocument.h"
#include "Applications/Kelvane/scene/TextUndoGroup.h"
#include "Platform/App/CCmdUI.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_SetCCStart.h"
#include "Shared/LomarModel/LomarItemType.h"

#include <cstdlib>

namespace kelvane {

namespace {

const char* const noDeclarationText = "The selected point has no robtarget declaration to edit.";
const char* const noEventText = "Point at an event of a painting movement to change its brush values.";

// The caption of the colour-change dialog by the marker's pick kind; the colour-change start keeps the
// dialog's own.
const char* ColorChangeCaption(PickKind kind)
{
    return kind == PickKind::proceedCC ? "ProceedCC Position" : kind == PickKind::moveCCPos ? "MoveCCPos Position" : "";
}

} // namespace

// CPointEditCommands takes the document and the dialogs by reference, so this must hold before one
// is built from them.
bool CLomarGraphicView::CanEdit() const
{
    return GetSceneDocument() != nullptr && m_frameLink.dialogs != nullptr;
}

bool CLomarGraphicView::IsFirstSelectedDispensing() const
{
    // The order matters: CanEdit guards the dereferences that follow it.
    return CanEdit() && GetSceneDocument()->GetSelectionCount() > 0 &&
           CPointEditCommands(*GetSceneDocument(), *m_frameLink.dialogs).IsFirstSelectedDispensing();
}

void CLomarGraphicView::RunEdit(const std::function<void(CPointEditCommands&)>& command)
{
    if (!CanEdit())
        return;
    // The group is a named local declared before the command object, so it spans everything the
    // command changes and ends last, when RunEdit returns.
    const TextUndoGroup undoStep(*GetSceneDocument());
    CPointEditCommands commands(*GetSceneDocument(), *m_frameLink.dialogs);
    command(commands);
}

// The lambdas capture this and look up document, selection and pick when they run, so one
// registration serves whatever is loaded or picked later.
void CLomarGraphicView::AddEditCommands()
{
    // Yields 0 when there is no document, no selection or no move behind the selection.
    const auto firstMoveType = [this] {
        const CInventorLomarDocument* document = GetSceneDocument();
        const CSelection* first = document != nullptr ? document->GetSelectionAt(0) : nullptr;
        const CLomar_Move* move = first != nullptr ? document->FindSelectedMove(*first) : nullptr;
        return move != nullptr ? move->GetType() : 0;
    };
    // Tests only the selection count; whether the selected item still leads to a move is left to
    // the commands, which return when it does not.
    const auto enableWithSelection = [this](platform::app::CCmdUI& ui) {
        ui.Enable(CanEdit() && GetSceneDocument()->GetSelectionCount() > 0);
    };
    addCommand(ID_OFFSET_MOVEMENTS, [this] {
        // m_offset goes in by reference: Offset writes the accepted entries into it, and they fill
        // the dialog the next time.
        RunEdit([this](CPointEditCommands& commands) { commands.Offset(m_offset, GetActiveWorkObject()); });
    });
    addCommand(ID_SET_TO, [this] { RunEdit([](CPointEditCommands& commands) { commands.SetTo(); }); });
    addCommand(ID_SPRAY_DISTANCE, [this] { RunEdit([](CPointEditCommands& commands) { commands.SprayDistance(); }); });
    addCommand(ID_EXPAND_MOVEMENT, [this] { RunEdit([](CPointEditCommands& commands) { commands.ExpandMovement(); }); });
    for (UINT id : {ID_OFFSET_MOVEMENTS, ID_SET_TO, ID_SPRAY_DISTANCE, ID_EXPAND_MOVEMENT})
        addUpdateRule(id, enableWithSelection);
    addCommand(ID_ADD_PAINTL_EVENT, [this] { RunEdit([](CPointEditCommands& commands) { commands.AddPaintEvent(); }); });
    addUpdateRule(ID_ADD_PAINTL_EVENT, [this, firstMoveType](platform::app::CCmdUI& ui) {
        ui.Enable(CanEdit() && firstMoveType() == LomarItemType::kPaintL);
    });
    addCommand(ID_ADD_SETBRUSH_EVENT, [this] { RunEdit([](CPointEditCommands& commands) { commands.AddSetBrushEvent(); }); });
    addUpdateRule(ID_ADD_SETBRUSH_EVENT, [this, firstMoveType](platform::app::CCmdUI& ui) {
        const int type = firstMoveType();
        // extendedSetBrush is a callable that may be unset, so it is tested before it is called.
        const bool extended = m_frameLink.extendedSetBrush && m_frameLink.extendedSetBrush();
        // A PaintLSync move is enough by itself. A PaintL move also needs a machine type other
        // than 0 or the extended setting: type 16 enables it, type 0 does so only when extended is
        // true.
        ui.Enable(CanEdit() && (type == LomarItemType::kPaintLSync ||
                                (type == LomarItemType::kPaintL && (GetSceneDocument()->m_nMachineType != 0 || extended))));
    });
    // Called inside the handlers, so the pick is the one current when the command runs, not the
    // one at registration.
    const auto pick = [this] { return CommandPick().event; };
    addCommand(ID_DELETE_EVENT, [this, pick] {
        RunEdit([pick](CPointEditCommands& commands) { commands.DeleteEvent(pick()); });
    });
    addCommand(ID_CHANGE_BRUSH, [this, pick] {
        RunEdit([pick](CPointEditCommands& commands) { commands.ChangeBrush(pick()); });
    });
    for (UINT id : {ID_DELETE_EVENT, ID_CHANGE_BRUSH})
        addUpdateRule(id, [this](platform::app::CCmdUI& ui) { ui.Enable(CanEdit() && HasCommandEvent()); });
    for (const auto& [id, on] : {std::pair{ID_GUN_ON, true}, std::pair{ID_GUN_OFF, false}}) {
        // The init capture copies the flag into the lambda, because the loop's pair is gone by the
        // time the command runs.
        addCommand(id, [this, on = on] { RunEdit([on](CPointEditCommands& commands) { commands.ToggleGun(on); }); });
        // Asking edits nothing, so it opens no undo step. The switch belongs to a dispensing move: without one
        // selected the command has nothing to switch.
        addUpdateRule(id, [this, on = on](platform::app::CCmdUI& ui) {
            const bool dispensing = IsFirstSelectedDispensing();
            ui.Enable(dispensing);
            // IsFirstSelectedDispensing includes CanEdit, so the dereferences run only when
            // document and dialogs exist.
            ui.SetCheck(dispensing && CPointEditCommands(*GetSceneDocument(), *m_frameLink.dialogs).IsGunChecked(on)
                            ? 1
                            : 0);
        });
    }
    addCommand(ID_CHANGE_BRUSH_VALUES, [this, pick] {
        // This handler does not use RunEdit: HasCommandEvent makes the null checks of document and
        // dialogs instead, and no undo group is opened here.
        if (!HasCommandEvent()) {
            if (m_frameLink.statusText)
                m_frameLink.statusText(noEventText);
            return;
        }
        CPointEditCommands(*GetSceneDocument(), *m_frameLink.dialogs).ChangeBrushValues(pick());
    });
    // Always offered, as in the event menu: without a picked event whose brush it could edit, it does nothing.
    addUpdateRule(ID_CHANGE_BRUSH_VALUES, [](platform::app::CCmdUI& ui) { ui.Enable(true); });
    addCommand(ID_EDIT_CC_POSITION, [this] { EditCCPosition(); });
    addUpdateRule(ID_EDIT_CC_POSITION, [this](platform::app::CCmdUI& ui) {
        // The instruction name doubles as the test of the kind: it is null for a pick that is not
        // one of the three colour-change markers.
        ui.Enable(GetSceneDocument() != nullptr && ColorChangeInstructionName(CommandPick().kind) != nullptr);
    });
    addCommand(ID_EDIT_BEAD_VALUES, [this] {
        RunEdit([](CPointEditCommands& commands) { commands.EditBeadValues(); });
    });
    addUpdateRule(ID_EDIT_BEAD_VALUES,
                  [this](platform::app::CCmdUI& ui) { ui.Enable(IsFirstSelectedDispensing()); });
    // The text's own history: an edit made here is an edit of the program text.
    for (const auto& [id, undo] : {std::pair{ID_EDIT_UNDO, true}, std::pair{ID_EDIT_REDO, false}}) {
        // Bypasses RunEdit, so a step through the history does not open an undo group of its own.
        addCommand(id, [this, undo = undo] {
            if (GetSceneDocument() != nullptr)
                GetSceneDocument()->UndoText(undo);
        });
        addUpdateRule(id, [this, undo = undo](platform::app::CCmdUI& ui) {
            ui.Enable(GetSceneDocument() != nullptr && GetSceneDocument()->CanUndoText(undo));
        });
    }
    addCommand(ID_CONTEXT_WIZARD, [this] {
        // Starts false so that the status text also appears when RunEdit returns without running
        // the command. RunEdit calls the lambda before it returns, which keeps the captured
        // reference valid.
        bool opened = false;
        RunEdit([&opened](CPointEditCommands& commands) { opened = commands.ContextWizard(); });
        if (!opened && m_frameLink.statusText)
            m_frameLink.statusText(noDeclarationText);
    });
    addUpdateRule(ID_CONTEXT_WIZARD, enableWithSelection);
    addCommand(ID_PATH_CREATION_WIZARD, [this] {
        if (m_frameLink.togglePathCreation)
            m_frameLink.togglePathCreation();
    });
    addUpdateRule(ID_PATH_CREATION_WIZARD, [this](platform::app::CCmdUI& ui) { ui.SetCheck(IsPathCreationOpen() ? 1 : 0); });
}

// The pick kind is stored twice: beside the event for the tests in this class, and inside it
// because CPointEditCommands branches on the kind in EventPick.
CLomarGraphicView::CommandTarget CLomarGraphicView::CommandPick() const
{
    if (m_contextPick)
        return *m_contextPick;
    return {m_pickKind, EventPick{m_strPickRoutine, m_nPickMove, m_nPickEvent, m_pickKind}};
}

bool CLomarGraphicView::HasCommandEvent() const
{
    // Taken once, so that the kind tested and the event looked up belong to the same pick.
    const CommandTarget target = CommandPick();
    if (GetSceneDocument() == nullptr || m_frameLink.dialogs == nullptr || !IsEventPick(target.kind))
        return false;
    return CPointEditCommands(*GetSceneDocument(), *m_frameLink.dialogs).HasEvent(target.event);
}

// The dialog moves the marker while the user types; OK rewrites the instruction's line, Cancel puts it back.
void CLomarGraphicView::EditCCPosition()
{
    CInventorLomarDocument* document = GetSceneDocument();
    const PickKind kind = CommandPick().kind;
    const char* name = ColorChangeInstructionName(kind);
    if (document == nullptr || name == nullptr)
        return;
    // The cast gives null both when no instruction is found and when the item is of another type;
    // either way no dialog opens.
    auto* instruction = dynamic_cast<CLomar_SetCCStart*>(document->FindColorChangeInstruction(name));
    if (instruction == nullptr)
        return;
    CDlgCCStart dialog(*document, *instruction, ColorChangeCaption(kind), window());
    dialog.exec();
}

} // namespace kelvane
