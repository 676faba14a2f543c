/*
 * Builds the scene of the program as a tree of module, routine and movement groups.
 * RebuildProgramNode clears the old tree, checks the memory and has BuildAllModules link the path
 * events before the first group is made. BuildRoutineGroup then walks the instructions in order,
 * with a CProcessEquipment carrying the brushes from one to the next and the previous movement
 * supplying the start of each path. BuildMovementNode picks the builder for a movement, and
 * BuildApplicatorPaths adds the paths of further applicators. Changes to single items reuse the
 * routine and movement builders.
 */
#include "Applications/Kelvane/scene/CInventorLomarDocument.h"

#include "Applications/Kelvane/scene/CMachine.h"
#include "Applications/Kelvane/scene/CProcessEquipment.h"
#include "Applications/Kelvane/scene/LeanSeparator.h"
#include "Applications/Kelvane/scene/SceneArc.h"
#include "Applications/Kelvane/scene/SceneBuildProgress.h"
#include "Applications/Kelvane/scene/SceneDisplayFlags.h"
#include "Applications/Kelvane/scene/ResumableSeparator.h"
#include "Applications/Kelvane/scene/SceneDocumentParts.h"
#include "Applications/Kelvane/scene/SceneGroup.h"
#include "Applications/Kelvane/scene/SceneGroupNames.h"
#include "Applications/Kelvane/scene/SceneLabel.h"
#include "Applications/Kelvane/scene/SceneMarkers.h"
#include "Applications/Kelvane/scene/SceneMemoryLimit.h"
#include "Applications/Kelvane/scene/SceneTeardown.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_MoveC.h"
#include "Shared/LomarModel/CLomar_PaintL.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarProcessMoveText.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/ProgramText/AsciiText.h"

#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTransform.h>
#include <Inventor/nodes/SoTranslation.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace kelvane {

namespace {

// Sixteen bits, one for each pixel along the line: four on and four off, twice over.
constexpr unsigned short kDashedLine = 0xF0F0;

// The field copies both points, so the local array may go out of scope.
SoCoordinate3* TwoPoints(const kvmath::CVector3& first, const kvmath::CVector3& second)
{
    auto* coordinates = new SoCoordinate3;
    const SbVec3f ends[2] = {SceneMarkers::ToScene(first), SceneMarkers::ToScene(second)};
    coordinates->point.setValues(0, 2, ends);
    return coordinates;
}

// The world target with the name its label shows: none for a value written into the instruction.
CLomarRobtarget MarkerTarget(const CLomar_Move& move, CLomarRobtarget worldTarget, int which)
{
    if (move.HasPointValue(which))
        worldTarget.SetName("");
    return worldTarget;
}

// The instruction as a drawn movement; null for any other instruction.
CLomar_Move* DrawnMove(CLomar_Instruction& instruction)
{
    return SceneDocumentParts::IsMovement(instruction) ? dynamic_cast<CLomar_Move*>(&instruction) : nullptr;
}

// These types are drawn by BuildPaintMovement and are also the ones LinkPathEvents prepares; the
// two uses have to agree, or a stroke would be drawn without its linked events.
bool IsPaintBuilder(int type)
{
    return type == LomarItemType::kPaintL || type == LomarItemType::kPaintLSync;
}

// The paint strokes listed here as false already draw their applicator paths piece by piece in
// BuildPaintMovement, so answering true would draw them a second time.
bool HasMachinePaths(int type)
{
    switch (type) {
    case LomarItemType::kMoveJ:
    case LomarItemType::kMoveC:
    case LomarItemType::kPaintL:
    case LomarItemType::kPaintC:
    case LomarItemType::kTriggJ:
    case LomarItemType::kTriggC:
    case LomarItemType::kPaintLSync:
        return false;
    default:
        return true;
    }
}

// The line set draws whatever two points stand before it: one serves every segment.
void AddSegment(SoGroup* group, const kvmath::CVector3& from, const kvmath::CVector3& to, SharedSceneNodes& shared)
{
    // The coordinates must stand before the line set, which takes the points current at its place
    // in the traversal.
    group->addChild(TwoPoints(from, to));
    group->addChild(shared.Get(SharedSceneNodes::Kind::kSegmentLine, {}, [] { return new SoLineSet; }));
}

} // namespace

// Starts the scene afresh, and clears a stop left by an earlier cancel or memory refusal. The
// return value is 0 whatever happens; m_bSceneStopped tells whether the program was drawn.
int CInventorLomarDocument::RebuildProgramNode()
{
    // Every target marker of the old scene holds the frame glyph, and so do those of a scene that a Cancel or a
    // closed window left to be freed (SceneTeardown): the glyph changes without telling any of them, as Coin tells a
    // node's parents in a time that grows with the square of their number. The new scene's markers come after it,
    // and the viewers hear of the new scene once it is built.
    m_pProgramNode->removeAllChildren();
    m_pFrameNode->enableNotify(FALSE);
    BuildFrameGlyph();
    m_pFrameNode->enableNotify(TRUE);
    m_bSceneStopped = false;
    if (IsModelActive()) {
        ClearOutputWindow();
        // Counted with the view filter applied, so the memory check and the progress window deal
        // with the movements that will be drawn and not with the whole program.
        const int movementCount = CountDrawnMovements();
        m_bSceneStopped = !SceneFitsInMemory(movementCount);
        if (!m_bSceneStopped)
            BuildAllModules(movementCount);
    }
    // The three pointers refer to instructions of the program, so each rebuild looks them up again
    // before the markers are built from them.
    m_pSetCCStart = FindColorChangeInstruction("SetCCStart");
    m_pProceedCC = FindColorChangeInstruction("ProceedCC");
    m_pMoveCCPos = FindColorChangeInstruction("MoveCCPos");
    BuildColorChangeMarkers();
    // A shown grid follows the scene's new extent.
    if (m_pFloorNode->getNumChildren() > 0)
        BuildFloorGrid();
    return 0;
}

