/*
 * Fits a target to a top machine by correcting its orientation and then filling in a missing bell
 * distance.
 */
#include "Applications/Kelvane/scene/CMachine_Top.h"

#include "Shared/LomarModel/CLomarRobtarget.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"

namespace kelvane {

namespace {

constexpr double kDefaultBellDistance = 100;

} // namespace

CMachine_Top::CMachine_Top()
{
    ClearJogFlags({3, 4, 5, 10, 11, 13});
}

void CMachine_Top::DefaultBellDistance(CLomarRobtarget& target)
{
    // The unused marker 9E9 lies above the 9E8 limit and becomes 100; a programmed distance such
    // as 150 stays.
    if (ExternalAxis(target, 0) > kUnusedAbove)
        SetExternalAxisValue(target, 0, kDefaultBellDistance);
}

void CMachine_Top::AdjustRobtarget(CLomarRobtarget* target)
{
    if (target == nullptr)
        return;
    kvmath::CTransformationMatrix pose = LomarTargetMatrix::FromTarget(*target);
    CorrectTopOrientation(pose);
    LomarTargetMatrix::SetPose(*target, pose);
    DefaultBellDistance(*target);
}

} // namespace kelvane
