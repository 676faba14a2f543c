/*
 * Tells a nearest-only pick which boxes lie too far along the view to matter. The constructor
 * fixes a linear measure of depth from the view direction and the model matrix of that moment.
 * LiesBehindNearest reads the picked point anew on each call, so the bound tightens as the pick
 * goes on.
 */
#include "Applications/Kelvane/scene/PickDepthBound.h"

#include <Inventor/SoPickedPoint.h>
#include <Inventor/SbViewVolume.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/elements/SoModelMatrixElement.h>
#include <Inventor/elements/SoViewVolumeElement.h>
#include <Inventor/lists/SoPickedPointList.h>
#include <Inventor/misc/SoState.h>

#include <cmath>

namespace kelvane {

namespace {

// The measures are in single precision, as Coin's own: a box is left out only past the nearest by more than that.
constexpr float kRelativeMargin = 1e-4f;

} // namespace

PickDepthBound::PickDepthBound(SoRayPickAction& action) : m_action(action), m_bNearestOnly(!action.isPickAll())
{
    if (!m_bNearestOnly)
        return;
    SoState* state = action.getState();
    m_direction = SoViewVolumeElement::get(state).getProjectionDirection();
    const SbMatrix& toWorld = SoModelMatrixElement::get(state);
    const auto measure = [this, &toWorld](const SbVec3f& point) {
        SbVec3f world;
        toWorld.multVecMatrix(point, world);
        return world.dot(m_direction);
    };
    m_origin = measure(SbVec3f(0, 0, 0));
    m_perUnit.setValue(measure(SbVec3f(1, 0, 0)) - m_origin, measure(SbVec3f(0, 1, 0)) - m_origin,
                       measure(SbVec3f(0, 0, 1)) - m_origin);
}

bool PickDepthBound::LiesBehindNearest(const SbBox3f& box) const
{
    if (!m_bNearestOnly || box.isEmpty() || m_action.getPickedPointList().getLength() == 0)
        return false;
    const float nearest = m_action.getPickedPointList()[0]->getPoint().dot(m_direction);
    const SbVec3f& low = box.getMin();
    const SbVec3f& high = box.getMax();
    // Each axis adds the end that lowers the measure: with m_origin 10, m_perUnit (0, 0, -1) and z
    // from 2 to 5, the result is 10 - 5 = 5.
    float boxNearest = m_origin;
    for (int axis = 0; axis < 3; ++axis)
        boxNearest += m_perUnit[axis] * (m_perUnit[axis] > 0 ? low[axis] : high[axis]);
    // The 1 keeps the margin above zero when both measures are near 0.
    return boxNearest > nearest + kRelativeMargin * (std::fabs(nearest) + std::fabs(boxNearest) + 1);
}

} // namespace kelvane
