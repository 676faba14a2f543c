/*
 * Checks the fit of a frame that carries three workobject points onto three robot points, once
 * with a solvable set and once with sets that span no plane. Both tests fit against the same
 * right-angled triangle and put the scripted prompts in place before the call, so that message
 * boxes can be counted.
 */
#include "Applications/Kelvane/document/WorkobjectFrameFit.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using kelvane::WorkobjectFrameFit;
using Points = std::array<kelvane::WorkobjectPoint, 3>;

const Points workobjectPoints{{{0, 0, 0}, {100, 0, 0}, {0, 100, 0}}};

TEST(WorkobjectFrameFitTest, PointsShiftedByAnOffsetGiveThatOriginAndNoRotation)
{
    platform::ScriptedPromptService prompts;
    const auto frame = WorkobjectFrameFit::FromPoints({{{100, 0, 0}, {200, 0, 0}, {100, 100, 0}}}, workobjectPoints);
    ASSERT_TRUE(frame);
    EXPECT_NEAR(frame->origin[0], 100, 1e-9);
    EXPECT_NEAR(frame->origin[1], 0, 1e-9);
    EXPECT_NEAR(frame->origin[2], 0, 1e-9);
    // A unit quaternion with one component of 1 has 0 in the other three.
    EXPECT_NEAR(frame->quaternion[0], 1, 1e-9);
    EXPECT_TRUE(prompts.prompts().empty());
}

TEST(WorkobjectFrameFitTest, EmptyCoincidentOrCollinearPointsShowTheErrorAndGiveNoFrame)
{
    // In turn: three equal points, two equal points, and three points on the x axis.
    for (const Points& robot : std::vector<Points>{{{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
                                                    {{{5, 5, 5}, {5, 5, 5}, {10, 0, 0}}},
                                                    {{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}}}) {
        platform::ScriptedPromptService prompts;
        prompts.answerMessageBox(IDOK);
        EXPECT_FALSE(WorkobjectFrameFit::FromPoints(robot, workobjectPoints));
        ASSERT_EQ(prompts.prompts().size(), 1u);
        EXPECT_EQ(prompts.prompts()[0].text, "Singulatirty in Determinante");
        EXPECT_EQ(prompts.prompts()[0].caption, "Error");
        EXPECT_TRUE(prompts.faults().empty());
    }
}

} // namespace
