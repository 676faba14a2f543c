#include "Applications/Kelvane/scene/CInventorLomarDocument.h"

#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_MoveC.h"
#include "Shared/LomarModel/CLomar_PaintL.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/CLomar_SetCCStart.h"
#include "Shared/LomarModel/CLomar_ToolData.h"
#include "Shared/LomarModel/CLomar_WObj.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarProcessMoveText.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"
#include "Applications/Kelvane/scene/CMachine.h"
#include "Applications/Kelvane/scene/FloorGrid.h"
#include "Applications/Kelvane/scene/PickCulledSeparator.h"
#include "Applications/Kelvane/scene/CLomarGraphicView.h"
#include "Applications/Kelvane/scene/CProcessEquipment.h"
#include "Applications/Kelvane/scene/SceneArc.h"
#include "Applications/Kelvane/scene/SceneDisplayFlags.h"
#include "Applications/Kelvane/scene/SceneMarkers.h"
#include "Shared/LomarModel/LomarPoseMatrix.h"
#include "Platform/App/CWinApp.h"
#include "Platform/Com/ComError.h"
#include "Platform/Text/NumberText.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/InstructionCatalogue/QorXmlAccess.h"
#include "Shared/ProgramText/AsciiText.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CMDIFrameWnd.h"

#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoEventCallback.h>
#include <Inventor/nodes/SoFont.h>
#include <Inventor/nodes/SoLabel.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShapeHints.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/nodes/SoText2.h>
#include <Inventor/nodes/SoTransform.h>
#include <Inventor/nodes/SoTranslation.h>
#include <Inventor/events/SoLocation2Event.h>
#include <Inventor/events/SoMouseButtonEvent.h>

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>

namespace kelvane {

namespace {

constexpr char kBuiltInSpeeds[] = "v5,v10,v20,v30,v40,v50,v60,v80,v100,v150,v200,v300,v400,v500,v600,v800,v1000,"
                                  "v1500,v2000,v2500,v3000,v4000,v5000,vmax,v6000,v7000";
constexpr char kBuiltInZones[] = "fine,z1,z5,z10,z15,z20,z30,z40,z50,z60,z80,z100,z150,z200";
constexpr char kSynchronizationDisabled[] = "Synchronization Disabled...";
constexpr unsigned short kDashedLine = 0xF0F0;
constexpr char kFileError[] = "File \"%s\" doesn't exist/ is invalid.";
constexpr char kErrorCaption[] = "Error";
constexpr char kCadFilter[] = "VRML Files (*.wrl)|*.wrl|AutoCAD Dateien (*.dxf)|*.dxf||";
constexpr char kNumberSuffix[] = " (%d)";

SoSeparator* NewSeparator(const char* name)
{
    auto* separator = new SoSeparator;
    if (name != nullptr)
        separator->setName(name);
    return separator;
}

// A routine's movements are the children the pick paths index, so they stay direct children of this group.
SoSeparator* NewRoutineGroup(const std::string& name)
{
    PickCulledSeparator::initClass();
    auto* group = new PickCulledSeparator;
    group->setName(name.c_str());
    return group;
}

SoSeparator* KeptSeparator(const char* name)
{
    SoSeparator* separator = NewSeparator(name);
    separator->ref();
    return separator;
}

SoSwitch* KeptSwitch()
{
    auto* shown = new SoSwitch;
    shown->whichChild.setValue(SO_SWITCH_ALL);
    shown->ref();
    return shown;
}

void Release(SoGroup* node)
{
    node->removeAllChildren();
    node->unref();
}

SoCoordinate3* TwoPoints(const kvmath::CVector3& first, const kvmath::CVector3& second)
{
    auto* coordinates = new SoCoordinate3;
    coordinates->point.set1Value(0, SceneMarkers::ToScene(first));
    coordinates->point.set1Value(1, SceneMarkers::ToScene(second));
    return coordinates;
}

// A language orient (q1 scalar) as the scene's rotation; an orientation that is not a usable quaternion
// stays unturned.
SbRotation SceneRotation(const CLomarRobtarget& target)
{
    double quaternion[4];
    target.GetRot().GetQuaternion(quaternion);
    const double norm = std::sqrt(quaternion[0] * quaternion[0] + quaternion[1] * quaternion[1] +
                                  quaternion[2] * quaternion[2] + quaternion[3] * quaternion[3]);
    if (!(norm > 0) || !std::isfinite(norm))
        return SbRotation::identity();
    return SbRotation(float(quaternion[1] / norm), float(quaternion[2] / norm), float(quaternion[3] / norm),
                      float(quaternion[0] / norm));
}

// The world target with the name its label shows: none for a value written into the instruction.
CLomarRobtarget MarkerTarget(const CLomar_Move& move, const CLomar_Program& program, int which)
{
    CLomarRobtarget target = move.GetTargetInWorld(program, which);
    if (move.HasPointValue(which))
        target.SetName("");
    return target;
}

bool IsMovement(const CLomar_Item& item)
{
    return (item.GetType() & LomarItemType::kViewMoveMask) != 0;
}

bool IsCircularBuilder(int type)
{
    switch (type) {
    case LomarItemType::kMoveC:
    case LomarItemType::kPaintC:
    case LomarItemType::kTriggC:
    case LomarItemType::kGlueC:
    case LomarItemType::kDispC:
    case LomarItemType::kArcC:
    case LomarItemType::kUserDefinedCircular:
        return true;
    default:
        return false;
    }
}

bool IsPaintBuilder(int type)
{
    return type == LomarItemType::kPaintL || type == LomarItemType::kPaintLSync;
}

// External axis values from here on mark an axis that is not used.
constexpr double kAxisUnused = 1000000;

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

kvmath::CVector3 ShiftedInY(const kvmath::CVector3& position, double shift)
{
    return {position.GetX(), position.GetY() + shift, position.GetZ()};
}

// A transformation in millimetres as the node's translation in metres and its rotation.
void Place(SoTransform* node, const kvmath::CTransformationMatrix& transformation)
{
    node->translation.setValue(SceneMarkers::ToScene(transformation.GetTranslation()));
    double quaternion[4];
    transformation.GetQuaternion(quaternion);
    node->rotation.setValue(
        SbRotation(float(quaternion[1]), float(quaternion[2]), float(quaternion[3]), float(quaternion[0])));
}

SoTransform* NewPlacement(const kvmath::CTransformationMatrix& transformation)
{
    auto* placement = new SoTransform;
    Place(placement, transformation);
    return placement;
}

void AddSegment(SoGroup* group, const kvmath::CVector3& from, const kvmath::CVector3& to)
{
    group->addChild(TwoPoints(from, to));
    group->addChild(new SoLineSet);
}

} // namespace

CInventorLomarDocument::CInventorLomarDocument()
    : m_nDisplayFlags(SceneDisplayFlags::kDefault),
      m_pProgramNode(KeptSeparator("LomarProgram")),
      m_pWorkpieceNode(KeptSeparator("Workpiece")),
      m_pRcsTrackNode(KeptSeparator("RcsTrack")),
      m_pFloorNode(KeptSeparator("Floor")),
      m_pSelectionNode(KeptSeparator("Selection")),
      m_pCCStartNode(KeptSeparator("CCStart")),
      m_pProceedCCNode(KeptSeparator("ProceedCC")),
      m_pMoveCCPosNode(KeptSeparator("MoveCCPos")),
      m_pToolNode(KeptSeparator(nullptr)),
      m_pWorkobjectNode(KeptSeparator("Workobject")),
      m_pToolSwitch(KeptSwitch()),
      m_pWorkpieceSwitch(KeptSwitch()),
      m_pFrameNode(KeptSeparator("Frame")),
      m_pSelectionFrameNode(KeptSeparator("Frame")),
      m_pVisualizationNode(nullptr)
{
    m_pToolNode->addChild(m_pToolSwitch);
    m_pWorkpieceSwitch->addChild(m_pWorkpieceNode);
    BuildFrameGlyph();
    m_pVisualizationNode = KeptSeparator("Visualization");
    CInventorLomarDocument::OnNewDocument();
}

CInventorLomarDocument::~CInventorLomarDocument()
{
    m_Applicators.DeleteAll();
    for (SoGroup* node : std::initializer_list<SoGroup*>{
             m_pProgramNode, m_pWorkpieceNode, m_pCCStartNode, m_pProceedCCNode, m_pMoveCCPosNode, m_pSelectionNode,
             m_pRcsTrackNode, m_pFloorNode, m_pToolNode, m_pWorkobjectNode, m_pFrameNode, m_pSelectionFrameNode,
             m_pToolSwitch, m_pWorkpieceSwitch, m_pVisualizationNode})
        Release(node);
}

bool CInventorLomarDocument::OnNewDocument()
{
    if (!CLomarDocument::OnNewDocument())
        return false;
    if (IvfGetDocSceneGraph() != nullptr)
        return true;
    SoSeparator* root = NewSeparator(nullptr);
    IvfSetSceneGraph(root);
    root->addChild(SceneMarkers::NewMaterial(0.8f, 0.8f, 0.8f));
    for (SoNode* child : std::initializer_list<SoNode*>{m_pProgramNode, m_pWorkpieceSwitch, m_pSelectionNode,
                                                        m_pRcsTrackNode, m_pFloorNode, m_pCCStartNode, m_pProceedCCNode,
                                                        m_pMoveCCPosNode, m_pWorkobjectNode, m_pVisualizationNode})
        root->addChild(child);
    root->addChild(NewEventCallback());
    return true;
}

void CInventorLomarDocument::NotifyItem(int kind, int origin, CLomar_Item* item, const std::string& parentName)
{
    std::string parent = parentName;
    if (parent.empty() && item != nullptr) {
        parent = GetProgram().GetModuleNameOf(item->GetName());
        if (parent.empty())
            if (CLomar_Item* block = GetProgram().FindBlockContainingLine(item->GetLine()))
                parent = block->GetName();
    }
    CLomarDocument::NotifyItem(kind, origin, item, parentName);
    if (!m_bSceneUpdate || !HasGraphicView())
        return;
    ChangeSelection(kind, origin, item, parent);
    if (kind >= CHint::kDelete && kind <= CHint::kModify && !IsModelActive())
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
        if (item != nullptr && IsMovement(*item)) {
            UpdateModifiedMovement(*item, parent);
            return;
        }
        RebuildProgramNode();
        break;
    case CHint::kSyncStopped:
        ShowSynchronizationDisabled();
        return;
    default:
        return;
    }
    if (item != nullptr && (item->GetType() == LomarItemType::kWObj || item->GetType() == LomarItemType::kModule))
        BuildWorkObjectFrames();
}