// Rebuilds and hands the caller the progress object if it is to stay up while the viewer draws the
// new scene. The result is null when the build was stopped, had nothing to draw from, or
// ShowDrawing declined.
std::unique_ptr<ISceneBuildProgress> CInventorLomarDocument::RebuildProgramNodeToDraw()
{
    // The flag is raised for this one rebuild; any other rebuild lets its progress object go at
    // the end of BuildAllModules.
    m_bKeepShownProgress = true;
    RebuildProgramNode();
    m_bKeepShownProgress = false;
    return std::move(m_pDrawProgress);
}

// Builds the module groups under a progress object that can cancel the work. The order is events,
// names, groups, and the viewer is told at the end or the partial scene is taken away.
void CInventorLomarDocument::BuildAllModules(int movementCount)
{
    std::unique_ptr<ISceneBuildProgress> progress = NewBuildProgress(movementCount);
    // A borrowed pointer for the methods below, whose being set also marks a whole-program build:
    // BuildRoutineGroup then skips linking. It is cleared before the local owner can destroy the
    // object.
    m_pBuildProgress = progress.get();
    m_bBuildCancelled = false;
    const CLomar_Program& program = GetProgram();
    // Each module group added would have the viewer draw the scene again, half built, from the events the
    // progress window serves: a program of a thousand modules was drawn a thousand times over. The viewer is told
    // of the scene once it is whole.
    m_pProgramNode->enableNotify(FALSE);
    LinkDrawnPathEvents();
    MakeGroupNames();
    // A cancel noticed deep inside a routine ends this loop through the shared flag. Modules
    // without movements get no group.
    for (int index = 0; index < program.GetModuleCount() && !m_bBuildCancelled; ++index)
        if (program.GetModuleAt(index)->GetMoveCount() > 0)
            BuildModuleGroup(*program.GetModuleAt(index));
    m_pProgramNode->enableNotify(TRUE);
    m_pBuildProgress = nullptr;
    if (!m_bBuildCancelled) {
        // The groups were added with notification off, so this touch is what makes the viewers
        // redraw.
        m_pProgramNode->touch();
        if (m_bKeepShownProgress && progress->ShowDrawing())
            m_pDrawProgress = std::move(progress);
        return;
    }
    StopProgramScene();
}

// Hands the partly built groups over to be freed and marks the scene as stopped, so that
// NotifyItem does not fill it with fragments as the program is edited.
void CInventorLomarDocument::StopProgramScene()
{
    SceneTeardown::OfProgram().TakeChildren(*m_pProgramNode);
    m_bSceneStopped = true;
}

int CInventorLomarDocument::CountDrawnMovements() const
{
    int count = 0;
    ForEachDrawnRoutine([&count](const CLomar_Routine& routine) { count += routine.GetMoveCount(); });
    return count;
}

// Visits the routines the view filter lets through. With an empty filter that is every routine;
// with the filter holding only a routine Main, its module counts as filtered and Main alone
// passes; with the module's name in the filter, all its routines pass. BuildModuleGroup and
// BuildRoutineGroup apply the same test, so counting, linking and drawing cover the same routines.
void CInventorLomarDocument::ForEachDrawnRoutine(const std::function<void(const CLomar_Routine&)>& visit) const
{
    const CLomar_Program& program = GetProgram();
    for (int module = 0; module < program.GetModuleCount(); ++module) {
        const CLomar_Module& current = *program.GetModuleAt(module);
        const bool filterOn = IsFiltered(current.GetName());
        for (int routine = 0; routine < current.GetRoutineCount(); ++routine)
            if (!filterOn || !IsFiltered(current.GetRoutineAt(routine)->GetName()))
                visit(*current.GetRoutineAt(routine));
    }
}

std::unique_ptr<ISceneBuildProgress> CInventorLomarDocument::NewBuildProgress(int movementCount)
{
    return std::make_unique<SceneBuildProgress>(movementCount);
}

std::uint64_t CInventorLomarDocument::SceneMemoryAvailable() const
{
    return SceneMemoryLimit::AvailableBytes();
}

// Compares the estimate for the movements with the memory at hand and tells the user when it is
// too small. False makes RebuildProgramNode leave the scene empty and stopped.
bool CInventorLomarDocument::SceneFitsInMemory(int movementCount) const
{
    const std::uint64_t needed = SceneMemoryLimit::EstimatedBytes(static_cast<std::uint64_t>(movementCount));
    std::uint64_t available = SceneMemoryAvailable();
    SceneTeardown& teardown = SceneTeardown::OfProgram();
    if (needed > available && teardown.IsBusy()) {
        // An old scene still being freed holds memory that the new one may have: it goes first.
        teardown.FreeAll();
        // Measured again, since freeing the old scene may have changed the figure; the message
        // below then quotes the new one.
        available = SceneMemoryAvailable();
    }
    // An exact match still counts as fitting.
    if (needed <= available)
        return true;
    const std::string text = "The 3D view of this program would need about " + SceneMemoryLimit::MegabytesText(needed) +
                             " of memory for its " + std::to_string(movementCount) + " movements, more than the " +
                             SceneMemoryLimit::MegabytesText(available) +
                             " it can have.\nShow fewer routines with Edit > Movements In... and open the view again.";
    platform::PromptService::current().messageBox(text, "3D View", MB_OK | MB_ICONWARNING);
    return false;
}

