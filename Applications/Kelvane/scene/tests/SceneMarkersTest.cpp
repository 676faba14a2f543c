/*
 * Checks scene-building helpers one at a time: each test calls a static helper and reads back the
 * Coin nodes or plain numbers it produced. Nodes are found by child index and cast without a type
 * check in most places, so the order in which a helper adds its children is part of what is
 * tested. Coin has to be initialised before a node is made, which the fixture does once for the
 * suite.
 */
#include "Applications/Kelvane/scene/BrushMaterial.h"
#include "Applications/Kelvane/scene/SceneArc.h"
#include "Applications/Kelvane/scene/SceneDisplayFlags.h"
#include "Applications/Kelvane/scene/SceneMarkers.h"
#include "Applications/Kelvane/scene/SharedSceneNodes.h"

#include <Inventor/SoDB.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoLabel.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTransform.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using kelvane::SceneDisplayFlags;
using kelvane::SceneMarkers;

class SceneMarkersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SoDB::init(); }
};

TEST_F(SceneMarkersTest, TheLineGlyphDrawsXAndYHalfTheAxisLengthAndZTheWholeLength)
{
    auto* frame = new SoSeparator;
    // A new Coin node has a reference count of 0; this reference keeps the parent alive until the
    // unref at the end, which also releases its children.
    frame->ref();
    SceneMarkers::FillFrameGlyph(frame, 0.1, false, true);
    ASSERT_EQ(frame->getNumChildren(), 9);
    const SbVec3f ends[3] = {SbVec3f(0.05f, 0, 0), SbVec3f(0, 0.05f, 0), SbVec3f(0, 0, 0.1f)};
    for (int axis = 0; axis < 3; ++axis) {
        // Each axis takes three children in a row with its coordinates second, so they are at
        // indices 1, 4 and 7.
        auto* coordinates = static_cast<SoCoordinate3*>(frame->getChild(axis * 3 + 1));
        EXPECT_EQ(coordinates->point[0], SbVec3f(0, 0, 0));
        EXPECT_EQ(coordinates->point[1], ends[axis]) << axis;
    }
    frame->unref();
}

// A move straight along Y turned the arrow about an axis of length 0 (NaN in the scene).
TEST_F(SceneMarkersTest, AMoveAlongYGetsTheIdentityOrAHalfTurnAndEqualPositionsNoArrow)
{
    kelvane::SharedSceneNodes shared;
    struct Case {
        kvmath::CVector3 to;
        // Where the arrow's own Y axis has to point once turned. For the move to -Y the axis of
        // the half turn is free, so the test compares this direction and not the rotation itself.
        SbVec3f turnedY;
    };
    const Case cases[] = {{kvmath::CVector3(0, 100, 0), SbVec3f(0, 1, 0)},
                          {kvmath::CVector3(0, -100, 0), SbVec3f(0, -1, 0)},
                          {kvmath::CVector3(100, 0, 0), SbVec3f(1, 0, 0)}};
    for (const Case& move : cases) {
        auto* parent = new SoSeparator;
        parent->ref();
        SceneMarkers::AddMoveDirection(parent, kvmath::CVector3(0, 0, 0), move.to, 0.03, SceneDisplayFlags::kDefault,
                                       shared);
        ASSERT_EQ(parent->getNumChildren(), 2);
        // The second child is the arrow's group, and its transform comes first in it.
        auto* transform = static_cast<SoTransform*>(static_cast<SoGroup*>(parent->getChild(1))->getChild(0));
        SbVec3f turned;
        transform->rotation.getValue().multVec(SbVec3f(0, 1, 0), turned);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(turned[axis], move.turnedY[axis], 1e-6) << axis;
        // The moves start at the origin, so half the end position is the middle of the move: (0,
        // 100, 0) puts the arrow at (0, 50, 0) before the change to scene units.
        EXPECT_EQ(transform->translation.getValue(), SceneMarkers::ToScene(move.to * 0.5));
        parent->unref();
    }
    auto* parent = new SoSeparator;
    parent->ref();
    SceneMarkers::AddMoveDirection(parent, kvmath::CVector3(5, 5, 5), kvmath::CVector3(5, 5, 5), 0.03,
                                   SceneDisplayFlags::kDefault, shared);
    // Nothing at all may be added for a move without length, not even the child that comes before
    // the arrow.
    EXPECT_EQ(parent->getNumChildren(), 0);
    parent->unref();
}

