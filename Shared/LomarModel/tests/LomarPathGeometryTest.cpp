/*
 * Checks the geometry of moves on figures small enough to work out by hand: arcs through three
 * points, lengths and points along linear and circular moves, work object and conveyor shifts, and
 * the path of a whole routine. The two arc tests hand raw points to LomarArcGeometry. The others
 * let ParsedProgram build a program from declaration and instruction lines, take moves by index
 * from the routine "path", and compare positions. Several moves are edited between checks, so the
 * later expectations of a test depend on the calls before them.
 */
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_MoveC.h"
#include "Shared/LomarModel/CLomar_MoveL.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/LomarArcGeometry.h"
#include "Shared/LomarModel/LomarRoutinePath.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"
#include "Shared/LomarModel/tests/LomarTestPrograms.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

using namespace kelvane;
using kvmath::CVector3;
using model_testing::ParsedProgram;
using model_testing::RobtargetLine;
using model_testing::TargetAt;

namespace {

constexpr double kTolerance = 1e-9;

// Compares the translation only; orientation and external axes go unchecked. The tolerance holds
// for each coordinate by itself.
void ExpectPosition(const CLomarRobtarget& target, double x, double y, double z, double tolerance = kTolerance)
{
    EXPECT_NEAR(target.GetTrans().GetXValue(), x, tolerance);
    EXPECT_NEAR(target.GetTrans().GetYValue(), y, tolerance);
    EXPECT_NEAR(target.GetTrans().GetZValue(), z, tolerance);
}

// Declarations hold six significant digits, so a point written as 100/sqrt(2) is off by about 1e-5.
constexpr double kWrittenTolerance = 1e-3;

// The host's program must contain a routine named "path". The reference points into that program,
// so the host has to outlive it.
CLomar_Routine& PathOf(model_testing::ModelTextHost& host)
{
    return *host.GetProgram().FindRoutine("path");
}

} // namespace

TEST(LomarArcGeometry, RadiusAndSweptAngleOfThreePoints)
{
    const double diagonal = 100.0 / std::sqrt(2.0);
    struct ArcCase {
        CVector3 points[3];
        int result;
        double radius;
        double angle;
    };
    // The second case runs from 0 over 180 to 270 degrees: the middle point decides the way round,
    // so the sweep is 3*pi/2 and not the shorter pi/2. The third has its points on one line, which
    // has no circle.
    const ArcCase cases[] = {
        {{{100, 0, 0}, {diagonal, diagonal, 0}, {0, 100, 0}}, 1, 100, std::numbers::pi / 2},
        {{{100, 0, 0}, {-100, 0, 0}, {0, -100, 0}}, 1, 100, 3 * std::numbers::pi / 2},
        {{{0, 0, 0}, {50, 0, 0}, {100, 0, 0}}, 0, 0, 0},
    };
    for (const ArcCase& item : cases) {
        kvmath::CTransformationMatrix frame;
        // Starting from -1 shows that ComputeArc writes both outputs even when it returns 0: the
        // collinear case expects 0, not an untouched value.
        double radius = -1;
        double angle = -1;
        EXPECT_EQ(LomarArcGeometry::ComputeArc(item.points, frame, radius, angle), item.result);
        EXPECT_NEAR(radius, item.radius, 1e-6);
        EXPECT_NEAR(angle, item.angle, 1e-6);
    }
}