// Draws one module, for a whole build or for a module inserted later. Routines without movements
// are passed over, while a routine the filter leaves out still gets an empty group that later
// updates can find by name.
void CInventorLomarDocument::BuildModuleGroup(const CLomar_Module& module)
{
    if (module.GetRoutineCount() == 0)
        return;
    // When the module itself is in the filter its routines are drawn without a test of their own
    // names.
    const bool filterOn = IsFiltered(module.GetName());
    SoSeparator* moduleGroup = ResumableSeparator::New(module.GetName().c_str());
    for (int index = 0; index < module.GetRoutineCount() && !m_bBuildCancelled; ++index) {
        const CLomar_Routine& routine = *module.GetRoutineAt(index);
        if (routine.GetMoveCount() == 0)
            continue;
        SoSeparator* routineGroup = SceneDocumentParts::NewRoutineGroup(routine.GetName());
        BuildRoutineGroup(routine, routineGroup, filterOn);
        moduleGroup->addChild(routineGroup);
    }
    // Reached after a cancel too: the partial group must hang on the program node for
    // StopProgramScene to take it away with the rest.
    m_pProgramNode->addChild(moduleGroup);
}

// True means left out. An empty filter leaves nothing out, which is why ViewMovementsIn clears the
// scene itself when nothing is ticked.
bool CInventorLomarDocument::IsFiltered(const std::string& name) const
{
    return !m_ViewFilter.empty() && m_ViewFilter.count(name) == 0;
}

// Chooses the applicator whose path is the line through the targets themselves. Types 256 and 1024
// draw bells 1 and 3 to the sides, so the middle line belongs to 2. With listed applicators, type
// 512 or a side offset, every applicator has a path of its own and -1 matches none of their
// numbers.
void CInventorLomarDocument::SetUpEquipment(CProcessEquipment& equipment) const
{
    equipment.SetApplicatorCount(GetApplicatorCount());
    int current = 1;
    // Tested first, so a machine of type 256 with listed applicators gets -1 and not 2.
    if (m_Applicators.GetCount() > 0 || m_nMachineType == 512 || ((m_nMachineType & 16) && HasSideOffset()))
        current = -1;
    else if (m_nMachineType == 256 || m_nMachineType == 1024)
        current = 2;
    equipment.SetCurrentApplicator(current);
}

// Fills a routine's group with one child for each drawn movement, in program order. A routine that
// is filtered out or has no movements leaves the group empty. The equipment starts anew for each
// routine, so no brush carries over from the routine before it.
void CInventorLomarDocument::BuildRoutineGroup(const CLomar_Routine& routine, SoSeparator* group, bool filterOn)
{
    CProcessEquipment equipment;
    SetUpEquipment(equipment);
    if ((filterOn && IsFiltered(routine.GetName())) || routine.GetMoveCount() == 0)
        return;
    // A whole-program build has linked the events of every routine before its first node.
    if (m_pBuildProgress == nullptr)
        LinkPathEvents(routine);
    // Empty until the first drawn movement, which therefore has no start point and gets no path
    // leading to it.
    std::optional<DrawnMovement> previous;
    for (int index = 0; index < routine.GetInstructionCount(); ++index) {
        CLomar_Instruction* instruction = routine.GetInstructionAt(index);
        CLomar_Move* move = DrawnMove(*instruction);
        if (move == nullptr) {
            // Other instructions draw nothing but may change the brush of the movements after
            // them.
            equipment.ApplySetBrush(*instruction);
            continue;
        }
        DrawnMovement current = DrawnMovementOf(*move);
        SoGroup* movementGroup = LeanSeparator::New();
        BuildMovementNode(current, movementGroup, equipment, previous ? &*previous : nullptr);
        group->addChild(movementGroup);
        // Moved on after the node is built, so the world target computed once serves as this
        // movement's end and the next one's start.
        previous = std::move(current);
        // Step answering false is the user's cancel. The movement just drawn stays in the group,
        // and the flag stops the loops over routines and modules.
        if (m_pBuildProgress != nullptr && !m_pBuildProgress->Step()) {
            m_bBuildCancelled = true;
            return;
        }
    }
    // The label goes behind the movements, so a movement's child index is not shifted by it;
    // RebuildMovementGroup relies on that index.
    if (m_nDisplayFlags & SceneDisplayFlags::kRoutineNames)
        AddRoutineLabel(routine, group);
}

// The triggered SetBrush instructions before a paint stroke become its path events in the model, and the stroke's
// own events join them in the table the scene draws. Made between the scene's nodes, each of these small blocks of
// the model would keep a page of the scene's heap from the system once the scene is gone (half the pages of a large
// program's scene): a whole-program build links them all first.
void CInventorLomarDocument::LinkDrawnPathEvents()
{
    ForEachDrawnRoutine([this](const CLomar_Routine& routine) { LinkPathEvents(routine); });
}

