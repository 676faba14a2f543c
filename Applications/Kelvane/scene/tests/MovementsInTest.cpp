/*
 * Runs the movement selection dialog's two uses, filtering the view and selecting movements, and
 * the deletion of selected movements, on a small two-routine program. Scripted answers stand in
 * for the user: Tick prepares the dialog's reply and the prompt service the message boxes', both
 * before the call that opens them. Results are read from the scene's routine groups, the selection
 * list and the document's text.
 */
#include "BudgetedSceneDocument.h"
#include "SceneTestApplication.h"

#include "Applications/Kelvane/modeldoc/CDlgSelectMovementsIn.h"
#include "Applications/Kelvane/scene/CSelection.h"
#include "Applications/Kelvane/scene/SceneMemoryLimit.h"
#include "Platform/Testing/ModalDialogWatch.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/LomarModel/CHint.h"

#include <Inventor/nodes/SoSeparator.h>

#include <QApplication>
#include <QListWidget>

#include <unordered_set>

#include <gtest/gtest.h>

namespace {

using kelvane::CHint;
using kelvane::CSelection;

// Targets differ only in name and X, so each declaration stays a single line and deletions can be
// checked by line index.
std::string Robtarget(const std::string& name, int x)
{
    return "  CONST robtarget " + name + ":=[[" + std::to_string(x) +
           ",0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];";
}

// R1 moves through p1 and p2, R2 through p3 and p1.
std::vector<std::string> Program()
{
    return {"MODULE M",          Robtarget("p1", 0), Robtarget("p2", 100), Robtarget("p3", 200),
            "  PROC R1()",       "    MoveL p1,v100,z10,tool0;",        "    MoveL p2,v100,z10,tool0;",
            "  ENDPROC",         "  PROC R2()",                         "    MoveL p3,v100,z10,tool0;",
            "    MoveL p1,v100,z10,tool0;", "  ENDPROC",                "ENDMODULE"};
}

// Takes the lines out of its text as the text view does on a delete hint.
class TextFollowingDocument : public scene_test::TestSceneDocument {
public:
    // The base class and m_text each start from the same program; UpdateViews keeps them equal
    // afterwards.
    TextFollowingDocument() : TestSceneDocument(Program()), m_text(Program()) {}

    void UpdateViews(int hintNumber, CHint& hint) override
    {
        if (hintNumber == CHint::kDelete) {
            // Item types 6 and 7 delete a range up to the hint's last line; other types delete the
            // first line alone.
            const bool block = hint.GetItemType() == 6 || hint.GetItemType() == 7;
            const int last = block ? hint.GetLastLine() : hint.GetFirstLine();
            m_text.erase(m_text.begin() + hint.GetFirstLine(), m_text.begin() + last + 1);
            // The document's lines are replaced before the base class handles the hint, so it
            // works on text that already lacks the deleted lines.
            ReplaceLines(m_text);
        }
        TestSceneDocument::UpdateViews(hintNumber, hint);
    }

    std::vector<std::string> m_text;
};

// The routine groups of the program node that have movements, "M/R1".
std::vector<std::string> ShownRoutines(const kelvane::CInventorLomarDocument& document)
{
    std::vector<std::string> shown;
    SoSeparator* program = document.GetProgramNode();
    for (int module = 0; module < program->getNumChildren(); ++module) {
        auto* moduleGroup = dynamic_cast<SoGroup*>(program->getChild(module));
        // A child that is no group gives a null moduleGroup, and the loop condition then skips it.
        // Routine groups without children are left out, so a hidden routine may keep its empty
        // group.
        for (int routine = 0; moduleGroup && routine < moduleGroup->getNumChildren(); ++routine) {
            auto* group = dynamic_cast<SoGroup*>(moduleGroup->getChild(routine));
            if (group && group->getNumChildren() > 0)
                shown.push_back(std::string(moduleGroup->getName().getString()) + "/" + group->getName().getString());
        }
    }
    return shown;
}

class MovementsInTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { scene_test::EnsureApplication(); }

    MovementsInTest()
    {
        // Every test starts from a freshly parsed document, with all four movements built and no
        // filter set.
        document.OnNewDocument();
        document.ParseAll(kelvane::HintOrigin::document);
    }

    void TearDown() override { EXPECT_TRUE(prompts.faults().empty()); }

    // The dialog answers with the listed entries ticked, or with all of them.
    static void Tick(std::vector<std::string> entries, bool all = false)
    {
        // Call this before the action that opens the dialog. The entries are captured by value
        // because the answer runs after Tick has returned.
        testing_support::ModalDialogWatch::whenShown("219", [entries, all](QDialog& dialog) {
            auto& movements = static_cast<kelvane::CDlgSelectMovementsIn&>(dialog);
            for (int row = 0; row < movements.m_list->count(); ++row) {
                QListWidgetItem* item = movements.m_list->item(row);
                const bool ticked =
                    all || std::find(entries.begin(), entries.end(), item->text().toStdString()) != entries.end();
                // Each row is set either way, so ticks left from an earlier filter can't carry
                // over into this answer.
                item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
            }
            movements.accept();
        });
    }

    // Declared before the document, so the prompt service exists before the document is built and
    // outlives it.
    platform::ScriptedPromptService prompts;
    TextFollowingDocument document;
};

