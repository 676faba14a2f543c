#pragma once
// Where a pick ray meets the window, and the square about it that the pick reaches (its radius in pixels each way,
// as Coin narrows the view to the pick): a quick test, from a group's kept points, of whether a point, a segment or
// a box of the group's space comes into that square, so that the pick looks only into the children that may be met.
// Generous by a pixel, and a point behind the eye is always near: the test leaves out only what the pick would not
// meet.

#include <Inventor/SbBox3f.h>
#include <Inventor/SbLinear.h>

class SoRayPickAction;

namespace kelvane {

class PickWindow {
public:
    // In the action's current object space.
    explicit PickWindow(SoRayPickAction& action);

    bool IsNear(const SbVec3f& point) const;
    bool IsNear(const SbVec3f& from, const SbVec3f& to) const;
    bool IsNear(const SbBox3f& box) const;

private:
    // A point on the window, measured from the cursor in the pick's reach each way: none when it lies behind the eye.
    bool Place(const SbVec3f& point, SbVec2f& placed) const;

    SbMatrix m_toClip;
    SbVec2f m_cursor;
    SbVec2f m_reach;
};

} // namespace kelvane
