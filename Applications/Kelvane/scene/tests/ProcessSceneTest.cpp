/*
 * Parses short robot programs into a scene and reads the nodes back, without drawing a frame.
 * Routine wraps declarations and instructions into a module, ParseAll builds the scene, and
 * MovementGroup, PointGroup and Part walk down to the groups that Segments and MarkerTexts flatten
 * into comparable lists. The tests set colours, flags, machine type and applicators before
 * ParseAll, so that the scene is built with them. Program positions are in millimetres and scene
 * coordinates in metres, so 300 is expected as 0.3.
 */
#include "TestSceneDocument.h"

#include "Applications/Kelvane/scene/SceneDisplayFlags.h"
#include "Applications/Kelvane/scene/SceneGroup.h"
#include "Applications/Kelvane/scene/SceneMarkers.h"

#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoDrawStyle.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoText2.h>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using kelvane::SceneDisplayFlags;
using kelvane::SceneGroup;
using kelvane::SceneMarkers;
using scene_test::TestSceneDocument;

// Red sits in the lowest byte, as in a Windows COLORREF, so this value must come out as SbColor(1,
// 0, 0).
constexpr DWORD kBrushThreeRed = 0x000000FF;

// axisA fills the first of the six external axes; 9E+09 marks an axis as unused.
std::string ProcessRobtarget(const std::string& name, const std::string& position, const std::string& axisA = "9E+09")
{
    return "  CONST robtarget " + name + ":=[[" + position + "],[1,0,0,0],[0,0,0,0],[" + axisA +
           ",9E+09,9E+09,9E+09,9E+09,9E+09]];";
}

std::vector<std::string> Routine(const std::vector<std::string>& declarations, const std::vector<std::string>& body)
{
    std::vector<std::string> lines{"MODULE M1"};
    lines.insert(lines.end(), declarations.begin(), declarations.end());
    lines.push_back("  PROC R1()");
    for (const std::string& instruction : body)
        lines.push_back("    " + instruction);
    lines.push_back("  ENDPROC");
    lines.push_back("ENDMODULE");
    return lines;
}

// Looks in the first routine of the first module. The index counts movements, not instructions: a
// SetBrush between two movements does not shift it. The casts are unchecked, so the program must
// have produced that movement.
SoGroup* MovementGroup(TestSceneDocument& document, int index)
{
    auto* module = static_cast<SoGroup*>(document.GetProgramNode()->getChild(0));
    auto* routine = static_cast<SoGroup*>(module->getChild(0));
    return static_cast<SoGroup*>(routine->getChild(index));
}

// The point group is the movement's first child; paths for bells, sides and applicators lie
// directly in the movement group instead.
SoGroup* PointGroup(SoGroup* movement)
{
    return static_cast<SoGroup*>(movement->getChild(0));
}

SoGroup* Part(SoGroup* point, SceneGroup::Part part)
{
    return SceneGroup::FindPart(point, part);
}

// Each two-point segment of a path group as the appearance it is drawn with.
struct Segment {
    float lineWidth;
    SbColor colour;
    // First point of the segment, in scene units.
    SbVec3f from;
};

// Carries width and colour forward from child to child, as Coin's traversal state would, and
// records a segment at each coordinate node. It does not descend into nested groups, so calling it
// on a movement yields the machine paths without the robot's own path, and calling it on the path
// part yields the robot's.
std::vector<Segment> Segments(SoGroup* path)
{
    std::vector<Segment> segments;
    float lineWidth = 0;
    SbColor colour(0, 0, 0);
    for (int index = 0; index < path->getNumChildren(); ++index) {
        SoNode* child = path->getChild(index);
        if (auto* style = dynamic_cast<SoDrawStyle*>(child))
            lineWidth = style->lineWidth.getValue();
        else if (auto* material = dynamic_cast<SoMaterial*>(child))
            colour = material->diffuseColor[0];
        else if (auto* points = dynamic_cast<SoCoordinate3*>(child))
            segments.push_back({lineWidth, colour, points->point[0]});
    }
    return segments;
}

// A null group gives an empty list, just like a group without markers. The texts keep their
// leading blanks, so brush 3 reads as two spaces and a 3.
std::vector<std::string> MarkerTexts(SoGroup* markers)
{
    std::vector<std::string> texts;
    for (int index = 0; markers != nullptr && index < markers->getNumChildren(); ++index) {
        auto* marker = static_cast<SoGroup*>(markers->getChild(index));
        for (int child = 0; child < marker->getNumChildren(); ++child)
            if (auto* text = dynamic_cast<SoText2*>(marker->getChild(child)))
                texts.emplace_back(text->string[0].getString());
    }
    return texts;
}

