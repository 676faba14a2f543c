/*
 * Checks how each machine type rewrites a parsed robtarget before use. Targets are built from
 * text, passed to one machine's AdjustRobtarget or to ComputeBellTilt, and read back as
 * translation, pose or external axes. The last test reads the machines' jog flags and needs no
 * target.
 */
#include "Applications/Kelvane/scene/CMachine_Robot.h"
#include "Applications/Kelvane/scene/CMachine_Side.h"
#include "Applications/Kelvane/scene/CMachine_Top.h"
#include "Applications/Kelvane/scene/CMachine_Top_NonTracking.h"
#include "Shared/LomarModel/CLomarRobtarget.h"
#include "Shared/LomarModel/CLomarText.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using kelvane::CLomarRobtarget;
using kelvane::CMachine;

CLomarRobtarget Target(const std::string& text)
{
    kelvane::CLomarText lines;
    lines.InsertLine(0, text);
    CLomarRobtarget target;
    int line = 0;
    int column = 0;
    EXPECT_TRUE(target.Parse(lines, line, column)) << text;
    return target;
}

// Tool Z axis along the direction, turned about Y only.
CLomarRobtarget ToolAlong(double x, double z)
{
    CLomarRobtarget target = Target("[[0,0,0],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]");
    // A turn by this angle about Y carries Z to (sin, 0, cos), hence atan2(x, z); the quaternion
    // takes half the angle. Direction (1, -1) gives 135 degrees.
    const double angle = std::atan2(x, z);
    kvmath::CTransformationMatrix pose;
    pose.SetRotationQuaternion(std::cos(angle / 2), 0, std::sin(angle / 2), 0);
    kelvane::LomarTargetMatrix::SetPose(target, pose);
    return target;
}

TEST(Machine, ASideMachineMovesXIntoTheConveyorAxis)
{
    // X is subtracted from the conveyor value, and an unused 9E+09 counts as zero: 0 - 250 = -250
    // and 100 - 250 = -150.
    const std::pair<const char*, double> cases[] = {{"9E+09", -250}, {"100", -150}};
    for (const auto& [conveyor, expected] : cases) {
        CLomarRobtarget target = Target(std::string("[[250,10,20],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,"
                                                    "9E+09,") + conveyor + "]]");
        kelvane::CMachine_Side().AdjustRobtarget(&target);
        EXPECT_EQ(target.GetTrans().GetXValue(), 0) << conveyor;
        EXPECT_EQ(target.GetTrans().GetYValue(), 10);
        EXPECT_DOUBLE_EQ(CMachine::ExternalAxis(target, 5), expected) << conveyor;
    }
}

TEST(Machine, ATopMachineTurnsTheToolDownAndFillsAnUnusedBellDistance)
{
    // This tool starts with Z pointing up (0.8), so a negative Z afterwards proves the turn.
    CLomarRobtarget target = ToolAlong(0.6, 0.8);
    kelvane::CMachine_Top().AdjustRobtarget(&target);
    const kvmath::CTransformationMatrix pose = kelvane::LomarTargetMatrix::FromTarget(target);
    EXPECT_LT(pose.GetZAxis().GetZ(), 0);
    EXPECT_NEAR(pose.GetXAxis().GetY(), -1, 1e-9);
    EXPECT_EQ(CMachine::ExternalAxis(target, 0), 100);

    // A bell distance already given must survive; only the 9E+09 above is replaced by 100.
    CLomarRobtarget used = Target("[[0,0,0],[1,0,0,0],[0,0,0,0],[900,9E+09,9E+09,9E+09,9E+09,9E+09]]");
    kelvane::CMachine_Top().AdjustRobtarget(&used);
    EXPECT_EQ(CMachine::ExternalAxis(used, 0), 900);
}

TEST(Machine, TheRobotAndAnUnreferencedNonTrackingTopLeaveTargetsUnchanged)
{
    // Comparison is between formatted texts, so a change in any written field would show,
    // including the conveyor value 42.
    const std::string text = "[[250,-10,300],[0.5,0.5,0.5,0.5],[0,-1,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,42]]";
    CLomarRobtarget robot = Target(text);
    kelvane::CMachine_Robot().AdjustRobtarget(&robot);
    EXPECT_EQ(robot.Format(), Target(text).Format());
    CLomarRobtarget top = Target(text);
    kelvane::CMachine_Top_NonTracking().AdjustRobtarget(&top);
    EXPECT_EQ(top.Format(), Target(text).Format());
}

TEST(Machine, BellTiltFollowsTheToolDirection)
{
    // The tilt is 180 degrees less the tool's turn from Z: (1, -1) is turned 135 and gives 45, (1,
    // 1) is turned 45 and gives 135.
    const std::pair<std::pair<double, double>, double> cases[] = {{{1, -1}, 45}, {{1, 1}, 135}};
    for (const auto& [direction, tilt] : cases) {
        CLomarRobtarget target = ToolAlong(direction.first, direction.second);
        CMachine::ComputeBellTilt(target);
        EXPECT_NEAR(CMachine::ExternalAxis(target, 1), tilt, 1e-9);
    }
}

TEST(Machine, JogFlagsFollowTheMachine)
{
    kelvane::CMachine_Side side;
    EXPECT_FALSE(side.AnyJogFlag(3, 5));
    EXPECT_TRUE(side.AnyJogFlag(0, 2));
    // Flag 0 is clear although the range from 0 to 2 reports one, so a single clear flag must not
    // end the search.
    EXPECT_EQ(side.GetJogFlag(0), 0);
    EXPECT_EQ(side.GetJogFlag(10), 1);
    kelvane::CMachine_Top_NonTracking top;
    EXPECT_EQ(top.GetJogFlag(0), 0);
    EXPECT_EQ(top.GetJogFlag(12), 1);
    EXPECT_FALSE(top.AnyJogFlag(13, 13));
}

} // namespace
