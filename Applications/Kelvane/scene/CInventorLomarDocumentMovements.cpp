// Movements chosen by module and routine: the view filter, the selection of whole modules and routines, and
// deleting movements with the point declarations no other movement uses.
#include "Applications/Kelvane/scene/CInventorLomarDocument.h"

#include "Applications/Kelvane/modeldoc/CDlgSelectMovementsIn.h"
#include "Applications/Kelvane/modeldoc/MovementEntry.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/LomarItemType.h"

#include <Inventor/nodes/SoSeparator.h>

#include <algorithm>
#include <unordered_set>

namespace kelvane {

namespace {

constexpr const char* deleteQuestion = "Are you sure you want to delete this movement?";
constexpr const char* warningCaption = "Warning";

bool askDelete()
{
    return platform::PromptService::current().messageBox(deleteQuestion, warningCaption,
                                                         MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

} // namespace

std::vector<std::string> CInventorLomarDocument::GetMovementEntries() const
{
    std::vector<std::string> entries;
    const CLomar_Program& program = GetProgram();
    for (int moduleIndex = 0; moduleIndex < program.GetModuleCount(); ++moduleIndex) {
        if (program.GetModuleMoveCount(moduleIndex) <= 0)
            continue;
        const CLomar_Module& module = *program.GetModuleAt(moduleIndex);
        entries.push_back(MovementEntry::Module(module.GetName()));
        for (int index = 0; index < module.GetRoutineCount(); ++index) {
            if (module.GetRoutineAt(index)->GetMoveCount() > 0)
                entries.push_back(MovementEntry::Routine(module.GetRoutineAt(index)->GetName()));
        }
    }
    return entries;
}

// The filter is set before the scene is built, and the build draws the chosen movements alone: a program too
// large to be drawn whole, which the view suggests showing in part, is never drawn whole on the way.
bool CInventorLomarDocument::ViewMovementsIn(QWidget* parent)
{
    CDlgSelectMovementsIn dialog(parent);
    dialog.m_lstNames = GetMovementEntries();
    dialog.m_strCaption = "View Movements";
    dialog.m_strPrompt = "View movements in...";
    if (m_ViewFilterEntries.empty())
        dialog.m_bAllMovements = m_bViewAllMovements;
    else
        dialog.m_lstChecked = m_ViewFilterEntries;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_ViewFilter.clear();
    m_ViewFilterEntries.clear();
    m_bViewAllMovements = dialog.m_bAllMovements;
    if (m_bViewAllMovements) {
        m_ViewFilterEntries = dialog.m_lstChecked;
    } else {
        for (const std::string& entry : dialog.m_lstChecked) {
            m_ViewFilterEntries.push_back(entry);
            m_ViewFilter.insert(MovementEntry::NameOf(entry));
        }
    }
    // Nothing ticked shows no movement, where an empty filter would draw them all.
    if (!m_bViewAllMovements && m_ViewFilter.empty())
        m_pProgramNode->removeAllChildren();
    else
        RebuildProgramNode();
    return true;
}

void CInventorLomarDocument::SelectMovementsIn(QWidget* parent)
{
    CDlgSelectMovementsIn dialog(parent);
    dialog.m_lstNames = GetMovementEntries();
    dialog.m_lstChecked = m_SelectEntries;
    if (dialog.exec() != QDialog::Accepted)
        return;
    ClearSelection();
    m_SelectEntries.clear();
    if (dialog.m_bAllMovements) {
        m_SelectEntries = dialog.m_lstChecked;
        SelectAllMovements();
    } else {
        const CLomar_Program& program = GetProgram();
        // A ticked module comes with all its routines ticked: they are selected once, with the module.
        std::unordered_set<std::string> tickedModules;
        for (const std::string& entry : dialog.m_lstChecked) {
            if (MovementEntry::IsModule(entry))
                tickedModules.insert(MovementEntry::NameOf(entry));
        }
        for (const std::string& entry : dialog.m_lstChecked) {
            m_SelectEntries.push_back(entry);
            const std::string name = MovementEntry::NameOf(entry);
            if (const CLomar_Module* module = program.FindModule(name))
                SelectModuleMovements(*module);
            else if (const CLomar_Routine* routine = program.FindRoutine(name);
                     routine && tickedModules.count(program.GetModuleNameOf(name)) == 0)
                SelectRoutineMovements(*routine);
        }
    }
    UpdateSelectionNode();
}

// The movements are taken before the first goes, so that each record names the movement it named when the
// user chose it; a record whose routine or movement is gone ends the list.
void CInventorLomarDocument::DeleteSelectedMovements()
{
    if (m_SelectionList.IsEmpty() || !askDelete()) {
        ValidateSelection();
        return;
    }
    std::vector<std::pair<CLomar_Move*, std::string>> doomed;
    for (int index = 0; index < m_SelectionList.GetCount(); ++index) {
        const CSelection& selection = *m_SelectionList.GetAt(index);
        CLomar_Move* move = FindSelectedMove(selection);
        if (!move)
            break;
        const auto same = [move](const auto& entry) { return entry.first == move; };
        if (std::none_of(doomed.begin(), doomed.end(), same))
            doomed.emplace_back(move, selection.m_strRoutine);
    }
    for (const auto& [move, routineName] : doomed) {
        // Reached through its routine, the movement's line has every shift of the deletions before it.
        const CLomar_Routine* routine = GetProgram().FindRoutine(routineName);
        for (int index = 0; routine && index < routine->GetMoveCount(); ++index) {
            if (routine->GetMoveAt(index) == move) {
                RemoveMovement(*move, routineName);
                break;
            }
        }
    }
    m_SelectionList.RemoveAll();
    ValidateSelection();
    UpdateSelectionNode();
}

void CInventorLomarDocument::DeleteMovement(const CSelection& selection)
{
    CLomar_Move* move = FindSelectedMove(selection);
    if (!move || !askDelete())
        return;
    RemoveMovement(*move, selection.m_strRoutine);
}

// The line goes from the model and then, through the delete notification, from the text; the point
// declarations that no movement names any more go with it.
void CInventorLomarDocument::RemoveMovement(CLomar_Move& move, const std::string& routineName)
{
    const std::string target = move.GetPointName(CLomar_Move::kToPoint);
    const std::string circlePoint =
        LomarItemType::IsCircularMove(move.GetType()) ? move.GetPointName(CLomar_Move::kCirPoint) : std::string();
    const int line = move.GetLine();
    std::unique_ptr<CLomar_Item> removed = GetProgram().RemoveItemAtLine(line);
    if (!removed)
        return;
    NotifyItem(CHint::kDelete, HintOrigin::model, removed.get(), routineName);
    ShiftLines(line, -1, HintOrigin::text);
    const unsigned char sceneUpdate = m_bSceneUpdate;
    m_bSceneUpdate = 0;
    for (const std::string& point : {target, circlePoint}) {
        if (!point.empty() && GetProgram().CountPointReferences(point) == 0)
            DeleteItem(point, 0, HintOrigin::model, 0);
    }
    m_bSceneUpdate = sceneUpdate;
}

} // namespace kelvane
