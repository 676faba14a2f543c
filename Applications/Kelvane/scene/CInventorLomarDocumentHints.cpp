/*
 * Keeps the 3D scene in step with the program while redrawing as little as a change allows.
 * NotifyItem passes a change to the base document and the selection, then to a handler that
 * touches one movement, one routine or one module. Where a routine or its group cannot be found,
 * the update handlers fall back to RebuildProgramNode. Groups are found by module and routine
 * name, a movement by its index in the routine's group. m_bSceneUpdate holds the scene back during
 * bulk changes, and m_bSceneStopped keeps a stopped scene empty.
 */
#include "Applications/Kelvane/scene/CInventorLomarDocument.h"

#include "Applications/Kelvane/scene/CProcessEquipment.h"
#include "Applications/Kelvane/scene/SceneDocumentParts.h"
#include "Applications/Kelvane/scene/SceneGroup.h"
#include "Applications/Kelvane/scene/SceneMarkers.h"
#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/CLomar_Instruction.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/LomarItemType.h"

#include <Inventor/nodes/SoFont.h>
#include <Inventor/nodes/SoLabel.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoText2.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace kelvane {

namespace {

constexpr char kSynchronizationDisabled[] = "Synchronization Disabled...";

// The brush the path starts with is the label its first brush material carries, the only label of the path.
const SoLabel* StartBrushLabel(const SoGroup* path)
{
    // A null path runs no pass and gives null, so the result of a failed part search can be handed
    // in directly.
    for (int index = 0; path != nullptr && index < path->getNumChildren(); ++index)
        if (path->getChild(index)->isOfType(SoLabel::getClassTypeId()))
            return static_cast<const SoLabel*>(path->getChild(index));
    return nullptr;
}

} // namespace

void CInventorLomarDocument::NotifyItem(int kind, HintOrigin origin, CLomar_Item* item, const std::string& parentName)
{
    // The base document hears of the change first and in every case, even while the scene is held
    // back or no 3D view is open.
    CLomarDocument::NotifyItem(kind, origin, item, parentName);
    if (!m_bSceneUpdate || !HasGraphicView())
        return;
    // Looked up only for the scene: bulk changes notify item by item with the scene held back.
    std::string parent = parentName;
    if (parent.empty() && item != nullptr) {
        // With no parent given, the item's module is looked up by name; failing that, the block
        // around its line supplies the name, which is how a plain instruction gets the routine
        // that holds it.
        parent = GetProgram().GetModuleNameOf(item->GetName());
        if (parent.empty())
            if (CLomar_Item* block = GetProgram().FindBlockContainingLine(item->GetLine()))
                parent = block->GetName();
    }
    ChangeSelection(kind, origin, item, parent);
    // The test covers a range of kinds, so it depends on their numeric order in CHint. The
    // selection has already been changed above, model or no model.
    if (kind >= CHint::kDelete && kind <= CHint::kModify && !IsModelActive())
        return;
    // A scene the user cancelled or the memory refused stays empty until a rebuild is asked for.
    if (m_bSceneStopped && kind != CHint::kSelect && kind != CHint::kSyncStopped)
        return;
    if (kind != CHint::kSelect && kind != CHint::kShiftLines)
        UpdateSelectionNode();
    switch (kind) {
    case CHint::kDelete:
        RemoveItemFromScene(item, parent);
        break;
    case CHint::kInsert:
        AddItemToScene(item, parent);
        break;
    case CHint::kSyncAll:
        RebuildProgramNode();
        break;
    case CHint::kModify:
        if (item != nullptr && SceneDocumentParts::IsMovement(*item)) {
            // Returns past the work object frames below, which a changed movement does not alter.
            UpdateModifiedMovement(*item, parent);
            return;
        }
        // Another instruction changed in place redraws its routine alone, as its removal and insertion did.
        if (dynamic_cast<CLomar_Instruction*>(item) != nullptr)
            UpdateItemOfRoutine(item, parent, true);
        else
            RebuildProgramNode();
        break;
    case CHint::kSyncStopped:
        ShowSynchronizationDisabled();
        return;
    default:
        return;
    }
    // None of the handlers above builds the work object frames, so a change to a work object or a
    // module has to ask for them here.
    if (item != nullptr && (item->GetType() == LomarItemType::kWObj || item->GetType() == LomarItemType::kModule))
        BuildWorkObjectFrames();
}

// A shift by one line or none goes straight to the base. A larger one, say 40 pasted lines, runs
// with the scene held back and ends in a single rebuild instead of one scene update for each
// notification on the way.
void CInventorLomarDocument::ShiftLines(int line, int delta, HintOrigin origin)
{
    if (std::abs(delta) <= 1) {
        CLomarDocument::ShiftLines(line, delta, origin);
        return;
    }
    const unsigned char sceneUpdate = m_bSceneUpdate;
    m_bSceneUpdate = 0;
    CLomarDocument::ShiftLines(line, delta, origin);
    // The earlier value goes back, not a plain 1, so that a caller who was already holding the
    // scene back still does so afterwards.
    m_bSceneUpdate = sceneUpdate;
    if (!m_bSceneStopped)
        RebuildProgramNode();
}

