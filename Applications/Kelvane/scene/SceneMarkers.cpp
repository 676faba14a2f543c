/*
 * Builds the small shapes of the scene: frame axes, zone spheres, direction arrows and numbered
 * point markers, along with the unit, name and quaternion helpers they and their callers need.
 * Positions come in millimetres and pass through ToScene, which gives metres; sizes, radii and
 * marker points are used as scene units without conversion. Glyphs that repeat are fetched from
 * SharedSceneNodes under a key of kind and values, while the transform that places them is made
 * anew for each use. Values that are not finite are replaced by zero or leave the shape out.
 */
#include "Applications/Kelvane/scene/SceneMarkers.h"

#include "Applications/Kelvane/scene/LeanSeparator.h"
#include "Applications/Kelvane/scene/SceneDisplayFlags.h"
#include "Applications/Kelvane/scene/SceneLabel.h"
#include "Applications/Kelvane/scene/SceneMarkerSet.h"
#include "Applications/Kelvane/scene/SharedSceneNodes.h"

#include <Inventor/nodes/SoCone.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoCylinder.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoMarkerSet.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSphere.h>
#include <Inventor/nodes/SoTransform.h>
#include <Inventor/nodes/SoTranslation.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace kelvane {

namespace {

constexpr double kMillimetre = 0.001;
// Below this length (millimetres) two positions count as one: the direction cannot be normalised.
constexpr double kSamePosition = 1e-9;
// Below this length of the turning axis the direction lies along Y.
constexpr double kParallel = 1e-12;
constexpr float kTransparentFrame = 0.8f;

// The line starts at the parent's current origin. Its material and coordinates go straight into
// the parent, where they stay in force until the next line replaces them.
void AddLine(SoGroup* parent, float red, float green, float blue, const SbVec3f& end)
{
    parent->addChild(SceneMarkers::NewMaterial(red, green, blue));
    auto* coordinates = new SoCoordinate3;
    const SbVec3f ends[2] = {SbVec3f(0, 0, 0), end};
    coordinates->point.setValues(0, 2, ends);
    parent->addChild(coordinates);
    // A line set with its default vertex count joins all the current coordinates, here the two
    // ends.
    parent->addChild(new SoLineSet);
}

// The transforms go straight into the parent without a separator, so they add up: after the call
// the parent's origin lies at this arrow's head, turned as the arrow is. The next arrow's
// translation and rotation have to be given from there.
void AddArrow(SoGroup* parent, const SbVec3f& translation, const SbRotation& rotation, float shaftHeight,
              float half, const SbVec3f& colour, float transparency)
{
    auto* transform = new SoTransform;
    transform->translation.setValue(translation);
    transform->rotation.setValue(rotation);
    parent->addChild(transform);
    SoMaterial* material = SceneMarkers::NewMaterial(colour[0], colour[1], colour[2]);
    material->transparency.setValue(transparency);
    parent->addChild(material);
    auto* shaft = new SoCylinder;
    shaft->height.setValue(shaftHeight);
    shaft->radius.setValue(half * 0.05f);
    parent->addChild(shaft);
    auto* toEnd = new SoTranslation;
    // Coin's cylinder is centred on its origin, so its end lies half its height along Y.
    toEnd->translation.setValue(0, shaftHeight / 2, 0);
    parent->addChild(toEnd);
    auto* head = new SoCone;
    head->bottomRadius.setValue(half * 0.1f);
    head->height.setValue(half * 0.25f);
    parent->addChild(head);
}

// The turn of (0, 1, 0) onto the unit direction; along Y itself the identity or a half turn about X.
SbRotation TurnFromY(const kvmath::CVector3& direction)
{
    const kvmath::CVector3 yAxis(0, 1, 0);
    kvmath::CVector3 axis;
    axis.Cross(yAxis, direction);
    // Along Y the cross product is zero and gives no axis to turn about; the sign of Y then
    // chooses between no turn and a half turn.
    if (!(axis.Length() > kParallel))
        return direction.GetY() > 0 ? SbRotation::identity() : SbRotation(SbVec3f(1, 0, 0), float(std::numbers::pi));
    axis.Normalize();
    // Rounding can bring the dot product just past 1 or -1, where acos would return NaN.
    const double angle = std::acos(std::clamp(yAxis.Dot(direction), -1.0, 1.0));
    const double sine = std::sin(angle / 2);
    // A quaternion takes the sine and cosine of half the angle. For the direction (1, 0, 0) the
    // axis is (0, 0, -1) and the angle 90 degrees, which gives about (0, 0, -0.707, 0.707).
    return SbRotation(float(axis.GetX() * sine), float(axis.GetY() * sine), float(axis.GetZ() * sine),
                      float(std::cos(angle / 2)));
}

// A wire pyramid of the size round the origin, its apex along Y: edges from the apex to the four corners, and
// the base. A plain group: its line style stays with the arrow that holds it.
SoGroup* NewPyramid(float s)
{
    auto* pyramid = new SoGroup;
    auto* style = new SoDrawStyle;
    style->style.setValue(SoDrawStyle::LINES);
    pyramid->addChild(style);
    const SbVec3f apex(0, s, 0);
    const SbVec3f corners[4] = {SbVec3f(s / 3, -s, 0), SbVec3f(0, -s, s / 3), SbVec3f(-s / 3, -s, 0),
                                SbVec3f(0, -s, -s / 3)};
    // The first 8 points are four pairs, apex to corner; the last 5 go round the base and repeat
    // the first corner to close it.
    const SbVec3f points[13] = {apex, corners[0], apex, corners[1], apex, corners[2], apex, corners[3],
                                corners[0], corners[1], corners[2], corners[3], corners[0]};
    auto* coordinates = new SoCoordinate3;
    coordinates->point.setValues(0, 13, points);
    pyramid->addChild(coordinates);
    auto* lines = new SoLineSet;
    // Four lines of 2 points and one of 5 use up the 13 points; a change to the list above has to
    // be matched here.
    const int32_t vertices[5] = {2, 2, 2, 2, 5};
    lines->numVertices.setValues(0, 5, vertices);
    pyramid->addChild(lines);
    return pyramid;
}

// A black cross at the origin, then the grey of the name written beside it. A plain group: the grey stays with
// the marker that holds it.
SoGroup* NewCross()
{
    auto* cross = new SoGroup;
    cross->addChild(SceneMarkers::NewMaterial(0, 0, 0));
    auto* coordinates = new SoCoordinate3;
    coordinates->point.setValue(SbVec3f(0, 0, 0));
    cross->addChild(coordinates);
    cross->addChild(SceneMarkerSet::New(SoMarkerSet::SQUARE_LINE_7_7));
    cross->addChild(SceneMarkers::NewMaterial(0.3f, 0.3f, 0.3f));
    return cross;
}

} // namespace

