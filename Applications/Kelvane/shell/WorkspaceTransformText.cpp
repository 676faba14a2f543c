#include "Applications/Kelvane/shell/WorkspaceTransformText.h"

#include "Platform/Text/NumberText.h"
#include "Shared/Math/RotationMath.h"


namespace kelvane {

namespace {

constexpr int kTransformNumbers = 7;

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
    // A quaternion not of unit length gives a matrix that scales and shears the workpiece: one far from it (a
    // damaged or hand-made file) a file that changes on every save, one short of it only by its six written
    // digits a matrix whose trace, near a half turn, tells a turn of the other sense. Each is read as the
    // rotation it points to.
    kvmath::NormalizeValues(numbers + 3, 4);
    double rotation[9];
    kvmath::QuaternionToRotationMatrix(numbers + 3, rotation);
    transform.SetRotation(rotation[0], rotation[1], rotation[2], rotation[3], rotation[4], rotation[5], rotation[6],
                          rotation[7], rotation[8]);
    return transform;
}

} // namespace kelvane
