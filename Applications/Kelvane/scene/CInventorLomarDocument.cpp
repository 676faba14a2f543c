/*
 * Makes the fixed Open Inventor graph of a document once, on first request, and afterwards changes
 * the picture by emptying and refilling the nodes it keeps. The display flags decide what a refill
 * puts in, and the program model supplies the work objects and colour changes. Settings such as
 * the flags or the axis length are plain members: a new value shows only after ApplyDisplayFlags
 * or the matching Build method has run. The remaining methods answer questions from the same model
 * and settings, among them how many applicators there are and where their markers stand.
 */
#include "Applications/Kelvane/scene/CInventorLomarDocument.h"

#include "Applications/Kelvane/scene/CLomarGraphicView.h"
#include "Applications/Kelvane/scene/FloorGrid.h"
#include "Applications/Kelvane/scene/ISceneBuildProgress.h"
#include "Applications/Kelvane/scene/MoveDataNames.h"
#include "Applications/Kelvane/scene/SceneDisplayFlags.h"
#include "Applications/Kelvane/scene/ResumableSeparator.h"
#include "Applications/Kelvane/scene/SceneDocumentParts.h"
#include "Applications/Kelvane/scene/SceneMarkers.h"
#include "Applications/Kelvane/scene/SceneTeardown.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/CLomar_SetCCStart.h"
#include "Shared/LomarModel/CLomar_ToolData.h"
#include "Shared/LomarModel/CLomar_WObj.h"

#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoEventCallback.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/nodes/SoText2.h>
#include <Inventor/nodes/SoTransform.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace kelvane {

