#pragma once
// Robtargets and work objects as 4x4 transformations of the shared math core, and back.

#include "Shared/Math/CTransformationMatrix.h"
#include "Shared/Math/CVector3.h"

namespace kelvane {

class CLomarRobtarget;
class CLomarWobjData;

class LomarTargetMatrix {
public:
    // The target's pose: its position and its orientation.
    static kvmath::CTransformationMatrix FromTarget(const CLomarRobtarget& target);
    // User frame composed with object frame: object coordinates to world coordinates.
    static kvmath::CTransformationMatrix FromWObj(const CLomarWobjData& wobj);
    // Writes the pose into the target's position and orientation; the rest of the target stays.
    static void SetPose(CLomarRobtarget& target, const kvmath::CTransformationMatrix& pose);
    static kvmath::CVector3 Position(const CLomarRobtarget& target);
    // The conveyor position a target carries in its sixth external axis (eax_f).
    static double ConveyorPosition(const CLomarRobtarget& target);
};

} // namespace kelvane
