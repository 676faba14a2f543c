/*
 * Corrects the orientation, then splits the target's X between its position and the sixth external
 * axis.
 */
#include "Applications/Kelvane/scene/CMachine_Top_NonTracking.h"

#include "Shared/LomarModel/CLomarRobtarget.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"

namespace kelvane {

CMachine_Top_NonTracking::CMachine_Top_NonTracking()
{
    ClearJogFlags({0});
}

void CMachine_Top_NonTracking::AdjustRobtarget(CLomarRobtarget* target)
{
    if (target == nullptr || m_pReferenceFrame == nullptr)
        return;
    kvmath::CTransformationMatrix pose = LomarTargetMatrix::FromTarget(*target);
    CorrectTopOrientation(pose);
    kvmath::CTransformationMatrix rotation = pose;
    rotation.SetTranslationXYZ(0, 0, 0);
    // Only the turned reference offset counts here, since the pose's own translation was zeroed.
    const double t = (rotation * m_pReferenceFrame->GetInverse()).GetTranslationX();
    const double x = pose.GetTranslationX();
    LomarTargetMatrix::SetPose(*target, pose);
    const CLomarPos& position = target->GetTrans();
    target->SetTransValues(-t, position.GetYValue(), position.GetZValue());
    // Position minus axis value gives the old X: with x 1000 and t -200 they are 200 and -800.
    SetExternalAxisValue(*target, 5, -(x + t));
    DefaultBellDistance(*target);
}

} // namespace kelvane
