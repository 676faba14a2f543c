/*
 * Supplies the calculations shared by the machine classes: jog flags, access to external axes, and
 * the matrices for tool orientation and bells. The derived AdjustRobtarget methods combine these
 * helpers, while GetMachineFrame reads the second external axis as the bell tilt that
 * ComputeBellTilt can write.
 */
#include "Applications/Kelvane/scene/CMachine.h"

#include "Shared/LomarModel/CLomarRobtarget.h"
#include "Shared/LomarModel/CLomarToolData.h"
#include "Shared/LomarModel/LomarPoseMatrix.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"

#include <cmath>
#include <numbers>

namespace kelvane {

namespace {

// Axis values at or above this are not in use for the scene.
constexpr double kSceneUnused = 1000000;

} // namespace

// A range whose first index lies above its last gives false; an index outside 0 to 13 makes at()
// throw.
bool CMachine::AnyJogFlag(int first, int last) const
{
    for (int index = first; index <= last; ++index)
        if (GetJogFlag(index) != 0)
            return true;
    return false;
}

// Clearing adds up along the constructors: a derived class clears its flags on top of those its
// base has cleared.
void CMachine::ClearJogFlags(std::initializer_list<int> flags)
{
    for (int flag : flags)
        m_JogFlags.at(static_cast<std::size_t>(flag)) = 0;
}

double CMachine::ExternalAxis(const CLomarRobtarget& target, int axis)
{
    const std::optional<CLomarNum> value = target.GetExtAx().GetAxis(axis);
    // A missing value becomes the unused marker, so callers need only one comparison with a limit.
    return value ? value->GetValue() : CLomarExtJoint::kUnusedAxis;
}

void CMachine::SetExternalAxisValue(CLomarRobtarget& target, int axis, double value)
{
    // The axes are copied, changed and written back as a whole, which keeps the other five.
    CLomarExtJoint axes = target.GetExtAx();
    axes.SetAxis(axis, CLomarNum(value));
    target.SetExtAx(axes);
}

void CMachine::CorrectTopOrientation(kvmath::CTransformationMatrix& pose)
{
    kvmath::CVector3 zAxis = pose.GetZAxis();
    zAxis.SetY(0);
    // An upward direction is reversed: Z (0.6, 0, 0.8) becomes (-0.6, 0, -0.8).
    if (zAxis.GetZ() > 0)
        zAxis *= -1.0;
    zAxis.Normalize();
    SetAxes(pose, kvmath::CVector3(0, -1, 0), zAxis);
}

void CMachine::SetAxes(kvmath::CTransformationMatrix& pose, const kvmath::CVector3& xAxis,
                       const kvmath::CVector3& zAxis)
{
    kvmath::CVector3 yAxis;
    yAxis.Cross(zAxis, xAxis);
    yAxis.Normalize();
    pose.SetXAxis(xAxis);
    pose.SetYAxis(yAxis);
    pose.SetZAxis(zAxis);
}

void CMachine::GetMachineFrame(kvmath::CTransformationMatrix& frame, const CLomarRobtarget* target,
                               const CLomarToolData* tool)
{
    frame.SetIdentity();
    if (target == nullptr)
        return;
    const kvmath::CTransformationMatrix pose = LomarTargetMatrix::FromTarget(*target);
    const kvmath::CTransformationMatrix toolFrame =
        tool != nullptr ? LomarPoseMatrix::FromPose(tool->GetTFrame()) : kvmath::CTransformationMatrix();
    const double tilt = ExternalAxis(*target, 1);
    // The tilt is in degrees, and an unused axis counts as 0. A tilt of 30 gives a turn of about
    // -0.524 radians about Y.
    const double degrees = tilt < kSceneUnused ? tilt : 0;
    kvmath::CTransformationMatrix bells;
    bells.SetRotationEuler(0, -degrees * std::numbers::pi / 180, 0);
    kvmath::CTransformationMatrix carrier = pose * toolFrame.GetInverse();
    // The quaternion is w, x, y, z: a half turn about Y, which points Z down.
    carrier.SetRotationQuaternion(0, 0, 1, 0);
    frame = carrier * bells * toolFrame;
}

void CMachine::ComputeBellTilt(CLomarRobtarget& target)
{
    const kvmath::CVector3 zAxis = LomarTargetMatrix::FromTarget(target).GetZAxis();
    // A horizontal tool axis would divide by zero, so the axis keeps its value.
    if (zAxis.GetZ() == 0)
        return;
    const double c = std::atan(zAxis.GetX() / zAxis.GetZ()) * 180 / std::numbers::pi;
    // Straight down gives 0; direction (1, 0, -1) gives 45 and (1, 0, 1) gives 135.
    SetExternalAxisValue(target, 1, zAxis.GetZ() > 0 ? 180 - c : -c);
}

} // namespace kelvane