// Runs before the first group is made, and takes in the modules and routines the view filter
// leaves out as well.
void CInventorLomarDocument::MakeGroupNames() const
{
    SceneGroupNames names;
    const CLomar_Program& program = GetProgram();
    for (int module = 0; module < program.GetModuleCount(); ++module) {
        const CLomar_Module& current = *program.GetModuleAt(module);
        names.Make(current.GetName());
        for (int routine = 0; routine < current.GetRoutineCount(); ++routine)
            names.Make(current.GetRoutineAt(routine)->GetName());
    }
}

// Walks the routine as BuildRoutineGroup does, but with an equipment of its own, so the linking
// pass leaves the brushes of the drawing pass untouched.
void CInventorLomarDocument::LinkPathEvents(const CLomar_Routine& routine)
{
    CProcessEquipment equipment;
    for (int index = 0; index < routine.GetInstructionCount(); ++index) {
        CLomar_Instruction* instruction = routine.GetInstructionAt(index);
        CLomar_Move* move = DrawnMove(*instruction);
        if (move == nullptr) {
            equipment.ApplySetBrush(*instruction);
            continue;
        }
        LinkPathEvents(*move, equipment);
        // Outside a whole-program build there is no progress object to report to.
        if (m_pBuildProgress != nullptr)
            m_pBuildProgress->StepPreparation();
    }
}

void CInventorLomarDocument::LinkPathEvents(CLomar_Move& move, CProcessEquipment& equipment)
{
    // Another kind of movement returns here without flushing, so what the equipment has gathered
    // waits for the next paint stroke.
    if (!IsPaintBuilder(move.GetType()))
        return;
    // Flushed into the stroke before its table is collected, or the table would lack these events.
    equipment.FlushEventsInto(move);
    if (auto* paint = dynamic_cast<CLomar_PaintL*>(&move))
        paint->CollectLinkedEvents(nullptr);
}

void CInventorLomarDocument::AddRoutineLabel(const CLomar_Routine& routine, SoSeparator* group)
{
    auto* translation = new SoTranslation;
    // Movement 0 is read without a test: BuildRoutineGroup has already returned for a routine that
    // has none. The translation also moves whatever follows it in the group, a further reason for
    // the label to come last.
    translation->translation.setValue(
        SceneMarkers::ToScene(LomarTargetMatrix::Position(routine.GetMoveAt(0)->GetToPointInWorld(GetProgram()))));
    group->addChild(translation);
    group->addChild(SceneMarkers::SharedMaterial(0.3f, 0.3f, 0.3f, m_sharedNodes));
    SceneLabel* text = SceneLabel::New(("  " + routine.GetName()).c_str());
    text->justification.setValue(SoText2::RIGHT);
    group->addChild(text);
}

// Pairs the movement with its target in world coordinates. The movement is pointed to and not
// owned, so the pair must not outlive it in the program.
CInventorLomarDocument::DrawnMovement CInventorLomarDocument::DrawnMovementOf(CLomar_Move& move) const
{
    return {&move, move.GetToPointInWorld(GetProgram())};
}

// Draws a movement with the builder for its type, then applies its process switch, then adds the
// machine's further paths. The equipment is read and changed on the way, so movements have to be
// built in program order.
void CInventorLomarDocument::BuildMovementNode(const DrawnMovement& current, SoGroup* group,
                                               CProcessEquipment& equipment, const DrawnMovement* previous)
{
    const int type = current.move->GetType();
    if (SceneDocumentParts::IsCircularBuilder(type)) {
        BuildCircularMovement(current, group, equipment, previous);
    } else if (IsPaintBuilder(type)) {
        BuildPaintMovement(current, group, equipment, previous);
    } else {
        BuildLinearMovement(current, group, equipment, previous);
    }
    // Comes after the movement's own path, which is drawn with the brush that was on before; the
    // switch counts for the machine paths below and for later movements.
    if (m_nDisplayFlags & SceneDisplayFlags::kBrushes)
        ApplyProcessSwitch(*current.move, group, equipment);
    BuildMachinePaths(current, group, equipment, previous);
}

void CInventorLomarDocument::AddPathGroupContent(SoGroup* path, const CLomarRobtarget& start,
                                                 const CLomarRobtarget& end, int brush)
{
    const kvmath::CVector3 from = LomarTargetMatrix::Position(start);
    const kvmath::CVector3 to = LomarTargetMatrix::Position(end);
    // The brush material stands first to colour the segment after it. Passing true marks the first
    // material of a path, the one whose label RebuildMovementGroup reads back as the starting
    // brush.
    BrushMaterial::AddBrushMaterial(path, brush, true, m_BrushColors, m_sharedNodes);
    AddSegment(path, from, to, m_sharedNodes);
    SceneMarkers::AddMoveDirection(path, from, to, m_dMoveDirSize, m_nDisplayFlags, m_sharedNodes);
}

// Adds a single point group holding the path from the previous target and the marker of this one.
// The first movement has no path group, and with paths switched off the group is there but empty.
void CInventorLomarDocument::BuildLinearMovement(const DrawnMovement& current, SoGroup* group,
                                                 CProcessEquipment& equipment, const DrawnMovement* previous)
{
    SoGroup* point = LeanSeparator::New();
    if (previous != nullptr) {
        SoGroup* path = SceneGroup::New(SceneGroup::Part::kPath);
        if (m_nDisplayFlags & SceneDisplayFlags::kPath)
            AddPathGroupContent(path, previous->end, current.end, equipment.GetCurrentBrush());
        point->addChild(path);
    }
    if (m_nDisplayFlags & SceneDisplayFlags::kTargetMarker)
        AddTargetMarker(MarkerTarget(*current.move, current.end, CLomar_Move::kToPoint), point,
                        SceneMarkers::GetZoneRadius(current.move->GetZone()));
    group->addChild(point);
}

