/*
 * Checks how the parser turns text into the program model, from whole texts down to single lines.
 * ParseAll is compared through a dump of the program, with a stored file or with short expected
 * texts; ParseLine is checked for the item that one line gives, and CompleteBlockRange for finding
 * the other end of a block. TextParser also records progress and wait cursor calls, and a
 * recording view collects the hints sent when the model is switched off and on.
 */
#include "Platform/Testing/BuildFolders.h"
#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/tests/ModelTestDoubles.h"

#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace kelvane;
using model_testing::DumpProgram;
using model_testing::TextParser;

namespace {

// A file that cannot be opened gives an empty text instead of an error, so a missing file shows up
// as a failed comparison with the dump.
std::string ReadGolden(const std::string& name)
{
    std::ifstream file(testing_support::BuildFolders::inSources(KELVANE_TEST_DATA) + "/" + name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

TEST(LomarParserFullParse, SeveralModulesGiveTheExpectedModulesRoutinesAndItems)
{
    TextParser parser;
    parser.LoadFile(testing_support::BuildFolders::inSources(KELVANE_TEST_DATA) + "/several_modules.prg");
    parser.ParseAll(HintOrigin::text);
    EXPECT_EQ(DumpProgram(parser.GetProgram()), ReadGolden("several_modules.dump"));
}

TEST(LomarParserFullParse, ReportsProgressPerLineAndBalancesTheWaitCursor)
{
    TextParser parser;
    parser.SetText({"MODULE A", "ENDMODULE", "", ""});
    parser.ParseAll(HintOrigin::text);
    EXPECT_THAT(parser.progress, testing::ElementsAre(-1, 0, 25, 50, 75, -2));
    EXPECT_EQ(parser.waitCursorDepth, 0);
}

TEST(LomarParserFullParse, BlocksWithoutTheirEndLineStayOut)
{
    struct Case {
        std::vector<std::string> lines;
        const char* dump;
    };
    // A new header replaces an open block of its kind, so p1 and the first MODULE A vanish. An end
    // line of the wrong kind gives up the open routine, and the ENDPROC after it no longer closes
    // anything. A MODULE inside a routine drops both the routine and the module around it.
    const Case cases[] = {
        {{"MODULE A", "PROC p1()", "ENDMODULE"}, "MODULE A lines 0-2\n"},
        {{"MODULE A", "  PROC p1()", "  PROC p2()", "  ENDPROC", "ENDMODULE"},
         "MODULE A lines 0-4\n  PROC p2 lines 2-3 moves 0\n"},
        {{"MODULE A", "MODULE B", "ENDMODULE"}, "MODULE B lines 1-2\n"},
        {{"MODULE A", "  PROC p()", "  ENDFUNC", "  ENDPROC", "ENDMODULE"}, "MODULE A lines 0-4\n"},
        {{"MODULE A", "  ENDPROC", "  PROC p()", "    MODULE C", "  ENDPROC", "ENDMODULE"}, "MODULE C lines 3-5\n"},
        {{"MODULE A"}, ""},
    };
    // The index goes into the failure message because a case is a list of lines with no name of
    // its own.
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        TextParser parser;
        parser.SetText(cases[index].lines);
        parser.ParseAll(HintOrigin::text);
        EXPECT_EQ(DumpProgram(parser.GetProgram()), cases[index].dump) << "case " << index;
    }
}

TEST(LomarParserItemFactory, LinesBecomeTheItemsTheyStandFor)
{
    struct Case {
        const char* line;
        int type;
    };
    const Case cases[] = {
        {"  movel p10,vmax,fine,tool0;", LomarItemType::kMoveL},
        {"\tWaitTime 1;", LomarItemType::kOtherInstruction},
        {"MODULE m", LomarItemType::kModule},
        {"ENDMODULE", LomarItemType::kModule},
        {"  PROC p()", LomarItemType::kRoutine},
        {"  endtrap", LomarItemType::kRoutine},
        {"  LOCAL FUNC num f()", LomarItemType::kRoutine},
        {"CONST robtarget p:=[[0,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];", LomarItemType::kRobtarget},
        {"PERS eventdata e:=[0,1,2];", LomarItemType::kEventData},
        {"WaitSensor conv1;", -1},
        {"   ", -1},
        {"", -1},
        {"x := 1;", -1},
    };
    for (const Case& c : cases) {
        TextParser parser;
        const std::unique_ptr<CLomar_Item> item = parser.ParseLine(c.line, 7);
        // No item is written as -1, which stands for blank lines, an assignment and the WaitSensor
        // line.
        EXPECT_EQ(item ? item->GetType() : -1, c.type) << c.line;
        // Blocks are left out because one made from an end line has no first line, so GetLine
        // would not give 7 for it.
        if (item && !(item->GetType() == LomarItemType::kModule || item->GetType() == LomarItemType::kRoutine)) {
            EXPECT_EQ(item->GetLine(), 7) << c.line;
        }
    }
}

TEST(LomarParserItemFactory, EndLinesMakeBlocksWithoutAFirstLine)
{
    TextParser parser;
    const auto routine = parser.ParseLine("  ENDPROC", 9);
    ASSERT_NE(routine, nullptr);
    EXPECT_EQ(routine->GetLine(), -1);
    EXPECT_EQ(static_cast<CLomar_Routine&>(*routine).GetLastLine(), 9);
    const auto module = parser.ParseLine("MODULE Abc", 3);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetName(), "ABC");
    EXPECT_EQ(static_cast<CLomar_Module&>(*module).GetFirstLine(), 3);
    EXPECT_EQ(static_cast<CLomar_Module&>(*module).GetLastLine(), -1);
}

TEST(LomarParserBlocks, CompleteBlockRangeSearchesTheTextUpAndDown)
{
    TextParser parser;
    parser.SetText({"MODULE A", "  PROC p()", "    WaitTime 1;", "  ENDPROC", "  PROC q()", "ENDMODULE"});

    CLomar_Routine fromEnd;
    fromEnd.SetRange(-1, 3);
    ASSERT_TRUE(parser.CompleteBlockRange(fromEnd, 3));
    EXPECT_EQ(fromEnd.GetFirstLine(), 1);
    EXPECT_EQ(fromEnd.GetName(), "p");

    CLomar_Routine fromHeader;
    ASSERT_EQ(fromHeader.ParseHeader("  PROC q()"), 0);
    fromHeader.SetRange(4, -1);
    EXPECT_FALSE(parser.CompleteBlockRange(fromHeader, 4));

    CLomar_Module module;
    module.SetRange(-1, 5);
    ASSERT_TRUE(parser.CompleteBlockRange(module, 5));
    EXPECT_EQ(module.GetFirstLine(), 0);
    EXPECT_EQ(module.GetName(), "A");

    // With neither end set there is no direction to search in.
    CLomar_Module unknown;
    EXPECT_FALSE(parser.CompleteBlockRange(unknown, 2));
}

TEST(LomarParserModelSwitch, SwitchingOffEmptiesTheModelAndSwitchingOnRebuildsIt)
{
    TextParser parser;
    model_testing::RecordingView view;
    parser.AddView(&view);
    parser.SetText({"MODULE A", "ENDMODULE"});
    parser.SetModelActive(0);
    EXPECT_EQ(parser.GetProgram().GetModuleCount(), 0);
    // While the model is off a full parse leaves it empty and sends no hint, as the count of two
    // below confirms. Switching on parses the text without a further call.
    parser.ParseAll(HintOrigin::text);
    EXPECT_EQ(parser.GetProgram().GetModuleCount(), 0);
    parser.SetModelActive(1);
    EXPECT_EQ(parser.GetProgram().GetModuleCount(), 1);
    // Stops the test unless there are exactly two hints, as both are then read by index.
    ASSERT_EQ(view.hints.size(), 2u);
    EXPECT_EQ(view.hints[0].number, CHint::kSyncStopped);
    EXPECT_EQ(view.hints[1].number, CHint::kSyncAll);
}