float SceneMarkers::FiniteOrZero(double value)
{
    // The test comes after the narrowing, so a finite double too large for a float, such as 1e300,
    // also gives zero.
    const float single = static_cast<float>(value);
    return std::isfinite(single) ? single : 0.0f;
}

SbVec3f SceneMarkers::ToScene(const kvmath::CVector3& millimetres)
{
    // The components are checked one by one: (1500, NaN, 0) becomes (1.5, 0, 0).
    return SbVec3f(FiniteOrZero(millimetres.GetX() * kMillimetre), FiniteOrZero(millimetres.GetY() * kMillimetre),
                   FiniteOrZero(millimetres.GetZ() * kMillimetre));
}

SoMaterial* SceneMarkers::NewMaterial(float red, float green, float blue)
{
    auto* material = new SoMaterial;
    material->diffuseColor.setValue(red, green, blue);
    // The emissive part shows the colour even where no light falls on the shape.
    material->emissiveColor.setValue(red, green, blue);
    return material;
}

void SceneMarkers::FillFrameGlyph(SoSeparator* frame, double axisLength, bool arrows3D, bool transparent)
{
    // Emptying the group first lets the same node be filled again when the length or style
    // changes.
    frame->removeAllChildren();
    const float length = FiniteOrZero(axisLength);
    const float half = length / 2;
    if (!arrows3D) {
        // X and Y get half the length and Z the whole: a length of 0.1 draws 0.05, 0.05 and 0.1.
        AddLine(frame, 1, 0, 0, SbVec3f(half, 0, 0));
        AddLine(frame, 0, 1, 0, SbVec3f(0, half, 0));
        AddLine(frame, 0, 0, 1, SbVec3f(0, 0, length));
        return;
    }
    const float transparency = transparent ? kTransparentFrame : 0.0f;
    // The rotation is a turn of -90 degrees about Z, which lays the arrow's Y along X. With half
    // at 2 the shaft is centred at x = 1 and runs from 0 to 2, where the head sits.
    AddArrow(frame, SbVec3f(half / 2, 0, 0), SbRotation(0, 0, 0.707107f, -0.707107f), half, half,
             SbVec3f(1, 0, 0), transparency);
    // Given from the red arrow's head, whose local Y is the frame's X and whose local X is the
    // frame's -Y. Moving by -half in Y goes back to the origin, -half / 2 in X goes up to the
    // middle of the green shaft, and the opposite turn restores the axes. The order of the three
    // calls therefore matters.
    AddArrow(frame, SbVec3f(-half / 2, -half, 0), SbRotation(0, 0, 0.707107f, 0.707107f), half, half,
             SbVec3f(0, 1, 0), transparency);
    // From the green arrow's head, -half in Y returns to the origin and half in Z reaches the
    // middle of the blue shaft, which is twice as long; the quarter turn about X lays Y along Z.
    AddArrow(frame, SbVec3f(0, -half, half), SbRotation(0.707107f, 0, 0, 0.707107f), 2 * half, half,
             SbVec3f(0, 0, 1), transparency);
}

