#pragma once
// What the sources of the scene document share: its separators, the placement of a target or a frame in the
// scene, the bells' offsets, and the tests of a movement's kind that decide how it is drawn and selected.

#include "Shared/Math/CVector3.h"

#include <Inventor/SbRotation.h>

#include <string>

class SoNode;
class SoSeparator;
class SoTransform;

namespace kvmath {
class CTransformationMatrix;
}

namespace kelvane {

class CLomarRobtarget;
class CLomar_Item;

class SceneDocumentParts {
public:
    // External axis values from here on mark an axis that is not used.
    static constexpr double kAxisUnused = 1000000;

    static SoSeparator* NewSeparator(const char* name);
    // A routine's movements are the children the pick paths index, so they stay direct children of this group.
    static SoSeparator* NewRoutineGroup(const std::string& name);
    // A language orient (q1 scalar) as the scene's rotation; an orientation that is not a usable quaternion
    // stays unturned.
    static SbRotation SceneRotation(const CLomarRobtarget& target);
    // A transformation in millimetres as the node's translation in metres and its rotation.
    static void Place(SoTransform* node, const kvmath::CTransformationMatrix& transformation);
    static SoTransform* NewPlacement(const kvmath::CTransformationMatrix& transformation);
    static kvmath::CVector3 ShiftedInY(const kvmath::CVector3& position, double shift);
    static bool IsMovement(const CLomar_Item& item);
    // The movements drawn through a circle point.
    static bool IsCircularBuilder(int type);
    // Screen-aligned text is as large as the view makes it, which a box measured without a view cannot hold.
    static bool HoldsScreenSizedText(const SoNode& node);
};

} // namespace kelvane
