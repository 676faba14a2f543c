/*
 * Turns a bounding box and three spacings into line nodes and labels under a group. Check and
 * Build derive each axis's range with the same function, so the line count that is tested belongs
 * to the grid that is drawn. An axis without a spacing gets no lines of its own, but its collapsed
 * range still places the lines of the other two.
 */
#include "Applications/Kelvane/scene/FloorGrid.h"

#include "Applications/Kelvane/scene/SceneMarkers.h"
#include "Platform/Text/NumberText.h"

#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoResetTransform.h>
#include <Inventor/nodes/SoText2.h>
#include <Inventor/nodes/SoTransform.h>

#include <cmath>

namespace kelvane {

namespace {

// Bounds above this belong to a box that holds nothing.
constexpr float kEmptyBound = 9e9f;

// Start and end are equal for an axis without a spacing.
struct Range {
    float start;
    float end;
};

// Whole multiples of the spacing one beyond the box on either side, halves rounded upward.
Range AxisRange(float minimum, float maximum, double spacing)
{
    if (!(spacing > 0))
        return {minimum, minimum};
    const auto nearest = [](double value) { return std::floor(value + 0.5); };
    // Rounding moves a bound by half a spacing at most, so the step beyond it keeps the range
    // outside the box. With spacing 0.5, a box from 0.3 to 2.2 gives 0 to 2.5: 0.6 rounds to 1,
    // less one is 0; 4.4 rounds to 4, plus one is 5.
    return {float((nearest(minimum / spacing) - 1) * spacing), float((nearest(maximum / spacing) + 1) * spacing)};
}

// One axis's lines: axis 0 X, 1 Y, 2 Z; each line is the rectangle across the two other ranges.
void AddAxisLines(SoGroup* floor, int axis, const Range ranges[3], double spacing)
{
    static const char* const kLabels[3] = {"X=%.2f", "Y=%.2f", "Z=%.2f"};
    static const SbVec3f kZeroColours[3] = {{0.9f, 0.5f, 0.5f}, {0.5f, 0.9f, 0.5f}, {0.5f, 0.5f, 0.9f}};
    const int first = (axis + 1) % 3;
    const int second = (axis + 2) % 3;
    const auto at = [&](double value, float a, float b) {
        SbVec3f point;
        point[axis] = float(value);
        point[first] = a;
        point[second] = b;
        return point;
    };
    for (double value = ranges[axis].start; value <= ranges[axis].end; value += spacing) {
        // The first line goes without a label: at the start of all three ranges the labels of the
        // axes would fall on one point.
        if (value > ranges[axis].start) {
            floor->addChild(SceneMarkers::NewMaterial(0.4f, 0.4f, 0.4f));
            auto* place = new SoTransform;
            SbVec3f origin(ranges[0].start, ranges[1].start, ranges[2].start);
            origin[axis] = float(value);
            place->translation.setValue(origin);
            floor->addChild(place);
            auto* label = new SoText2;
            label->justification.setValue(SoText2::RIGHT);
            label->string.setValue(platform::NumberText::format(kLabels[axis], value * 1000).c_str());
            floor->addChild(label);
            // The rectangle's corners are absolute: without the reset, the label's translation
            // would shift them and add up from one label to the next.
            floor->addChild(new SoResetTransform);
        }
        const SbVec3f colour = value == 0 ? kZeroColours[axis] : SbVec3f(0.6f, 0.6f, 0.6f);
        floor->addChild(SceneMarkers::NewMaterial(colour[0], colour[1], colour[2]));
        const float a0 = ranges[first].start;
        const float a1 = ranges[first].end;
        const float b0 = ranges[second].start;
        const float b1 = ranges[second].end;
        auto* rectangle = new SoCoordinate3;
        // The first corner is repeated to close the outline. Where one of the two other ranges is
        // collapsed, the rectangle folds flat into a single line.
        const SbVec3f corners[5] = {at(value, a0, b0), at(value, a1, b0), at(value, a1, b1), at(value, a0, b1),
                                    at(value, a0, b0)};
        rectangle->point.setValues(0, 5, corners);
        floor->addChild(rectangle);
        floor->addChild(new SoLineSet);
    }
}

} // namespace

FloorGrid::Refusal FloorGrid::Check(const SbBox3f& box, const double spacings[3])
{
    const SbVec3f& minimum = box.getMin();
    const SbVec3f& maximum = box.getMax();
    // Written as a negation so that an undefined bound, which fails every comparison, is refused
    // too.
    for (int axis = 0; axis < 3; ++axis)
        if (!(minimum[axis] <= kEmptyBound && maximum[axis] <= kEmptyBound))
            return Refusal::emptyScene;
    // A negative or undefined spacing would draw one line at the box's edge at most: it counts as none.
    int spaced = 0;
    for (int axis = 0; axis < 3; ++axis)
        spaced += spacings[axis] > 0 ? 1 : 0;
    // With a single spacing both other ranges are collapsed, and each rectangle would shrink to a
    // point.
    if (spaced < 2)
        return Refusal::tooFewSpacings;
    for (int axis = 0; axis < 3; ++axis) {
        const Range range = AxisRange(minimum[axis], maximum[axis], spacings[axis]);
        if (spacings[axis] > 0 && !((range.end - range.start) / spacings[axis] <= kMaxLinesPerAxis))
            return Refusal::tooManyLines;
    }
    return Refusal::none;
}

bool FloorGrid::Build(SoGroup* floor, const SbBox3f& box, const double spacings[3])
{
    if (Check(box, spacings) != Refusal::none)
        return false;
    // All three ranges must be known before the first line is added, since each axis's lines
    // stretch across the other two.
    Range ranges[3];
    for (int axis = 0; axis < 3; ++axis)
        ranges[axis] = AxisRange(box.getMin()[axis], box.getMax()[axis], spacings[axis]);
    for (int axis = 0; axis < 3; ++axis)
        if (spacings[axis] > 0)
            AddAxisLines(floor, axis, ranges, spacings[axis]);
    return true;
}

const char* FloorGrid::RefusalText(Refusal refusal)
{
    switch (refusal) {
    case Refusal::emptyScene:
        return "No grid is drawn: the scene holds nothing to lay it under.";
    case Refusal::tooFewSpacings:
        return "No grid is drawn: at least two of the grid spacings in the options must be above 0.";
    case Refusal::tooManyLines:
        return "No grid is drawn: its spacing is too small for the scene, it would need more than 10000 lines "
               "along an axis.";
    case Refusal::none:
        break;
    }
    // Reached when there is no refusal: the caller gets an empty text, not a null pointer.
    return "";
}

} // namespace kelvane
