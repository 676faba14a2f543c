#pragma once
// Where a pick ray meets the window, and the square about it that the pick reaches (its radius in pixels each way,
// as Coin narrows the view to the pick): a quick test, from a group's kept points, of whether a point, a segment or
// a box of the group's space comes into that square, so that the pick looks only into the children that may be met.
// Generous by a pixel; what lies nearer than half a perspective camera's near plane (or behind the eye) is never
// near, for the pick meets nothing nearer than that plane: the test leaves out only what the pick would not meet.

#include <Inventor/SbBox3f.h>
#include <Inventor/SbLinear.h>

#include <cstddef>

class SoRayPickAction;

namespace kelvane {

class PickWindow {
public:
    // In the action's current object space.
    explicit PickWindow(SoRayPickAction& action);

    // Within the pick's reach and, for a point or a box, as many pixels more again as what lies there reaches on
    // the screen.
    bool IsNear(const SbVec3f& point, float morePixels = 0) const;
    // The segments from each of the points to the next, or the one point.
    bool IsNearPath(const SbVec3f* points, std::size_t count) const;
    bool IsNear(const SbBox3f& box, float morePixels = 0) const;

private:
    SbVec4f Clip(const SbVec3f& point) const;
    // A point of the clip space on the window, measured from the cursor in the pick's reach each way.
    SbVec2f Placed(const SbVec4f& clip) const;
    SbVec4f CutAtNearest(const SbVec4f& front, const SbVec4f& behind) const;
    bool IsNear(SbVec4f start, SbVec4f end) const;
    // The bound, in the pick's reach, of a place that many pixels more away.
    float Bound(float morePixels) const { return 1.0f + morePixels / m_reachPixels; }

    SbMatrix m_toClip;
    SbVec2f m_cursor;
    SbVec2f m_reach;
    float m_reachPixels;
    float m_nearestW;
};

} // namespace kelvane
