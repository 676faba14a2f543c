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

    // Why no grid is drawn; none when one is.
    enum class Refusal { none, emptyScene, tooFewSpacings, tooManyLines };

    // Spacings in metres; 0, less or not a number leaves that axis at the box's minimum.
    static Refusal Check(const SbBox3f& box, const double spacings[3]);
    // False, with nothing added, when Check refuses.
    static bool Build(SoGroup* floor, const SbBox3f& box, const double spacings[3]);
    // The reason told to the user.
    static const char* RefusalText(Refusal refusal);
};

} // namespace kelvane