// Makes two point groups, one for the circle point and one for the end point, each with its own
// marker and path group. Both markers use the zone radius of the same movement.
void CInventorLomarDocument::BuildCircularMovement(const DrawnMovement& current, SoGroup* group,
                                                   CProcessEquipment& equipment, const DrawnMovement* previous)
{
    CLomar_Move& move = *current.move;
    SoGroup* circlePoint = LeanSeparator::New();
    SoGroup* endPoint = LeanSeparator::New();
    // The circle point is worked out here because DrawnMovement carries the end target alone.
    const CLomarRobtarget circle = move.GetTargetInWorld(GetProgram(), CLomar_Move::kCirPoint);
    const CLomarRobtarget& end = current.end;
    if (m_nDisplayFlags & SceneDisplayFlags::kTargetMarker) {
        const double radius = SceneMarkers::GetZoneRadius(move.GetZone());
        AddTargetMarker(MarkerTarget(move, circle, CLomar_Move::kCirPoint), circlePoint, radius);
        AddTargetMarker(MarkerTarget(move, end, CLomar_Move::kToPoint), endPoint, radius);
    }
    if (m_nDisplayFlags & SceneDisplayFlags::kPath) {
        SoGroup* toCircle = SceneGroup::New(SceneGroup::Part::kPath);
        SoGroup* toEnd = SceneGroup::New(SceneGroup::Part::kPath);
        SoNode* dashed = m_sharedNodes.Get(SharedSceneNodes::Kind::kDashedLineStyle, {}, [] {
            auto* style = new SoDrawStyle;
            style->style.setValue(SoDrawStyle::LINES);
            style->linePattern.setValue(kDashedLine);
            return style;
        });
        // One style node is shared by both paths and by other circular movements, so changing it
        // here would change them all.
        toCircle->addChild(dashed);
        toEnd->addChild(dashed);
        BrushMaterial::AddBrushMaterial(toCircle, equipment.GetCurrentBrush(), true, m_BrushColors, m_sharedNodes);
        // False, unlike the line above: the starting brush is labelled once, on the path that
        // leads to the circle point.
        BrushMaterial::AddBrushMaterial(toEnd, equipment.GetCurrentBrush(), false, m_BrushColors, m_sharedNodes);
        // Without a previous movement there is no start for the first leg or the arc.
        if (previous != nullptr) {
            const CLomarRobtarget& start = previous->end;
            toCircle->addChild(TwoPoints(LomarTargetMatrix::Position(start), LomarTargetMatrix::Position(circle)));
            if (auto* circular = dynamic_cast<CLomar_MoveC*>(&move))
                SceneArc::AppendSegments(toCircle, *circular, GetProgram(), start, m_sharedNodes);
        }
        toEnd->addChild(TwoPoints(LomarTargetMatrix::Position(circle), LomarTargetMatrix::Position(end)));
        circlePoint->addChild(toCircle);
        endPoint->addChild(toEnd);
    }
    group->addChild(circlePoint);
    group->addChild(endPoint);
}

