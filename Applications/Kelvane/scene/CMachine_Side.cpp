/*
 * Fits a target to the side machine in one pass: X moves to the conveyor axis, then the tool axes
 * are flattened and written back.
 */
#include "Applications/Kelvane/scene/CMachine_Side.h"

#include "Shared/LomarModel/CLomarRobtarget.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"

namespace kelvane {

CMachine_Side::CMachine_Side()
{
    ClearJogFlags({0, 3, 4, 5, 7, 9, 11, 12, 13});
}

void CMachine_Side::AdjustRobtarget(CLomarRobtarget* target)
{
    if (target == nullptr)
        return;
    kvmath::CTransformationMatrix pose = LomarTargetMatrix::FromTarget(*target);
    const double x = pose.GetTranslationX();
    pose.SetTranslationX(0);
    const double conveyor = ExternalAxis(*target, 5);
    // With X 200, a conveyor value of 500 becomes 300 and an unused one becomes -200.
    SetExternalAxisValue(*target, 5, conveyor < kUnusedAbove ? conveyor - x : -x);
    kvmath::CVector3 xAxis = pose.GetXAxis();
    kvmath::CVector3 zAxis = pose.GetZAxis();
    if (xAxis.GetZ() > 0)
        xAxis *= -1.0;
    // Dropping X shortens both axes, hence the Normalize calls.
    xAxis.SetX(0);
    zAxis.SetX(0);
    xAxis.Normalize();
    zAxis.Normalize();
    SetAxes(pose, xAxis, zAxis);
    LomarTargetMatrix::SetPose(*target, pose);
}

} // namespace kelvane
