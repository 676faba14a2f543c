#include "Applications/Kelvane/scene/PickWindow.h"

#include <Inventor/SbViewVolume.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/elements/SoModelMatrixElement.h>
#include <Inventor/elements/SoViewVolumeElement.h>
#include <Inventor/elements/SoViewportRegionElement.h>
#include <Inventor/misc/SoState.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kelvane {

namespace {

// The pick's own test is in double precision, this one in single: the margin covers the difference many times over.
constexpr float kMarginPixels = 1.0f;
// Nearer the eye than this, in the clip space's w, a point's place on the window is taken as unknown.
constexpr float kNearestW = 1e-6f;

} // namespace

PickWindow::PickWindow(SoRayPickAction& action)
{
    SoState* state = action.getState();
    const SbViewVolume& volume = SoViewVolumeElement::get(state);
    SbMatrix affine;
    SbMatrix projection;
    volume.getMatrices(affine, projection);
    // A perspective camera's w is the distance from the eye, and it sees nothing nearer than its near plane: half as
    // near, a point's place on the window is still bounded.
    m_nearestW = volume.getProjectionType() == SbViewVolume::PERSPECTIVE
                     ? std::max(kNearestW, volume.getNearDist() / 2)
                     : kNearestW;
    m_toClip = SoModelMatrixElement::get(state);
    m_toClip.multRight(affine);
    m_toClip.multRight(projection);
    const SbVec2s pixels = SoViewportRegionElement::get(state).getViewportSizePixels();
    m_reachPixels = action.getRadius() + kMarginPixels;
    // Clip space spans two units across the viewport.
    m_reach.setValue(2.0f * m_reachPixels / std::max<float>(pixels[0], 1),
                     2.0f * m_reachPixels / std::max<float>(pixels[1], 1));
    // Every point of the ray falls on the cursor.
    m_cursor.setValue(0, 0);
    const SbVec4f clip = Clip(action.getLine().getPosition());
    if (clip[3] >= kNearestW)
        m_cursor.setValue(clip[0] / clip[3], clip[1] / clip[3]);
}

SbVec4f PickWindow::Clip(const SbVec3f& point) const
{
    SbVec4f clip;
    m_toClip.multVecMatrix(SbVec4f(point[0], point[1], point[2], 1.0f), clip);
    return clip;
}

SbVec2f PickWindow::Placed(const SbVec4f& clip) const
{
    return {(clip[0] / clip[3] - m_cursor[0]) / m_reach[0], (clip[1] / clip[3] - m_cursor[1]) / m_reach[1]};
}

// Where the segment from a point in front to one behind passes the nearest w: the same in clip space as in the
// scene, for the projection is linear there.
SbVec4f PickWindow::CutAtNearest(const SbVec4f& front, const SbVec4f& behind) const
{
    const float along = (front[3] - m_nearestW) / (front[3] - behind[3]);
    return front + (behind - front) * along;
}

bool PickWindow::IsNear(const SbVec3f& point, float morePixels) const
{
    const SbVec4f clip = Clip(point);
    if (clip[3] < m_nearestW)
        return false;
    const SbVec2f placed = Placed(clip);
    const float bound = Bound(morePixels);
    return std::fabs(placed[0]) <= bound && std::fabs(placed[1]) <= bound;
}

// Each point is taken to the clip space once.
bool PickWindow::IsNearPath(const SbVec3f* points, std::size_t count) const
{
    if (count == 1)
        return IsNear(points[0]);
    SbVec4f start = Clip(points[0]);
    for (std::size_t index = 1; index < count; ++index) {
        const SbVec4f end = Clip(points[index]);
        if (IsNear(start, end))
            return true;
        start = end;
    }
    return false;
}

// The reach is the square from -1 to 1 each way: a segment meets it unless it passes wholly to one side of it, or
// the square's corners all lie on one side of the segment's line. A segment that runs nearer than the nearest w is
// cut where it passes it, and one wholly nearer is not met (the pick meets nothing nearer than the near plane):
// its place on the window would otherwise run to no bound, and it would be near everywhere (the lines of a large
// program to a point just behind the camera had every pick look into them all).
bool PickWindow::IsNear(SbVec4f start, SbVec4f end) const
{
    const bool startBehind = start[3] < m_nearestW;
    const bool endBehind = end[3] < m_nearestW;
    if (startBehind && endBehind)
        return false;
    if (startBehind)
        start = CutAtNearest(end, start);
    else if (endBehind)
        end = CutAtNearest(start, end);
    const SbVec2f a = Placed(start);
    const SbVec2f b = Placed(end);
    for (int axis = 0; axis < 2; ++axis)
        if (std::min(a[axis], b[axis]) > 1.0f || std::max(a[axis], b[axis]) < -1.0f)
            return false;
    const SbVec2f along = b - a;
    const auto side = [&](float x, float y) { return along[0] * (y - a[1]) - along[1] * (x - a[0]); };
    const float corners[] = {side(-1, -1), side(1, -1), side(1, 1), side(-1, 1)};
    const auto [least, most] = std::minmax_element(std::begin(corners), std::end(corners));
    return *least <= 0.0f && *most >= 0.0f;
}

// The box's place on the window is bounded by its corners' and, where it runs nearer than the nearest w, by the
// points where its edges pass it.
bool PickWindow::IsNear(const SbBox3f& box, float morePixels) const
{
    if (box.isEmpty())
        return false;
    const SbVec3f& low = box.getMin();
    const SbVec3f& high = box.getMax();
    SbVec4f corners[8];
    for (int corner = 0; corner < 8; ++corner)
        corners[corner] =
            Clip(SbVec3f(corner & 1 ? high[0] : low[0], corner & 2 ? high[1] : low[1], corner & 4 ? high[2] : low[2]));
    SbVec2f least(1e30f, 1e30f);
    SbVec2f most(-1e30f, -1e30f);
    const auto extendBy = [&](const SbVec4f& clip) {
        const SbVec2f placed = Placed(clip);
        least.setValue(std::min(least[0], placed[0]), std::min(least[1], placed[1]));
        most.setValue(std::max(most[0], placed[0]), std::max(most[1], placed[1]));
    };
    bool anyInFront = false;
    for (int corner = 0; corner < 8; ++corner) {
        if (corners[corner][3] < m_nearestW)
            continue;
        anyInFront = true;
        extendBy(corners[corner]);
        for (const int axis : {1, 2, 4})
            if (corners[corner ^ axis][3] < m_nearestW)
                extendBy(CutAtNearest(corners[corner], corners[corner ^ axis]));
    }
    const float bound = Bound(morePixels);
    return anyInFront && least[0] <= bound && most[0] >= -bound && least[1] <= bound && most[1] >= -bound;
}

} // namespace kelvane