TEST(LomarArcGeometry, ArcFrameIsCentredAndRightHanded)
{
    // Half a circle of radius 100 about (100,0,50), lifted to z = 50 so that a centre left in the
    // XY plane would fail.
    const CVector3 points[3] = {{200, 0, 50}, {100, 100, 50}, {0, 0, 50}};
    kvmath::CTransformationMatrix frame;
    double radius = 0;
    double angle = 0;
    ASSERT_EQ(LomarArcGeometry::ComputeArc(points, frame, radius, angle), 1);
    const CVector3 centre = frame.GetTranslation();
    EXPECT_NEAR((centre - CVector3(100, 0, 50)).Length(), 0, 1e-9);
    // X points from the centre (100,0,50) towards the last point (0,0,50).
    EXPECT_NEAR(frame.GetXAxis().GetX(), -1, 1e-9);
    // Travel from (200,0) over (100,100) to (0,0) turns about +Z, so the frame's Z axis is -Z.
    EXPECT_NEAR(frame.GetZAxis().GetZ(), -1, 1e-9);
    // A determinant of 1 rules out a mirrored frame: with X and Z both reversed, Y has to stay +Y.
    EXPECT_NEAR(frame.Determinant(), 1, 1e-9);
}

TEST(LomarMoveGeometry, CircularMoveLengthAndPointsAlongTheArc)
{
    const double diagonal = 100.0 / std::sqrt(2.0);
    // The middle point at 45 degrees makes the first move a quarter circle of radius 100 from pS
    // to pE. pL lies on the X axis for the collinear case, and pX is left undeclared on purpose.
    auto host = ParsedProgram({RobtargetLine("pS", 100, 0, 0), RobtargetLine("pM", diagonal, diagonal, 0),
                               RobtargetLine("pE", 0, 100, 0), RobtargetLine("pL", 50, 0, 0)},
                              {"MoveC pM,pE,v500,z10,tool0;", "MoveC pL,pE,v500,z10,tool0;",
                               "MoveC pX,pE,v500,z10,tool0;"});
    const CLomar_Program& program = host->GetProgram();
    auto* quarter = dynamic_cast<CLomar_MoveC*>(PathOf(*host).GetMoveAt(0));
    ASSERT_NE(quarter, nullptr);
    const CLomarRobtarget start = TargetAt(100, 0, 0);
    // Three points are needed, and the move holds only two of them: without a start there is no
    // arc.
    EXPECT_EQ(quarter->GetArcGeometry(program, nullptr), 0);
    ASSERT_EQ(quarter->GetArcGeometry(program, &start), 1);
    // The start is null here, so the length, pi/2 * 100 = 157.08, rests on the arc computed by the
    // call just before; keep the two in this order.
    EXPECT_NEAR(quarter->GetLength(program, nullptr), std::numbers::pi / 2 * 100, kWrittenTolerance);
    // Half the quarter's length, 78.54, is a turn of 45 degrees and lands on the middle point.
    ExpectPosition(quarter->GetPointAtDistance(program, &start, std::numbers::pi / 4 * 100), diagonal, diagonal, 0,
                   kWrittenTolerance);
    // Beyond the target the point goes on round the circle.
    ExpectPosition(quarter->GetPointAtDistance(program, &start, std::numbers::pi * 100), -100, 0, 0,
                   kWrittenTolerance);

    auto* collinear = dynamic_cast<CLomar_MoveC*>(PathOf(*host).GetMoveAt(1));
    const CLomarRobtarget onLine = TargetAt(0, 0, 0);
    const CLomarRobtarget lineEnd = TargetAt(100, 0, 0);
    // Moving the target to pS puts start (0,0,0), middle (50,0,0) and end (100,0,0) on one line.
    collinear->SetToPoint("pS", CLomar_Move::kToPoint);
    EXPECT_EQ(collinear->GetArcGeometry(program, &onLine), 0);
    // This start is the target itself, so the straight distance is 0 too.
    EXPECT_EQ(collinear->GetLength(program, &lineEnd), 0);

    auto* undeclared = dynamic_cast<CLomar_MoveC*>(PathOf(*host).GetMoveAt(2));
    EXPECT_EQ(undeclared->GetArcGeometry(program, &start), 0);
    EXPECT_EQ(undeclared->GetArcRadius(), 0);
}