// The grey-blue that a path is expected to have while brush 0 is active.
const SbColor kBrushZero(100 / 255.0f, 100 / 255.0f, 150 / 255.0f);
const SbColor kRed(1, 0, 0);

struct PaintCase {
    const char* name;
    // Bits cleared from the document's display flags before parsing; 0 leaves them as they are.
    unsigned flagsOff;
    // Widths and colours have one entry per expected segment, three in all, while markers has one
    // per event.
    std::vector<float> widths;
    std::vector<SbColor> colours;
    std::vector<std::string> markers;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in place of its raw
// bytes.
void PrintTo(const PaintCase& paint, std::ostream* out)
{
    *out << paint.name;
}

class PaintLineTest : public ::testing::TestWithParam<PaintCase> {};

TEST_P(PaintLineTest, TwoEventsSplitThePathIntoThreeSegmentsWithTheirBrushes)
{
    const PaintCase& paint = GetParam();
    // E1 switches to brush 3 at X 300 and E2 back to brush 0 at X 700, so the line from 0 to 1000
    // splits into pieces starting at 0, 0.3 and 0.7.
    TestSceneDocument document(Routine({ProcessRobtarget("p1", "0,0,500"), ProcessRobtarget("p2", "1000,0,500")},
                                       {"MoveL p1,v500,z10,tool0;",
                                        "PaintL p2,v500\\E1:=[0,300,3]\\E2:=[0,700,0],z10,tool0;"}));
    // Colours are indexed from zero, so brush 3 takes entry 2.
    document.m_BrushColors[2] = kBrushThreeRed;
    document.m_nDisplayFlags &= ~paint.flagsOff;
    document.ParseAll(kelvane::HintOrigin::document);

    SoGroup* movement = MovementGroup(document, 1);
    SoGroup* point = PointGroup(movement);
    // The order of the point group's children, which is checked here along with their kinds.
    const SceneGroup::Part order[] = {SceneGroup::Part::kSetBrushes, SceneGroup::Part::kEvents,
                                      SceneGroup::Part::kPath, SceneGroup::Part::kTarget};
    // Stops the test here on a wrong count, since the loops below index four children.
    ASSERT_EQ(point->getNumChildren(), 4);
    for (int index = 0; index < 4; ++index)
        EXPECT_TRUE(SceneGroup::IsPart(point->getChild(index), order[index])) << index;

    // A copy of the groups keeps the part each group is.
    auto* copy = static_cast<SoGroup*>(point->copy());
    // A fresh copy has a reference count of zero; taking one reference lets the unref below free
    // it.
    copy->ref();
    for (int index = 0; index < 4; ++index)
        EXPECT_TRUE(SceneGroup::IsPart(copy->getChild(index), order[index])) << index;
    copy->unref();

    const std::vector<Segment> segments = Segments(Part(point, SceneGroup::Part::kPath));
    ASSERT_EQ(segments.size(), 3u);
    const float startsAt[] = {0, 0.3f, 0.7f};
    for (std::size_t index = 0; index < 3; ++index) {
        EXPECT_FLOAT_EQ(segments[index].lineWidth, paint.widths[index]) << index;
        EXPECT_EQ(segments[index].colour, paint.colours[index]) << index;
        EXPECT_NEAR(segments[index].from[0], startsAt[index], 1e-6) << index;
    }
    EXPECT_EQ(MarkerTexts(Part(point, SceneGroup::Part::kEvents)), paint.markers);
    // The brushes come from the PaintL's own events, so the part for SetBrush instructions holds
    // no markers.
    EXPECT_TRUE(MarkerTexts(Part(point, SceneGroup::Part::kSetBrushes)).empty());
}

// Hiding brushes still splits the path at both events, but the pieces all get width 1 and brush
// 0's colour, and the first marker reads 0 instead of 3.
INSTANTIATE_TEST_SUITE_P(
    EventBrushes, PaintLineTest,
    ::testing::Values(PaintCase{"BrushesShown", 0, {1, 3, 1}, {kBrushZero, kRed, kBrushZero}, {"  3", "  0"}},
                      PaintCase{"BrushesHidden",
                                SceneDisplayFlags::kBrushes,
                                {1, 1, 1},
                                {kBrushZero, kBrushZero, kBrushZero},
                                {"  0", "  0"}}),
    [](const ::testing::TestParamInfo<PaintCase>& info) { return std::string(info.param.name); });

TEST(ProcessSceneTest, ATriggeredSetBrushIsMarkedWhereItFiresOnTheNextPaintLine)
{
    // The X trigger keeps the SetBrush waiting until the PaintL takes it. It then splits the path
    // at 400, which is 0.4 in the scene, and its marker goes into the SetBrush part rather than
    // the events part.
    TestSceneDocument document(Routine({ProcessRobtarget("p1", "0,0,500"), ProcessRobtarget("p2", "1000,0,500")},
                                       {"MoveL p1,v500,z10,tool0;", "SetBrush 3\\X:=400;",
                                        "PaintL p2,v500,z10,tool0;"}));
    document.m_BrushColors[2] = kBrushThreeRed;
    document.ParseAll(kelvane::HintOrigin::document);
    SoGroup* point = PointGroup(MovementGroup(document, 1));
    EXPECT_EQ(MarkerTexts(Part(point, SceneGroup::Part::kSetBrushes)), (std::vector<std::string>{"  3"}));
    EXPECT_TRUE(MarkerTexts(Part(point, SceneGroup::Part::kEvents)).empty());
    const std::vector<Segment> segments = Segments(Part(point, SceneGroup::Part::kPath));
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_NEAR(segments[1].from[0], 0.4f, 1e-6);
    EXPECT_EQ(segments[1].colour, kRed);
}

// With no movement before it, the paint line has no starting point, so there is neither a path to
// split nor a place for the marker of its event at 300.
TEST(ProcessSceneTest, APaintLineFirstInItsRoutineDrawsNoSegmentAndKeepsItsBrushes)
{
    TestSceneDocument document(
        Routine({ProcessRobtarget("p2", "1000,0,500")}, {"PaintL p2,v500\\E1:=[0,300,3],z10,tool0;"}));
    document.ParseAll(kelvane::HintOrigin::document);
    SoGroup* point = PointGroup(MovementGroup(document, 0));
    EXPECT_TRUE(Segments(Part(point, SceneGroup::Part::kPath)).empty());
    EXPECT_TRUE(MarkerTexts(Part(point, SceneGroup::Part::kEvents)).empty());
}

struct BellCase {
    const char* name;
    int machineType;
    // Text for the first external axis, which carries the bell distance in these programs.
    const char* axisA;
    // Expected Y of the paths beside the robot's, in scene units and drawing order; empty when
    // none are drawn.
    std::vector<float> bellOffsets;
};

void PrintTo(const BellCase& bells, std::ostream* out)
{
    *out << bells.name;
}

class BellPathTest : public ::testing::TestWithParam<BellCase> {};

TEST_P(BellPathTest, TheBellsBesideTheRobotPathFollowTheBellDistance)
{
    const BellCase& bells = GetParam();
    TestSceneDocument document(Routine({ProcessRobtarget("p1", "0,0,500", bells.axisA),
                                        ProcessRobtarget("p2", "1000,0,500", bells.axisA)},
                                       {"MoveL p1,v500,z10,tool0;", "MoveL p2,v500,z10,tool0;"}));
    document.m_nMachineType = bells.machineType;
    document.ParseAll(kelvane::HintOrigin::document);
    // Reads the movement group itself, so the robot's own path in the nested point group is not
    // counted.
    const std::vector<Segment> paths = Segments(MovementGroup(document, 1));
    ASSERT_EQ(paths.size(), bells.bellOffsets.size());
    for (std::size_t index = 0; index < paths.size(); ++index)
        EXPECT_NEAR(paths[index].from[1], bells.bellOffsets[index], 1e-6) << index;
    EXPECT_TRUE(Segments(MovementGroup(document, 0)).empty()) << "the first movement has no machine paths";
}

// Type 256 puts a bell the full axis value to either side: 150 gives 0.15 and -0.15. Type 512 uses
// half of it, so 100 gives 0.05 and -0.05. An unused axis yields no bells, and neither does type
// 1, even with the axis set.
INSTANTIATE_TEST_SUITE_P(Machines, BellPathTest,
                         ::testing::Values(BellCase{"ThreeBells150", 256, "150", {0.15f, -0.15f}},
                                           BellCase{"ThreeBellsUnused", 256, "9E+09", {}},
                                           BellCase{"FourBellsWithoutTilt", 512, "100", {0.05f, -0.05f}},
                                           BellCase{"Robot", 1, "150", {}}),
                         [](const ::testing::TestParamInfo<BellCase>& info) { return std::string(info.param.name); });

// Machine type and axis value match the ThreeBells150 case, where a MoveL gets two paths, so the
// difference comes from the MoveJ alone.
TEST(ProcessSceneTest, AMoveJNeverGetsMachinePaths)
{
    TestSceneDocument document(Routine({ProcessRobtarget("p1", "0,0,500", "150"),
                                        ProcessRobtarget("p2", "1000,0,500", "150")},
                                       {"MoveL p1,v500,z10,tool0;", "MoveJ p2,v500,z10,tool0;"}));
    document.m_nMachineType = 256;
    document.ParseAll(kelvane::HintOrigin::document);
    EXPECT_TRUE(Segments(MovementGroup(document, 1)).empty());
}

TEST(ProcessSceneTest, ASideMachineDrawsBothSidesHalfTheOffsetAway)
{
    TestSceneDocument document(Routine({ProcessRobtarget("p1", "0,0,500"), ProcessRobtarget("p2", "1000,0,500")},
                                       {"MoveL p1,v500,z10,tool0;", "MoveL p2,v500,z10,tool0;"}));
    document.m_nMachineType = 16;
    // The offset spans both sides: 400 puts one path at 0.2 and the other at -0.2, positive side
    // first.
    document.m_dSideOffsetY = 400;
    document.ParseAll(kelvane::HintOrigin::document);
    const std::vector<Segment> paths = Segments(MovementGroup(document, 1));
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_NEAR(paths[0].from[1], 0.2f, 1e-6);
    EXPECT_NEAR(paths[1].from[1], -0.2f, 1e-6);
}

TEST(ProcessSceneTest, ListedApplicatorsGetAPathEachAndTheRobotPathBrushZero)
{
    // Without an applicator or trigger, SetBrush 5 takes effect at once on all applicators, ahead
    // of both movements.
    TestSceneDocument document(Routine({ProcessRobtarget("p1", "0,0,500"), ProcessRobtarget("p2", "1000,0,500")},
                                       {"SetBrush 5;", "MoveL p1,v500,z10,tool0;", "MoveL p2,v500,z10,tool0;"}));
    // The paths are expected in list order, at Y -0.1, 0 and 0.1.
    for (double offset : {-100.0, 0.0, 100.0}) {
        auto* applicator = new kelvane::CApplicator;
        applicator->m_Transform.SetTranslationXYZ(0, offset, 0);
        document.m_Applicators.AddTail(applicator);
    }
    document.ParseAll(kelvane::HintOrigin::document);
    SoGroup* movement = MovementGroup(document, 1);
    const std::vector<Segment> robotPath = Segments(Part(PointGroup(movement), SceneGroup::Part::kPath));
    ASSERT_EQ(robotPath.size(), 1u);
    // With applicators listed, the brush shows on their paths, and the robot's path keeps the
    // colour of brush 0.
    EXPECT_EQ(robotPath[0].colour, kBrushZero);
    const std::vector<Segment> paths = Segments(movement);
    ASSERT_EQ(paths.size(), 3u);
    for (std::size_t index = 0; index < 3; ++index) {
        EXPECT_NEAR(paths[index].from[1], -0.1f + 0.1f * float(index), 1e-6) << index;
        EXPECT_FLOAT_EQ(paths[index].lineWidth, 3) << "brush 5 on every applicator";
    }
}

TEST(ProcessSceneTest, ADispenseSwitchedOnBrushesTheFollowingMovementsWithItsBeadColour)
{
    // Both switches act once their own movement is done: the On in movement 1 colours movements 2
    // and 3, and the Off in movement 3 clears the colour from movement 4.
    TestSceneDocument document(Routine({ProcessRobtarget("p1", "0,0,500"), ProcessRobtarget("p2", "1000,0,500"),
                                        ProcessRobtarget("p3", "1000,500,500")},
                                       {"MoveL p1,v500,z10,tool0;", "DispL \\On,p2,v500,bead3,z10,tool0;",
                                        "MoveL p3,v500,z10,tool0;", "DispL \\Off,p1,v500,bead3,z10,tool0;",
                                        "MoveL p2,v500,z10,tool0;"}));
    // The name bead3 gives process number 1 + 3 % 7 = 4, whose colour is entry 3.
    document.m_BrushColors[3] = kBrushThreeRed;
    document.ParseAll(kelvane::HintOrigin::document);
    const auto robotColour = [&](int index) {
        // at(0) throws if the path has no segment, so an empty path fails the test instead of
        // being read out of bounds.
        return Segments(Part(PointGroup(MovementGroup(document, index)), SceneGroup::Part::kPath)).at(0).colour;
    };
    EXPECT_EQ(robotColour(1), kBrushZero) << "the switch acts after its own movement";
    EXPECT_EQ(robotColour(2), kRed);
    EXPECT_EQ(robotColour(3), kRed);
    EXPECT_EQ(robotColour(4), kBrushZero);
}

} // namespace
