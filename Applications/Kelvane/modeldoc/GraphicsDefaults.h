#pragma once
// The graphic display settings of the application that every program's scene starts with, in metres: the
// length of a target's Z axis, the height of the move-direction pyramid, the grid spacing, and whether targets
// show as 3D arrows.

#include <array>

namespace kelvane {

struct GraphicsDefaults {
    double zAxisLength = 0.1;
    double moveDirSize = 0.03;
    std::array<double, 3> gridSpacing{0.5, 0.5, 0.0};
    int use3DBasisFrame = 0;
};

} // namespace kelvane