void CInventorLomarDocument::ShiftLines(int line, int delta, int origin)
{
    if (std::abs(delta) <= 1) {
        CLomarDocument::ShiftLines(line, delta, origin);
        return;
    }
    const unsigned char sceneUpdate = m_bSceneUpdate;
    m_bSceneUpdate = 0;
    CLomarDocument::ShiftLines(line, delta, origin);
    m_bSceneUpdate = sceneUpdate;
    RebuildProgramNode();
}

int CInventorLomarDocument::RebuildProgramNode()
{
    BuildFrameGlyph();
    m_pProgramNode->removeAllChildren();
    if (IsModelActive()) {
        ClearOutputWindow();
        const CLomar_Program& program = GetProgram();
        for (int index = 0; index < program.GetModuleCount(); ++index)
            if (program.GetModuleAt(index)->GetMoveCount() > 0)
                BuildModuleGroup(*program.GetModuleAt(index));
    }
    m_pSetCCStart = FindColorChangeInstruction("SetCCStart");
    m_pProceedCC = FindColorChangeInstruction("ProceedCC");
    m_pMoveCCPos = FindColorChangeInstruction("MoveCCPos");
    BuildColorChangeMarkers();
    return 0;
}

void CInventorLomarDocument::BuildModuleGroup(const CLomar_Module& module)
{
    if (module.GetRoutineCount() == 0)
        return;
    const bool filterOn = IsFiltered(module.GetName());
    SoSeparator* moduleGroup = NewSeparator(module.GetName().c_str());
    for (int index = 0; index < module.GetRoutineCount(); ++index) {
        const CLomar_Routine& routine = *module.GetRoutineAt(index);
        if (routine.GetMoveCount() == 0)
            continue;
        SoSeparator* routineGroup = NewRoutineGroup(routine.GetName());
        BuildRoutineGroup(routine, routineGroup, filterOn);
        moduleGroup->addChild(routineGroup);
    }
    m_pProgramNode->addChild(moduleGroup);
}

bool CInventorLomarDocument::IsFiltered(const std::string& name) const
{
    return !m_ViewFilter.empty() && std::find(m_ViewFilter.begin(), m_ViewFilter.end(), name) == m_ViewFilter.end();
}

void CInventorLomarDocument::SetUpEquipment(CProcessEquipment& equipment) const
{
    equipment.SetApplicatorCount(GetApplicatorCount());
    int current = 1;
    if (m_Applicators.GetCount() > 0 || m_nMachineType == 512 || ((m_nMachineType & 16) && HasSideOffset()))
        current = -1;
    else if (m_nMachineType == 256 || m_nMachineType == 1024)
        current = 2;
    equipment.SetCurrentApplicator(current);
}

void CInventorLomarDocument::BuildRoutineGroup(const CLomar_Routine& routine, SoSeparator* group, bool filterOn)
{
    CProcessEquipment equipment;
    SetUpEquipment(equipment);
    if ((filterOn && IsFiltered(routine.GetName())) || routine.GetMoveCount() == 0)
        return;
    CLomar_Move* previous = nullptr;
    for (int index = 0; index < routine.GetInstructionCount(); ++index) {
        CLomar_Instruction* instruction = routine.GetInstructionAt(index);
        auto* move = IsMovement(*instruction) ? dynamic_cast<CLomar_Move*>(instruction) : nullptr;
        if (move == nullptr) {
            equipment.ApplySetBrush(*instruction);
            continue;
        }
        SoSeparator* movementGroup = NewSeparator("Movement");
        BuildMovementNode(*move, movementGroup, equipment, previous);
        group->addChild(movementGroup);
        previous = move;
    }
    if (m_nDisplayFlags & SceneDisplayFlags::kRoutineNames)
        AddRoutineLabel(routine, group);
}

void CInventorLomarDocument::AddRoutineLabel(const CLomar_Routine& routine, SoSeparator* group)
{
    auto* translation = new SoTranslation;
    translation->translation.setValue(
        SceneMarkers::ToScene(LomarTargetMatrix::Position(routine.GetMoveAt(0)->GetToPointInWorld(GetProgram()))));
    group->addChild(translation);
    group->addChild(SceneMarkers::NewMaterial(0.3f, 0.3f, 0.3f));
    auto* text = new SoText2;
    text->justification.setValue(SoText2::RIGHT);
    text->string.setValue(("  " + routine.GetName()).c_str());
    group->addChild(text);
}

void CInventorLomarDocument::BuildMovementNode(CLomar_Move& move, SoSeparator* group, CProcessEquipment& equipment,
                                               CLomar_Move* previous)
{
    const int type = move.GetType();
    if (IsCircularBuilder(type)) {
        BuildCircularMovement(move, group, equipment, previous);
    } else if (IsPaintBuilder(type)) {
        equipment.FlushEventsInto(move);
        BuildPaintMovement(move, group, equipment, previous);
    } else {
        BuildLinearMovement(move, group, equipment, previous);
    }
    if (m_nDisplayFlags & SceneDisplayFlags::kBrushes)
        ApplyProcessSwitch(move, group, equipment);
    BuildMachinePaths(move, group, equipment, previous);
}

void CInventorLomarDocument::AddPathGroupContent(SoSeparator* path, const CLomarRobtarget& start,
                                                 const CLomarRobtarget& end, int brush)
{
    const kvmath::CVector3 from = LomarTargetMatrix::Position(start);
    const kvmath::CVector3 to = LomarTargetMatrix::Position(end);
    BrushMaterial::AddBrushMaterial(path, brush, true, m_BrushColors);
    path->addChild(TwoPoints(from, to));
    path->addChild(new SoLineSet);
    SceneMarkers::AddMoveDirection(path, from, to, m_dMoveDirSize, m_nDisplayFlags);
}

