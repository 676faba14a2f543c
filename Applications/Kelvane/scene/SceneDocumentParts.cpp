/*
 * Builds Coin nodes for separators, routine groups and placements, converts the model's
 * orientations and positions to the scene's, and tests movements and node trees. The quaternions
 * it reads have their scalar part first, while Coin's rotation takes it last, so both conversions
 * reorder them. No state is kept between calls. New nodes are returned without a reference, so the
 * caller has to give them a parent or a reference of its own.
 */
#include "Applications/Kelvane/scene/SceneDocumentParts.h"

#include "Applications/Kelvane/scene/PickCulledSeparator.h"
#include "Applications/Kelvane/scene/SceneMarkers.h"
#include "Shared/LomarModel/CLomarRobtarget.h"
#include "Shared/LomarModel/CLomar_Item.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/Math/CTransformationMatrix.h"

#include <Inventor/misc/SoChildList.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoText2.h>
#include <Inventor/nodes/SoTransform.h>

#include <cmath>

namespace kelvane {

SoSeparator* SceneDocumentParts::NewSeparator(const char* name)
{
    auto* separator = new SoSeparator;
    if (name != nullptr)
        separator->setName(name);
    return separator;
}

SoSeparator* SceneDocumentParts::NewRoutineGroup(const std::string& name)
{
    // Coin needs a node class registered before its first instance is made.
    PickCulledSeparator::initClass();
    auto* group = new PickCulledSeparator;
    group->setName(name.c_str());
    return group;
}

SbRotation SceneDocumentParts::SceneRotation(const CLomarRobtarget& target)
{
    double quaternion[4];
    target.GetRot().GetQuaternion(quaternion);
    const double norm = std::sqrt(quaternion[0] * quaternion[0] + quaternion[1] * quaternion[1] +
                                  quaternion[2] * quaternion[2] + quaternion[3] * quaternion[3]);
    // Written as a negated comparison so that a NaN norm is caught together with zero; dividing by
    // either would put NaN into the rotation.
    if (!(norm > 0) || !std::isfinite(norm))
        return SbRotation::identity();
    // A quaternion (2, 0, 0, 0) has norm 2 and becomes (0, 0, 0, 1) here: scaled to length one,
    // with the scalar moved last.
    return SbRotation(float(quaternion[1] / norm), float(quaternion[2] / norm), float(quaternion[3] / norm),
                      float(quaternion[0] / norm));
}

void SceneDocumentParts::Place(SoTransform* node, const kvmath::CTransformationMatrix& transformation)
{
    node->translation.setValue(SceneMarkers::ToScene(transformation.GetTranslation()));
    double quaternion[4];
    transformation.GetQuaternion(quaternion);
    node->rotation.setValue(
        SbRotation(float(quaternion[1]), float(quaternion[2]), float(quaternion[3]), float(quaternion[0])));
}

SoTransform* SceneDocumentParts::NewPlacement(const kvmath::CTransformationMatrix& transformation)
{
    auto* placement = new SoTransform;
    Place(placement, transformation);
    return placement;
}

kvmath::CVector3 SceneDocumentParts::ShiftedInY(const kvmath::CVector3& position, double shift)
{
    return {position.GetX(), position.GetY() + shift, position.GetZ()};
}

bool SceneDocumentParts::IsMovement(const CLomar_Item& item)
{
    // One bit in common with the mask is enough.
    return (item.GetType() & LomarItemType::kViewMoveMask) != 0;
}

bool SceneDocumentParts::IsCircularBuilder(int type)
{
    // Compares the whole type value, where IsMovement tests bits.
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

bool SceneDocumentParts::HoldsScreenSizedText(const SoNode& node)
{
    // Derived classes count too, so a SceneLabel is found as the SoText2 it is.
    if (node.isOfType(SoText2::getClassTypeId()))
        return true;
    // A node that cannot have children gives null, which ends the loop before its first step. The
    // search goes depth first and stops at the first text.
    const SoChildList* below = node.getChildren();
    for (int index = 0; below != nullptr && index < below->getLength(); ++index)
        if (HoldsScreenSizedText(*(*below)[index]))
            return true;
    return false;
}

} // namespace kelvane
