/*
 * Converts robtargets and work objects into matrices and writes a matrix back into a target.
 * FromTarget takes its translation from Position, and SetPose is its counterpart in the other
 * direction. Work object frames go through LomarPoseMatrix and are multiplied.
 */
#include "Shared/LomarModel/LomarTargetMatrix.h"

#include "Shared/LomarModel/CLomarRobtarget.h"
#include "Shared/LomarModel/CLomarWobjData.h"
#include "Shared/LomarModel/LomarPoseMatrix.h"

namespace kelvane {

namespace {
// Axes are counted from 0.
constexpr int kConveyorAxis = 5;
}

kvmath::CTransformationMatrix LomarTargetMatrix::FromTarget(const CLomarRobtarget& target)
{
    double quaternion[4];
    target.GetRot().GetQuaternion(quaternion);
    kvmath::CTransformationMatrix matrix;
    matrix.SetRotationQuaternion(quaternion[0], quaternion[1], quaternion[2], quaternion[3]);
    matrix.SetTranslation(Position(target));
    return matrix;
}

kvmath::CTransformationMatrix LomarTargetMatrix::FromWObj(const CLomarWobjData& wobj)
{
    // The order matters: the right factor, the object frame, acts on a point first.
    return LomarPoseMatrix::FromPose(wobj.GetUFrame()) * LomarPoseMatrix::FromPose(wobj.GetOFrame());
}

void LomarTargetMatrix::SetPose(CLomarRobtarget& target, const kvmath::CTransformationMatrix& pose)
{
    const kvmath::CVector3 position = pose.GetTranslation();
    target.SetTransValues(position.GetX(), position.GetY(), position.GetZ());
    double quaternion[4];
    pose.GetQuaternion(quaternion);
    CLomarOrient rot;
    // When the quaternion is refused, the target keeps its old orientation, although its position
    // has already been replaced.
    if (rot.SetQuaternionValues(quaternion))
        target.SetRot(rot);
}

kvmath::CVector3 LomarTargetMatrix::Position(const CLomarRobtarget& target)
{
    const CLomarPos& trans = target.GetTrans();
    return {trans.GetXValue(), trans.GetYValue(), trans.GetZValue()};
}

double LomarTargetMatrix::ConveyorPosition(const CLomarRobtarget& target)
{
    return target.GetExtAx().GetAxis(kConveyorAxis)->GetValue();
}

} // namespace kelvane
