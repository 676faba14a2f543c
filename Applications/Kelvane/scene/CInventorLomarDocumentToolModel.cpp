/*
 * Loads the tool's 3D model into the scene and builds the markers that stand at selected targets.
 * Both tasks share one tool node: loading swaps only what hangs below it, and a marker drawn with
 * a tool holds that same node, so a new model shows without new markers. Loading also settles
 * whether the tool's frame is known, which decides how a robot marker places the model, so the
 * selection is rebuilt when that answer changes. For other machines, the machine type, side offset
 * and external axes decide how many markers appear and where.
 */
#include "Applications/Kelvane/scene/CInventorLomarDocument.h"

#include "Applications/Kelvane/scene/CMachine.h"
#include "Applications/Kelvane/scene/SceneDisplayFlags.h"
#include "Applications/Kelvane/scene/SceneDocumentParts.h"
#include "Applications/Kelvane/scene/SceneMarkers.h"
#include "Platform/Com/ComError.h"
#include "Shared/InstructionCatalogue/QorXmlAccess.h"
#include "Shared/LomarModel/CLomar_ToolData.h"
#include "Shared/LomarModel/LomarPoseMatrix.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"

#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/nodes/SoTransform.h>

#include <cmath>
#include <fstream>
#include <numbers>

namespace kelvane {

// A chosen file that yields no scene is told and keeps the tool model the user had; so does Cancel, which
// changes nothing at all.
void CInventorLomarDocument::OpenToolFile()
{
    const std::optional<std::string> chosen = ChooseCadFile("VRML - Files", "Tool");
    if (!chosen)
        return;
    // Reading comes before clearing, so the old model is still in place when the new file gives no
    // scene.
    if (SoSeparator* scene = ReadSceneFile(*chosen)) {
        MarkSceneChanged();
        // Must be taken before ClearToolModel sets the flag to 0, because PlaceToolModel compares
        // the new answer with it.
        const int frameKnownBefore = m_bToolFrameKnown;
        ClearToolModel();
        PlaceToolModel(*chosen, scene, frameKnownBefore);
    } else {
        ShowFileError(*chosen);
    }
    m_nDisplayFlags |= SceneDisplayFlags::kCadData;
    ApplyDisplayFlags();
}

void CInventorLomarDocument::MarkSceneChanged()
{
    // A read-only application never gets its document marked as modified from here.
    if (!GetFrameLinks().application->IsReadOnly())
        SetModifiedFlag(true);
}

void CInventorLomarDocument::LoadToolModel(const std::string& path)
{
    const int frameKnownBefore = m_bToolFrameKnown;
    // Unlike OpenToolFile, this clears before reading: a path that gives no scene leaves the
    // document without a tool model.
    ClearToolModel();
    if (!std::ifstream(path).is_open()) {
        ShowFileError(path);
        return;
    }
    SoSeparator* scene = ReadSceneFile(path);
    if (scene == nullptr)
        ShowFileError(path);
    // Runs for a null scene too: no model is added and the stored file name stays empty, but the
    // companion XML can still make the frame known.
    PlaceToolModel(path, scene, frameKnownBefore);
}

void CInventorLomarDocument::ClearToolModel()
{
    m_pToolSwitch->removeAllChildren();
    m_pToolNode->removeAllChildren();
    // Emptying the tool node dropped the switch as well, so it is hung back for PlaceToolModel to
    // fill.
    m_pToolNode->addChild(m_pToolSwitch);
    m_strToolFile.clear();
    m_bToolFrameKnown = 0;
}

void CInventorLomarDocument::PlaceToolModel(const std::string& path, SoSeparator* scene, int frameKnownBefore)
{
    if (scene != nullptr) {
        m_pToolSwitch->addChild(scene);
        m_strToolFile = path;
    }
    if (path.size() >= 3) {
        // Swaps the last three characters, so "gun.wrl" looks for "gun.xml" in the same folder.
        // The length test keeps size() - 3 from wrapping around on a shorter path.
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
    // AddRobotTargetMarker builds its marker differently for a known frame, so existing markers
    // are out of date only when the flag really changed.
    if (m_bToolFrameKnown != frameKnownBefore)
        UpdateSelectionNode();
}

// The order of children matters: line width and transform act on what follows them, and the
// separator keeps both from reaching the next marker. The frame and tool nodes are shared between
// markers, not copied.
SoSeparator* CInventorLomarDocument::NewTargetMarker(const kvmath::CVector3& position, const SbRotation& rotation,
                                                     bool withTool) const
{
    SoSeparator* marker = SceneDocumentParts::NewSeparator(nullptr);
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

// The first matching case wins. Type 1 and the spaced types are compared as whole values, while 16
// is tested as a bit and needs a side offset too. Whatever matches nothing, including a spaced
// type whose first external axis is unused, gets one marker with the tool.
void CInventorLomarDocument::AddSelectedTargetMarker(const CLomarRobtarget& target, SoGroup* parent,
                                                     const std::string& toolName)
{
    const SbRotation rotation = SceneDocumentParts::SceneRotation(target);
    const kvmath::CVector3 position = LomarTargetMatrix::Position(target);
    if (m_nMachineType == 1) {
        AddRobotTargetMarker(target, rotation, parent, toolName);
        return;
    }
    if ((m_nMachineType & 16) && HasSideOffset()) {
        // Half the offset goes to each side, so an offset of 400 in Y puts the markers at +200 and
        // -200 around the target.
        const kvmath::CVector3 halfOffset(m_dSideOffsetX / 2, m_dSideOffsetY / 2, m_dSideOffsetZ / 2);
        parent->addChild(NewTargetMarker(position + halfOffset, rotation, true));
        parent->addChild(NewTargetMarker(position - halfOffset, rotation, true));
        return;
    }
    const double spacing = CMachine::ExternalAxis(target, 0);
    // An axis value at or above kAxisUnused means that the axis is not in use, not that it is a
    // distance.
    const bool spacingUsed = spacing < SceneDocumentParts::kAxisUnused;
    if (spacingUsed && (m_nMachineType == 256 || m_nMachineType == 1024)) {
        for (double shift : {0.0, spacing, -spacing})
            parent->addChild(NewTargetMarker(SceneDocumentParts::ShiftedInY(position, shift), rotation, true));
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
        // Without a known frame the model's origin goes on the target itself, unless applicators
        // exist; then each applicator shows its own copy of the tool.
        SoSeparator* marker = NewTargetMarker(position, rotation, m_Applicators.GetCount() == 0);
        for (auto place = m_Applicators.GetHeadPosition(); place != nullptr; place = m_Applicators.GetNext(place)) {
            const kvmath::CTransformationMatrix& transform = m_Applicators.GetAt(place)->m_Transform;
            // A separator for each applicator keeps its placement from adding to that of the next
            // one.
            SoSeparator* applicator = SceneDocumentParts::NewSeparator(nullptr);
            applicator->addChild(SceneDocumentParts::NewPlacement(transform));
            applicator->addChild(m_pToolNode);
            marker->addChild(applicator);
        }
        parent->addChild(marker);
        return;
    }
    kvmath::CTransformationMatrix toolFrame;
    SoSeparator* marker = NewTargetMarker(position, rotation, false);
    // Added before the tool is looked up, so the target stays marked even when no tool frame is
    // found.
    parent->addChild(marker);
    if (toolName.empty() || !FindToolFrame(toolName, toolFrame))
        return;
    // The inverse brings the tool's working point onto the target: with a frame shifted 200 along
    // Z and not rotated, the model moves back by 200 and its point at Z 200 lands on the target.
    marker->addChild(SceneDocumentParts::NewPlacement(toolFrame.GetInverse()));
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
    // An item that exists but is not tool data also counts as found, with the identity frame set
    // above.
    return true;
}

// Expects a first external axis in use, as AddSelectedTargetMarker checks. With a spacing of 400
// the inner pair stands 200 either side of the target, and the outer pair 600 either side of the
// machine frame's translation.
void CInventorLomarDocument::AddFourBellMarkers(const CLomarRobtarget& target, const SbRotation& rotation,
                                                SoGroup* parent, const std::string& toolName)
{
    const kvmath::CVector3 position = LomarTargetMatrix::Position(target);
    const double spacing = CMachine::ExternalAxis(target, 0);
    parent->addChild(NewTargetMarker(SceneDocumentParts::ShiftedInY(position, spacing / 2), rotation, true));
    parent->addChild(NewTargetMarker(SceneDocumentParts::ShiftedInY(position, -spacing / 2), rotation, true));
    kvmath::CTransformationMatrix machineFrame;
    CMachine::GetMachineFrame(machineFrame, &target, FindToolData(toolName));
    const double tilt = CMachine::ExternalAxis(target, 1);
    // A tilt of 30 degrees gives an angle of 150 degrees; an unused second axis counts as no tilt
    // and gives 180.
    const double angle =
        std::numbers::pi - (tilt < SceneDocumentParts::kAxisUnused ? tilt * std::numbers::pi / 180 : 0);
    // These quaternions hold the scalar first, with half the angle in each term. The second one is
    // a quarter turn about Z.
    const double aboutY[4] = {std::cos(angle / 2), 0, std::sin(angle / 2), 0};
    const double bellsDown[4] = {-0.707107, 0, 0, 0.707107};
    double outer[4];
    SceneMarkers::MultiplyQuaternions(outer, aboutY, bellsDown);
    // SbRotation wants the scalar last, so outer[0] moves to the end.
    const SbRotation outerRotation{float(outer[1]), float(outer[2]), float(outer[3]), float(outer[0])};
    for (double shift : {1.5 * spacing, -1.5 * spacing})
        parent->addChild(
            NewTargetMarker(SceneDocumentParts::ShiftedInY(machineFrame.GetTranslation(), shift), outerRotation, true));
}

} // namespace kelvane