void CInventorLomarDocument::BuildLinearMovement(CLomar_Move& move, SoSeparator* group, CProcessEquipment& equipment,
                                                 CLomar_Move* previous)
{
    group->setName("MoveL");
    SoSeparator* point = NewSeparator("M1");
    const CLomarRobtarget end = move.GetToPointInWorld(GetProgram());
    if (previous != nullptr) {
        SoSeparator* path = NewSeparator("MoveLine");
        if (m_nDisplayFlags & SceneDisplayFlags::kPath)
            AddPathGroupContent(path, previous->GetToPointInWorld(GetProgram()), end, equipment.GetCurrentBrush());
        point->addChild(path);
    }
    if (m_nDisplayFlags & SceneDisplayFlags::kTargetMarker)
        AddTargetMarker(MarkerTarget(move, GetProgram(), CLomar_Move::kToPoint), point,
                        SceneMarkers::GetZoneRadius(move.GetZone()));
    group->addChild(point);
}

void CInventorLomarDocument::BuildCircularMovement(CLomar_Move& move, SoSeparator* group,
                                                   CProcessEquipment& equipment, CLomar_Move* previous)
{
    group->setName("MoveC");
    SoSeparator* circlePoint = NewSeparator("M1");
    SoSeparator* endPoint = NewSeparator("M2");
    const CLomarRobtarget circle = move.GetTargetInWorld(GetProgram(), CLomar_Move::kCirPoint);
    const CLomarRobtarget end = move.GetToPointInWorld(GetProgram());
    if (m_nDisplayFlags & SceneDisplayFlags::kTargetMarker) {
        const double radius = SceneMarkers::GetZoneRadius(move.GetZone());
        AddTargetMarker(MarkerTarget(move, GetProgram(), CLomar_Move::kCirPoint), circlePoint, radius);
        AddTargetMarker(MarkerTarget(move, GetProgram(), CLomar_Move::kToPoint), endPoint, radius);
    }
    if (m_nDisplayFlags & SceneDisplayFlags::kPath) {
        SoSeparator* toCircle = NewSeparator("MoveLine");
        SoSeparator* toEnd = NewSeparator("MoveLine");
        auto* dashed = new SoDrawStyle;
        dashed->style.setValue(SoDrawStyle::LINES);
        dashed->linePattern.setValue(kDashedLine);
        toCircle->addChild(dashed);
        toEnd->addChild(dashed);
        BrushMaterial::AddBrushMaterial(toCircle, equipment.GetCurrentBrush(), true, m_BrushColors);
        BrushMaterial::AddBrushMaterial(toEnd, equipment.GetCurrentBrush(), false, m_BrushColors);
        if (previous != nullptr) {
            const CLomarRobtarget start = previous->GetToPointInWorld(GetProgram());
            toCircle->addChild(TwoPoints(LomarTargetMatrix::Position(start), LomarTargetMatrix::Position(circle)));
            if (auto* circular = dynamic_cast<CLomar_MoveC*>(&move))
                SceneArc::AppendSegments(toCircle, *circular, GetProgram(), start);
        }
        toEnd->addChild(TwoPoints(LomarTargetMatrix::Position(circle), LomarTargetMatrix::Position(end)));
        circlePoint->addChild(toCircle);
        endPoint->addChild(toEnd);
    }
    group->addChild(circlePoint);
    group->addChild(endPoint);
}

void CInventorLomarDocument::BuildPaintMovement(CLomar_Move& move, SoSeparator* group, CProcessEquipment& equipment,
                                                CLomar_Move* previous)
{
    group->setName("PaintL");
    SoSeparator* point = NewSeparator("M1");
    SoSeparator* path = NewSeparator("MoveLine");
    const CLomar_Program& program = GetProgram();
    const CLomarRobtarget end = move.GetToPointInWorld(program);
    if (m_nDisplayFlags & SceneDisplayFlags::kPath) {
        const CLomarRobtarget start = previous != nullptr ? previous->GetToPointInWorld(program) : end;
        const CLomarToolData* previousTool = previous != nullptr ? FindToolData(previous->GetTool()) : nullptr;
        const CLomarToolData* tool = previous != nullptr ? FindToolData(move.GetTool()) : nullptr;
        const bool brushesShown = (m_nDisplayFlags & SceneDisplayFlags::kBrushes) != 0;
        CLomarRobtarget segmentStart = start;
        kvmath::CVector3 current = LomarTargetMatrix::Position(start);
        double distance = 0;
        auto* paint = dynamic_cast<CLomar_PaintL*>(&move);
        int events = 0;
        if (paint != nullptr) {
            paint->CollectLinkedEvents(nullptr);
            paint->SortPathEvents(program, &start, nullptr);
            paint->SortLinkedEvents(program, &start, nullptr);
            paint->RenumberEvents(program, &start, nullptr);
            events = paint->GetLinkedEventCount();
        }
        BrushMaterial::AddBrushMaterial(path, brushesShown ? equipment.GetCurrentBrush() : 0, true, m_BrushColors);
        if (events >= 1) {
            SoSeparator* eventMarkers = NewSeparator("Event");
            SoSeparator* setBrushMarkers = NewSeparator("SetBrush");
            for (int index = 0; index < events && previous != nullptr; ++index) {
                const std::unique_ptr<CLomarEventData> event = paint->GetLinkedEventData(index);
                if (!event)
                    continue;
                const kvmath::CVector3 fires = paint->GetEventPoint(program, event.get(), start);
                AddSegment(path, current, fires);
                distance += (fires - current).Length();
                const CLomarRobtarget reached = move.GetPointAtDistance(program, &start, distance);
                const int brush = brushesShown ? static_cast<int>(event->GetBrushNo().GetValue()) : 0;
                const int applicator = static_cast<int>(event->GetFourth().GetValue());
                if (m_nDisplayFlags & SceneDisplayFlags::kTriggers) {
                    const bool ownEvent = event->GetFifth().GetValue() == 0;
                    const bool otherApplicator = m_Applicators.GetCount() > 0
                                                     ? applicator != 0
                                                     : applicator != 0 && applicator != equipment.GetCurrentApplicator();
                    if (ownEvent || !otherApplicator)
                        SceneMarkers::AddPointMarker(ownEvent ? eventMarkers : setBrushMarkers,
                                                     SceneMarkers::ToScene(fires), std::to_string(brush));
                }
                if (m_nDisplayFlags & SceneDisplayFlags::kMachineMovements)
                    BuildApplicatorPaths(path, setBrushMarkers, segmentStart, reached, previousTool, previousTool,
                                         applicator, equipment, brush);
                move.SetApplicatorBrush(brush, applicator);
                equipment.SetApplicatorBrush(brush, applicator);
                const bool ownBrush = brushesShown && m_Applicators.GetCount() == 0;
                BrushMaterial::AddBrushMaterial(path, ownBrush ? equipment.GetCurrentBrush() : 0, false, m_BrushColors);
                current = fires;
                segmentStart = reached;
            }
            point->addChild(setBrushMarkers);
            point->addChild(eventMarkers);
        }
        if (previous != nullptr) {
            const kvmath::CVector3 to = LomarTargetMatrix::Position(end);
            AddSegment(path, current, to);
            if (m_nDisplayFlags & SceneDisplayFlags::kMachineMovements)
                BuildApplicatorPaths(path, nullptr, segmentStart, end, previousTool, tool, 0, equipment, 0);
            SceneMarkers::AddMoveDirection(path, LomarTargetMatrix::Position(start), to, m_dMoveDirSize,
                                           m_nDisplayFlags);
        }
    }
    point->addChild(path);
    if (m_nDisplayFlags & SceneDisplayFlags::kTargetMarker)
        AddTargetMarker(MarkerTarget(move, program, CLomar_Move::kToPoint), point,
                        SceneMarkers::GetZoneRadius(move.GetZone()));
    group->addChild(point);
}

void CInventorLomarDocument::ApplyProcessSwitch(CLomar_Move& move, SoSeparator* group, CProcessEquipment& equipment)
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
    BrushMaterial::AddBrushMaterial(group, equipment.GetCurrentBrush(), false, m_BrushColors);
}

