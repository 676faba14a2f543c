// Find next and previous with their restart at the other end, the not-found message, the replace dialog's
// cycle of replacements, Mark All, and Go To.

#include "Applications/Kelvane/shell/tests/TextEditingFixture.h"

#include "Applications/Kelvane/shell/CDlgEditFind.h"
#include "Applications/Kelvane/shell/CDlgEditReplace.h"
#include "Applications/Kelvane/shell/EditSearch.h"

namespace text_editing_testing {

namespace {

using namespace kelvane;

const std::string program = "MODULE Main\r\n"
                            "PROC main()\r\n"
                            "    MoveL p1,v500,z80,tool0;\r\n"
                            "    MoveL p2,v500,z80,tool0;\r\n"
                            "ENDPROC\r\n"
                            "ENDMODULE";

class FindReplaceTest : public TextEditingTest {
protected:
    TextRange Selection() { return document->textpane.GetSelection(); }
};

TEST_F(FindReplaceTest, FindNextAfterTheLastMatchStartsAgainAtTheTop)
{
    Load(program);
    frame->searchText = "MoveL";
    view->m_nSearchCol = 9;
    view->m_nSearchLine = 3;
    view->OnCommand(kelvane::ID_EDIT_FIND_NEXT);
    const TextRange selection = Selection();
    EXPECT_EQ(selection.startLine, 2);
    EXPECT_EQ(selection.startColumn, 4);
    EXPECT_EQ(selection.endColumn, 9);
    EXPECT_EQ(frame->statusTexts, (std::vector<std::string>{"Ready", "Passed the end of the file"}));
    EXPECT_EQ(view->m_nSearchCol, 9);
    EXPECT_EQ(view->m_nSearchLine, 2);

    frame->statusTexts.clear();
    view->OnCommand(kelvane::ID_EDIT_FIND_NEXT);
    EXPECT_EQ(Selection().startLine, 3);
    EXPECT_EQ(frame->statusTexts, std::vector<std::string>{"Ready"});
}

TEST_F(FindReplaceTest, FindPreviousGoesBackAndStartsAgainAtTheEnd)
{
    Load(program);
    frame->searchText = "MoveL";
    document->textpane.SetCaretPos(0, 3);
    view->m_nSearchCol = 0;
    view->m_nSearchLine = 3;
    view->OnCommand(kelvane::ID_EDIT_FIND_PREVIOUS);
    EXPECT_EQ(Selection().startLine, 2);
    view->OnCommand(kelvane::ID_EDIT_FIND_PREVIOUS);
    EXPECT_EQ(Selection().startLine, 3);
    EXPECT_EQ(frame->statusTexts.back(), "Passed the end of the file");
}

TEST_F(FindReplaceTest, NoMatchShowsTheNotFoundMessageAndStartsAtTheTop)
{
    Load(program);
    frame->searchText = "xyz";
    view->m_nSearchCol = 3;
    view->m_nSearchLine = 2;
    prompts->answerMessageBox(IDOK);
    view->OnCommand(kelvane::ID_EDIT_FIND_NEXT);
    ASSERT_EQ(prompts->prompts().size(), 1u);
    EXPECT_EQ(prompts->prompts()[0].text, "Could not find the string 'xyz '.");
    EXPECT_EQ(prompts->prompts()[0].caption, "Information");
    // A failed search puts the position back to the start, whatever it was before.
    EXPECT_EQ(view->m_nSearchCol, 0);
    EXPECT_EQ(view->m_nSearchLine, 0);
}

TEST_F(FindReplaceTest, TheSelectedWordIsSearchedFor)
{
    Load(program);
    // Column 11 lies inside p2, which begins at column 10. The word occurs only once, so the
    // search passes the end and comes back to the same place.
    document->textpane.SetCaretPos(11, 3);
    view->OnCommand(kelvane::ID_EDIT_FIND_NEXT_SELECTED);
    EXPECT_EQ(frame->searchText, "p2");
    EXPECT_EQ(Selection().startLine, 3);
    EXPECT_EQ(Selection().startColumn, 10);
    EXPECT_EQ(frame->statusTexts.back(), "Passed the end of the file");

    document->textpane.SetSelection(4, 2, 9, 2);
    view->OnCommand(kelvane::ID_EDIT_FIND_NEXT_SELECTED);
    EXPECT_EQ(frame->searchText, "MoveL");
    EXPECT_EQ(Selection().startLine, 3);
    EXPECT_EQ(Selection().startColumn, 4);
}

TEST_F(FindReplaceTest, TheReplaceCycleEndsAtTheFirstReplacement)
{
    // The replacement differs from the search text only in case. The first two calls replace both
    // lines and pass the end; the third meets the first replacement again and ends the cycle with
    // the message, rather than going round for ever.
    Load("a\r\na");
    EditSearch search(document->textpane, *frame);
    CDlgEditReplace dialog(search);
    dialog.m_strFind = "a";
    dialog.m_strReplace = "A";
    dialog.UpdateControls();
    dialog.OnFindNext();
    EXPECT_EQ(dialog.CancelText(), "Close");
    dialog.OnReplace();
    dialog.OnReplace();
    EXPECT_TRUE(dialog.m_bPassedEnd);
    prompts->answerMessageBox(IDOK);
    dialog.OnReplace();
    ASSERT_EQ(prompts->prompts().size(), 1u);
    EXPECT_EQ(prompts->prompts()[0].text, "Finished searching for a.");
    EXPECT_EQ(prompts->prompts()[0].caption, "Information");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A", "A"}));
}

TEST_F(FindReplaceTest, TheLastReplacementFinishesTheSearch)
{
    Load(program);
    EditSearch search(document->textpane, *frame);
    CDlgEditReplace dialog(search);
    dialog.m_strFind = "p1";
    dialog.m_strReplace = "p7";
    dialog.UpdateControls();
    dialog.OnFindNext();
    // p1 occurs once, so the very first replacement finishes the search and its message needs an
    // answer.
    prompts->answerMessageBox(IDOK);
    dialog.OnReplace();
    ASSERT_EQ(prompts->prompts().size(), 1u);
    EXPECT_EQ(prompts->prompts()[0].text, "Finished searching for p1.");
    EXPECT_EQ(Line(2), "    MoveL p7,v500,z80,tool0;");

    // No p1 is left by now, so Replace All reports that nothing was found.
    prompts->answerMessageBox(IDOK);
    dialog.OnReplaceAll();
    EXPECT_EQ(prompts->prompts().back().text, "Could not find the string 'p1 '.");
}

TEST_F(FindReplaceTest, MarkAllBookmarksEveryLineWithAMatch)
{
    Load(program);
    EditSearch search(document->textpane, *frame);
    CDlgEditFind dialog(search);
    dialog.m_strFind = "v500";
    dialog.UpdateControls();
    dialog.OnMarkAll();
    EXPECT_EQ(dialog.result(), CDlgEditFind::IDC_MARK_ALL);
    LONG bookmarks = 0;
    document->textpane.GetSourceDocument()->GetBookmarkCount(&bookmarks);
    EXPECT_EQ(bookmarks, 2);
}

TEST_F(FindReplaceTest, GoToTakesTheLeadingNumberAndAtLeastTheFirstLine)
{
    Load(program);
    const struct {
        std::optional<std::string> entered;
        LONG caretLine;
    } cases[] = {{"4", 3}, {"0", 0}, {"-5", 0}, {std::nullopt, 0}, {"5x", 4}, {"", 0}, {"99", 5}};
    for (const auto& testCase : cases) {
        prompts->answerInputDialog(testCase.entered);
        view->OnCommand(kelvane::ID_EDIT_GOTO);
        EXPECT_EQ(document->textpane.GetCaretLine(), testCase.caretLine) << testCase.entered.value_or("cancel");
    }
}

} // namespace

} // namespace text_editing_testing
