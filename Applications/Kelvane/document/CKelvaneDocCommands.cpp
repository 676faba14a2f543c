// The program document's editing commands: resynchronising, reloading, removing unused robtargets, converting
// between inline points and robtargets, and the changes the main frame's bars make to the selected movements.
#include "Applications/Kelvane/document/CKelvaneDoc.h"

#include "Applications/Kelvane/document/CDlgSelectItem.h"
#include "Applications/Kelvane/scene/CDlgWorkpieceManager.h"
#include "Applications/Kelvane/scene/MoveDataNames.h"
#include "Applications/Kelvane/scene/TextUndoGroup.h"
#include "Platform/App/CMDIFrameWnd.h"
#include "Platform/App/CWinApp.h"
#include "Platform/App/CCmdUI.h"
#include "Platform/Com/BstrPath.h"
#include "Platform/Com/ComError.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Robtarget.h"
#include "Shared/LomarModel/CLomar_Routine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace kelvane {

namespace {

constexpr const char* informationCaption = "Information";
constexpr const char* removedMessage = "Removed %i unused robtargets.";
constexpr const char* convertedMessage = "%i robtargets converted.";
constexpr const char* reloadQuestion = "%s is modified. \nChanges will be lost.";
constexpr const char* openFileAction = "Open file";
constexpr const char* builtInSpeeds =
    "v5,v10,v20,v30,v40,v50,v60,v80,v100,v150,v200,v300,v400,v500,v600,v800,v1000,v1500,v2000,v2500,v3000,v4000,"
    "v5000,vmax,v6000,v7000";
constexpr const char* builtInZones = "fine,z1,z5,z10,z15,z20,z30,z40,z50,z60,z80,z100,z150,z200";
// No cell a robot paints in is a kilometre long: a larger panel value is a fault, not an offset.
constexpr double maxPanelOffset = 1.0e6;

std::string withCount(const char* format, int count)
{
    // The longer of the two texts takes 38 characters with an eleven-character number such as
    // -2147483648, so 64 leaves room. A longer format would be cut by snprintf, not overrun the
    // buffer.
    char text[64];
    std::snprintf(text, sizeof text, format, count);
    return text;
}

void showCount(const char* format, int count)
{
    platform::PromptService::current().messageBox(withCount(format, count), informationCaption,
                                                  MB_OK | MB_ICONINFORMATION);
}

// The points of a movement in the order the line writes them.
std::vector<int> pointArguments(const CLomar_Move& move)
{
    // HasToPoint serves as a count here: 2 gives the positions 0 and 1, which PointArgumentOf
    // turns into the argument numbers that the movement's point calls take. A movement without
    // points gives an empty list.
    std::vector<int> which;
    for (int point = 0; point < move.HasToPoint(); ++point)
        which.push_back(CKelvaneDoc::PointArgumentOf(move, point));
    return which;
}

bool isUsableOffset(double value)
{
    // Both limits count as usable, so 1.0e6 and -1.0e6 pass; NaN and the infinities do not.
    return std::isfinite(value) && std::fabs(value) <= maxPanelOffset;
}

// A clear and restore of the scene's update flag around a bulk change.
class SceneUpdatePause {
public:
    // The old value is saved before the flag is cleared, so pauses can nest: with the flag at 1,
    // an inner pause saves 0 and puts back 0, and only the outer one brings back 1. The flag is
    // held by reference and must outlive the pause.
    explicit SceneUpdatePause(unsigned char& flag) : m_flag(flag), m_saved(flag) { m_flag = 0; }
    ~SceneUpdatePause() { m_flag = m_saved; }
    // A copy would write the saved value back a second time, at the end of its own scope.
    SceneUpdatePause(const SceneUpdatePause&) = delete;
    SceneUpdatePause& operator=(const SceneUpdatePause&) = delete;

private:
    unsigned char& m_flag;
    unsigned char m_saved;
};

} // namespace