TEST_F(MovementsInTest, TheViewFilterHidesTheUntickedRoutinesAndKeepsTheTickedOnes)
{
    EXPECT_EQ(document.GetMovementEntries(), (std::vector<std::string>{"MODULE  M", "ROUTINE R1", "ROUTINE R2"}));
    EXPECT_EQ(ShownRoutines(document), (std::vector<std::string>{"M/R1", "M/R2"}));
    Tick({"ROUTINE R1"});
    document.ViewMovementsIn(nullptr);
    EXPECT_EQ(ShownRoutines(document), (std::vector<std::string>{"M/R1"}));
    // The choice is kept in two forms: the entries as the dialog words them, and the bare routine
    // names the filter uses.
    EXPECT_EQ(document.m_ViewFilterEntries, (std::vector<std::string>{"ROUTINE R1"}));
    EXPECT_EQ(document.m_ViewFilter, (std::unordered_set<std::string>{"R1"}));
    Tick({}, true);
    document.ViewMovementsIn(nullptr);
    EXPECT_EQ(ShownRoutines(document), (std::vector<std::string>{"M/R1", "M/R2"}));
    // With everything ticked the name filter is empty, which means no filtering. Ticking nothing
    // must therefore be told apart from it, as the last step checks.
    EXPECT_TRUE(document.m_ViewFilter.empty());
    Tick({});
    document.ViewMovementsIn(nullptr);
    EXPECT_TRUE(ShownRoutines(document).empty()) << "nothing ticked shows nothing";
}

// The remedy the view offers for a program too large to be drawn: the routine chosen is built alone and shown,
// and the rest of the program is not built on the way.
TEST_F(MovementsInTest, AfterTheWholeProgramWasRefusedTheChosenRoutineAloneIsBuiltAndShown)
{
    scene_test::BudgetedSceneDocument large(Program());
    // The budget covers two movements while the program has four, so the full parse is refused
    // with one message and the scene stays empty.
    large.m_availableBytes = kelvane::SceneMemoryLimit::EstimatedBytes(2);
    prompts.answerMessageBox(IDOK);
    large.ParseAll(kelvane::HintOrigin::document);
    ASSERT_EQ(prompts.prompts().size(), 1u) << "the four movements fit";
    ASSERT_TRUE(ShownRoutines(large).empty());

    // Cleared so that the totals and steps below count only the filtered build. R1 has two
    // movements: one progress run of 2, in two steps.
    large.m_progressTotals.clear();
    large.m_steps = 0;
    Tick({"ROUTINE R1"});
    large.ViewMovementsIn(nullptr);
    // Still the one prompt from the refusal: the filtered build must not raise another.
    EXPECT_EQ(prompts.prompts().size(), 1u) << prompts.prompts().back().text;
    EXPECT_EQ(large.m_progressTotals, (std::vector<int>{2}));
    EXPECT_EQ(large.m_steps, 2);
    EXPECT_EQ(ShownRoutines(large), (std::vector<std::string>{"M/R1"}));
}

TEST_F(MovementsInTest, SelectingInEveryEntrySelectsEveryMovement)
{
    Tick({}, true);
    document.SelectMovementsIn(nullptr);
    EXPECT_EQ(document.GetSelectionCount(), 4);
    Tick({"ROUTINE R2"});
    // The second choice replaces the first selection instead of adding to it, so the count falls
    // from 4 to R2's 2.
    document.SelectMovementsIn(nullptr);
    ASSERT_EQ(document.GetSelectionCount(), 2);
    EXPECT_EQ(document.GetSelectionAt(0)->m_strRoutine, "R2");
}

TEST_F(MovementsInTest, DeletingTwoSelectedMovementsRemovesExactlyTheirLinesAfterOneQuestion)
{
    document.m_SelectionList.Add(CSelection{"M", "R1", 0, 0});
    document.m_SelectionList.Add(CSelection{"M", "R2", 0, 0});
    // Cancelling must leave both the text and the selection as they were, so the second attempt
    // below works on the same two movements.
    prompts.answerMessageBox(IDCANCEL);
    document.DeleteSelectedMovements();
    EXPECT_EQ(document.m_text, Program());
    EXPECT_EQ(document.GetSelectionCount(), 2);

    prompts.answerMessageBox(IDOK);
    document.DeleteSelectedMovements();
    // Two prompts over two attempts: one question covers both movements.
    ASSERT_EQ(prompts.prompts().size(), 2u);
    EXPECT_EQ(prompts.prompts()[1].text, "Are you sure you want to delete this movement?");
    EXPECT_EQ(prompts.prompts()[1].caption, "Warning");
    // p1 is still used by R2; p3 is used by nothing and goes with its movement.
    std::vector<std::string> expected = Program();
    // Erased from the highest index down, so that the lower indexes still name the original lines.
    expected.erase(expected.begin() + 9);
    expected.erase(expected.begin() + 5);
    expected.erase(expected.begin() + 3);
    EXPECT_EQ(document.m_text, expected);
    EXPECT_EQ(document.GetSelectionCount(), 0);
}

TEST_F(MovementsInTest, ASelectionOfAGoneRoutineDeletesNothingElse)
{
    // The missing routine comes first and a valid selection second. Even the valid movement must
    // stay, yet the selection list is emptied.
    document.m_SelectionList.Add(CSelection{"M", "Gone", 0, 0});
    document.m_SelectionList.Add(CSelection{"M", "R1", 0, 0});
    prompts.answerMessageBox(IDOK);
    document.DeleteSelectedMovements();
    EXPECT_EQ(document.m_text, Program());
    EXPECT_EQ(document.GetSelectionCount(), 0);
}

} // namespace