namespace {

// The reference taken here belongs to the document: it keeps the node alive while no parent holds
// it, and Release gives it back.
SoSeparator* KeptSeparator(const char* name)
{
    SoSeparator* separator = SceneDocumentParts::NewSeparator(name);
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

// Emptying comes first because unref need not delete the node: a parent that still holds it then
// keeps only an empty group.
void Release(SoGroup* node)
{
    node->removeAllChildren();
    node->unref();
}

} // namespace

CInventorLomarDocument::CInventorLomarDocument(FrameLinks links)
    : CLomarDocument(std::move(links)),
      m_nDisplayFlags(SceneDisplayFlags::kDefault),
      m_scene([this] { BuildFixedScene(); })
{
    CInventorLomarDocument::OnNewDocument();
}

CInventorLomarDocument::~CInventorLomarDocument()
{
    m_Applicators.DeleteAll();
    // A document whose scene was never asked for holds no references, so there is nothing to give
    // back.
    if (m_scene.IsBuilt())
        ReleaseFixedScene();
}

void CInventorLomarDocument::BuildFixedScene()
{
    // Coin must be initialised before the first node is constructed, so this stays ahead of every
    // New and Kept call below.
    IvfInitialise();
    // No separator keeps a render cache: the renderer's display lists of a large program's scene, each compiled
    // inside the one above it, took about 10 KB a movement, more than the scene itself, and grew while it was
    // first drawn. Each frame is drawn from the scene instead.
    SoSeparator::setNumRenderCaches(0);
    // From here on each kept node takes one reference, and ReleaseFixedScene drops exactly one for
    // each. A node added to one list must be added to the other, or it leaks or is released
    // without having been kept.
    m_pProgramNode = ResumableSeparator::New("LomarProgram");
    m_pProgramNode->ref();
    m_pWorkpieceNode = KeptSeparator("Workpiece");
    m_pRcsTrackNode = KeptSeparator("RcsTrack");
    m_pFloorNode = KeptSeparator("Floor");
    m_pSelectionNode = KeptSeparator("Selection");
    m_pCCStartNode = KeptSeparator("CCStart");
    m_pProceedCCNode = KeptSeparator("ProceedCC");
    m_pMoveCCPosNode = KeptSeparator("MoveCCPos");
    m_pToolNode = KeptSeparator(nullptr);
    m_pWorkobjectNode = KeptSeparator("Workobject");
    m_pToolSwitch = KeptSwitch();
    m_pWorkpieceSwitch = KeptSwitch();
    m_pFrameNode = KeptSeparator("Frame");
    m_pSelectionFrameNode = KeptSeparator("Frame");
    // The tool node and the two frame glyphs are not hung under the root below. They live by the
    // document's reference alone until other code adds them as children, as BuildWorkObjectFrames
    // does with the frame.
    m_pToolNode->addChild(m_pToolSwitch);
    m_pWorkpieceSwitch->addChild(m_pWorkpieceNode);
    BuildFrameGlyph();
    m_pVisualizationNode = KeptSeparator("Visualization");
    SoSeparator* root = SceneDocumentParts::NewSeparator(nullptr);
    IvfSetSceneGraph(root);
    // First under the root, so that this grey is the material of whatever follows without setting
    // its own.
    root->addChild(SceneMarkers::NewMaterial(0.8f, 0.8f, 0.8f));
    for (SoNode* child : std::initializer_list<SoNode*>{m_pProgramNode, m_pWorkpieceSwitch, m_pSelectionNode,
                                                        m_pRcsTrackNode, m_pFloorNode, m_pCCStartNode, m_pProceedCCNode,
                                                        m_pMoveCCPosNode, m_pWorkobjectNode, m_pVisualizationNode})
        root->addChild(child);
    root->addChild(m_input.NewEventCallback());
}

void CInventorLomarDocument::ReleaseFixedScene()
{
    for (SoGroup* node : std::initializer_list<SoGroup*>{
             m_pProgramNode, m_pWorkpieceNode, m_pCCStartNode, m_pProceedCCNode, m_pMoveCCPosNode, m_pSelectionNode,
             m_pRcsTrackNode, m_pFloorNode, m_pToolNode, m_pWorkobjectNode, m_pFrameNode, m_pSelectionFrameNode,
             m_pToolSwitch, m_pWorkpieceSwitch, m_pVisualizationNode})
        Release(node);
}

// Const for the callers, yet the first call builds the scene: BuildFixedScene hands its root to
// IvfSetSceneGraph, and the base class then returns it.
SoSeparator* CInventorLomarDocument::IvfGetDocSceneGraph() const
{
    m_scene.Ensure();
    return CIvfDocument::IvfGetDocSceneGraph();
}

void CInventorLomarDocument::PreCloseFrame(platform::app::CMDIChildWnd* frame)
{
    CLomarDocument::PreCloseFrame(frame);
    const std::vector<CLomarGraphicView*> views = GetGraphicViews();
    const auto inClosingFrame = [frame](const CLomarGraphicView* view) { return view->GetParentFrame() == frame; };
    // The empty check is needed because all_of is true for an empty list. With views in frames A
    // and B, closing A releases nothing; with both views in A, closing A releases the scene.
    if (!views.empty() && std::all_of(views.begin(), views.end(), inClosingFrame))
        ReleaseProgramScene();
}

// The two group nodes stay in the graph and lose only their children, so a later build can fill
// the same nodes again.
void CInventorLomarDocument::ReleaseProgramScene()
{
    SceneTeardown& teardown = SceneTeardown::OfProgram();
    teardown.TakeChildren(*m_pProgramNode);
    teardown.TakeChildren(*m_pSelectionNode);
    m_sharedNodes.Clear();
}

int CInventorLomarDocument::ApplyDisplayFlags()
{
    // Without an active model the program's paths and frames are removed, while the tool and
    // workpiece switches keep their state.
    if (!IsModelActive()) {
        m_pWorkobjectNode->removeAllChildren();
        m_pProgramNode->removeAllChildren();
        return 0;
    }
    RebuildProgramNode();
    BuildWorkObjectFrames();
    // A switch hides its children without removing them, so loaded CAD data comes back when the
    // flag is set again.
    const int shown = (m_nDisplayFlags & SceneDisplayFlags::kCadData) ? SO_SWITCH_ALL : SO_SWITCH_NONE;
    m_pToolSwitch->whichChild.setValue(shown);
    m_pWorkpieceSwitch->whichChild.setValue(shown);
    return 0;
}

// Before the scene is made there is no glyph to change: it is made from the settings as they are then.
void CInventorLomarDocument::BuildFrameGlyph()
{
    if (!m_scene.IsBuilt())
        return;
    // The glyph nodes are refilled rather than replaced, so each work-object frame that shares
    // m_pFrameNode takes the new size without being rebuilt.
    SceneMarkers::FillFrameGlyph(m_pFrameNode, m_dAxisLength, m_bUse3DBasisFrame != 0, true);
    SceneMarkers::FillFrameGlyph(m_pSelectionFrameNode, m_dAxisLength, m_bUse3DBasisFrame != 0, false);
}

void CInventorLomarDocument::BuildWorkObjectFrames()
{
    // Emptied before the flag is tested, so that switching the flag off also clears the frames
    // drawn earlier.
    m_pWorkobjectNode->removeAllChildren();
    if (!(m_nDisplayFlags & SceneDisplayFlags::kWorkobjects))
        return;
    const auto addFrame = [this](const kvmath::CTransformationMatrix& frame, const std::string& name) {
        SoSeparator* separator = SceneDocumentParts::NewSeparator(nullptr);
        // The placement must precede the glyph and the label, as it acts only on later siblings;
        // the separator keeps it from the next frame.
        separator->addChild(SceneDocumentParts::NewPlacement(frame));
        // One glyph node is shared by all the frames, not copied. The material after it therefore
        // colours only the label.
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

std::vector<std::string> CInventorLomarDocument::GetWorkObjectNames() const
{
    std::vector<std::string> names;
    const CLomar_Program& program = GetProgram();
    for (int module = 0; module < program.GetModuleCount(); ++module) {
        const CLomar_Module& current = *program.GetModuleAt(module);
        for (int n = 0; n < current.CountDataOfType("wobjdata"); ++n)
            names.push_back(current.GetDataOfTypeAt("wobjdata", n)->GetName());
    }
    // The comparison is exact. Modules that declare wobj1 and wobj2 give wobj1, wobj2, wobj0; a
    // name declared in two modules is listed twice.
    if (std::find(names.begin(), names.end(), "wobj0") == names.end())
        names.push_back("wobj0");
    return names;
}

SbBox3f CInventorLomarDocument::SceneBox() const
{
    // The scene first: making it initialises Coin, which the action needs.
    SoSeparator* root = IvfGetDocSceneGraph();
    SoGetBoundingBoxAction bounds{SbViewportRegion()};
    bounds.apply(root);
    return bounds.getBoundingBox();
}

int CInventorLomarDocument::BuildFloorGrid()
{
    // The old grid goes first because SceneBox measures the whole graph and would count it in. It
    // is gone even when Build then draws nothing.
    m_pFloorNode->removeAllChildren();
    const double spacings[3] = {m_dGridSpacingX, m_dGridSpacingY, m_dGridSpacingZ};
    return FloorGrid::Build(m_pFloorNode, SceneBox(), spacings) ? 1 : 0;
}

FloorGrid::Refusal CInventorLomarDocument::FloorGridRefusal() const
{
    const double spacings[3] = {m_dGridSpacingX, m_dGridSpacingY, m_dGridSpacingZ};
    return FloorGrid::Check(SceneBox(), spacings);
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

// Returns the address of the member, not its value, so that the caller can set or clear the marked
// instruction.
CLomar_Instruction** CInventorLomarDocument::MarkedColorChange(const std::string& name)
{
    if (name == "SetCCStart")
        return &m_pSetCCStart;
    if (name == "ProceedCC")
        return &m_pProceedCC;
    return name == "MoveCCPos" ? &m_pMoveCCPos : nullptr;
}

// The start marker is called "CCStart" here, while MarkedColorChange knows it by the instruction
// name "SetCCStart"; the other two names are the same in both.
SoSeparator* CInventorLomarDocument::GetColorChangeNode(const std::string& name) const
{
    if (name == "CCStart")
        return m_pCCStartNode;
    if (name == "ProceedCC")
        return m_pProceedCCNode;
    return name == "MoveCCPos" ? m_pMoveCCPosNode.get() : nullptr;
}

void CInventorLomarDocument::BuildColorChangeMarkers()
{
    const std::pair<SoSeparator*, CLomar_Instruction*> markers[3] = {
        {m_pCCStartNode, m_pSetCCStart}, {m_pProceedCCNode, m_pProceedCC}, {m_pMoveCCPosNode, m_pMoveCCPos}};
    for (const auto& [node, instruction] : markers) {
        node->removeAllChildren();
        // The cast gives null both for an unset member and for an instruction of another type;
        // either way the node stays empty.
        auto* colorChange = dynamic_cast<CLomar_SetCCStart*>(instruction);
        if (!(m_nDisplayFlags & SceneDisplayFlags::kColorChanges) || colorChange == nullptr)
            continue;
        auto* material = new SoMaterial;
        material->transparency.setValue(0.75f);
        material->emissiveColor.setValue(0, 0.25f, 0);
        node->addChild(material);
        auto* transform = new SoTransform;
        // Millimetres become metres on the negative X side: a distance of 500 puts the plane at x
        // = -0.5. With the 2 m cube sides set below it spans y from -1 to 1 and z from -0.5 to
        // 1.5.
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
    // A filled applicator list overrides whatever the machine type says.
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
    // Here 16 is tested as a bit, unlike the whole values above. Type 16 with a side offset gives
    // 2, and without one gives 1.
    return (m_nMachineType & 16) && HasSideOffset() ? 2 : 1;
}

bool CInventorLomarDocument::HasSideOffset() const
{
    return m_dSideOffsetX != 0 || m_dSideOffsetY != 0 || m_dSideOffsetZ != 0;
}

// Applicators are numbered from 1. A number the machine type does not provide for gets the point
// itself.
kvmath::CVector3 CInventorLomarDocument::ApplicatorMarkerPoint(const kvmath::CVector3& point, double bellSpacing,
                                                               int applicator) const
{
    if (m_Applicators.GetCount() > 0)
        return point;
    if (m_nMachineType == 16) {
        // The two sides lie half the offset either way: with a Y offset of 400, applicator 1 is
        // moved by +200 and applicator 2 by -200.
        const kvmath::CVector3 halfOffset(m_dSideOffsetX / 2, m_dSideOffsetY / 2, m_dSideOffsetZ / 2);
        return applicator == 1 ? point + halfOffset : applicator == 2 ? point - halfOffset : point;
    }
    // Written as a negated "less than" so that a NaN spacing, for which each comparison is false,
    // also leaves the point unshifted.
    if (!(bellSpacing < SceneDocumentParts::kAxisUnused))
        return point;
    const auto shifted = [&](double spacings) { return SceneDocumentParts::ShiftedInY(point, spacings * bellSpacing); };
    // With a spacing of 300, applicators 1, 2 and 3 are shifted in Y by 300, 0 and -300.
    if (m_nMachineType == 256 || m_nMachineType == 1024)
        return applicator == 1 ? shifted(1) : applicator == 3 ? shifted(-1) : point;
    // The range test guards the array index below. With a spacing of 300 the four shifts are 450,
    // 150, -150 and -450, so no bell stands on the point itself.
    if (m_nMachineType == 512 && applicator >= 1 && applicator <= 4) {
        const double spacings[] = {1.5, 0.5, -0.5, -1.5};
        return shifted(spacings[applicator - 1]);
    }
    return point;
}

const CLomarToolData* CInventorLomarDocument::FindToolData(const std::string& name) const
{
    // The cast covers both a name that is not found and one that belongs to another kind of item.
    // The result points at the declaration's own value, so it must not outlive that declaration.
    const auto* declaration = dynamic_cast<const CLomar_ToolData*>(GetProgram().FindItem(name));
    return declaration != nullptr ? &declaration->GetValue() : nullptr;
}

// Asked of the program afresh at each call, so the result follows edits without anything to
// invalidate.
std::string CInventorLomarDocument::GetSpeedDataNames() const
{
    return MoveDataNames::SpeedUses(GetProgram());
}

std::string CInventorLomarDocument::GetZoneDataNames() const
{
    return MoveDataNames::ZoneUses(GetProgram());
}

} // namespace kelvane