void CKelvaneDoc::addEditingCommands()
{
    // A command gets its handler from addCommand and its enabled state from addUpdateRule. The
    // rules only govern the user interface, so the two conversions test IsModelActive again
    // themselves.
    addCommand(ID_RESYNC_DOCUMENT, [this] { OnResyncDocument(); });
    addUpdateRule(ID_FILE_SAVE, [this](platform::app::CCmdUI& ui) { OnUpdateFileSave(ui); });
    addCommand(ID_FILE_RELOAD, [this] { OnFileReload(); });
    addUpdateRule(ID_FILE_RELOAD, [this](platform::app::CCmdUI& ui) { ui.Enable(!GetPathName().empty()); });
    addCommand(ID_REMOVE_UNUSED_ROBTARGETS, [this] { OnRemoveUnusedRobtargets(); });
    addCommand(ID_CONVERT_INLINE_TO_ROBTARGETS, [this] { OnConvertInlineToRobtargets(); });
    addCommand(ID_CONVERT_ROBTARGETS_TO_INLINE, [this] { OnConvertRobtargetsToInline(); });
    // With synchronization switched off the program model is not kept, and these have no program to act on.
    for (const UINT id : {ID_CONVERT_INLINE_TO_ROBTARGETS, ID_CONVERT_ROBTARGETS_TO_INLINE, ID_CHANGE_WORKOBJECT,
                          ID_CHANGE_TOOL})
        addUpdateRule(id, [this](platform::app::CCmdUI& ui) { ui.Enable(IsModelActive() != 0); });
    addCommand(ID_TOUCH_UP_PROGRAM, [this] { OnTouchUpProgram(); });
    addUpdateRule(ID_TOUCH_UP_PROGRAM, [this](platform::app::CCmdUI& ui) { ui.Enable(m_nMachineType != kMachineRobot); });
    addCommand(ID_ANIMATION, [this] { AnimateRoutine(); });
    addCommand(ID_WORKPIECE_MANAGER, [this] { OnWorkpieceManager(); });
    for (const UINT id : {ID_ANIMATION, ID_WORKPIECE_MANAGER})
        addUpdateRule(id, [this](platform::app::CCmdUI& ui) { ui.Enable(HasActiveGraphicView()); });
}

void CKelvaneDoc::OnUpdateFileSave(platform::app::CCmdUI& ui)
{
    // Either source of change is enough: the document's own flag or the text's. The title is
    // refreshed along with the state of the Save item.
    ui.Enable(IsModified() || isTextModified());
    UpdateTitle();
}

void CKelvaneDoc::OnResyncDocument()
{
    ParseAll(HintOrigin::model);
    platform::PromptService::current().beep();
}

void CKelvaneDoc::OnRemoveUnusedRobtargets()
{
    int removed = 0;
    {
        // The inner block ends the pause before the parse, so that ParseAll already runs with the
        // scene's update flag restored.
        const SceneUpdatePause pause(m_bSceneUpdate);
        removed = DeleteUnusedRobtargets();
    }
    if (removed > 0)
        ParseAll(HintOrigin::model);
    // The count is shown for 0 as well, so the user gets an answer even when nothing was removed
    // and no parse was needed.
    showCount(removedMessage, removed);
}

