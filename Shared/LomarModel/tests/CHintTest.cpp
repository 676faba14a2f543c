/*
 * Checks which hints a parser sends to its registered views when text is parsed, lines are
 * selected and items change. Two recording views hang on one parser that holds a small program,
 * and the tests compare the recorded lists with expected hints field by field: kind, origin, item
 * type, name, module, first and last line, and sending view. Since every hint is recorded, the
 * hint from ParseAll comes first wherever a test parses.
 */
#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/CLomar_Data.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/tests/ModelTestDoubles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace kelvane;
using model_testing::ReceivedHint;
using model_testing::RecordingView;
using model_testing::TextParser;

namespace {

// The expected line ranges below are indexes into this list, so inserting or moving a line shifts
// them.
const std::vector<std::string> kProgram = {
    "MODULE Main",                                                                        // 0
    "  CONST robtarget p1:=[[0,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];", // 1
    "  PROC Path_10()",                                                                   // 2
    "    MoveL p1,v500,z10,tool0;",                                                       // 3
    "  ENDPROC",                                                                          // 4
    "ENDMODULE",                                                                          // 5
};

class HintsToViews : public testing::Test {
protected:
    // Only the text is set here, nothing is parsed. Each test calls ParseAll itself if it needs
    // items, and the recorded lists start out empty.
    void SetUp() override
    {
        m_parser.SetText(kProgram);
        m_parser.AddView(&m_first);
        m_parser.AddView(&m_second);
    }

    TextParser m_parser;
    RecordingView m_first;
    RecordingView m_second;
};

// Expected in hints that concern the whole program and therefore no item or line.
constexpr int kNoType = -1;
constexpr int kNoLine = -1;

} // namespace

TEST_F(HintsToViews, EveryViewReceivesTheHintsInTheOrderOfTheChanges)
{
    m_parser.ParseAll(HintOrigin::text);
    m_parser.SelectLine(3, HintOrigin::itemEdit, &m_first);
    m_parser.NotifyModify(1, HintOrigin::model);
    // The module is declared as Main, looked up as main and reported as MAIN. The expected hint
    // names m_first although this call passes no view.
    m_parser.SelectItemByName("main", HintOrigin::document);
    m_parser.SetModelActive(0);

    const std::vector<ReceivedHint> expected = {
        {CHint::kSyncAll, HintOrigin::none, kNoType, "", "", kNoLine, kNoLine, nullptr},
        {CHint::kSelect, HintOrigin::itemEdit, LomarItemType::kMoveL, "", "", 3, 3, &m_first},
        {CHint::kModify, HintOrigin::model, LomarItemType::kRobtarget, "p1", "MAIN", 1, 1, nullptr},
        {CHint::kSelect, HintOrigin::document, LomarItemType::kModule, "MAIN", "MAIN", 0, 5, &m_first},
        {CHint::kSyncStopped, HintOrigin::none, kNoType, "", "", kNoLine, kNoLine, nullptr},
    };
    EXPECT_EQ(m_first.hints, expected);
    EXPECT_EQ(m_second.hints, expected);
    // Selecting the module moved the last selected line from 3 to its first line, 0.
    EXPECT_EQ(m_parser.GetLastSelectedLine(), 0);
}

TEST_F(HintsToViews, DeleteAndInsertCarryTheBlockRangeAndTheModuleName)
{
    m_parser.ParseAll(HintOrigin::text);
    CLomar_Item* routine = m_parser.GetProgram().FindRoutine("Path_10");
    CLomar_Item* module = m_parser.GetProgram().FindModule("MAIN");
    // NotifyItem only reports and leaves the program as it is: p1 can still be found below after
    // the deletion of its module was announced.
    m_parser.NotifyItem(CHint::kDelete, HintOrigin::text, routine, "");
    m_parser.NotifyItem(CHint::kInsert, HintOrigin::itemEdit, module, "");
    m_parser.NotifyItem(CHint::kDelete, HintOrigin::model, module, "MAIN");
    m_parser.NotifyItem(CHint::kDelete, HintOrigin::text, m_parser.GetProgram().FindData("p1"), "OTHER");

    // One hint from ParseAll at index 0 and one for each of the four notifications.
    ASSERT_EQ(m_first.hints.size(), 5u);
    EXPECT_EQ(m_first.hints[1], (ReceivedHint{CHint::kDelete, HintOrigin::text, LomarItemType::kRoutine, "Path_10", "MAIN", 2, 4, nullptr}));
    EXPECT_EQ(m_first.hints[2], (ReceivedHint{CHint::kInsert, HintOrigin::itemEdit, LomarItemType::kModule, "MAIN", "MAIN", 0, 5, nullptr}));
    // With the same item, the empty argument above yields MAIN as the module name, while passing
    // MAIN here yields an empty one.
    EXPECT_EQ(m_first.hints[3], (ReceivedHint{CHint::kDelete, HintOrigin::model, LomarItemType::kModule, "MAIN", "", 0, 5, nullptr}));
    EXPECT_EQ(m_first.hints[4], (ReceivedHint{CHint::kDelete, HintOrigin::text, LomarItemType::kRobtarget, "p1", "OTHER", 1, -1, nullptr}));
}

TEST_F(HintsToViews, NothingIsSentWithoutAnItemOrForAnUnknownKind)
{
    m_parser.NotifyItem(CHint::kSelect, HintOrigin::document, nullptr, "");
    m_parser.NotifyItem(CHint::kModify, HintOrigin::document, nullptr, "");
    m_parser.NotifyItem(CHint::kShiftLines, HintOrigin::document, nullptr, "");
    // A number in place of a named kind, again without an item.
    m_parser.NotifyItem(8, HintOrigin::document, nullptr, "");
    // The text has six lines, so 99 lies beyond its end and selects nothing.
    m_parser.SelectLine(99, HintOrigin::document, &m_first);
    EXPECT_THAT(m_first.hints, testing::IsEmpty());
}

TEST_F(HintsToViews, ARemovedViewHearsNoMore)
{
    // Removed before the first hint is sent, so the second list must stay entirely empty while the
    // first view still gets its one hint.
    m_parser.RemoveView(&m_second);
    m_parser.ParseAll(HintOrigin::text);
    EXPECT_EQ(m_first.hints.size(), 1u);
    EXPECT_THAT(m_second.hints, testing::IsEmpty());
}
