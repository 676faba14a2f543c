/*
 * Makes a new paint movement where a click meets the workpiece. The click is cast as a ray into
 * the scene, the nearest hit is accepted if its path runs through the workpiece node, and the
 * hit's point and normal go with the view direction to CPointEditCommands.
 */
#include "Applications/Kelvane/scene/CLomarGraphicView.h"

#include "Applications/Kelvane/scene/CInventorLomarDocument.h"
#include "Applications/Kelvane/scene/TextUndoGroup.h"
#include "Shared/Ivf/SliceableExaminerViewer.h"

#include <Inventor/SoPickedPoint.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/nodes/SoSelection.h>

#include <cstring>

namespace kelvane {

namespace {

constexpr float creationPickRadius = 1.0f;
constexpr int workpieceNodeIndex = 3;

kvmath::CVector3 ToVector(const SbVec3f& vector)
{
    return {vector[0], vector[1], vector[2]};
}

} // namespace

bool CLomarGraphicView::CreatePointAtPick(const SbVec2s& cursor)
{
    if (!CanEdit() || IvfGetViewer() == nullptr || PicksWait())
        return false;
    SoRayPickAction pick(IvfGetViewer()->getViewportRegion());
    pick.setPoint(cursor);
    pick.setRadius(creationPickRadius);
    pick.apply(IvfGetViewer()->getSceneManager()->getSceneGraph());
    const SoPickedPoint* picked = pick.getPickedPoint();
    if (picked == nullptr)
        return false;
    const SoPath* full = picked->getPath();
    const int start = full->findNode(IvfGetSelectionRoot());
    // The path starts at the scene's root, so the level is counted from the selection root: found
    // at 2, the workpiece is expected at 5, and a path of 5 nodes is too short.
    const int index = (start < 0 ? 0 : start) + workpieceNodeIndex;
    if (index >= full->getLength() || std::strcmp(full->getNode(index)->getName().getString(), "Workpiece") != 0)
        return false;
    // Declared ahead of the command so that it is still alive for every text change the command
    // makes. The document and dialogs are used unchecked here and rely on CanEdit above.
    const TextUndoGroup undoStep(*GetSceneDocument());
    CPointEditCommands commands(*GetSceneDocument(), *m_frameLink.dialogs);
    return commands.CreateMovementAt(ToVector(picked->getPoint()), ToVector(picked->getNormal()),
                                     ToVector(GetViewDirection()), !m_frameLink.lockTilt || m_frameLink.lockTilt());
}

} // namespace kelvane
