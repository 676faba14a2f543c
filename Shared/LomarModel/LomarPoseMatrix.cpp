/*
 * Turns a pose into a 4x4 matrix by reading its quaternion into four components, setting the
 * rotation from them and then the translation from the pose's position.
 */
#include "Shared/LomarModel/LomarPoseMatrix.h"

#include "Shared/LomarModel/CLomarPose.h"

namespace kelvane {

kvmath::CTransformationMatrix LomarPoseMatrix::FromPose(const CLomarPose& pose)
{
    double quaternion[4];
    pose.GetRot().GetQuaternion(quaternion);
    kvmath::CTransformationMatrix matrix;
    matrix.SetRotationQuaternion(quaternion[0], quaternion[1], quaternion[2], quaternion[3]);
    const CLomarPos& trans = pose.GetTrans();
    matrix.SetTranslationXYZ(trans.GetXValue(), trans.GetYValue(), trans.GetZValue());
    return matrix;
}

} // namespace kelvane