void SceneMarkers::AddZoneSphere(SoGroup* parent, double radius, unsigned displayFlags)
{
    // The negated comparison also turns away a NaN radius.
    if (!(displayFlags & SceneDisplayFlags::kZones) || !(radius > 0) || !std::isfinite(radius))
        return;
    // A group of its own keeps the transparent material from the parent's later children.
    SoGroup* zone = LeanSeparator::New();
    auto* material = new SoMaterial;
    material->transparency.setValue(0.75f);
    material->emissiveColor.setValue(0.25f, 0.25f, 0);
    zone->addChild(material);
    auto* sphere = new SoSphere;
    sphere->radius.setValue(static_cast<float>(radius));
    zone->addChild(sphere);
    parent->addChild(zone);
}

SoNode* SceneMarkers::SharedMaterial(float red, float green, float blue, SharedSceneNodes& shared)
{
    // The colour is the key, so equal colours can share one node. A caller must not alter the node
    // it gets, as other places in the scene may hold it.
    return shared.Get(SharedSceneNodes::Kind::kMaterial, {red, green, blue},
                      [=] { return NewMaterial(red, green, blue); });
}

void SceneMarkers::AddMoveDirection(SoGroup* parent, const kvmath::CVector3& from, const kvmath::CVector3& to,
                                    double size, unsigned displayFlags, SharedSceneNodes& shared)
{
    if (!(displayFlags & SceneDisplayFlags::kMoveDirection))
        return;
    kvmath::CVector3 direction = to - from;
    // Normalising needs a length above zero; NaN and infinite distances are turned away as well.
    if (!(direction.Length() > kSamePosition) || !std::isfinite(direction.Length()))
        return;
    direction.Normalize();
    // Added to the parent and not to the arrow's group, so this grey also applies to children the
    // parent gets later, until another material follows.
    parent->addChild(SharedMaterial(0.5f, 0.5f, 0.5f, shared));
    SoGroup* arrow = LeanSeparator::New();
    auto* transform = new SoTransform;
    // The arrow sits halfway: from (0, 0, 0) to (100, 0, 0) millimetres it stands at 0.05 on X.
    // The difference is taken again because direction now has length one.
    transform->translation.setValue(ToScene(from + (to - from) * 0.5));
    transform->rotation.setValue(TurnFromY(direction));
    arrow->addChild(transform);
    const float s = FiniteOrZero(size);
    // The pyramid's points are built from the size, so the size has to be in the key.
    arrow->addChild(shared.Get(SharedSceneNodes::Kind::kMoveDirectionGlyph, {s, 0, 0}, [s] { return NewPyramid(s); }));
    parent->addChild(arrow);
}