void CInventorLomarDocument::BuildMachinePaths(CLomar_Move& move, SoSeparator* group, CProcessEquipment& equipment,
                                               CLomar_Move* previous)
{
    const bool plainRobot = m_Applicators.GetCount() == 0 && m_nMachineType == 1;
    if (plainRobot || !(m_nDisplayFlags & SceneDisplayFlags::kMachineMovements) || previous == nullptr ||
        !HasMachinePaths(move.GetType()))
        return;
    const CLomar_Program& program = GetProgram();
    BuildApplicatorPaths(group, nullptr, previous->GetToPointInWorld(program), move.GetToPointInWorld(program),
                         FindToolData(previous->GetTool()), FindToolData(move.GetTool()), 0, equipment, 0);
}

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
            ++applicator;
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
    const kvmath::CVector3 halfOffset(m_dSideOffsetX / 2, m_dSideOffsetY / 2, m_dSideOffsetZ / 2);
    const kvmath::CVector3 from = LomarTargetMatrix::Position(start);
    const kvmath::CVector3 to = LomarTargetMatrix::Position(end);
    AddApplicatorPath(paths, markers, from + halfOffset, to + halfOffset, ApplicatorPathBrush(equipment, 1),
                      eventApplicator == 1, eventBrush);
    AddApplicatorPath(paths, markers, from - halfOffset, to - halfOffset, ApplicatorPathBrush(equipment, 2),
                      eventApplicator == 2, eventBrush);
}

void CInventorLomarDocument::AddBellPaths(SoGroup* paths, SoGroup* markers, const CLomarRobtarget& start,
                                          const CLomarRobtarget& end, const CLomarToolData* startTool,
                                          const CLomarToolData* endTool, int eventApplicator,
                                          const CProcessEquipment& equipment)
{
    const double spacing = CMachine::ExternalAxis(start, 0);
    const double endSpacing = CMachine::ExternalAxis(end, 0);
    if (!(spacing < kAxisUnused && endSpacing < kAxisUnused))
        return;
    const kvmath::CVector3 from = LomarTargetMatrix::Position(start);
    const kvmath::CVector3 to = LomarTargetMatrix::Position(end);
    const auto bell = [&](const kvmath::CVector3& bellFrom, const kvmath::CVector3& bellTo, int number) {
        AddApplicatorPath(paths, markers, bellFrom, bellTo, ApplicatorPathBrush(equipment, number),
                          eventApplicator == number, equipment.GetBrush(number));
    };
    switch (m_nMachineType) {
    case 256:
    case 1024:
        bell(ShiftedInY(from, spacing), ShiftedInY(to, endSpacing), 1);
        bell(ShiftedInY(from, -spacing), ShiftedInY(to, -endSpacing), 3);
        break;
    case 512: {
        bell(ShiftedInY(from, spacing / 2), ShiftedInY(to, endSpacing / 2), 2);
        bell(ShiftedInY(from, -spacing / 2), ShiftedInY(to, -endSpacing / 2), 3);
        if (!(CMachine::ExternalAxis(start, 1) < kAxisUnused && CMachine::ExternalAxis(end, 1) < kAxisUnused))
            break;
        kvmath::CTransformationMatrix startFrame;
        kvmath::CTransformationMatrix endFrame;
        CMachine::GetMachineFrame(startFrame, &start, startTool);
        CMachine::GetMachineFrame(endFrame, &end, endTool);
        const kvmath::CVector3 outerFrom = startFrame.GetTranslation();
        const kvmath::CVector3 outerTo = endFrame.GetTranslation();
        bell(ShiftedInY(outerFrom, 1.5 * spacing), ShiftedInY(outerTo, 1.5 * endSpacing), 1);
        bell(ShiftedInY(outerFrom, -1.5 * spacing), ShiftedInY(outerTo, -1.5 * endSpacing), 4);
        break;
    }
    default:
        break;
    }
}

void CInventorLomarDocument::AddApplicatorPath(SoGroup* paths, SoGroup* markers, const kvmath::CVector3& from,
                                               const kvmath::CVector3& to, int brush, bool marked, int markerBrush)
{
    BrushMaterial::AddBrushMaterial(paths, brush, false, m_BrushColors);
    AddSegment(paths, from, to);
    if (marked && markers != nullptr && (m_nDisplayFlags & SceneDisplayFlags::kTriggers))
        SceneMarkers::AddPointMarker(markers, SceneMarkers::ToScene(to), std::to_string(markerBrush));
}

int CInventorLomarDocument::ApplicatorPathBrush(const CProcessEquipment& equipment, int applicator) const
{
    return (m_nDisplayFlags & SceneDisplayFlags::kBrushes) ? equipment.GetBrush(applicator) : -1;
}

const CLomarToolData* CInventorLomarDocument::FindToolData(const std::string& name) const
{
    const auto* declaration = dynamic_cast<const CLomar_ToolData*>(GetProgram().FindItem(name));
    return declaration != nullptr ? &declaration->GetValue() : nullptr;
}

bool CInventorLomarDocument::HasSideOffset() const
{
    return m_dSideOffsetX != 0 || m_dSideOffsetY != 0 || m_dSideOffsetZ != 0;
}

void CInventorLomarDocument::AddTargetMarker(const CLomarRobtarget& target, SoGroup* parent, double zoneRadius)
{
    SoSeparator* marker = NewSeparator("Target");
    auto* transform = new SoTransform;
    transform->translation.setValue(SceneMarkers::ToScene(LomarTargetMatrix::Position(target)));
    transform->rotation.setValue(SceneRotation(target));
    marker->addChild(transform);
    if (m_nDisplayFlags & SceneDisplayFlags::kTargets)
        marker->addChild(m_pFrameNode);
    if (m_nDisplayFlags & SceneDisplayFlags::kTargetNames) {
        marker->addChild(SceneMarkers::NewMaterial(0.3f, 0.3f, 0.3f));
        auto* text = new SoText2;
        const std::string name = target.GetName();
        text->string.setValue(("  " + (name.empty() ? std::string("*") : name)).c_str());
        marker->addChild(text);
    }
    SceneMarkers::AddZoneSphere(marker, zoneRadius, m_nDisplayFlags);
    parent->addChild(marker);
}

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
    CProcessEquipment equipment;
    SetUpEquipment(equipment);
    RebuildMovementGroup(*routine, routineGroup, index, equipment);
    if (index + 1 < routine->GetMoveCount() && index + 1 < routineGroup->getNumChildren())
        RebuildMovementGroup(*routine, routineGroup, index + 1, equipment);
}

void CInventorLomarDocument::RebuildMovementGroup(const CLomar_Routine& routine, SoSeparator* routineGroup, int index,
                                                  CProcessEquipment& equipment)
{
    auto* movementGroup = static_cast<SoSeparator*>(routineGroup->getChild(index));
    auto* point = movementGroup->getNumChildren() > 0 ? dynamic_cast<SoGroup*>(movementGroup->getChild(0)) : nullptr;
    auto* path = dynamic_cast<SoGroup*>(SceneMarkers::FindChildByName(point, "MoveLine"));
    if (auto* label = dynamic_cast<SoLabel*>(SceneMarkers::FindChildByName(path, "StartBrush"))) {
        int brush = 0;
        if (std::sscanf(label->label.getValue().getString(), "%i", &brush) == 1)
            equipment.SetApplicatorBrush(brush, 0);
    }
    CLomar_Move* move = routine.GetMoveAt(index);
    CLomar_Move* previous = index > 0 ? routine.GetMoveAt(index - 1) : nullptr;
    const int first = previous != nullptr ? routine.FindInstructionIndexByLine(previous->GetLine()) + 1 : 0;
    const int last = routine.FindInstructionIndexByLine(move->GetLine());
    for (int instruction = first; instruction < last; ++instruction)
        equipment.ApplySetBrush(*routine.GetInstructionAt(instruction));
    movementGroup->removeAllChildren();
    BuildMovementNode(*move, movementGroup, equipment, previous);
}

SoSeparator* CInventorLomarDocument::FindModuleGroup(const std::string& moduleName) const
{
    return dynamic_cast<SoSeparator*>(SceneMarkers::FindChildByName(m_pProgramNode, moduleName));
}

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
        if (CLomar_Module* module = program.FindModule(parentName))
            BuildModuleGroup(*module);
        return;
    }
    const CLomar_Routine* routine = program.FindRoutine(item.GetName());
    if (routine != nullptr && routine->GetMoveCount() > 0) {
        SoSeparator* routineGroup = NewRoutineGroup(routine->GetName());
        BuildRoutineGroup(*routine, routineGroup, false);
        moduleGroup->addChild(routineGroup);
    }
}