// Redraws the changed movement and the one after it when the machine type allows; otherwise it
// empties the routine's group and builds it again. A routine or group that cannot be found leads
// to a full rebuild.
void CInventorLomarDocument::UpdateModifiedMovement(CLomar_Item& item, const std::string& routineName)
{
    SoSeparator* moduleGroup = FindModuleGroup(GetProgram().GetModuleNameOf(routineName));
    auto* routineGroup = dynamic_cast<SoSeparator*>(SceneMarkers::FindChildByName(moduleGroup, routineName));
    const CLomar_Routine* routine = GetProgram().FindRoutine(routineName);
    if (routineGroup == nullptr || routine == nullptr) {
        RebuildProgramNode();
        return;
    }
    const int index = routine->FindMoveIndexByLine(item.GetLine());
    // A filtered routine keeps an empty group; its rebuild keeps it empty.
    const bool incremental = (m_nMachineType == 1 || m_nMachineType == 16) && index >= 0 &&
                             index < routineGroup->getNumChildren();
    if (!incremental) {
        routineGroup->removeAllChildren();
        BuildRoutineGroup(*routine, routineGroup, true);
        return;
    }
    // One equipment serves both calls, in program order, so the brush left by the changed movement
    // is known when the next one is drawn.
    CProcessEquipment equipment;
    SetUpEquipment(equipment);
    RebuildMovementGroup(*routine, routineGroup, index, equipment);
    // The next movement's path starts at the target that just changed. With index 4 of 6
    // movements, groups 4 and 5 are redrawn; with index 5 there is no successor.
    if (index + 1 < routine->GetMoveCount() && index + 1 < routineGroup->getNumChildren())
        RebuildMovementGroup(*routine, routineGroup, index + 1, equipment);
}

// Refills one movement's group in place, keeping its position among its siblings. The brush at its
// start is taken from the old drawing, so the routine need not be replayed from its first
// instruction.
void CInventorLomarDocument::RebuildMovementGroup(const CLomar_Routine& routine, SoSeparator* routineGroup, int index,
                                                  CProcessEquipment& equipment)
{
    auto* movementGroup = static_cast<SoGroup*>(routineGroup->getChild(index));
    // Child 0 is the point group that the movement builders add first, and the path hangs below
    // it.
    auto* point = movementGroup->getNumChildren() > 0 ? dynamic_cast<SoGroup*>(movementGroup->getChild(0)) : nullptr;
    // The label has to be read before removeAllChildren below, which takes it away with the old
    // path. With no label the equipment keeps the brush it came with.
    if (const SoLabel* label = StartBrushLabel(SceneGroup::FindPart(point, SceneGroup::Part::kPath))) {
        int brush = 0;
        if (std::sscanf(label->label.getValue().getString(), "%i", &brush) == 1)
            equipment.SetApplicatorBrush(brush, 0);
    }
    CLomar_Move* move = routine.GetMoveAt(index);
    CLomar_Move* previous = index > 0 ? routine.GetMoveAt(index - 1) : nullptr;
    // Replays just the instructions between the previous movement and this one. If the previous
    // movement is instruction 7 and this one is 10, instructions 8 and 9 are applied; with no
    // previous movement the replay starts at 0.
    const int first = previous != nullptr ? routine.FindInstructionIndexByLine(previous->GetLine()) + 1 : 0;
    const int last = routine.FindInstructionIndexByLine(move->GetLine());
    for (int instruction = first; instruction < last; ++instruction)
        equipment.ApplySetBrush(*routine.GetInstructionAt(instruction));
    // Comes before the build, because BuildPaintMovement reads the linked events this call
    // collects.
    LinkPathEvents(*move, equipment);
    movementGroup->removeAllChildren();
    const std::optional<DrawnMovement> drawnPrevious =
        previous != nullptr ? std::optional<DrawnMovement>(DrawnMovementOf(*previous)) : std::nullopt;
    BuildMovementNode(DrawnMovementOf(*move), movementGroup, equipment, drawnPrevious ? &*drawnPrevious : nullptr);
}

// Gives null when the program node has no child of that name or when the child is not a separator.
SoSeparator* CInventorLomarDocument::FindModuleGroup(const std::string& moduleName) const
{
    return dynamic_cast<SoSeparator*>(SceneMarkers::FindChildByName(m_pProgramNode, moduleName));
}