// Draws a paint stroke in pieces, broken where its events fire so that each piece can have its own
// brush. With events at 100 and 250 on a stroke of 400, the pieces are 100, 150 and 150 long.
// Markers for the events go into groups beside the path, and the applicator paths are broken at
// the same places.
void CInventorLomarDocument::BuildPaintMovement(const DrawnMovement& current, SoGroup* group,
                                                CProcessEquipment& equipment, const DrawnMovement* previous)
{
    CLomar_Move& move = *current.move;
    SoGroup* point = LeanSeparator::New();
    SoGroup* path = SceneGroup::New(SceneGroup::Part::kPath);
    const CLomar_Program& program = GetProgram();
    const CLomarRobtarget& end = current.end;
    if (m_nDisplayFlags & SceneDisplayFlags::kPath) {
        // The first movement of a routine uses its own end as its start, which gives the sorting
        // calls below a target to measure from.
        const CLomarRobtarget& start = previous != nullptr ? previous->end : end;
        const CLomarToolData* previousTool = previous != nullptr ? FindToolData(previous->move->GetTool()) : nullptr;
        const CLomarToolData* tool = previous != nullptr ? FindToolData(move.GetTool()) : nullptr;
        const bool brushesShown = (m_nDisplayFlags & SceneDisplayFlags::kBrushes) != 0;
        CLomarRobtarget segmentStart = start;
        // Inside this block current is the point the line has reached and hides the parameter of
        // the same name; the movement itself is reached through move and end.
        kvmath::CVector3 current = LomarTargetMatrix::Position(start);
        double distance = 0;
        auto* paint = dynamic_cast<CLomar_PaintL*>(&move);
        int events = 0;
        if (paint != nullptr) {
            // Sorting comes before the drawing loop, which goes from one event to the next and
            // adds up the lengths: an event out of order would turn the line back and make the
            // distance too long. The count is read afterwards.
            paint->SortPathEvents(program, &start, nullptr);
            paint->SortLinkedEvents(program, &start, nullptr);
            paint->RenumberEvents(program, &start, nullptr);
            events = paint->GetLinkedEventCount();
        }
        // Labelled as the starting brush even when the stroke has no events. Brush 0 stands in
        // when brushes are not shown.
        BrushMaterial::AddBrushMaterial(path, brushesShown ? equipment.GetCurrentBrush() : 0, true, m_BrushColors, m_sharedNodes);
        if (events >= 1) {
            SoGroup* eventMarkers = SceneGroup::New(SceneGroup::Part::kEvents);
            SoGroup* setBrushMarkers = SceneGroup::New(SceneGroup::Part::kSetBrushes);
            // Without a previous movement the loop makes no pass, and the marker groups are added
            // empty.
            for (int index = 0; index < events && previous != nullptr; ++index) {
                const std::unique_ptr<CLomarEventData> event = paint->GetLinkedEventData(index);
                if (!event)
                    continue;
                const kvmath::CVector3 fires = paint->GetEventPoint(program, event.get(), start);
                // Drawn before the event's brush is set, so the piece up to the event keeps the
                // brush that was on until then.
                AddSegment(path, current, fires, m_sharedNodes);
                // Summed from the start of the stroke, because GetPointAtDistance is given that
                // start each time: events at 100 and 250 give 100, then 100 + 150 = 250.
                distance += (fires - current).Length();
                const CLomarRobtarget reached = move.GetPointAtDistance(program, &start, distance);
                const int brush = brushesShown ? static_cast<int>(event->GetBrushNo().GetValue()) : 0;
                const int applicator = static_cast<int>(event->GetFourth().GetValue());
                if (m_nDisplayFlags & SceneDisplayFlags::kTriggers) {
                    const bool ownEvent = event->GetFifth().GetValue() == 0;
                    // An event for an applicator with a path of its own is marked on that path by
                    // AddApplicatorPath. On a type 256 machine the current applicator is 2, so a
                    // linked event for 3 is not marked here, while one for 0 or 2 is. With listed
                    // applicators, any number but 0 is left to them.
                    const bool otherApplicator = m_Applicators.GetCount() > 0
                                                     ? applicator != 0
                                                     : applicator != 0 && applicator != equipment.GetCurrentApplicator();
                    if (ownEvent || !otherApplicator)
                        SceneMarkers::AddPointMarker(ownEvent ? eventMarkers : setBrushMarkers,
                                                     SceneMarkers::ToScene(fires), brush, m_sharedNodes);
                }
                if (m_nDisplayFlags & SceneDisplayFlags::kMachineMovements)
                    BuildApplicatorPaths(path, setBrushMarkers, segmentStart, reached, previousTool, previousTool,
                                         applicator, equipment, brush);
                move.SetApplicatorBrush(brush, applicator);
                // Set after the applicator paths above, which still need the old brush. The
                // equipment takes the change on to the later pieces and to the next movement.
                equipment.SetApplicatorBrush(brush, applicator);
                const bool ownBrush = brushesShown && m_Applicators.GetCount() == 0;
                // Needed after every event, because the applicator paths put their own materials
                // into this same group and would otherwise colour the next piece of the stroke.
                BrushMaterial::AddBrushMaterial(path, ownBrush ? equipment.GetCurrentBrush() : 0, false, m_BrushColors, m_sharedNodes);
                current = fires;
                segmentStart = reached;
            }
            point->addChild(setBrushMarkers);
            point->addChild(eventMarkers);
        }
        if (previous != nullptr) {
            const kvmath::CVector3 to = LomarTargetMatrix::Position(end);
            // The last piece, from the last event reached to the target, or the whole stroke when
            // there was none.
            AddSegment(path, current, to, m_sharedNodes);
            if (m_nDisplayFlags & SceneDisplayFlags::kMachineMovements)
                BuildApplicatorPaths(path, nullptr, segmentStart, end, previousTool, tool, 0, equipment, 0);
            // The direction is taken from the full stroke, not from its last piece.
            SceneMarkers::AddMoveDirection(path, LomarTargetMatrix::Position(start), to, m_dMoveDirSize,
                                           m_nDisplayFlags, m_sharedNodes);
        }
    }
    // Added with or without content, after the marker groups; RebuildMovementGroup therefore looks
    // the path up by its part and not by position.
    point->addChild(path);
    if (m_nDisplayFlags & SceneDisplayFlags::kTargetMarker)
        AddTargetMarker(MarkerTarget(move, end, CLomar_Move::kToPoint), point,
                        SceneMarkers::GetZoneRadius(move.GetZone()));
    group->addChild(point);
}

// Sets the brush for dispensing, gluing and arc movements from their on or off argument, compared
// without regard to case. Other movements change nothing. It is called only while brushes are
// shown.
void CInventorLomarDocument::ApplyProcessSwitch(CLomar_Move& move, SoGroup* group, CProcessEquipment& equipment)
{
    const int type = move.GetType();
    const std::string onOff = LomarProcessMoveText::OnOffSwitch(move);
    const bool on = kvtext::AsciiText::EqualNoCase(onOff, "On");
    const bool off = kvtext::AsciiText::EqualNoCase(onOff, "Off");
    const bool dispensing = type == LomarItemType::kDispL || type == LomarItemType::kDispC;
    const bool gluingOrArc = type == LomarItemType::kGlueL || type == LomarItemType::kGlueC ||
                             type == LomarItemType::kArcL || type == LomarItemType::kArcC;
    if (!dispensing && !gluingOrArc)
        return;
    // The bead data follows the point and the speed.
    const int bead = dispensing ? GetProcessNumberFromName(move.GetArgument(move.GetToPointIndex() + 2)) : 1;
    if (on) {
        equipment.SetApplicatorBrush(bead, 0);
    } else if (off) {
        equipment.SetApplicatorBrush(0, 0);
    } else if (type == LomarItemType::kDispL && equipment.GetCurrentApplicator() != 0 &&
               equipment.GetCurrentApplicator() != bead) {
        equipment.SetApplicatorBrush(bead, 0);
    } else {
        return;
    }
    // Reached only if one of the branches above set a brush; the material affects what is added to
    // the group after it.
    BrushMaterial::AddBrushMaterial(group, equipment.GetCurrentBrush(), false, m_BrushColors, m_sharedNodes);
}