void CKelvaneDoc::OnFileReload()
{
    const std::string path = GetPathName();
    if (path.empty())
        return;
    // The document's own flag counts as well: workpieces placed in the scene change no text.
    if (IsModified() || isTextModified()) {
        char question[1024];
        std::snprintf(question, sizeof question, reloadQuestion, path.c_str());
        // Cancel is the default button, so pressing Enter without reading keeps the changes.
        // Anything but OK leaves before the file or the text is touched.
        if (platform::PromptService::current().messageBox(question, "Warning",
                                                          MB_OKCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDOK)
            return;
    }
    // The load runs between BeginSave and EndSave with the file unlocked. A ComError is caught
    // inside this bracket, so EndSave and LockFile(true) follow a failed load too.
    BeginSave(path);
    LockFile(false);
    try {
        com::ComError::check(SourceDocument().LoadFile(com::fromPath(path)));
        // Reached only when the load succeeded; after a failure the modified flag keeps its value.
        SetModifiedFlag(false);
    } catch (const com::ComError& error) {
        platform::PromptService::current().messageBox(error.what(), "", MB_OK);
    }
    EndSave();
    LockFile(true);
    // The model still describes the text from before the load, so it is built anew from what the
    // source document now holds.
    ParseAll(HintOrigin::model);
    logFileAction(path, openFileAction);
    UpdateTitle();
}

bool CKelvaneDoc::isTextModified() const
{
    // If the state cannot be read, the text counts as modified: Save stays available and a reload
    // asks first, rather than dropping changes without a word.
    try {
        VARIANT_BOOL modified = VARIANT_FALSE;
        com::ComError::check(SourceDocument().GetModified(&modified));
        return modified != VARIANT_FALSE;
    } catch (const com::ComError&) {
        return true;
    }
}

// Visits modules, routines and movements in model order. The visitor may change a movement, but
// must not add or remove modules, routines or movements, since the loops hold references into
// them. The module index it receives also fits a vector with one entry for each module.
void CKelvaneDoc::forEachMove(const std::function<void(int, const CLomar_Routine&, CLomar_Move&)>& visit)
{
    const CLomar_Program& program = GetProgram();
    for (int moduleIndex = 0; moduleIndex < program.GetModuleCount(); ++moduleIndex) {
        const CLomar_Module& module = *program.GetModuleAt(moduleIndex);
        for (int routineIndex = 0; routineIndex < module.GetRoutineCount(); ++routineIndex) {
            const CLomar_Routine& routine = *module.GetRoutineAt(routineIndex);
            for (int moveIndex = 0; moveIndex < routine.GetMoveCount(); ++moveIndex)
                visit(moduleIndex, routine, *routine.GetMoveAt(moveIndex));
        }
    }
}

void CKelvaneDoc::OnConvertInlineToRobtargets()
{
    if (!IsModelActive())
        return;
    int converted = 0;
    {
        // Pause and undo group both end with this block, the pause first, before the full parse
        // below.
        const TextUndoGroup undoStep(*this);
        const SceneUpdatePause pause(m_bSceneUpdate);
        // One text for each module, at the module's own index. The texts are gathered during the
        // walk and inserted after it, because new lines would shift the movements whose line
        // numbers namePointsOf still passes to NotifyModify.
        std::vector<std::string> declarations(GetProgram().GetModuleCount());
        forEachMove([&](int moduleIndex, const CLomar_Routine& routine, CLomar_Move& move) {
            converted += namePointsOf(move, GetProgram().GetModuleName(moduleIndex), pointNameFormat(routine.GetName()),
                                      declarations[moduleIndex]);
        });
        insertDeclarations(declarations);
    }
    ParseAll(HintOrigin::document);
    showCount(convertedMessage, converted);
}

// Each inline point without a name gets a new declaration, whose text joins the module's; the number of points.
int CKelvaneDoc::namePointsOf(CLomar_Move& move, const std::string& moduleName, const std::string& pattern,
                              std::string& declarations)
{
    CLomar_Program& program = GetProgram();
    int converted = 0;
    bool changed = false;
    for (const int which : pointArguments(move)) {
        // A point without a value of its own already refers to a declaration and needs no new one.
        if (!move.HasPointValue(which))
            continue;
        const CLomarRobtarget value = move.GetToPoint(program, which);
        if (!value.GetName().empty())
            continue;
        ++converted;
        std::unique_ptr<CLomar_Robtarget> declaration = CreateRobtargetData(value, pattern);
        if (!declaration)
            continue;
        // The movement now names the declaration in place of the written-out value. Name and text
        // must both be taken from the declaration before AddData receives it, as the pointer is
        // empty after the move.
        move.SetToPoint(declaration->GetName(), which);
        // Each entry ends its own line, so several can be joined and inserted as one block at the
        // start of a line.
        declarations += "  " + declaration->Format() + ";\r\n";
        // The declaration joins the model at once, not just the text, so the program already holds
        // it when the next point is handled.
        program.AddData(moduleName, std::move(declaration));
        changed = true;
    }
    // Only a changed line is written again, so that no other line loses its own spelling.
    if (changed)
        NotifyModify(move.GetLine(), HintOrigin::model);
    return converted;
}

// From the last module to the first, so that the lines of the modules still to come stay where the model has
// them; the full parse that ends the command reads the new lines.
void CKelvaneDoc::insertDeclarations(const std::vector<std::string>& declarations)
{
    std::vector<std::pair<int, std::string>> insertions;
    const CLomar_Program& program = GetProgram();
    for (int moduleIndex = program.GetModuleCount() - 1; moduleIndex >= 0; --moduleIndex)
        if (!declarations[moduleIndex].empty())
            insertions.emplace_back(declarationLine(*program.GetModuleAt(moduleIndex)), declarations[moduleIndex]);
    for (const auto& [line, text] : insertions) {
        try {
            com::ComError::check(SourceDocument().InsertText(0, line, BSTR::fromAnsi(text)));
        } catch (const com::ComError& error) {
            // A failed insertion is reported, and the loop goes on with the modules that remain.
            platform::PromptService::current().messageBox(error.what(), "", MB_OK);
        }
    }
}

// Before the first routine, or before the empty line above it, but never above the module's own first line.
int CKelvaneDoc::declarationLine(const CLomar_Module& module) const
{
    int line = module.GetFirstRoutineLine();
    if (line < 0)
        line = module.GetLastLine();
    if (line > 0 && GetLine(line - 1).find_first_not_of(" \t") == std::string::npos)
        --line;
    return std::max(line, module.GetFirstLine() + 1);
}

void CKelvaneDoc::OnConvertRobtargetsToInline()
{
    if (!GetFrameLinks().application->HasMainWindow() || !IsModelActive())
        return;
    int converted = 0;
    {
        const TextUndoGroup undoStep(*this);
        const SceneUpdatePause pause(m_bSceneUpdate);
        // Both lists live for the whole walk, so a name met in several movements is reported or
        // examined for deletion only once.
        std::vector<std::string> reported;
        std::vector<std::string> unreferenced;
        forEachMove([&](int, const CLomar_Routine&, CLomar_Move& move) {
            converted += inlinePointsOf(move, reported, unreferenced);
        });
        // Deletion waits until no movement is being visited any more. A single occurrence left in
        // the text is taken for the declaration itself; a name found twice or more is still
        // written elsewhere, and its declaration stays.
        for (const std::string& name : unreferenced)
            if (CountTextOccurrences(name) <= 1)
                DeleteItem(name, 0, HintOrigin::model, 0);
    }
    ParseAll(HintOrigin::document);
    showCount(convertedMessage, converted);
}

// Each point that names a declaration takes its value; a name no movement uses any more is remembered, and an
// undefined one listed once. The number of points.
int CKelvaneDoc::inlinePointsOf(CLomar_Move& move, std::vector<std::string>& reported,
                                std::vector<std::string>& unreferenced)
{
    const CLomar_Program& program = GetProgram();
    int converted = 0;
    for (const int which : pointArguments(move)) {
        // The name is copied first, because SetToPoint replaces it and it is still needed for the
        // reference count.
        const std::string name = move.GetPointName(which);
        CLomarRobtarget value = move.GetToPoint(program, which);
        if (move.HasPointValue(which))
            continue;
        // IsDefined answers true for a value that is not defined.
        if (value.IsDefined()) {
            if (!name.empty() && AddUniqueName(reported, name))
                ReportUndefinedRobtarget(move.GetLine(), name);
            continue;
        }
        ++converted;
        // The name is cleared before formatting, so that the value is written as an unnamed inline
        // point.
        value.SetName("");
        move.SetToPoint(value.Format(), which);
        // Counted after the replacement. If two movements share p10, the first conversion still
        // finds one reference and the second finds none, so p10 is remembered only then.
        if (program.CountPointReferences(name) == 0)
            AddUniqueName(unreferenced, name);
    }
    // One notification covers all points of the movement, after the last of them has been
    // replaced.
    if (converted > 0)
        NotifyModify(move.GetLine(), HintOrigin::model);
    return converted;
}

// Returns null when the routine or movement is not found or the point is out of range; which is
// set only on success. Two points allow the positions 0 and 1. A movement without points still
// accepts position 0, so its speed and zone can be changed through the selection.
CLomar_Move* CKelvaneDoc::selectedMove(const CSelection& selection, int& which) const
{
    const CLomar_Routine* routine = GetProgram().FindRoutine(selection.m_strRoutine);
    CLomar_Move* move = routine ? routine->GetMoveAt(selection.m_nMovement) : nullptr;
    if (!move || selection.m_nPoint < 0 || selection.m_nPoint >= std::max(move->HasToPoint(), 1))
        return nullptr;
    which = PointArgumentOf(*move, selection.m_nPoint);
    return move;
}

// Shared by the speed and zone setters. The result counts selection entries that led to a
// movement, so two selected points of one movement count twice. Entries that no longer match the
// model are passed over.
int CKelvaneDoc::setArgumentOfSelectedMoves(const std::function<void(CLomar_Move&)>& set)
{
    if (applicationIsReadOnly())
        return 0;
    const TextUndoGroup undoStep(*this);
    int changed = 0;
    for (int index = 0; index < m_SelectionList.GetCount(); ++index) {
        int which = 0;
        CLomar_Move* move = selectedMove(*m_SelectionList.GetAt(index), which);
        if (!move)
            continue;
        set(*move);
        NotifyModify(move->GetLine(), HintOrigin::itemEdit);
        ++changed;
    }
    return changed;
}

int CKelvaneDoc::SetSpeedOfSelectedMoves(const std::string& speed)
{
    // The string is captured by reference, which holds because the callback runs only before this
    // call returns.
    return setArgumentOfSelectedMoves([&speed](CLomar_Move& move) { move.SetSpeed(speed); });
}

int CKelvaneDoc::SetZoneOfSelectedMoves(const std::string& zone)
{
    return setArgumentOfSelectedMoves([&zone](CLomar_Move& move) { move.SetZone(zone); });
}

// The boxes keep each name once: a name is handed over once, not for every movement that uses it.
void CKelvaneDoc::FillSpeedAndZoneLists()
{
    IFrameBars& bars = *GetFrameLinks().bars;
    const MoveDataNames::Distinct names = MoveDataNames::DistinctNames(GetProgram());
    for (const std::string& speed : names.speeds)
        bars.AddSpeed(speed);
    for (const std::string& zone : names.zones)
        bars.AddZone(zone);
}

int CKelvaneDoc::OffsetSelectionFromPanel(const LinearOffset& offset)
{
    // Checked ahead of everything else: one unusable component rejects the whole offset, and no
    // point moves along the other axes.
    if (!isUsableOffset(offset.x) || !isUsableOffset(offset.y) || !isUsableOffset(offset.z))
        return 0;
    // Leaving here for a zero offset avoids an undo group and rewritten lines for a change that
    // moves nothing.
    if ((offset.x == 0.0 && offset.y == 0.0 && offset.z == 0.0) || m_SelectionList.GetCount() == 0 ||
        applicationIsReadOnly())
        return 0;
    CLomar_Program& program = GetProgram();
    const TextUndoGroup undoStep(*this);
    // Remembers the declarations already moved. With x = 5 and two selected movements naming p10,
    // p10 moves by 5, not by 10.
    std::vector<const CLomar_Data*> offsetDeclarations;
    int moved = 0;
    for (int index = 0; index < m_SelectionList.GetCount(); ++index) {
        int which = 0;
        CLomar_Move* move = selectedMove(*m_SelectionList.GetAt(index), which);
        if (!move)
            continue;
        const bool isInline = move->HasPointValue(which) != 0;
        const CLomar_Data* declaration = isInline ? nullptr : program.FindData(move->GetPointName(which));
        if (!isInline && !dynamic_cast<const CLomar_Robtarget*>(declaration))
            break;
        // A declaration that several selected movements name moves once.
        if (declaration && std::find(offsetDeclarations.begin(), offsetDeclarations.end(), declaration) !=
                               offsetDeclarations.end())
            continue;
        // The offset is applied to a local value and then written back through SetToPointValue.
        // Systems other than toolFrame take the plain translation.
        CLomarRobtarget value = move->GetToPoint(program, which);
        if (offset.coordinateSystem == LinearOffset::toolFrame)
            value.OffsetInToolFrame(offset.x, offset.y, offset.z);
        else
            value.OffsetTrans(offset.x, offset.y, offset.z);
        move->SetToPointValue(program, which, value);
        ++moved;
        // An inline point is written in the movement's line, whose text must be renewed before the
        // notification. A named point is written in its declaration, so that line is reported
        // instead.
        if (isInline) {
            move->UpdatePointText();
            NotifyModify(move->GetLine(), HintOrigin::itemEdit);
        } else {
            offsetDeclarations.push_back(declaration);
            NotifyModify(declaration->GetLine(), HintOrigin::itemEdit);
        }
    }
    return moved;
}

void CKelvaneDoc::AnimateRoutine()
{
    // Nothing is shown when no routine has a movement, and a cancelled dialog or an empty choice
    // starts no simulation.
    CDlgSelectItem dialog(mainWindow());
    dialog.m_lstNames = GetAnimatableRoutineNames();
    if (dialog.m_lstNames.empty())
        return;
    // The routine is chosen from the list; the dialog offers no new one here.
    dialog.m_bKeepOpen = true;
    if (dialog.exec() != QDialog::Accepted || dialog.m_strSelected.empty())
        return;
    RunSimulation(dialog.m_strSelected, kAnimationStep);
}

void CKelvaneDoc::OnWorkpieceManager()
{
    CDlgWorkpieceManager dialog(this, mainWindow());
    dialog.exec();
    // Runs however the dialog was closed, since workpieces can change the document without
    // changing its text.
    UpdateTitle();
}

QWidget* CKelvaneDoc::mainWindow()
{
    auto* app = platform::app::AfxGetApp();
    return app ? app->m_pMainWnd.data() : nullptr;
}

std::vector<std::string> CKelvaneDoc::GetAnimatableRoutineNames() const
{
    std::vector<std::string> names;
    const CLomar_Program& program = GetProgram();
    for (int moduleIndex = 0; moduleIndex < program.GetModuleCount(); ++moduleIndex) {
        const CLomar_Module& module = *program.GetModuleAt(moduleIndex);
        for (int routineIndex = 0; routineIndex < module.GetRoutineCount(); ++routineIndex) {
            const CLomar_Routine& routine = *module.GetRoutineAt(routineIndex);
            // Routines without movements have nothing to animate. Inserting at the front reverses
            // the order: routines A, B and C are listed as C, B, A.
            if (routine.GetMoveCount() > 0)
                names.insert(names.begin(), routine.GetName());
        }
    }
    return names;
}

} // namespace kelvane