// A module or routine takes its whole group with it, and a group that was never drawn needs no
// work. Anything else redraws the routine it stood in.
void CInventorLomarDocument::RemoveItemFromScene(CLomar_Item* item, const std::string& parentName)
{
    if (item != nullptr && item->GetType() == LomarItemType::kModule) {
        if (SoSeparator* moduleGroup = FindModuleGroup(item->GetName()))
            m_pProgramNode->removeChild(moduleGroup);
        return;
    }
    if (item != nullptr && item->GetType() == LomarItemType::kRoutine) {
        SoSeparator* moduleGroup = FindModuleGroup(parentName);
        if (SoNode* routineGroup = SceneMarkers::FindChildByName(moduleGroup, item->GetName()))
            moduleGroup->removeChild(routineGroup);
        return;
    }
    UpdateItemOfRoutine(item, parentName, false);
}

void CInventorLomarDocument::AddItemToScene(CLomar_Item* item, const std::string& parentName)
{
    if (item != nullptr && item->GetType() == LomarItemType::kModule) {
        // A module that already has a group is left alone, so a repeated insert does not draw it
        // twice.
        if (CLomar_Module* module = GetProgram().FindModule(item->GetName()); module && !FindModuleGroup(item->GetName()))
            BuildModuleGroup(*module);
        return;
    }
    if (item != nullptr && item->GetType() == LomarItemType::kRoutine) {
        AddRoutineToScene(*item, parentName);
        return;
    }
    UpdateItemOfRoutine(item, parentName, true);
}

void CInventorLomarDocument::AddRoutineToScene(const CLomar_Item& item, const std::string& parentName)
{
    const CLomar_Program& program = GetProgram();
    SoSeparator* moduleGroup = FindModuleGroup(parentName);
    if (moduleGroup == nullptr) {
        // BuildModuleGroup draws the module's routines from the model, the new one among them, so
        // adding the routine again afterwards would draw it twice.
        if (CLomar_Module* module = program.FindModule(parentName))
            BuildModuleGroup(*module);
        return;
    }
    const CLomar_Routine* routine = program.FindRoutine(item.GetName());
    // A routine without movements gets no group, as in BuildModuleGroup.
    if (routine != nullptr && routine->GetMoveCount() > 0) {
        SoSeparator* routineGroup = SceneDocumentParts::NewRoutineGroup(routine->GetName());
        BuildRoutineGroup(*routine, routineGroup, false);
        moduleGroup->addChild(routineGroup);
    }
}

// Redraws what an inserted, changed or removed item affects, usually the routine named by
// parentName. The inserted flag matters only for the marked colour change instructions.
void CInventorLomarDocument::UpdateItemOfRoutine(CLomar_Item* item, const std::string& parentName, bool inserted)
{
    if (item == nullptr || item->GetType() == 0 || parentName.empty()) {
        RebuildProgramNode();
        return;
    }
    const CLomar_Program& program = GetProgram();
    // Tool data reaches the drawing through the machine frames of type 512 in AddBellPaths; for
    // other machine types the scene stays as it is. The test precedes the routine lookup, where a
    // parent that is no routine would cause a full rebuild.
    if (item->GetType() == LomarItemType::kToolData) {
        if (m_nMachineType == 512)
            RebuildProgramNode();
        return;
    }
    const CLomar_Routine* routine = program.FindRoutine(parentName);
    if (routine == nullptr) {
        RebuildProgramNode();
        return;
    }
    if (auto* instruction = dynamic_cast<CLomar_Instruction*>(item))
        if (CLomar_Instruction** marked = MarkedColorChange(instruction->GetName())) {
            *marked = inserted ? instruction : nullptr;
            BuildColorChangeMarkers();
            return;
        }
    SoSeparator* moduleGroup = FindModuleGroup(program.GetModuleNameOf(parentName));
    auto* routineGroup = dynamic_cast<SoSeparator*>(SceneMarkers::FindChildByName(moduleGroup, parentName));
    if (routineGroup == nullptr) {
        RebuildProgramNode();
        return;
    }
    // The group is emptied but stays in its module, so the routine keeps its place and can be
    // found by name for the next change.
    routineGroup->removeAllChildren();
    BuildRoutineGroup(*routine, routineGroup, true);
}

void CInventorLomarDocument::ShowSynchronizationDisabled()
{
    m_pProgramNode->removeAllChildren();
    // Material and font come before the text because Inventor nodes affect the siblings traversed
    // after them.
    m_pProgramNode->addChild(SceneMarkers::NewMaterial(0, 0, 0));
    auto* font = new SoFont;
    font->name.setValue("Times New Roman;Regular");
    font->size.setValue(24);
    m_pProgramNode->addChild(font);
    auto* text = new SoText2;
    text->justification.setValue(SoText2::RIGHT);
    text->string.setValue(kSynchronizationDisabled);
    m_pProgramNode->addChild(text);
}

} // namespace kelvane