void CInventorLomarDocument::UpdateItemOfRoutine(CLomar_Item* item, const std::string& parentName, bool inserted)
{
    if (item == nullptr || item->GetType() == 0 || parentName.empty()) {
        RebuildProgramNode();
        return;
    }
    const CLomar_Program& program = GetProgram();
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
    routineGroup->removeAllChildren();
    BuildRoutineGroup(*routine, routineGroup, true);
}

void CInventorLomarDocument::PruneProgramNode()
{
    const auto listed = [this](const SoNode* node) {
        return std::find(m_ViewFilter.begin(), m_ViewFilter.end(), node->getName().getString()) != m_ViewFilter.end();
    };
    for (int module = 0; module < m_pProgramNode->getNumChildren(); ++module) {
        auto* moduleGroup = static_cast<SoGroup*>(m_pProgramNode->getChild(module));
        if (moduleGroup->getNumChildren() == 0 || listed(moduleGroup))
            continue;
        for (int routine = moduleGroup->getNumChildren() - 1; routine >= 0; --routine) {
            auto* routineGroup = static_cast<SoGroup*>(moduleGroup->getChild(routine));
            if (routineGroup->getNumChildren() > 0 && !listed(routineGroup))
                moduleGroup->removeChild(routine);
        }
    }
}

