#pragma once
// The work object's frame from three robot points and the same three points in work-object coordinates, as
// the Create Workobject dialog ends with OK.

#include "Applications/Kelvane/document/CWorkobjectCommand.h"

#include <array>
#include <optional>

namespace kelvane {

using WorkobjectPoint = std::array<double, 3>;

class WorkobjectFrameFit {
public:
    // None when the points span no frame (empty, coincident or collinear): the math core's error is then shown
    // in a box and the dialog stays open, so that no zero or garbage work object is inserted.
    static std::optional<WorkobjectFrame> FromPoints(const std::array<WorkobjectPoint, 3>& robot,
                                                     const std::array<WorkobjectPoint, 3>& workobject);
};

} // namespace kelvane
