#include "Applications/Kelvane/shell/WorkspaceTransformText.h"

#include "Platform/Text/NumberText.h"
#include "Shared/Math/RotationMath.h"

#include <cmath>

namespace kelvane {

namespace {

constexpr int kTransformNumbers = 7;
// Six written digits leave a unit quaternion's length within about 1e-6 of 1.
constexpr double kWrittenUnitTolerance = 1e-5;

// A quaternion far from unit length (a damaged or hand-made file) would give a matrix that scales and shears the
// workpiece, and a file that changes on every save: it is read as the rotation it points to. One as written
// stays as it is, so that a workspace saved and reopened keeps its digits.
void normalizedIfFarFromUnit(double quaternion[4])
{
    if (std::fabs(kvmath::NormOfValues(quaternion, 4) - 1.0) > kWrittenUnitTolerance)
        kvmath::NormalizeValues(quaternion, 4);
}

} // namespace

std::string WorkspaceTransformText::Write(const kvmath::CTransformationMatrix& transform)
{
    double rotation[9];
    double quaternion[4];
    transform.GetRotation(rotation);
    kvmath::RotationMatrixToQuaternion(quaternion, rotation);
    return platform::NumberText::format("%G, %G, %G, %G, %G, %G, %G", transform.GetTranslationX(),
                                        transform.GetTranslationY(), transform.GetTranslationZ(), quaternion[0],
                                        quaternion[1], quaternion[2], quaternion[3]);
}

std::optional<kvmath::CTransformationMatrix> WorkspaceTransformText::Read(const std::string& text)
{
    double numbers[kTransformNumbers];
    if (platform::NumberText::scan(text.c_str(), "%lf,%lf,%lf,%lf,%lf,%lf,%lf", &numbers[0], &numbers[1],
                                   &numbers[2], &numbers[3], &numbers[4], &numbers[5],
                                   &numbers[6]) != kTransformNumbers)
        return std::nullopt;
    kvmath::CTransformationMatrix transform;
    transform.SetTranslationXYZ(numbers[0], numbers[1], numbers[2]);
    normalizedIfFarFromUnit(numbers + 3);
    double rotation[9];
    kvmath::QuaternionToRotationMatrix(numbers + 3, rotation);
    transform.SetRotation(rotation[0], rotation[1], rotation[2], rotation[3], rotation[4], rotation[5], rotation[6],
                          rotation[7], rotation[8]);
    return transform;
}

} // namespace kelvane