void SceneMarkers::AddPointMarker(SoGroup* parent, const SbVec3f& point, int brush, SharedSceneNodes& shared)
{
    SoGroup* marker = LeanSeparator::New();
    auto* transform = new SoTransform;
    transform->translation.setValue(point);
    marker->addChild(transform);
    marker->addChild(shared.Get(SharedSceneNodes::Kind::kPointMarkerGlyph, {0, 0, 0}, [] { return NewCross(); }));
    // The key holds floats, so the number's bits are stored as they are; converted, 16777217 would
    // round to 16777216 and the two would share a label. The two leading spaces set the number off
    // from the cross.
    marker->addChild(shared.Get(SharedSceneNodes::Kind::kMarkerName, {std::bit_cast<float>(brush), 0, 0}, [brush] {
        return SceneLabel::New(("  " + std::to_string(brush)).c_str());
    }));
    parent->addChild(marker);
}

SoNode* SceneMarkers::FindChildByName(SoGroup* group, const std::string& name)
{
    if (group == nullptr)
        return nullptr;
    // Coin keeps one copy of each name, so comparing with an SbName does not compare letters. The
    // search covers direct children and returns the first match.
    const SbName wanted(name.c_str());
    for (int index = 0; index < group->getNumChildren(); ++index)
        if (group->getChild(index)->getName() == wanted)
            return group->getChild(index);
    return nullptr;
}

double SceneMarkers::GetZoneRadius(const std::string& zoneName)
{
    if (zoneName.size() < 2)
        return 0;
    double value = 0;
    // Reading starts after the first character, whatever it is, and stops where the number ends:
    // "z50" gives 50 and returns 0.05, while "fine" holds no number there and returns 0. The
    // finite check is needed because %lf also accepts "inf" and "nan".
    if (std::sscanf(zoneName.c_str() + 1, "%lf", &value) != 1 || !std::isfinite(value))
        return 0;
    return value * kMillimetre;
}

void SceneMarkers::MultiplyQuaternions(double out[4], const double a[4], const double b[4])
{
    // The scalar part is first in these arrays. The product is gathered in a local array, so out
    // may be the same array as a or b.
    double product[4] = {a[0] * b[0] - (a[1] * b[1] + a[2] * b[2] + a[3] * b[3]),
                         a[0] * b[1] + b[0] * a[1] + a[2] * b[3] - a[3] * b[2],
                         a[0] * b[2] + b[0] * a[2] + a[3] * b[1] - a[1] * b[3],
                         a[0] * b[3] + b[0] * a[3] + a[1] * b[2] - a[2] * b[1]};
    // A quaternion and its negative are the same turn; the sign is chosen so that the scalar part
    // is not negative. Two turns of 120 degrees about X multiply to about (-0.5, 0.866, 0, 0),
    // which is stored as (0.5, -0.866, 0, 0).
    const double sign = product[0] < 0 ? -1.0 : 1.0;
    for (int index = 0; index < 4; ++index)
        out[index] = product[index] * sign;
}

} // namespace kelvane
