#pragma once
// The floor grid over the scene: lines at every spacing along each axis across the scene's extent, labelled
// with their position in millimetres, the line through 0 in the axis colour.

#include <Inventor/SbBox3f.h>

class SoGroup;

namespace kelvane {

class FloorGrid {
public:
    // More lines than this along one axis draw no grid: a scene that large would never finish drawing it.
    static constexpr double kMaxLinesPerAxis = 10000;

    // Spacings in metres; 0 or less leaves that axis at the box's minimum. False, with nothing added, for an
    // empty box, fewer than two spacings above 0, or too many lines.
    static bool Build(SoGroup* floor, const SbBox3f& box, const double spacings[3]);
};

} // namespace kelvane
