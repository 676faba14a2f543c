#pragma once
// The language's poses as 4x4 transformations of the shared math core.

#include "Shared/Math/CTransformationMatrix.h"

namespace kelvane {

class CLomarPose;

class LomarPoseMatrix {
public:
    // Rotation from the pose's quaternion as stored (not normalised), translation from its position.
    static kvmath::CTransformationMatrix FromPose(const CLomarPose& pose);
};

} // namespace kelvane