// Adds the applicator paths of movements that are not drawn in pieces. A type 1 machine without
// listed applicators has none besides its own path, and a first movement has no start to draw
// from.
void CInventorLomarDocument::BuildMachinePaths(const DrawnMovement& current, SoGroup* group,
                                               CProcessEquipment& equipment, const DrawnMovement* previous)
{
    const bool plainRobot = m_Applicators.GetCount() == 0 && m_nMachineType == 1;
    if (plainRobot || !(m_nDisplayFlags & SceneDisplayFlags::kMachineMovements) || previous == nullptr ||
        !HasMachinePaths(current.move->GetType()))
        return;
    // Null markers and event applicator 0: there is no event on such a movement, so nothing is
    // marked.
    BuildApplicatorPaths(group, nullptr, previous->end, current.end, FindToolData(previous->move->GetTool()),
                         FindToolData(current.move->GetTool()), 0, equipment, 0);
}

// Draws one piece of path for each further applicator, from one of three sources in this order:
// the list of applicators, the bells of the machine type, or a pair set apart by the side offset.
// Where eventApplicator matches an applicator's number, the end of its piece is marked.
void CInventorLomarDocument::BuildApplicatorPaths(SoGroup* paths, SoGroup* markers, const CLomarRobtarget& start,
                                                  const CLomarRobtarget& end, const CLomarToolData* startTool,
                                                  const CLomarToolData* endTool, int eventApplicator,
                                                  CProcessEquipment& equipment, int eventBrush)
{
    if (m_Applicators.GetCount() > 0) {
        const kvmath::CTransformationMatrix startPose = LomarTargetMatrix::FromTarget(start);
        const kvmath::CTransformationMatrix endPose = LomarTargetMatrix::FromTarget(end);
        int applicator = 0;
        for (auto position = m_Applicators.GetHeadPosition(); position != nullptr;
             position = m_Applicators.GetNext(position)) {
            const kvmath::CTransformationMatrix& transform = m_Applicators.GetAt(position)->m_Transform;
            // Raised before use, so applicators are numbered from 1 in list order and an event for
            // applicator 0 matches none.
            ++applicator;
            // The applicator's transform is applied within the target's pose, so a turn of the
            // tool between start and end swings its path as well.
            AddApplicatorPath(paths, markers, (startPose * transform).GetTranslation(),
                              (endPose * transform).GetTranslation(), ApplicatorPathBrush(equipment, applicator),
                              eventApplicator == applicator, eventBrush);
        }
        return;
    }
    if (!(m_nMachineType & 16) || !HasSideOffset()) {
        AddBellPaths(paths, markers, start, end, startTool, endTool, eventApplicator, equipment);
        return;
    }
    // Half the offset goes to each side: with a Y offset of 200, applicator 1 runs at +100 and
    // applicator 2 at -100. It is added to the positions as it stands, without turning it with the
    // target.
    const kvmath::CVector3 halfOffset(m_dSideOffsetX / 2, m_dSideOffsetY / 2, m_dSideOffsetZ / 2);
    const kvmath::CVector3 from = LomarTargetMatrix::Position(start);
    const kvmath::CVector3 to = LomarTargetMatrix::Position(end);
    AddApplicatorPath(paths, markers, from + halfOffset, to + halfOffset, ApplicatorPathBrush(equipment, 1),
                      eventApplicator == 1, eventBrush);
    AddApplicatorPath(paths, markers, from - halfOffset, to - halfOffset, ApplicatorPathBrush(equipment, 2),
                      eventApplicator == 2, eventBrush);
}

