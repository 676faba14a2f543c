// The main program's mirror command over whole program files.

#include "Components/Text/LomarOp/tests/LomarOpTesting.h"

#include <clocale>

using lomarop_testing::kFailed;
using lomarop_testing::kSucceeded;
using lomarop_testing::LomarOpTest;

namespace {

class MirrorProgram : public LomarOpTest {};

} // namespace

TEST_F(MirrorProgram, FixturesComeOutByteForByteInBothPlanes)
{
    // Both joint_targets rows expect one file: with no settings written, no joint axis is negated,
    // whatever the plane and offset. A program without values must come out equal to its input.
    // The syntax error row fails but still has its output compared, since the marked text is
    // written all the same.
    const struct {
        const char* input;
        int plane;
        double offset;
        const char* expected;
        int result;
    } cases[] = {
        {"robtargets.mod", 0, 0.0, "robtargets_mirrored_xz_at_0.mod", kSucceeded},
        {"robtargets.mod", 1, 50.0, "robtargets_mirrored_yz_at_50.mod", kSucceeded},
        {"paint_events.mod", 0, 100.0, "paint_events_mirrored_xz_at_100.mod", kSucceeded},
        {"paint_events.mod", 1, 1000.0, "paint_events_mirrored_yz_at_1000.mod", kSucceeded},
        {"paint_events_in_any_order.mod", 0, 100.0, "paint_events_in_any_order_mirrored_xz_at_100.mod", kSucceeded},
        {"paint_events_in_any_order.mod", 1, 1000.0, "paint_events_in_any_order_mirrored_yz_at_1000.mod", kSucceeded},
        {"joint_targets.mod", 0, 0.0, "joint_targets_rewritten.mod", kSucceeded},
        {"joint_targets.mod", 1, 500.0, "joint_targets_rewritten.mod", kSucceeded},
        {"program_without_values.mod", 0, 0.0, "program_without_values.mod", kSucceeded},
        {"program_without_values.mod", 1, 200.0, "program_without_values.mod", kSucceeded},
        {"values_followed_by_text.mod", 1, 0.0, "values_followed_by_text_mirrored_yz_at_0.mod", kSucceeded},
        {"syntax_error_mid_file.mod", 0, 0.0, "syntax_error_mid_file_marked.mod", kFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " plane " + std::to_string(c.plane));
        const auto run = MirrorFixture(c.input, c.plane, c.offset);
        EXPECT_EQ(run.result, c.result);
        EXPECT_EQ(run.output, Fixture(c.expected));
    }
}

// The first mirror writes a unit orientation; from then on a mirror in the plane at 0 is its own inverse, also
// for an orientation given far from unit length, and for one unit to seven digits but not to the six written.
TEST_F(MirrorProgram, MirroringTheOutputTwiceInThePlaneAtZeroGivesItBack)
{
    // The first entry has length sqrt(17), about 4.12, and the third sqrt(28), about 5.29, so the
    // first mirror must scale them visibly.
    const char* const orientations[] = {"[1,0,0,4]", "[0.3,-0.7,2,0.01]", "[-5,1,1,1]", "[0.707107,0,0.707107,0]",
                                        "[0.319081,-0.39066,0.6413172,0.5781703]"};
    for (const char* orientation : orientations)
        for (const int plane : {0, 1}) {
            SCOPED_TRACE(std::string(orientation) + " plane " + std::to_string(plane));
            const std::string program =
                Crlf("MODULE M\n  CONST robtarget p:=[[1,2,3]," + std::string(orientation) +
                     ",[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];\nENDMODULE\n");
            const auto once = MirrorText(program, plane, 0.0);
            ASSERT_EQ(once.result, kSucceeded);
            const auto twice = MirrorText(once.output, plane, 0.0);
            // The comparison starts from the first output, not from the program, because the first
            // run also normalises the orientation. The second run undoes the reflection and the
            // third repeats it, so the third must equal the first.
            const auto thrice = MirrorText(twice.output, plane, 0.0);
            EXPECT_EQ(thrice.output, once.output);
            // Rules out a mirror that changes nothing, which would pass the check above. In plane
            // 0 the y of 2 alternates between -2 and 2; in plane 1 the x of 1 does the same.
            EXPECT_NE(twice.output, once.output);
        }
}

TEST_F(MirrorProgram, JointTargetsFollowTheAxisFlagsOfTheSettings)
{
    // Flags are matched to axes by position: robot axes 1, 4 and 6 and the first two external axes
    // are set. Both planes expect the same file, because the plane plays no part in joint targets.
    WriteSettings("MirrorJointTargets=1, 0, 0, 1, 0, 1\nMirrorExtJoints=1, 1\n");
    for (const int plane : {0, 1}) {
        const auto run = MirrorFixture("joint_targets.mod", plane, 0.0);
        EXPECT_EQ(run.result, kSucceeded);
        EXPECT_EQ(run.output, Fixture("joint_targets_flagged_axes_negated.mod"));
    }
}

TEST_F(MirrorProgram, UnterminatedLastInstructionIsMarkedAndFails)
{
    // The text stops without a semicolon or a line end. The instruction is copied as it stands,
    // the mark follows on the same line, and the output gains a closing line end.
    const auto run = MirrorText(Crlf("MODULE M\n  PROC main()\n    MoveL p1, v100, z10, tool0"), 0, 0.0);
    EXPECT_EQ(run.result, kFailed);
    EXPECT_EQ(run.output,
              Crlf("MODULE M\n  PROC main()\n    MoveL p1, v100, z10, tool0 <-- Syntax error: End of instruction "
                   "not found\n"));
}

TEST_F(MirrorProgram, EveryLineEndIsWrittenAsCrLf)
{
    // The input mixes both line ends and so does not go through Crlf, which would double the
    // carriage return on the second line.
    const auto run = MirrorText("MODULE M\n  ! lf only\r\nENDMODULE\n", 0, 0.0);
    EXPECT_EQ(run.result, kSucceeded);
    EXPECT_EQ(run.output, Crlf("MODULE M\n  ! lf only\nENDMODULE\n"));
}

// The main program runs under the user's locale, which may write numbers with a decimal comma.
TEST_F(MirrorProgram, NumbersKeepTheirPointUnderADecimalCommaLocale)
{
    // The copy is needed because a later setlocale call may overwrite the string this one returns.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale leaves the locale as it was, so stopping here leaves nothing to restore.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 missing: run setup.sh";
    const auto run = MirrorFixture("paint_events.mod", 1, 1000.0);
    // The locale belongs to the whole process, so it is put back before anything else runs.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(run.result, kSucceeded);
    // The same expected file as in the plain fixture run, so the locale may not alter a single
    // byte.
    EXPECT_EQ(run.output, Fixture("paint_events_mirrored_yz_at_1000.mod"));
}
