/*
 * Exercises the program, module and routine objects that a parse leaves behind: time sums, lookups
 * by name, insertion and removal, and the moving of line numbers. Each test parses a small text
 * first, since the model is filled by ParseAll, and then calls the model directly or through the
 * host. Expected values are mostly positions, so they depend on the zero-based line numbers of the
 * text given to the host. Limits such as the largest int are used on purpose to show that sums are
 * held at the range's end.
 */
#include "ModelText.h"
#include "VectorLineSource.h"

#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/ColourChangeModel/CLomar_Module.h"
#include "Shared/ColourChangeModel/CLomar_Routine.h"
#include "Shared/ColourChangeModel/CLomar_SetTMSignal.h"
#include "Shared/ColourChangeModel/ErrorLines.h"

#include <limits>
#include <sstream>

#include <gtest/gtest.h>

namespace kvcolourchange_testing {
namespace {

using namespace kvcolourchange;

// Wraps the delays in one module and one routine. Two header lines come first, so the change for
// delays[i] stands on line i + 2.
std::vector<std::u16string> sequence(const std::vector<std::u16string>& delays)
{
    std::vector<std::u16string> lines = {u"MODULE m", u"PROC main()"};
    for (const std::u16string& delay : delays)
        lines.push_back(u"SetTMSignal \"doA\",1," + delay + u";");
    lines.push_back(u"ENDPROC");
    lines.push_back(u"ENDMODULE");
    return lines;
}

TEST(ProgramModel, AbsoluteTimesAreExactSumsOfMilliseconds)
{
    VectorLineSource host(sequence({u"0.1", u"0.2", u"1E300", u"1E300", u"-1E300"}));
    host.ParseAll(0);
    // Routine names are found whatever their case: the text says main.
    const CLomar_Routine* routine = host.GetProgram().FindRoutine(u"MAIN");
    ASSERT_NE(routine, nullptr);
    EXPECT_EQ(routine->GetTimeAtInstructionMilliseconds(-1), 0);
    // Each time includes the instruction's own delay: 100 ms after the first and 100 + 200 = 300
    // ms after the second. Index -1 means before the first one and gives 0.
    EXPECT_EQ(routine->GetTimeAtInstructionMilliseconds(0), 100);
    EXPECT_EQ(routine->GetTimeAtInstructionMilliseconds(1), 300);
    // Shows why the sums are kept in whole milliseconds: added as doubles, 0.1 and 0.2 do not give
    // 0.3.
    EXPECT_NE(0.1 + 0.2, 0.3);
    // Two delays of 1E300 seconds exceed the 64-bit range, so the sum stays at its maximum instead
    // of wrapping round.
    EXPECT_EQ(routine->GetTimeAtInstructionMilliseconds(3), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(routine->GetLengthMilliseconds(), routine->GetTimeAtInstructionMilliseconds(4));
    // An index past the last instruction gives the length of the whole routine.
    EXPECT_EQ(routine->GetTimeAtInstructionMilliseconds(99), routine->GetLengthMilliseconds());
}

TEST(ProgramModel, AnAppendedChangeGoesAboveTheErrorHandlerOfItsOwnRoutineOnly)
{
    VectorLineSource host(ReadFixture("error_handler_in_other_routine.prg"));
    host.ParseAll(0);
    const CLomar_Routine* main = host.GetProgram().FindRoutine(u"main");
    const CLomar_Routine* main1 = host.GetProgram().FindRoutine(u"main1");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main1, nullptr);
    EXPECT_EQ(FindFirstLineWithError(host, 0, 99), 4);
    // The text has a matching line at 4, yet the search for main gives -1 and the one for main1
    // gives 10: each search keeps to the tail of the routine passed in.
    EXPECT_EQ(FindErrorLineInTail(host, *main), -1);
    EXPECT_EQ(FindErrorLineInTail(host, *main1), 10);
    // The - 1 leaves the routine's end line out of the counted range.
    EXPECT_EQ(CountLinesWithError(host, main->GetTailFirstLine(), main->GetLastLine() - 1), 0);
    EXPECT_EQ(CountLinesWithError(host, main1->GetTailFirstLine(), main1->GetLastLine() - 1), 1);
    EXPECT_EQ(FindFirstLineWithError(host, -5, 3), -1);
}

TEST(ProgramModel, InstructionsAreFoundByNameAndIndex)
{
    VectorLineSource host(sequence({u"1", u"2", u"3"}));
    host.ParseAll(0);
    CLomar_Routine* routine = host.GetProgram().FindRoutine(u"main");
    ASSERT_NE(routine, nullptr);
    EXPECT_EQ(routine->CountInstructionsNamed(u"settmsignal"), 3);
    EXPECT_EQ(routine->FindInstruction(u"SetTMSignal", 2)->GetLine(), 4);
    EXPECT_EQ(routine->FindInstruction(u"SetTMSignal", 3), nullptr);
    // Position 3 equals the present count and is refused with -1, leaving the routine as it was.
    EXPECT_EQ(routine->InsertInstructionAt(3, std::make_unique<CLomar_SetTMSignal>()), -1);
    EXPECT_EQ(routine->GetInstructionCount(), 3);
    EXPECT_EQ(routine->InsertInstructionAt(0, std::make_unique<CLomar_SetTMSignal>()), 0);
    // An instruction that was not read from a text has line -1 until it is given one.
    EXPECT_EQ(routine->GetInstructionAt(0)->GetLine(), -1);
    EXPECT_NE(routine->RemoveInstructionAt(0), nullptr);
    EXPECT_EQ(routine->RemoveInstructionAt(3), nullptr);
}

TEST(ProgramModel, NamesAreLookedUpModulesFirst)
{
    VectorLineSource host({u"MODULE main", u"PROC main()", u"ENDPROC", u"ENDMODULE", u"MODULE other", u"PROC Other()",
                           u"ENDPROC", u"ENDMODULE"});
    host.ParseAll(0);
    CLomar_Program& program = host.GetProgram();
    // The answer has the spelling of the name passed in, although the parser stores module names
    // in capitals.
    EXPECT_EQ(Utf8(program.GetModuleNameOf(u"other")), "other");
    EXPECT_EQ(program.FindItem(u"OTHER"), program.FindModule(u"other"));
    // Both names belong to a module and to a routine inside it. The module is taken first and its
    // routine goes with it, so the second delete of other finds nothing and returns -1.
    EXPECT_EQ(program.DeleteItem(u"Main"), moduleType);
    EXPECT_EQ(program.DeleteItem(u"other"), moduleType);
    EXPECT_EQ(program.DeleteItem(u"other"), -1);
    EXPECT_EQ(program.GetModuleCount(), 0);
}

TEST(ProgramModel, ShiftingLinesDeletesTheItemsOnDeletedLines)
{
    VectorLineSource host({u"MODULE a", u"PROC p()", u"SetTMSignal \"x\",1,1;", u"ENDPROC", u"ENDMODULE",
                           u"MODULE b", u"ENDMODULE", u"MODULE c", u"PROC q()", u"ENDPROC", u"ENDMODULE"});
    host.ParseAll(0);
    // A negative count deletes lines: 5 and 6 go, and module b with them. Module c moves from 7-10
    // to 5-8 and its routine from 8-9 to 6-7.
    host.GetProgram().ShiftLines(5, -2);
    EXPECT_EQ(DescribeModel(host.GetProgram()),
              "MODULE A 0 4\n  PROC p 1 3\n    SetTMSignal 2 x=1 1000ms\nMODULE C 5 8\n  PROC q 6 7\n");
}

TEST(ProgramModel, ExtremeShiftsNeitherHangNorOverflow)
{
    VectorLineSource host({u"MODULE a", u"PROC p()", u"ENDPROC", u"ENDMODULE"});
    host.ParseAll(0);
    host.GetProgram().ShiftLines(1, std::numeric_limits<int>::max());
    EXPECT_EQ(DescribeModel(host.GetProgram()), "MODULE A 0 2147483647\n  PROC p 2147483647 2147483647\n");
    // The smallest int has no positive counterpart in int, so the number of deleted lines cannot
    // be had by plain negation. The deletion reaches the module's end line, and the module goes
    // too.
    host.GetProgram().ShiftLines(1, std::numeric_limits<int>::min());
    EXPECT_EQ(DescribeModel(host.GetProgram()), "");
}

TEST(ProgramModel, AModuleWithoutItsEndKeepsItsRoutinesLines)
{
    VectorLineSource host({u"MODULE a", u"PROC p()", u"ENDPROC", u"ENDMODULE"});
    host.ParseAll(0);
    CLomar_Module* module = host.GetProgram().GetModuleAt(0);
    module->SetLastLine(-1);
    host.GetProgram().ShiftLines(0, 3);
    EXPECT_EQ(DescribeModel(host.GetProgram()), "MODULE A 3 -1\n  PROC p 1 2\n");
}

TEST(ProgramModel, ItemsMayOnlyStandInTheirBlocks)
{
    VectorLineSource host({u"MODULE a", u"PROC p()", u"ENDPROC", u"ENDMODULE"});
    host.ParseAll(0);
    const CLomar_Program& program = host.GetProgram();
    const CLomar_Module module;
    const CLomar_Routine routine;
    const CLomar_SetTMSignal change;
    EXPECT_TRUE(program.CanInsertAt(module, 9));
    EXPECT_FALSE(program.CanInsertAt(routine, 9));
    EXPECT_TRUE(program.CanInsertAt(routine, 0));
    EXPECT_FALSE(program.CanInsertAt(change, 0));
    EXPECT_TRUE(program.CanInsertAt(change, 1));
    EXPECT_TRUE(program.CanInsertAt(module, 1));
}

TEST(ProgramModel, DeletingUnusedPointsBeepsAndFindsNoneHere)
{
    // The service is not handed to the host but still records its beep, so it has to be alive
    // while DeleteUnusedRobtargets runs.
    platform::ScriptedPromptService prompts;
    VectorLineSource host({u"MODULE a", u"ENDMODULE"});
    host.ParseAll(0);
    EXPECT_EQ(host.DeleteUnusedRobtargets(), 0);
    ASSERT_EQ(prompts.prompts().size(), 1U);
    EXPECT_EQ(prompts.prompts()[0].kind, platform::PromptKind::Beep);
}

TEST(ProgramModel, SelectionsNotifyTheFoundItem)
{
    VectorLineSource host({u"MODULE a", u"PROC p()", u"ENDPROC", u"ENDMODULE"});
    host.ParseAll(0);
    host.SelectLine(2, 8, 5);
    host.SelectItemByName(u"P", 3);
    host.SelectLine(7, 8, 6);
    ASSERT_EQ(host.notifications().size(), 3U);
    EXPECT_EQ(host.notifications()[1].kind, CLomarParser::itemSelected);
    EXPECT_EQ(host.notifications()[1].viewArgument, 8);
    EXPECT_EQ(host.notifications()[2].viewArgument, 3);
    EXPECT_EQ(host.GetSelectionRequester(), 6);
}

} // namespace
} // namespace kvcolourchange_testing
