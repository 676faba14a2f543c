#include "Applications/Kelvane/scene/CInventorLomarDocument.h"

#include "Applications/Kelvane/model/CHint.h"
#include "Applications/Kelvane/model/CLomar_Module.h"
#include "Applications/Kelvane/model/CLomar_MoveC.h"
#include "Applications/Kelvane/model/CLomar_Routine.h"
#include "Applications/Kelvane/model/CLomar_SetCCStart.h"
#include "Applications/Kelvane/model/CLomar_WObj.h"
#include "Applications/Kelvane/model/LomarItemType.h"
#include "Applications/Kelvane/model/LomarTargetMatrix.h"
#include "Applications/Kelvane/scene/CLomarGraphicView.h"
#include "Applications/Kelvane/scene/CProcessEquipment.h"
#include "Applications/Kelvane/scene/SceneArc.h"
#include "Applications/Kelvane/scene/SceneDisplayFlags.h"
#include "Applications/Kelvane/scene/SceneMarkers.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CMDIFrameWnd.h"
#include "Platform/App/CWinApp.h"

#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoEventCallback.h>
#include <Inventor/nodes/SoFont.h>
#include <Inventor/nodes/SoLabel.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoSeparator.h>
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

namespace kelvane {

namespace {

constexpr char kBuiltInSpeeds[] = "v5,v10,v20,v30,v40,v50,v60,v80,v100,v150,v200,v300,v400,v500,v600,v800,v1000,"
                                  "v1500,v2000,v2500,v3000,v4000,v5000,vmax,v6000,v7000";
constexpr char kBuiltInZones[] = "fine,z1,z5,z10,z15,z20,z30,z40,z50,z60,z80,z100,z150,z200";
constexpr char kSynchronizationDisabled[] = "Synchronization Disabled...";
constexpr unsigned short kDashedLine = 0xF0F0;

SoSeparator* NewSeparator(const char* name)
{
    auto* separator = new SoSeparator;
    if (name != nullptr)
        separator->setName(name);
    return separator;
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
        SoSeparator* routineGroup = NewSeparator(routine.GetName().c_str());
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
    equipment.SetCurrentApplicator(1);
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
        return;
    }
    if (IsPaintBuilder(type))
        equipment.FlushEventsInto(move);
    BuildLinearMovement(move, group, equipment, previous);
    if (IsPaintBuilder(type))
        group->setName("PaintL");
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
    equipment.SetApplicatorCount(GetApplicatorCount());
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
        SoSeparator* routineGroup = NewSeparator(routine->GetName().c_str());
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
    const bool sideOffset = m_dSideOffsetX != 0 || m_dSideOffsetY != 0 || m_dSideOffsetZ != 0;
    return (m_nMachineType & 16) && sideOffset ? 2 : 1;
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
                                move->GetTool());
    }
}

void CInventorLomarDocument::AddSelectedTargetMarker(const CLomarRobtarget&, const std::string&)
{
}

void CInventorLomarDocument::ClearSelection()
{
    m_SelectionList.RemoveAll();
    UpdateSelectionNode();
}

} // namespace kelvane