// Draws the side paths of machines whose bells are spaced by an external axis. Start and end have
// their own spacing, so the paths can spread or close along the movement.
void CInventorLomarDocument::AddBellPaths(SoGroup* paths, SoGroup* markers, const CLomarRobtarget& start,
                                          const CLomarRobtarget& end, const CLomarToolData* startTool,
                                          const CLomarToolData* endTool, int eventApplicator,
                                          const CProcessEquipment& equipment)
{
    const double spacing = CMachine::ExternalAxis(start, 0);
    const double endSpacing = CMachine::ExternalAxis(end, 0);
    // Both ends need a spacing below the unused mark. In this negated form a value that is not a
    // number ends the method too.
    if (!(spacing < SceneDocumentParts::kAxisUnused && endSpacing < SceneDocumentParts::kAxisUnused))
        return;
    const kvmath::CVector3 from = LomarTargetMatrix::Position(start);
    const kvmath::CVector3 to = LomarTargetMatrix::Position(end);
    // A bell's path, shifted in Y by that many bell spacings of the start and of the end target.
    const auto bell = [&](const kvmath::CVector3& bellFrom, const kvmath::CVector3& bellTo, double spacings,
                          int number) {
        AddApplicatorPath(paths, markers, SceneDocumentParts::ShiftedInY(bellFrom, spacings * spacing),
                          SceneDocumentParts::ShiftedInY(bellTo, spacings * endSpacing),
                          ApplicatorPathBrush(equipment, number), eventApplicator == number,
                          equipment.GetBrush(number));
    };
    switch (m_nMachineType) {
    case 256:
    case 1024:
        // Bells 1 and 3 run one spacing to either side; the line through the targets is left to
        // bell 2.
        bell(from, to, 1, 1);
        bell(from, to, -1, 3);
        break;
    case 512: {
        // Bells 2 and 3 sit half a spacing from the middle. With a spacing of 200 at the start and
        // 300 at the end, they go from 100 to 150 on either side.
        bell(from, to, 0.5, 2);
        bell(from, to, -0.5, 3);
        // The outer pair needs the second external axis at both ends; without it the inner pair is
        // drawn alone.
        if (!(CMachine::ExternalAxis(start, 1) < SceneDocumentParts::kAxisUnused &&
              CMachine::ExternalAxis(end, 1) < SceneDocumentParts::kAxisUnused))
            break;
        kvmath::CTransformationMatrix startFrame;
        kvmath::CTransformationMatrix endFrame;
        // The outer pair is measured from the machine frame and not from the target, and this is
        // where the tools handed down from the movement builders are used.
        CMachine::GetMachineFrame(startFrame, &start, startTool);
        CMachine::GetMachineFrame(endFrame, &end, endTool);
        const kvmath::CVector3 outerFrom = startFrame.GetTranslation();
        const kvmath::CVector3 outerTo = endFrame.GetTranslation();
        // One and a half spacings out: a spacing of 200 puts bells 1 and 4 at 300 on either side
        // of the frame.
        bell(outerFrom, outerTo, 1.5, 1);
        bell(outerFrom, outerTo, -1.5, 4);
        break;
    }
    default:
        break;
    }
}

// Appends one coloured segment. The material is added for every segment, as neighbouring
// applicators share the group and may have different brushes.
void CInventorLomarDocument::AddApplicatorPath(SoGroup* paths, SoGroup* markers, const kvmath::CVector3& from,
                                               const kvmath::CVector3& to, int brush, bool marked, int markerBrush)
{
    BrushMaterial::AddBrushMaterial(paths, brush, false, m_BrushColors, m_sharedNodes);
    AddSegment(paths, from, to, m_sharedNodes);
    // The event fires where the piece ends, so the marker stands at its far point. The last piece
    // of a stroke comes with null markers.
    if (marked && markers != nullptr && (m_nDisplayFlags & SceneDisplayFlags::kTriggers))
        SceneMarkers::AddPointMarker(markers, SceneMarkers::ToScene(to), markerBrush,
                                     m_sharedNodes);
}

// Gives -1 when brushes are not shown, where the stroke's own path uses 0.
int CInventorLomarDocument::ApplicatorPathBrush(const CProcessEquipment& equipment, int applicator) const
{
    return (m_nDisplayFlags & SceneDisplayFlags::kBrushes) ? equipment.GetBrush(applicator) : -1;
}

// Builds a target's marker from a transform, the frame glyph, the name and the zone sphere, each
// of the last three depending on the display flags.
void CInventorLomarDocument::AddTargetMarker(const CLomarRobtarget& target, SoGroup* parent, double zoneRadius)
{
    SoGroup* marker = SceneGroup::New(SceneGroup::Part::kTarget);
    auto* transform = new SoTransform;
    transform->translation.setValue(SceneMarkers::ToScene(LomarTargetMatrix::Position(target)));
    transform->rotation.setValue(SceneDocumentParts::SceneRotation(target));
    // Added first, so that the glyph, the name and the sphere all take the target's position.
    marker->addChild(transform);
    if (m_nDisplayFlags & SceneDisplayFlags::kTargets)
        marker->addChild(m_pFrameNode);
    if (m_nDisplayFlags & SceneDisplayFlags::kTargetNames) {
        marker->addChild(SceneMarkers::SharedMaterial(0.3f, 0.3f, 0.3f, m_sharedNodes));
        const std::string name = target.GetName();
        // A target written into the instruction has had its name cleared by MarkerTarget and shows
        // an asterisk.
        marker->addChild(SceneLabel::New(("  " + (name.empty() ? std::string("*") : name)).c_str()));
    }
    SceneMarkers::AddZoneSphere(marker, zoneRadius, m_nDisplayFlags);
    parent->addChild(marker);
}

// Turns the last run of digits in a name into a brush number from 1 to 7, so that longer numbering
// wraps round. A name ending in 12 gives 12 % 7 + 1 = 6, and one ending in 7 gives 1. A name
// without digits gives 1.
int CInventorLomarDocument::GetProcessNumberFromName(const std::string& name)
{
    const std::size_t end = name.find_last_of("0123456789");
    if (end == std::string::npos)
        return 1;
    const std::size_t begin = name.find_last_not_of("0123456789", end);
    // The run starts after the last non-digit. For "bead12", end is 5 and begin is 3, so two
    // characters are taken from position 4. When the name is digits from its first character,
    // begin is npos and the unsigned subtraction wraps to end + 1, the full length of the run.
    const std::string digits = name.substr(begin == std::string::npos ? 0 : begin + 1, end - begin);
    const long long number = std::strtoll(digits.c_str(), nullptr, 0);
    return static_cast<int>(number % 7) + 1;
}

} // namespace kelvane