TEST_F(SceneMarkersTest, ZoneRadiusComesFromTheDigitsOfTheZoneName)
{
    // The digits count in thousandths, so z50 gives 0.05. A name without digits gives 0, and so
    // does z1e999, whose number is too large for a double and must not become an infinite radius.
    const std::pair<const char*, double> cases[] = {{"z50", 0.05}, {"z100", 0.1}, {"fine", 0}, {"z", 0}, {"", 0},
                                                    {"z1e999", 0}};
    for (const auto& [zone, radius] : cases)
        EXPECT_DOUBLE_EQ(SceneMarkers::GetZoneRadius(zone), radius) << zone;
}

TEST_F(SceneMarkersTest, BrushMaterialsTakeTheTableColourAndLabelTheBrush)
{
    kelvane::SharedSceneNodes shared;
    kelvane::BrushMaterial::ColorTable colors{};
    // The lowest byte is red and the third is blue: 0x00, 0x80 and 0xFF give the (0, 128/255, 1)
    // expected for brush 12. Brushes 0 and -1 have colours of their own that are not set in this
    // table.
    colors[1] = 0x00FF8000;
    struct Case {
        int brush;
        SbColor color;
        float width;
    };
    const Case cases[] = {{0, SbColor(100 / 255.0f, 100 / 255.0f, 150 / 255.0f), 1},
                          {-1, SbColor(150 / 255.0f, 150 / 255.0f, 200 / 255.0f), 1},
                          {12, SbColor(0, 128 / 255.0f, 1), 3}};
    for (const Case& brush : cases) {
        auto* group = new SoSeparator;
        group->ref();
        kelvane::BrushMaterial::AddBrushMaterial(group, brush.brush, true, colors, shared);
        // The order is label, material, draw style; the casts below rely on it.
        ASSERT_EQ(group->getNumChildren(), 3);
        ASSERT_TRUE(group->getChild(0)->isOfType(SoLabel::getClassTypeId()));
        EXPECT_EQ(std::string(static_cast<SoLabel*>(group->getChild(0))->label.getValue().getString()),
                  std::to_string(brush.brush));
        auto* material = static_cast<SoMaterial*>(group->getChild(1));
        EXPECT_EQ(material->diffuseColor[0], brush.color) << brush.brush;
        EXPECT_EQ(material->emissiveColor[0], brush.color) << brush.brush;
        EXPECT_EQ(static_cast<SoDrawStyle*>(group->getChild(2))->lineWidth.getValue(), brush.width);
        group->unref();
    }
}

TEST_F(SceneMarkersTest, ArcSegmentControlPointsLieOnTheChordAndTheTangents)
{
    double points[3][4];
    // Each row holds x, y, z and a weight. For radius 100 and a quarter turn the chord runs along
    // X from 0 to 141.42, and the tangents meet above its middle at (70.71, 70.71) with weight
    // 0.7071. The coordinates are plain positions: multiplied by the weight they would be 50.
    kelvane::SceneArc::LocalControlPoints(100, std::numbers::pi / 2, points);
    EXPECT_DOUBLE_EQ(points[1][3], std::cos(std::numbers::pi / 4));
    EXPECT_NEAR(points[1][0], 100 * std::sin(std::numbers::pi / 4), 1e-9);
    EXPECT_NEAR(points[1][1], 100 * std::sin(std::numbers::pi / 4) * std::tan(std::numbers::pi / 4), 1e-9);
    EXPECT_NEAR(points[2][0], 200 * std::sin(std::numbers::pi / 4), 1e-9);
    EXPECT_EQ(points[0][0], 0);
    EXPECT_EQ(points[2][3], 1);
}

TEST_F(SceneMarkersTest, QuaternionProductKeepsItsScalarPartNonNegative)
{
    // The scalar part comes first. Two quarter turns about Z make a half turn, with scalar part 0
    // and Z part 1.
    const double quarterZ[4] = {std::cos(std::numbers::pi / 4), 0, 0, std::sin(std::numbers::pi / 4)};
    double half[4];
    SceneMarkers::MultiplyQuaternions(half, quarterZ, quarterZ);
    EXPECT_NEAR(half[0], 0, 1e-12);
    EXPECT_NEAR(half[3], 1, 1e-12);
    const double negative[4] = {-1, 0, 0, 0};
    const double identity[4] = {1, 0, 0, 0};
    // A quaternion and its negative describe the same rotation, so the product -1 has to come out
    // as 1.
    SceneMarkers::MultiplyQuaternions(half, negative, identity);
    EXPECT_EQ(half[0], 1);
}

} // namespace
