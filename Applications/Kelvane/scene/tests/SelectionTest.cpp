/*
 * Checks that selected points survive navigation and edits of a small robot program. A selection
 * holds a module, a routine, the movement's index in that routine and a point of the movement, so
 * an inserted or deleted movement has to renumber the ones after it. The fixture parses the
 * program, the tests fill the selection list, and edits go through EditText. SelectedTargets then
 * looks each selection up in the model, which shows whether it still means the same point.
 */
#include "TestSceneDocument.h"

#include "Applications/Kelvane/scene/CSelection.h"
#include "Shared/LomarModel/CLomar_Move.h"

#include <gtest/gtest.h>

namespace {

using kelvane::CSelection;
using scene_test::TestSceneDocument;

std::string SelectionRobtarget(const std::string& name, const std::string& position)
{
    return "  CONST robtarget " + name + ":=[[" + position + "],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];";
}

// Line 6 MoveL p1, line 7 MoveC p2,p3 (circle point p2, end point p3), line 8 MoveL p4.
std::vector<std::string> SelectionProgram()
{
    return {"MODULE M",
            SelectionRobtarget("p1", "0,0,0"),
            SelectionRobtarget("p2", "500,0,0"),
            SelectionRobtarget("p3", "500,500,0"),
            SelectionRobtarget("p4", "1000,500,0"),
            "  PROC main()",
            "    MoveL p1,v100,z10,tool0;",
            "    MoveC p2,p3,v100,z10,tool0;",
            "    MoveL p4,v100,z10,tool0;",
            "  ENDPROC",
            "ENDMODULE"};
}

// The target each selection names, in list order: "p3" for a circle's end point.
std::vector<std::string> SelectedTargets(const TestSceneDocument& document)
{
    std::vector<std::string> names;
    for (int index = 0; index < document.GetSelectionCount(); ++index) {
        const CSelection& selection = *document.GetSelectionAt(index);
        const kelvane::CLomar_Move* move = document.FindSelectedMove(selection);
        // Only point 0 of a MoveC is the circle point. Movement 1 gives p2 for point 0 and p3 for
        // point 1, while point 0 of a MoveL is its end point.
        const int which = selection.m_nPoint == 0 && move != nullptr && move->GetName() == "MoveC"
                              ? kelvane::CLomar_Move::kCirPoint
                              : kelvane::CLomar_Move::kToPoint;
        names.push_back(move != nullptr ? move->GetPointName(which) : "none");
    }
    return names;
}

class SelectionTest : public ::testing::Test {
protected:
    SelectionTest() { document.ParseAll(kelvane::HintOrigin::document); }

    void Select(std::initializer_list<CSelection> selections)
    {
        for (const CSelection& selection : selections)
            document.m_SelectionList.Add(selection);
    }

    void EditText(int line, int delta, std::vector<std::string> lines)
    {
        // The new text has to be in place before the lines are shifted and parsed, as line refers
        // to it.
        document.ReplaceLines(std::move(lines));
        document.ShiftLines(line, delta, kelvane::HintOrigin::text);
        // A deletion leaves no new line to parse.
        if (delta > 0)
            document.ParseLines(line, kelvane::HintOrigin::text);
    }

    TestSceneDocument document{SelectionProgram()};
};

TEST_F(SelectionTest, NavigationStepsThroughTheCirclesPointsAndWrapsRoundTheText)
{
    const struct {
        const char* label;
        int line;
        int point;
        bool forward;
        CSelection expected;
    } cases[] = {
        {"next within a circle", 7, 0, true, {"M", "main", 1, 1}},
        {"next after a circle", 7, 1, true, {"M", "main", 2, 0}},
        {"next on the last point wraps to the first movement line", 8, 0, true, {"M", "main", 0, 0}},
        {"previous into a circle's end point", 8, 0, false, {"M", "main", 1, 1}},
        {"previous on the first point wraps to the last", 6, 0, false, {"M", "main", 2, 0}},
    };

    for (const auto& step : cases) {
        // Each case starts from an empty list, so the count of 1 below shows that a step replaces
        // the selection and does not add to it.
        document.m_SelectionList.RemoveAll();
        document.SelectLine(step.line, kelvane::HintOrigin::model, step.point);
        if (step.forward)
            document.SelectNextPoint();
        else
            document.SelectPreviousPoint();
        ASSERT_EQ(document.GetSelectionCount(), 1) << step.label;
        EXPECT_EQ(*document.GetSelectionAt(0), step.expected) << step.label;
    }
}

TEST_F(SelectionTest, DeletingAMovementDropsItsSelectionAndTheLaterOnesKeepTheirPoints)
{
    Select({{"M", "main", 0, 0}, {"M", "main", 1, 1}, {"M", "main", 2, 0}});
    std::vector<std::string> lines = SelectionProgram();
    // Removes the MoveC, which makes the MoveL to p4 movement 1 in place of 2.
    lines.erase(lines.begin() + 7);

    EditText(7, -1, lines);

    ASSERT_EQ(SelectedTargets(document), (std::vector<std::string>{"p1", "p4"}));
    EXPECT_EQ(*document.GetSelectionAt(1), CSelection("M", "main", 1, 0));
}

TEST_F(SelectionTest, AfterAnInsertEverySelectionStillNamesItsOwnPoint)
{
    Select({{"M", "main", 0, 0}, {"M", "main", 1, 0}, {"M", "main", 1, 1}, {"M", "main", 2, 0}});
    std::vector<std::string> lines = SelectionProgram();
    // The new movement goes before the MoveC and takes index 1. Selections left with their old
    // indices would name p1, p4, p4 and p2.
    lines.insert(lines.begin() + 7, "    MoveL p4,v100,z10,tool0;");

    EditText(7, 1, lines);

    ASSERT_EQ(SelectedTargets(document), (std::vector<std::string>{"p1", "p2", "p3", "p4"}));
    // The index is checked too: the circle's end point is still point 1, now of movement 2.
    EXPECT_EQ(*document.GetSelectionAt(2), CSelection("M", "main", 2, 1));
}

TEST_F(SelectionTest, AnInsertInAnotherRoutineLeavesTheSelectionsAlone)
{
    std::vector<std::string> lines = SelectionProgram();
    lines.insert(lines.begin() + 10, {"  PROC other()", "    MoveL p1,v100,z10,tool0;", "  ENDPROC"});
    document.ReplaceLines(lines);
    document.ParseAll(kelvane::HintOrigin::document);
    Select({{"M", "main", 0, 0}, {"M", "main", 2, 0}});
    lines.insert(lines.begin() + 11, "    MoveL p4,v100,z10,tool0;");

    EditText(11, 1, lines);

    EXPECT_EQ(SelectedTargets(document), (std::vector<std::string>{"p1", "p4"}));
}

TEST_F(SelectionTest, SelectionsDifferingOnlyInTheCaseOfTheirNamesAreOne)
{
    // Module and routine names are compared without regard to case, so the second entry is a
    // duplicate and the list keeps one.
    Select({{"M", "main", 0, 0}, {"m", "MAIN", 0, 0}});

    EXPECT_EQ(document.GetSelectionCount(), 1);
}

} // namespace
