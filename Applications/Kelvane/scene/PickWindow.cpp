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
    SbMatrix affine;
    SbMatrix projection;
    SoViewVolumeElement::get(state).getMatrices(affine, projection);
    m_toClip = SoModelMatrixElement::get(state);
    m_toClip.multRight(affine);
    m_toClip.multRight(projection);
    const SbVec2s pixels = SoViewportRegionElement::get(state).getViewportSizePixels();
    const float reachPixels = action.getRadius() + kMarginPixels;
    // Clip space spans two units across the viewport.
    m_reach.setValue(2.0f * reachPixels / std::max<float>(pixels[0], 1),
                     2.0f * reachPixels / std::max<float>(pixels[1], 1));
    // Every point of the ray falls on the cursor.
    m_cursor.setValue(0, 0);
    SbVec4f clip;
    const SbVec3f& onRay = action.getLine().getPosition();
    m_toClip.multVecMatrix(SbVec4f(onRay[0], onRay[1], onRay[2], 1.0f), clip);
    if (clip[3] >= kNearestW)
        m_cursor.setValue(clip[0] / clip[3], clip[1] / clip[3]);
}

bool PickWindow::Place(const SbVec3f& point, SbVec2f& placed) const
{
    SbVec4f clip;
    m_toClip.multVecMatrix(SbVec4f(point[0], point[1], point[2], 1.0f), clip);
    if (clip[3] < kNearestW)
        return false;
    placed.setValue((clip[0] / clip[3] - m_cursor[0]) / m_reach[0], (clip[1] / clip[3] - m_cursor[1]) / m_reach[1]);
    return true;
}

bool PickWindow::IsNear(const SbVec3f& point) const
{
    SbVec2f placed;
    return !Place(point, placed) || (std::fabs(placed[0]) <= 1.0f && std::fabs(placed[1]) <= 1.0f);
}

// The reach is the square from -1 to 1 each way: a segment meets it unless it passes wholly to one side of it, or
// the square's corners all lie on one side of the segment's line.
bool PickWindow::IsNear(const SbVec3f& from, const SbVec3f& to) const
{
    SbVec2f a;
    SbVec2f b;
    if (!Place(from, a) || !Place(to, b))
        return true;
    for (int axis = 0; axis < 2; ++axis)
        if (std::min(a[axis], b[axis]) > 1.0f || std::max(a[axis], b[axis]) < -1.0f)
            return false;
    const SbVec2f along = b - a;
    const auto side = [&](float x, float y) { return along[0] * (y - a[1]) - along[1] * (x - a[0]); };
    const float corners[] = {side(-1, -1), side(1, -1), side(1, 1), side(-1, 1)};
    const auto [least, most] = std::minmax_element(std::begin(corners), std::end(corners));
    return *least <= 0.0f && *most >= 0.0f;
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
    return least[0] <= 1.0f && most[0] >= -1.0f && least[1] <= 1.0f && most[1] >= -1.0f;
}

} // namespace kelvane
