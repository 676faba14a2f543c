#pragma once

#include <Inventor/SbBox3f.h>
#include <Inventor/SbLinear.h>

class SoRayPickAction;

namespace kelvane {

// For a pick that keeps only the nearest point it meets (a click's): whether all of a box of the action's current
// object space lies at least as far along the view as the nearest point met so far, so that nothing in it can be
// kept. Coin measures a point's distance along the view's direction from the near plane; the same measure here
// differs only by that plane's place, which the comparison leaves out. A pick that keeps every point looks into all.
class PickDepthBound {
public:
    explicit PickDepthBound(SoRayPickAction& action);

    bool LiesBehindNearest(const SbBox3f& box) const;

private:
    SoRayPickAction& m_action;
    bool m_bNearestOnly;
    // The measure of a point of the object space: m_origin + point . m_perUnit.
    float m_origin = 0;
    SbVec3f m_perUnit;
    SbVec3f m_direction;
};

} // namespace kelvane
