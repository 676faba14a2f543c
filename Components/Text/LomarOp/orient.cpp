#include "Components/Text/LomarOp/orient.h"

#include "Components/Text/LomarOp/MirrorPlane.h"
#include "Shared/Math/RotationMath.h"
#include "Shared/ProgramText/ProgramNumber.h"

#include <cmath>
#include <numbers>

namespace lomarop {

namespace {

// A quaternion this short has no direction left to keep.
constexpr double kShortestQuaternion = 0.00001;
// A unit quaternion written with six significant digits per component reads back this close to unit length.
// Scaling it once more would move its last digits, and mirroring a mirror would no longer give the original.
constexpr double kWrittenUnitTolerance = 0.000002;
// Written with six significant digits, a component below 1 moves by at most half a unit of its sixth decimal, and
// four such components move the length by at most twice that (the root of four squares). A length this close to
// unit, less a margin for rounding, is therefore within the tolerance as written too, without writing it.
constexpr double kUnitWhateverWritten = kWrittenUnitTolerance - 2 * 0.0000005 - 0.0000001;

// The value the program text will hold: a value unit only before its digits are cut would be written off
// unit, and its next read-back scaled again.
double AsWritten(double value)
{
    double written = value;
    kvtext::ProgramNumber::Read(kvtext::ProgramNumber::Format(value), written);
    return written;
}

double ToDegrees(double radians)
{
    return radians * 180.0 * (1.0 / std::numbers::pi);
}

double ToRadians(double degrees)
{
    return degrees * std::numbers::pi * (1.0 / 180.0);
}

} // namespace

bool orient::Read(ValueText& text)
{
    double values[4];
    if (!text.Numbers(values, 4))
        return false;
    for (int index = 0; index < 4; ++index)
        q[index] = values[index];
    return true;
}

void orient::AppendText(std::string& text) const
{
    ValueText::Append(text, q, 4);
}

void orient::Mirror(int plane, double offset)
{
    if (plane == kPlaneXZ) {
        q[1] = -q[1];
        q[3] = -q[3];
    } else if (plane == kPlaneYZ) {
        const double mirrored[4] = {q[3], -q[2], -q[1], q[0]};
        for (int index = 0; index < 4; ++index)
            q[index] = mirrored[index];
    }
    Normalize();
}

void orient::Normalize()
{
    if (q[0] < 0.0)
        for (double& component : q)
            component = -component;
    const double norm = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    const bool componentsBelowOne = std::fabs(q[0]) < 1.0 && std::fabs(q[1]) < 1.0 && std::fabs(q[2]) < 1.0 &&
                                    std::fabs(q[3]) < 1.0;
    if (componentsBelowOne && std::fabs(norm - 1.0) <= kUnitWhateverWritten)
        return;
    double writtenSquares = 0.0;
    for (const double component : q) {
        const double written = AsWritten(component);
        writtenSquares += written * written;
    }
    if (std::fabs(std::sqrt(writtenSquares) - 1.0) <= kWrittenUnitTolerance)
        return;
    if (norm > kShortestQuaternion) {
        const double factor = 1.0 / norm;
        for (double& component : q)
            component *= factor;
    } else {
        q[0] = 1.0;
        q[1] = q[2] = q[3] = 0.0;
    }
}

void orient::EulerAngles(double& z, double& y, double& x) const
{
    kvmath::QuaternionToEulerAngles(q, z, y, x);
    z = ToDegrees(z);
    y = ToDegrees(y);
    x = ToDegrees(x);
}

double orient::AngleZ() const
{
    double z, y, x;
    EulerAngles(z, y, x);
    return z;
}

double orient::AngleY() const
{
    double z, y, x;
    EulerAngles(z, y, x);
    return y;
}

double orient::AngleX() const
{
    double z, y, x;
    EulerAngles(z, y, x);
    return x;
}

void orient::SetAngles(double z, double y, double x)
{
    kvmath::EulerAnglesToQuaternion(q, ToRadians(z), ToRadians(y), ToRadians(x));
}

} // namespace lomarop
