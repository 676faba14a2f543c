/*
 * Computes a work object's origin and quaternion from two matching sets of three points. Each set
 * is first tested for spanning a plane, then the math core fits the frame and may still report an
 * error of its own. Either refusal ends in the same message box and an empty result.
 */
#include "Applications/Kelvane/document/WorkobjectFrameFit.h"

#include "Platform/Ui/PromptService.h"
#include "Shared/Math/CTransformationMatrix.h"
#include "Shared/Math/CVector3.h"
#include "Shared/Math/MathErrorReporter.h"
#include "Shared/Math/RotationMath.h"

#include <cmath>
#include <string>

namespace kelvane {

namespace {

constexpr const char* singularFrame = "Singulatirty in Determinante";

kvmath::CVector3 vectorOf(const WorkobjectPoint& point)
{
    return {point[0], point[1], point[2]};
}

// Three points span a frame when the second and the third leave the line through the first two.
bool spanFrame(const std::array<WorkobjectPoint, 3>& points)
{
    // The length of the cross product is the area of the parallelogram on the two edges. Points
    // (0,0,0), (10,0,0), (0,5,0) give 50; with (20,0,0) as the third they lie on one line and give
    // 0.
    const kvmath::CVector3 first = vectorOf(points[0]);
    const kvmath::CVector3 xAxis = vectorOf(points[1]) - first;
    const kvmath::CVector3 inPlane = vectorOf(points[2]) - first;
    const double cross[3] = {xAxis.GetY() * inPlane.GetZ() - xAxis.GetZ() * inPlane.GetY(),
                             xAxis.GetZ() * inPlane.GetX() - xAxis.GetX() * inPlane.GetZ(),
                             xAxis.GetX() * inPlane.GetY() - xAxis.GetY() * inPlane.GetX()};
    const double area = std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]);
    // An infinite or undefined coordinate makes the area non-finite and is refused here as well.
    return std::isfinite(area) && area > 1e-9;
}

} // namespace

std::optional<WorkobjectFrame> WorkobjectFrameFit::FromPoints(const std::array<WorkobjectPoint, 3>& robot,
                                                              const std::array<WorkobjectPoint, 3>& workobject)
{
    bool singular = !spanFrame(robot) || !spanFrame(workobject);
    if (!singular) {
        // The math core reports a failure through this handler rather than in its result, so the
        // flag has to be read after the fit.
        kvmath::MathErrorReporter::setHandler([&singular](std::string_view) { singular = true; });
        const kvmath::CTransformationMatrix fit =
            kvmath::FrameFromThreePoints(vectorOf(robot[0]), vectorOf(robot[1]), vectorOf(robot[2]),
                                         vectorOf(workobject[0]), vectorOf(workobject[1]), vectorOf(workobject[2]));
        // The handler refers to a local variable and must be taken out before the function
        // returns.
        kvmath::MathErrorReporter::setHandler({});
        if (!singular) {
            // Filled only once both tests have passed, so a caller never receives a half-computed
            // frame.
            WorkobjectFrame frame;
            fit.GetTranslationXYZ(frame.origin[0], frame.origin[1], frame.origin[2]);
            fit.GetQuaternion(frame.quaternion);
            return frame;
        }
    }
    platform::PromptService::current().messageBox(singularFrame, "Error", MB_OK | MB_ICONSTOP);
    return std::nullopt;
}

} // namespace kelvane