TEST(LomarMoveGeometry, LinearMovePointsAtDistancesAndMainAxis)
{
    auto host = ParsedProgram({RobtargetLine("p10", 100, 0, 0, 400)}, {"MoveL p10,v500,z10,tool0;"});
    const CLomar_Program& program = host->GetProgram();
    CLomar_Move& move = *PathOf(*host).GetMoveAt(0);
    const CLomarRobtarget start = TargetAt(0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(move.GetLength(program, &start), 100);
    // A quarter of the way along, the conveyor position is interpolated as well: 25/100 of the way
    // from 0 to 400 is 100.
    const CLomarRobtarget middle = move.GetPointAtDistance(program, &start, 25);
    ExpectPosition(middle, 25, 0, 0);
    EXPECT_DOUBLE_EQ(LomarTargetMatrix::ConveyorPosition(middle), 100);
    // A linear move stops at its ends, unlike the circular one: 150 gives the target and -5 the
    // start. With no start there is no line to follow, and the target is returned.
    ExpectPosition(move.GetPointAtDistance(program, &start, 150), 100, 0, 0);
    ExpectPosition(move.GetPointAtDistance(program, &start, -5), 0, 0, 0);
    ExpectPosition(move.GetPointAtDistance(program, nullptr, 5), 100, 0, 0);

    // The axis with the greatest extent wins, whatever its sign, so -10 still gives 0. On a tie
    // the later axis is taken: (10,10,0) gives 1 and (10,5,10) gives 2.
    const std::pair<CVector3, int> axes[] = {{{10, 10, 0}, 1}, {{10, 5, 10}, 2}, {{10, 5, 5}, 0}, {{-10, 5, 5}, 0}};
    const CVector3 origin;
    for (const auto& [direction, axis] : axes)
        EXPECT_EQ(move.GetMainAxis(program, &start, -1, &origin, &direction), axis);
    // An axis passed in place of -1 is returned as it is. With -1 and no points the result is 0,
    // which is also the direction of the move from start to p10.
    EXPECT_EQ(move.GetMainAxis(program, &start, 2, nullptr, nullptr), 2);
    EXPECT_EQ(move.GetMainAxis(program, &start, -1, nullptr, nullptr), 0);
}

TEST(LomarMoveGeometry, WorkObjectTakesTargetsToTheWorldAndBack)
{
    // The two frames of wobj1 only shift, by (100,0,0) and (0,50,0), so p10 at (10,0,0) is
    // (110,50,0) in the world. WOBJ0 leaves it where it is.
    auto host = ParsedProgram(
        {RobtargetLine("p10", 10, 0, 0),
         "  PERS wobjdata wobj1:=[FALSE,TRUE,\"\",[[100,0,0],[1,0,0,0]],[[0,50,0],[1,0,0,0]]];"},
        {"MoveL p10,v500,z10,tool0\\WObj:=wobj1;", "MoveL p10,v500,z10,tool0\\WObj:=WOBJ0;"});
    const CLomar_Program& program = host->GetProgram();
    CLomar_Move& inWObj = *PathOf(*host).GetMoveAt(0);
    ExpectPosition(inWObj.GetToPointInWorld(program), 110, 50, 0);
    ExpectPosition(PathOf(*host).GetMoveAt(1)->GetToPointInWorld(program), 10, 0, 0);

    // The new target is given in world coordinates and stored in the work object's: (130,60,5)
    // less (100,50,0) is (30,10,5).
    inWObj.TransformToPoint(program, CLomar_Move::kToPoint, TargetAt(130, 60, 5));
    ExpectPosition(inWObj.GetToPoint(program, CLomar_Move::kToPoint), 30, 10, 5);
    // The start is a world position too; it coincides with the work object's origin and so becomes
    // (0,0,0).
    const LomarMovePathPoints points = inWObj.GetPathPoints(program, TargetAt(100, 50, 0));
    EXPECT_NEAR((points.startInWObj - CVector3(0, 0, 0)).Length(), 0, kTolerance);
    EXPECT_NEAR((points.endWorld - CVector3(130, 60, 5)).Length(), 0, kTolerance);
}

TEST(LomarRoutineGeometry, PathLengthAndPointsAlongTheRoutine)
{
    auto host = ParsedProgram({RobtargetLine("p1", 0, 0, 0), RobtargetLine("p2", 100, 0, 0),
                               RobtargetLine("p3", 100, 50, 0)},
                              {"MoveJ p1,v500,z10,tool0;", "MoveL p2,v500,z10,tool0;", "MoveL p3,v500,z10,tool0;"});
    const CLomar_Program& program = host->GetProgram();
    LomarRoutinePath path(PathOf(*host));
    // The first move has no point before it and adds nothing: 100 to p2 and 50 to p3 make 150.
    EXPECT_DOUBLE_EQ(path.GetPathLength(program), 150);
    int moveIndex = -1;
    ExpectPosition(path.GetPointAtDistance(program, 40, true, &moveIndex), 40, 0, 0);
    EXPECT_EQ(moveIndex, 1);
    // 100 of the 120 are used up by the move to p2, leaving 20 along the move to p3.
    ExpectPosition(path.GetPointAtDistance(program, 120, true, &moveIndex), 100, 20, 0);
    EXPECT_EQ(moveIndex, 2);
    ExpectPosition(path.GetPointAtDistance(program, 130, true), 100, 30, 0);
    // A shorter distance after a longer one: the answer must not depend on the calls before.
    ExpectPosition(path.GetPointAtDistance(program, 10, true), 10, 0, 0);
    // Past the end of the routine a default target comes back, not the last point as for a single
    // linear move.
    const CLomarRobtarget beyond = path.GetPointAtDistance(program, 151, true);
    EXPECT_EQ(beyond.Format(), CLomarRobtarget().Format());
}

TEST(LomarMoveGeometry, ConveyorMovesShiftTheirTargetsByTheConveyorPosition)
{
    auto host = ParsedProgram({RobtargetLine("pCnv", 500, 10, 0, 300), RobtargetLine("pFixed", 500, 10, 0)},
                              {"PaintLCSync pCnv,v500,z10,tGun;", "PaintLCSync pFixed,v500,z10,tGun;"});
    const CLomar_Program& program = host->GetProgram();
    CLomar_Move& onConveyor = *PathOf(*host).GetMoveAt(0);
    // The conveyor position is taken off X: 500 - 300 = 200. Writing a target back adds it again,
    // 250 + 300 = 550.
    ExpectPosition(onConveyor.GetToPointInWorld(program), 200, 10, 0);
    onConveyor.TransformToPoint(program, CLomar_Move::kToPoint, TargetAt(250, 20, 0, 300));
    ExpectPosition(onConveyor.GetToPoint(program, CLomar_Move::kToPoint), 550, 20, 0);

    // pFixed is declared without a conveyor position, so nothing is shifted in either direction.
    CLomar_Move& unused = *PathOf(*host).GetMoveAt(1);
    ExpectPosition(unused.GetToPointInWorld(program), 500, 10, 0);
    unused.TransformToPoint(program, CLomar_Move::kToPoint, TargetAt(250, 20, 0));
    ExpectPosition(unused.GetToPoint(program, CLomar_Move::kToPoint), 250, 20, 0);
}

TEST(LomarMoveGeometry, InlineTargetTextFollowsItsValue)
{
    auto host = ParsedProgram({}, {"MoveL [[1,2,3], [1,0,0,0], [0,0,0,0], [9E9,9E9,9E9,9E9,9E9,9E9]],v500,z80,tool0;"});
    CLomar_Move& move = *PathOf(*host).GetMoveAt(0);
    move.TransformToPoint(host->GetProgram(), CLomar_Move::kToPoint, TargetAt(4, 5, 6));
    // TransformToPoint changes the value alone. The text still shows the old target, without the
    // blanks it was read with, until UpdatePointText writes it anew; Format before that call would
    // not show the move.
    EXPECT_EQ(move.GetToPointText(), "[[1,2,3],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]]");
    move.UpdatePointText();
    EXPECT_EQ(move.Format(), "MoveL " + TargetAt(4, 5, 6).Format() + ",v500,z80,tool0");
}
