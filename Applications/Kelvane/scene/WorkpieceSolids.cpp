#include "Applications/Kelvane/scene/WorkpieceSolids.h"

#include <Inventor/SoPath.h>
#include <Inventor/VRMLnodes/SoVRMLBox.h>
#include <Inventor/VRMLnodes/SoVRMLShape.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/lists/SoPathList.h>
#include <Inventor/nodes/SoCone.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoCylinder.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShapeHints.h>
#include <Inventor/nodes/SoSphere.h>

#include <initializer_list>

namespace kelvane {

// The workpiece's hints call faces clockwise, as the face sets of the cell's Inventor files are written. The
// library those files were made for drew its primitive solids counter-clockwise and closed whatever the hints
// said, and VRML defines a box so; Coin turns them by the hints, away from the light, and they showed black.
// VRML face sets and VRML spheres, cones and cylinders set their own order and need nothing.

namespace {

SoSeparator* OutwardSolid(SoNode* solid)
{
    auto* hints = new SoShapeHints;
    hints->vertexOrdering = SoShapeHints::COUNTERCLOCKWISE;
    hints->shapeType = SoShapeHints::SOLID;
    auto* separator = new SoSeparator;
    separator->addChild(hints);
    separator->addChild(solid);
    return separator;
}

// Every path to a node of the type below the scene, held by the action.
void FindAll(SoSeparator* scene, SoType type, SoSearchAction& search)
{
    search.setType(type);
    search.setInterest(SoSearchAction::ALL);
    search.setSearchingAll(TRUE);
    search.apply(scene);
}

bool HoldsBox(const SoNode* node)
{
    const SoNode* geometry = static_cast<const SoVRMLShape*>(node)->geometry.getValue();
    return geometry != nullptr && geometry->isOfType(SoVRMLBox::getClassTypeId());
}

// The node at each path's tail that passes the test in a separator of its own, in each parent that still holds
// it: a node used twice is found on two paths.
void Wrap(const SoPathList& paths, bool (*isSolid)(const SoNode*))
{
    for (int index = 0; index < paths.getLength(); ++index) {
        const SoPath* path = paths[index];
        if (path->getLength() < 2 || !isSolid(path->getTail()))
            continue;
        SoNode* solid = path->getTail();
        SoNode* parent = path->getNodeFromTail(1);
        if (!parent->isOfType(SoGroup::getClassTypeId()))
            continue;
        auto* group = static_cast<SoGroup*>(parent);
        const int child = group->findChild(solid);
        if (child >= 0)
            group->replaceChild(child, OutwardSolid(solid));
    }
}

} // namespace

void WorkpieceSolids::FaceOutward(SoSeparator* fileScene)
{
    if (fileScene == nullptr)
        return;
    // The searches hold the scene while they run; it stays the caller's, unreferenced.
    fileScene->ref();
    for (const SoType type : {SoCube::getClassTypeId(), SoSphere::getClassTypeId(), SoCone::getClassTypeId(),
                              SoCylinder::getClassTypeId()}) {
        SoSearchAction search;
        FindAll(fileScene, type, search);
        Wrap(search.getPaths(), [](const SoNode*) { return true; });
    }
    // A VRML box is the geometry of its shape, a field: the shape goes into the separator.
    SoSearchAction boxes;
    FindAll(fileScene, SoVRMLShape::getClassTypeId(), boxes);
    Wrap(boxes.getPaths(), &HoldsBox);
    boxes.reset();
    fileScene->unrefNoDelete();
}

} // namespace kelvane