void CInventorLomarDocument::ShowSynchronizationDisabled()
{
    m_pProgramNode->removeAllChildren();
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

int CInventorLomarDocument::ApplyDisplayFlags()
{
    if (!IsModelActive()) {
        m_pWorkobjectNode->removeAllChildren();
        m_pProgramNode->removeAllChildren();
        return 0;
    }
    RebuildProgramNode();
    BuildWorkObjectFrames();
    const int shown = (m_nDisplayFlags & SceneDisplayFlags::kCadData) ? SO_SWITCH_ALL : SO_SWITCH_NONE;
    m_pToolSwitch->whichChild.setValue(shown);
    m_pWorkpieceSwitch->whichChild.setValue(shown);
    return 0;
}

void CInventorLomarDocument::BuildFrameGlyph()
{
    SceneMarkers::FillFrameGlyph(m_pFrameNode, m_dAxisLength, m_bUse3DBasisFrame != 0, true);
    SceneMarkers::FillFrameGlyph(m_pSelectionFrameNode, m_dAxisLength, m_bUse3DBasisFrame != 0, false);
}

void CInventorLomarDocument::BuildWorkObjectFrames()
{
    m_pWorkobjectNode->removeAllChildren();
    if (!(m_nDisplayFlags & SceneDisplayFlags::kWorkobjects))
        return;
    const auto addFrame = [this](const kvmath::CTransformationMatrix& frame, const std::string& name) {
        SoSeparator* separator = NewSeparator(nullptr);
        auto* transform = new SoTransform;
        transform->translation.setValue(SceneMarkers::ToScene(frame.GetTranslation()));
        double quaternion[4];
        frame.GetQuaternion(quaternion);
        transform->rotation.setValue(SbRotation(float(quaternion[1]), float(quaternion[2]), float(quaternion[3]),
                                                float(quaternion[0])));
        separator->addChild(transform);
        separator->addChild(m_pFrameNode);
        separator->addChild(SceneMarkers::NewMaterial(0.3f, 0.3f, 0.3f));
        auto* text = new SoText2;
        text->string.setValue(("  " + name).c_str());
        separator->addChild(text);
        m_pWorkobjectNode->addChild(separator);
    };
    const CLomar_Program& program = GetProgram();
    for (int module = 0; module < program.GetModuleCount(); ++module) {
        const CLomar_Module& current = *program.GetModuleAt(module);
        for (int n = 0; n < current.CountDataOfType("wobjdata"); ++n)
            if (auto* wobj = dynamic_cast<CLomar_WObj*>(current.GetDataOfTypeAt("wobjdata", n)))
                addFrame(wobj->GetFrameMatrix(), wobj->GetName());
    }
    addFrame(kvmath::CTransformationMatrix(), "wobj0");
}

int CInventorLomarDocument::AddWorkpiece(const std::string& path)
{
    if (!std::ifstream(path).is_open()) {
        ShowFileError(path);
        return 0;
    }
    std::string name;
    for (int number = 0;; ++number) {
        name = path + platform::NumberText::format(kNumberSuffix, number);
        if (std::find(m_WorkpieceNames.begin(), m_WorkpieceNames.end(), name) == m_WorkpieceNames.end())
            break;
    }
    SoSeparator* scene = ReadSceneFile(path);
    if (scene == nullptr) {
        ShowFileError(path);
        return 0;
    }
    m_WorkpieceNames.push_back(name);
    SoSeparator* workpiece = NewSeparator(nullptr);
    auto* transform = new SoTransform;
    transform->setName("Transform");
    workpiece->addChild(transform);
    auto* label = new SoLabel;
    label->setName("Name");
    label->label.setValue(name.c_str());
    workpiece->addChild(label);
    auto* hints = new SoShapeHints;
    hints->vertexOrdering.setValue(SoShapeHints::CLOCKWISE);
    hints->shapeType.setValue(SoShapeHints::UNKNOWN_SHAPE_TYPE);
    workpiece->addChild(hints);
    workpiece->addChild(scene);
    m_pWorkpieceNode->addChild(workpiece);
    return 1;
}

SoSeparator* CInventorLomarDocument::ReadSceneFile(const std::string& path)
{
    BeginWaitCursor();
    SoSeparator* scene = IvfReadAll(path);
    EndWaitCursor();
    return scene;
}

void CInventorLomarDocument::ShowFileError(const std::string& path) const
{
    platform::PromptService::current().messageBox(platform::NumberText::format(kFileError, path.c_str()),
                                                   kErrorCaption, MB_OK | MB_ICONERROR);
}

int CInventorLomarDocument::RemoveWorkpiece(const std::string& name)
{
    for (int index = 0; index < m_pWorkpieceNode->getNumChildren(); ++index) {
        if (GetWorkpieceName(index) != name)
            continue;
        m_pWorkpieceNode->removeChild(index);
        m_WorkpieceNames.erase(std::remove(m_WorkpieceNames.begin(), m_WorkpieceNames.end(), name),
                               m_WorkpieceNames.end());
        return 1;
    }
    return 0;
}

int CInventorLomarDocument::GetWorkpieceCount() const
{
    return m_pWorkpieceNode->getNumChildren();
}

std::string CInventorLomarDocument::GetWorkpieceName(int index) const
{
    if (index < 0 || index >= m_pWorkpieceNode->getNumChildren())
        return {};
    auto* label = dynamic_cast<SoLabel*>(
        SceneMarkers::FindChildByName(static_cast<SoGroup*>(m_pWorkpieceNode->getChild(index)), "Name"));
    return label != nullptr ? label->label.getValue().getString() : std::string();
}

SoSeparator* CInventorLomarDocument::FindWorkpiece(const std::string& name) const
{
    const bool bare = name.find('(') == std::string::npos;
    const std::string firstCopy = name + platform::NumberText::format(kNumberSuffix, 0);
    for (int index = 0; index < m_pWorkpieceNode->getNumChildren(); ++index) {
        const std::string label = GetWorkpieceName(index);
        if (label == name || (bare && label == firstCopy))
            return static_cast<SoSeparator*>(m_pWorkpieceNode->getChild(index));
    }
    return nullptr;
}

SoNode* CInventorLomarDocument::FindWorkpieceTransform(const std::string& name) const
{
    return SceneMarkers::FindChildByName(FindWorkpiece(name), "Transform");
}

std::unique_ptr<kvmath::CTransformationMatrix> CInventorLomarDocument::GetWorkpieceTransform(
    const std::string& name) const
{
    auto* transform = dynamic_cast<SoTransform*>(FindWorkpieceTransform(name));
    if (transform == nullptr)
        return nullptr;
    auto matrix = std::make_unique<kvmath::CTransformationMatrix>();
    float x = 0, y = 0, z = 0, w = 1;
    transform->rotation.getValue().getValue(x, y, z, w);
    matrix->SetRotationQuaternion(w, x, y, z);
    const SbVec3f translation = transform->translation.getValue();
    matrix->SetTranslationXYZ(translation[0] * 1000.0, translation[1] * 1000.0, translation[2] * 1000.0);
    return matrix;
}

int CInventorLomarDocument::SetWorkpieceTransform(const std::string& name,
                                                  const kvmath::CTransformationMatrix& transform)
{
    auto* node = dynamic_cast<SoTransform*>(FindWorkpieceTransform(name));
    if (node == nullptr)
        return 0;
    Place(node, transform);
    return 1;
}

double CInventorLomarDocument::GetWorkpieceScale(const std::string& name) const
{
    auto* transform = dynamic_cast<SoTransform*>(FindWorkpieceTransform(name));
    return transform != nullptr ? transform->scaleFactor.getValue()[0] * 100.0 : 100.0;
}

int CInventorLomarDocument::SetWorkpieceScale(const std::string& name, double percent)
{
    auto* transform = dynamic_cast<SoTransform*>(FindWorkpieceTransform(name));
    if (transform == nullptr)
        return 0;
    const float factor = SceneMarkers::FiniteOrZero(percent * 0.01);
    transform->scaleFactor.setValue(factor, factor, factor);
    return 1;
}

std::string CInventorLomarDocument::GetProfileFolder(const char* entry)
{
    auto* app = platform::app::AfxGetApp();
    return app != nullptr ? app->GetProfileString("Directories\\", entry, "") : std::string();
}

int CInventorLomarDocument::OpenWorkpieceFile()
{
    platform::FileDialogRequest request;
    request.title = "Workpiece - Files";
    request.filter = kCadFilter;
    request.flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    request.initialFolder = GetProfileFolder("Workpiece");
    int added = 0;
    if (const std::optional<std::string> chosen = platform::PromptService::current().openFileDialog(request)) {
        added = AddWorkpiece(*chosen);
        if (added == 1)
            SetModifiedFlag(true);
    }
    m_nDisplayFlags |= SceneDisplayFlags::kCadData;
    ApplyDisplayFlags();
    return added;
}

void CInventorLomarDocument::OpenToolFile()
{
    SetModifiedFlag(true);
    m_pToolNode->removeAllChildren();
    m_strToolFile.clear();
    platform::FileDialogRequest request;
    request.title = "VRML - Files";
    request.filter = kCadFilter;
    request.flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    request.initialFolder = GetProfileFolder("Tool");
    if (const std::optional<std::string> chosen = platform::PromptService::current().openFileDialog(request))
        LoadToolModel(*chosen);
    m_nDisplayFlags |= SceneDisplayFlags::kCadData;
    ApplyDisplayFlags();
}

void CInventorLomarDocument::LoadToolModel(const std::string& path)
{
    m_pToolSwitch->removeAllChildren();
    m_pToolNode->removeAllChildren();
    m_pToolNode->addChild(m_pToolSwitch);
    m_strToolFile.clear();
    const int frameKnownBefore = m_bToolFrameKnown;
    m_bToolFrameKnown = 0;
    if (!std::ifstream(path).is_open()) {
        ShowFileError(path);
        return;
    }
    if (SoSeparator* scene = ReadSceneFile(path)) {
        m_pToolSwitch->addChild(scene);
        m_strToolFile = path;
    } else {
        ShowFileError(path);
    }
    if (path.size() >= 3) {
        const std::string companion = path.substr(0, path.size() - 3) + "xml";
        kvshared::QorXmlAccess xml;
        xml.CreateQorXmlDocument();
        try {
            if (xml.LoadQorXmlDocument(std::u16string(companion.begin(), companion.end())) == 0)
                m_bToolFrameKnown = 1;
        } catch (const com::ComError&) {
            // The tool is then placed without its frame, as without the file.
        }
    }
    if (m_bToolFrameKnown != frameKnownBefore)
        UpdateSelectionNode();
}

SoSeparator* CInventorLomarDocument::NewTargetMarker(const kvmath::CVector3& position, const SbRotation& rotation,
                                                     bool withTool) const
{
    SoSeparator* marker = NewSeparator(nullptr);
    auto* style = new SoDrawStyle;
    style->lineWidth.setValue(3);
    marker->addChild(style);
    auto* transform = new SoTransform;
    transform->translation.setValue(SceneMarkers::ToScene(position));
    transform->rotation.setValue(rotation);
    marker->addChild(transform);
    marker->addChild(m_pSelectionFrameNode);
    if (withTool)
        marker->addChild(m_pToolNode);
    return marker;
}

void CInventorLomarDocument::AddSelectedTargetMarker(const CLomarRobtarget& target, SoGroup* parent,
                                                     const std::string& toolName)
{
    const SbRotation rotation = SceneRotation(target);
    const kvmath::CVector3 position = LomarTargetMatrix::Position(target);
    if (m_nMachineType == 1) {
        AddRobotTargetMarker(target, rotation, parent, toolName);
        return;
    }
    if ((m_nMachineType & 16) && HasSideOffset()) {
        const kvmath::CVector3 halfOffset(m_dSideOffsetX / 2, m_dSideOffsetY / 2, m_dSideOffsetZ / 2);
        parent->addChild(NewTargetMarker(position + halfOffset, rotation, true));
        parent->addChild(NewTargetMarker(position - halfOffset, rotation, true));
        return;
    }
    const double spacing = CMachine::ExternalAxis(target, 0);
    const bool spacingUsed = spacing < kAxisUnused;
    if (spacingUsed && (m_nMachineType == 256 || m_nMachineType == 1024)) {
        for (double shift : {0.0, spacing, -spacing})
            parent->addChild(NewTargetMarker(ShiftedInY(position, shift), rotation, true));
        return;
    }
    if (spacingUsed && (m_nMachineType == 512 || m_nMachineType == 2048)) {
        AddFourBellMarkers(target, rotation, parent, toolName);
        return;
    }
    parent->addChild(NewTargetMarker(position, rotation, true));
}

void CInventorLomarDocument::AddRobotTargetMarker(const CLomarRobtarget& target, const SbRotation& rotation,
                                                  SoGroup* parent, const std::string& toolName)
{
    const kvmath::CVector3 position = LomarTargetMatrix::Position(target);
    if (!m_bToolFrameKnown) {
        SoSeparator* marker = NewTargetMarker(position, rotation, m_Applicators.GetCount() == 0);
        for (auto place = m_Applicators.GetHeadPosition(); place != nullptr; place = m_Applicators.GetNext(place)) {
            const kvmath::CTransformationMatrix& transform = m_Applicators.GetAt(place)->m_Transform;
            SoSeparator* applicator = NewSeparator(nullptr);
            applicator->addChild(NewPlacement(transform));
            applicator->addChild(m_pToolNode);
            marker->addChild(applicator);
        }
        parent->addChild(marker);
        return;
    }
    kvmath::CTransformationMatrix toolFrame;
    SoSeparator* marker = NewTargetMarker(position, rotation, false);
    parent->addChild(marker);
    if (toolName.empty() || !FindToolFrame(toolName, toolFrame))
        return;
    marker->addChild(NewPlacement(toolFrame.GetInverse()));
    marker->addChild(m_pToolNode);
}

bool CInventorLomarDocument::FindToolFrame(const std::string& toolName, kvmath::CTransformationMatrix& frame) const
{
    frame.SetIdentity();
    const CLomar_Item* item = GetProgram().FindItem(toolName);
    // Without the program collector, a name the program does not declare finds no tool.
    if (item == nullptr)
        return false;
    if (const auto* tool = dynamic_cast<const CLomar_ToolData*>(item))
        frame = LomarPoseMatrix::FromPose(tool->GetValue().GetTFrame());
    return true;
}

void CInventorLomarDocument::AddFourBellMarkers(const CLomarRobtarget& target, const SbRotation& rotation,
                                                SoGroup* parent, const std::string& toolName)
{
    const kvmath::CVector3 position = LomarTargetMatrix::Position(target);
    const double spacing = CMachine::ExternalAxis(target, 0);
    parent->addChild(NewTargetMarker(ShiftedInY(position, spacing / 2), rotation, true));
    parent->addChild(NewTargetMarker(ShiftedInY(position, -spacing / 2), rotation, true));
    kvmath::CTransformationMatrix machineFrame;
    CMachine::GetMachineFrame(machineFrame, &target, FindToolData(toolName));
    const double tilt = CMachine::ExternalAxis(target, 1);
    const double angle = std::numbers::pi - (tilt < kAxisUnused ? tilt * std::numbers::pi / 180 : 0);
    const double aboutY[4] = {std::cos(angle / 2), 0, std::sin(angle / 2), 0};
    const double bellsDown[4] = {-0.707107, 0, 0, 0.707107};
    double outer[4];
    SceneMarkers::MultiplyQuaternions(outer, aboutY, bellsDown);
    const SbRotation outerRotation{float(outer[1]), float(outer[2]), float(outer[3]), float(outer[0])};
    for (double shift : {1.5 * spacing, -1.5 * spacing})
        parent->addChild(NewTargetMarker(ShiftedInY(machineFrame.GetTranslation(), shift), outerRotation, true));
}

int CInventorLomarDocument::BuildFloorGrid()
{
    m_pFloorNode->removeAllChildren();
    SoGetBoundingBoxAction bounds{SbViewportRegion()};
    bounds.apply(IvfGetDocSceneGraph());
    const double spacings[3] = {m_dGridSpacingX, m_dGridSpacingY, m_dGridSpacingZ};
    return FloorGrid::Build(m_pFloorNode, bounds.getBoundingBox(), spacings) ? 1 : 0;
}

CLomar_Instruction* CInventorLomarDocument::FindColorChangeInstruction(const std::string& name) const
{
    const CLomar_Program& program = GetProgram();
    for (int module = 0; module < program.GetModuleCount(); ++module) {
        const CLomar_Module& current = *program.GetModuleAt(module);
        for (int routine = 0; routine < current.GetRoutineCount(); ++routine)
            if (CLomar_Instruction* found = current.GetRoutineAt(routine)->FindInstruction(0, name))
                return found;
    }
    return nullptr;
}

CLomar_Instruction** CInventorLomarDocument::MarkedColorChange(const std::string& name)
{
    if (name == "SetCCStart")
        return &m_pSetCCStart;
    if (name == "ProceedCC")
        return &m_pProceedCC;
    return name == "MoveCCPos" ? &m_pMoveCCPos : nullptr;
}

SoSeparator* CInventorLomarDocument::GetColorChangeNode(const std::string& name) const
{
    if (name == "CCStart")
        return m_pCCStartNode;
    if (name == "ProceedCC")
        return m_pProceedCCNode;
    return name == "MoveCCPos" ? m_pMoveCCPosNode : nullptr;
}

void CInventorLomarDocument::BuildColorChangeMarkers()
{
    const std::pair<SoSeparator*, CLomar_Instruction*> markers[3] = {
        {m_pCCStartNode, m_pSetCCStart}, {m_pProceedCCNode, m_pProceedCC}, {m_pMoveCCPosNode, m_pMoveCCPos}};
    for (const auto& [node, instruction] : markers) {
        node->removeAllChildren();
        auto* colorChange = dynamic_cast<CLomar_SetCCStart*>(instruction);
        if (!(m_nDisplayFlags & SceneDisplayFlags::kColorChanges) || colorChange == nullptr)
            continue;
        auto* material = new SoMaterial;
        material->transparency.setValue(0.75f);
        material->emissiveColor.setValue(0, 0.25f, 0);
        node->addChild(material);
        auto* transform = new SoTransform;
        transform->translation.setValue(SceneMarkers::FiniteOrZero(-(colorChange->GetDistance() * 0.001)), 0, 0.5f);
        node->addChild(transform);
        auto* plane = new SoCube;
        plane->width.setValue(0.01f);
        plane->height.setValue(2);
        plane->depth.setValue(2);
        node->addChild(plane);
    }
}

int CInventorLomarDocument::GetApplicatorCount() const
{
    if (m_Applicators.GetCount() > 0)
        return static_cast<int>(m_Applicators.GetCount());
    switch (m_nMachineType) {
    case 256:
    case 1024:
        return 3;
    case 512:
        return 4;
    default:
        break;
    }
    return (m_nMachineType & 16) && HasSideOffset() ? 2 : 1;
}

int CInventorLomarDocument::GetProcessNumberFromName(const std::string& name)
{
    const std::size_t end = name.find_last_of("0123456789");
    if (end == std::string::npos)
        return 1;
    const std::size_t begin = name.find_last_not_of("0123456789", end);
    const std::string digits = name.substr(begin == std::string::npos ? 0 : begin + 1, end - begin);
    const long long number = std::strtoll(digits.c_str(), nullptr, 0);
    return static_cast<int>(number % 7) + 1;
}

std::string CInventorLomarDocument::UnlistedNames(const std::string& builtIn, bool speeds) const
{
    std::string names;
    const CLomar_Program& program = GetProgram();
    for (int module = 0; module < program.GetModuleCount(); ++module) {
        const CLomar_Module& current = *program.GetModuleAt(module);
        for (int routine = 0; routine < current.GetRoutineCount(); ++routine) {
            const CLomar_Routine& moves = *current.GetRoutineAt(routine);
            for (int index = 0; index < moves.GetMoveCount(); ++index) {
                const std::string& name = speeds ? moves.GetMoveAt(index)->GetSpeed() : moves.GetMoveAt(index)->GetZone();
                if (builtIn.find(name) != std::string::npos)
                    continue;
                if (!names.empty())
                    names += ',';
                names += name;
            }
        }
    }
    return names;
}

std::string CInventorLomarDocument::GetSpeedDataNames() const
{
    return UnlistedNames(kBuiltInSpeeds, true);
}

std::string CInventorLomarDocument::GetZoneDataNames() const
{
    return UnlistedNames(kBuiltInZones, false);
}

// Selection and picking.

namespace {

constexpr int navigationCode = 4;

// 1 for a movement with a target, 2 for a circular one (circle point 0, end point 1), 0 without a target.
int PointCount(const CLomar_Move& move)
{
    if (!move.HasToPoint())
        return 0;
    return IsCircularBuilder(move.GetType()) ? 2 : 1;
}

int PointWhich(const CLomar_Move& move, int pointIndex)
{
    return IsCircularBuilder(move.GetType()) && pointIndex == 0 ? CLomar_Move::kCirPoint : CLomar_Move::kToPoint;
}

bool IsMovementLine(const CLomar_Item* item)
{
    return item != nullptr && LomarItemType::IsMove(item->GetType());
}

} // namespace

SoEventCallback* CInventorLomarDocument::NewEventCallback()
{
    auto* callback = new SoEventCallback;
    callback->addEventCallback(SoLocation2Event::getClassTypeId(), &CInventorLomarDocument::MouseMoveCallback, this);
    callback->addEventCallback(SoMouseButtonEvent::getClassTypeId(), &CInventorLomarDocument::MouseButtonCallback,
                               this);
    return callback;
}

std::vector<CLomarGraphicView*> CInventorLomarDocument::GetGraphicViews() const
{
    std::vector<CLomarGraphicView*> views;
    for (platform::app::CView* view : GetViews())
        if (auto* graphicView = dynamic_cast<CLomarGraphicView*>(view))
            views.push_back(graphicView);
    return views;
}

void CInventorLomarDocument::RedrawViewers() const
{
    for (CLomarGraphicView* view : GetGraphicViews())
        view->RedrawViewer();
}

CLomarGraphicView* CInventorLomarDocument::ActiveGraphicView() const
{
    const platform::app::CWinApp* app = platform::app::AfxGetApp();
    auto* mainFrame = app ? dynamic_cast<platform::app::CMDIFrameWnd*>(app->m_pMainWnd.data()) : nullptr;
    platform::app::CMDIChildWnd* child = mainFrame ? mainFrame->MDIGetActive() : nullptr;
    auto* view = child ? dynamic_cast<CLomarGraphicView*>(child->GetActiveView()) : nullptr;
    return view != nullptr && view->GetDocument() == this ? view : nullptr;
}

void CInventorLomarDocument::MouseMoveCallback(void* userData, SoEventCallback* callback)
{
    auto* document = static_cast<CInventorLomarDocument*>(userData);
    if (document == nullptr || !document->IsModelActive())
        return;
    if (CLomarGraphicView* view = document->ActiveGraphicView())
        view->HandleMouseMove(callback);
}

void CInventorLomarDocument::MouseButtonCallback(void* userData, SoEventCallback* callback)
{
    auto* document = static_cast<CInventorLomarDocument*>(userData);
    if (document == nullptr || !document->IsModelActive())
        return;
    if (CLomarGraphicView* view = document->ActiveGraphicView())
        view->HandleMouseButton(callback);
}

CSelection CInventorLomarDocument::SelectionOfLine(int line, int pointIndex) const
{
    const CLomar_Program& program = GetProgram();
    const CLomar_Item* item = program.FindItemByLine(line);
    const CLomar_Item* block = program.FindBlockContainingLine(line);
    if (!IsMovementLine(item) || block == nullptr || block->GetType() != LomarItemType::kRoutine)
        return {};
    const auto& routine = static_cast<const CLomar_Routine&>(*block);
    const int movement = routine.FindMoveIndexByLine(line);
    if (movement < 0)
        return {};
    return {program.GetModuleNameOf(routine.GetName()), routine.GetName(), movement, pointIndex};
}

void CInventorLomarDocument::SelectLine(int line, int origin, int pointIndex)
{
    if (!m_bSelectFromText)
        return;
    const CSelection selection = SelectionOfLine(line, pointIndex);
    if (selection.m_nMovement < 0)
        return;
    if (m_SelectionList.Contains(selection)) {
        m_SelectionList.Remove(selection);
    } else {
        if (!(QGuiApplication::keyboardModifiers() & Qt::ControlModifier))
            m_SelectionList.RemoveAll();
        m_SelectionList.Add(selection);
    }
    CLomarDocument::SelectLine(line, origin, nullptr);
    UpdateSelectionNode();
}

CLomar_Move* CInventorLomarDocument::FindSelectedMove(const CSelection& selection) const
{
    const CLomar_Module* module = GetProgram().FindModule(selection.m_strModule);
    const CLomar_Routine* routine = module ? module->FindRoutine(selection.m_strRoutine) : nullptr;
    return routine ? routine->GetMoveAt(selection.m_nMovement) : nullptr;
}

void CInventorLomarDocument::SelectPoint(const CLomar_Move& move, int pointIndex)
{
    SelectLine(move.GetLine(), navigationCode, pointIndex);
}

int CInventorLomarDocument::FindMovementLine(int fromLine, bool forward) const
{
    const int lineCount = GetLineCount();
    if (lineCount <= 0)
        return -1;
    const int step = forward ? 1 : lineCount - 1;
    int line = ((fromLine % lineCount) + lineCount) % lineCount;
    for (int tried = 0; tried < lineCount; ++tried, line = (line + step) % lineCount)
        if (IsMovementLine(GetProgram().FindItemByLine(line)))
            return line;
    return -1;
}

void CInventorLomarDocument::SelectNextPoint()
{
    if (GetProgram().GetMoveCount() == 0)
        return;
    const CSelection* current = m_SelectionList.GetTail();
    const CLomar_Move* move = current ? FindSelectedMove(*current) : nullptr;
    if (move != nullptr && current->m_nPoint < PointCount(*move) - 1) {
        SelectPoint(*move, current->m_nPoint + 1);
        return;
    }
    const int line = FindMovementLine(move ? move->GetLine() + 1 : 1, true);
    if (const auto* next = line >= 0 ? dynamic_cast<const CLomar_Move*>(GetProgram().FindItemByLine(line)) : nullptr)
        SelectPoint(*next, 0);
}

void CInventorLomarDocument::SelectPreviousPoint()
{
    if (GetProgram().GetMoveCount() == 0)
        return;
    const CSelection* current = m_SelectionList.GetTail();
    const CLomar_Move* move = current ? FindSelectedMove(*current) : nullptr;
    if (move != nullptr && current->m_nPoint > 0) {
        SelectPoint(*move, current->m_nPoint - 1);
        return;
    }
    const int line = FindMovementLine(move ? move->GetLine() - 1 : GetLineCount() - 1, false);
    if (const auto* previous = line >= 0 ? dynamic_cast<const CLomar_Move*>(GetProgram().FindItemByLine(line)) : nullptr)
        SelectPoint(*previous, std::max(PointCount(*previous) - 1, 0));
}

void CInventorLomarDocument::SelectNextPath()
{
    const CSelection* current = m_SelectionList.GetTail();
    const CLomar_Routine* routine = current ? GetProgram().FindRoutine(current->m_strRoutine) : nullptr;
    const CLomar_Move* last = routine ? routine->GetMoveAt(routine->GetMoveCount() - 1) : nullptr;
    if (last == nullptr || (current->m_nMovement == routine->GetMoveCount() - 1 &&
                            current->m_nPoint == PointCount(*last) - 1)) {
        SelectNextPoint();
        return;
    }
    SelectPoint(*last, std::max(PointCount(*last) - 1, 0));
}

void CInventorLomarDocument::SelectPreviousPath()
{
    const CSelection* current = m_SelectionList.GetTail();
    const CLomar_Routine* routine = current ? GetProgram().FindRoutine(current->m_strRoutine) : nullptr;
    const CLomar_Move* first = routine ? routine->GetMoveAt(0) : nullptr;
    if (first == nullptr || (current->m_nMovement == 0 && current->m_nPoint == 0)) {
        SelectPreviousPoint();
        return;
    }
    SelectPoint(*first, 0);
}

void CInventorLomarDocument::SelectRoutineMovements(const CLomar_Routine& routine)
{
    const std::string module = GetProgram().GetModuleNameOf(routine.GetName());
    for (int movement = 0; movement < routine.GetMoveCount(); ++movement)
        for (int point = 0; point < PointCount(*routine.GetMoveAt(movement)); ++point)
            m_SelectionList.Add({module, routine.GetName(), movement, point});
}

void CInventorLomarDocument::SelectModuleMovements(const CLomar_Module& module)
{
    for (int index = 0; index < module.GetRoutineCount(); ++index)
        SelectRoutineMovements(*module.GetRoutineAt(index));
}

void CInventorLomarDocument::SelectAllMovements()
{
    for (int index = 0; index < GetProgram().GetModuleCount(); ++index)
        SelectModuleMovements(*GetProgram().GetModuleAt(index));
}

int CInventorLomarDocument::MovementIndexOf(const CLomar_Item& item, const CLomar_Routine& routine) const
{
    int before = 0;
    for (int index = 0; index < routine.GetMoveCount(); ++index) {
        const CLomar_Move* move = routine.GetMoveAt(index);
        if (move == &item)
            return index;
        if (move->GetLine() < item.GetLine())
            ++before;
    }
    return before;
}

void CInventorLomarDocument::ChangeSelection(int kind, int, CLomar_Item* item, const std::string& routineName)
{
    if (item == nullptr || (item->GetType() & LomarItemType::kViewMoveMask) == 0)
        return;
    if (kind != CHint::kDelete && kind != CHint::kInsert)
        return;
    const CLomar_Routine* routine = GetProgram().FindRoutine(routineName);
    if (routine == nullptr)
        return;
    const CSelection reference(GetProgram().GetModuleNameOf(routineName), routineName,
                               MovementIndexOf(*item, *routine), -1);
    if (kind == CHint::kDelete)
        m_SelectionList.ShiftAfterDelete(reference);
    else
        m_SelectionList.ShiftAfterInsert(reference);
}

void CInventorLomarDocument::ValidateSelection()
{
    for (int index = 0; index < m_SelectionList.GetCount(); ++index) {
        const CSelection& selection = *m_SelectionList.GetAt(index);
        const CLomar_Move* move = FindSelectedMove(selection);
        if (move == nullptr || selection.m_nPoint < 0 || selection.m_nPoint >= PointCount(*move)) {
            m_SelectionList.RemoveAll();
            m_pSelectionNode->removeAllChildren();
            return;
        }
    }
}

void CInventorLomarDocument::UpdateSelectionNode()
{
    m_pSelectionNode->removeAllChildren();
    ValidateSelection();
    if (!IsModelActive())
        return;
    for (int index = 0; index < m_SelectionList.GetCount(); ++index) {
        const CSelection& selection = *m_SelectionList.GetAt(index);
        const CLomar_Move* move = FindSelectedMove(selection);
        if (move == nullptr)
            return;
        AddSelectedTargetMarker(move->GetTargetInWorld(GetProgram(), PointWhich(*move, selection.m_nPoint)),
                                m_pSelectionNode, move->GetTool());
    }
}

void CInventorLomarDocument::ClearSelection()
{
    m_SelectionList.RemoveAll();
    UpdateSelectionNode();
}

} // namespace kelvane
