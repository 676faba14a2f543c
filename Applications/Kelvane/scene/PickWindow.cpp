#include "Applications/Kelvane/scene/PickWindow.h"

#include <Inventor/SbViewVolume.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/elements/SoModelMatrixElement.h>
#include <Inventor/elements/SoViewVolumeElement.h>
#include <Inventor/elements/SoViewportRegionElement.h>
#include <Inventor/misc/SoState.h>

#include <algorithm>

namespace kelvane {

namespace {

// The pick's own test is in double precision, this one in single: the margin covers the difference many times over.
constexpr float kReachOverRadius = 1.5f;
constexpr float kMarginPixels = 2.0f;
// Nearer the eye than this, in the clip space's w, a point's place on the window is taken as unknown.
constexpr float kNearestW = 1e-6f;

} // namespace

PickWindow::PickWindow(SoRayPickAction& action)
{
    SoState* state = action.getState();
    SbMatrix affine;
    SbMatrix projection;
    SoViewVolumeElement::get(state).getMatrices(affine, projection);
    m_toClip = SoModelMatrixElement::get(state);
    m_toClip.multRight(affine);
    m_toClip.multRight(projection);
    const SbVec2s pixels = SoViewportRegionElement::get(state).getViewportSizePixels();
    const float reachPixels = action.getRadius() * kReachOverRadius + kMarginPixels;
    // Clip space spans two units across the viewport.
    m_reach.setValue(2.0f * reachPixels / std::max<float>(pixels[0], 1), 2.0f * reachPixels / std::max<float>(pixels[1], 1));
    // Every point of the ray falls on the cursor.
    m_cursor.setValue(0, 0);
    SbVec2f cursor;
    if (Place(action.getLine().getPosition(), cursor))
        m_cursor = cursor;
}

bool PickWindow::Place(const SbVec3f& point, SbVec2f& placed) const
{
    SbVec4f clip;
    m_toClip.multVecMatrix(SbVec4f(point[0], point[1], point[2], 1.0f), clip);
    if (clip[3] < kNearestW)
        return false;
    placed.setValue(clip[0] / clip[3], clip[1] / clip[3]);
    return true;
}

bool PickWindow::IsNear(const SbVec3f& point) const
{
    SbVec2f placed;
    if (!Place(point, placed))
        return true;
    const float x = (placed[0] - m_cursor[0]) / m_reach[0];
    const float y = (placed[1] - m_cursor[1]) / m_reach[1];
    return x * x + y * y <= 1.0f;
}

bool PickWindow::IsNear(const SbVec3f& from, const SbVec3f& to) const
{
    SbVec2f start;
    SbVec2f end;
    if (!Place(from, start) || !Place(to, end))
        return true;
    // In units of the reach, the cursor at the origin: the segment's nearest point to it.
    const SbVec2f a((start[0] - m_cursor[0]) / m_reach[0], (start[1] - m_cursor[1]) / m_reach[1]);
    const SbVec2f b((end[0] - m_cursor[0]) / m_reach[0], (end[1] - m_cursor[1]) / m_reach[1]);
    const SbVec2f along = b - a;
    const float length = along.dot(along);
    const float share = length > 0.0f ? std::clamp(-a.dot(along) / length, 0.0f, 1.0f) : 0.0f;
    const SbVec2f nearest = a + along * share;
    return nearest.dot(nearest) <= 1.0f;
}

bool PickWindow::IsNear(const SbBox3f& box) const
{
    if (box.isEmpty())
        return false;
    const SbVec3f& low = box.getMin();
    const SbVec3f& high = box.getMax();
    SbVec2f least(1e30f, 1e30f);
    SbVec2f most(-1e30f, -1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        SbVec2f placed;
        if (!Place(SbVec3f(corner & 1 ? high[0] : low[0], corner & 2 ? high[1] : low[1], corner & 4 ? high[2] : low[2]),
                   placed))
            return true;
        least.setValue(std::min(least[0], placed[0]), std::min(least[1], placed[1]));
        most.setValue(std::max(most[0], placed[0]), std::max(most[1], placed[1]));
    }
    return m_cursor[0] >= least[0] - m_reach[0] && m_cursor[0] <= most[0] + m_reach[0] &&
           m_cursor[1] >= least[1] - m_reach[1] && m_cursor[1] <= most[1] + m_reach[1];
}

} // namespace kelvane
