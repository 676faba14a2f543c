// The text view between the real text control and the real program model: which re-parses each edit asks
// for, how model hints edit the text, that its own edits do not come back, the caret indicator, and that
// after every edit the model is the one a fresh parse of the text gives.

#include "Applications/Kelvane/shell/tests/TextEditingFixture.h"

#include "Shared/LomarModel/CHint_Delete.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/LomarItemType.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include <functional>

#include <Qsci/qsciscintilla.h>

namespace text_editing_testing {

namespace {

using namespace kelvane;
using Calls = std::vector<std::string>;

const std::string viewedProgram = "MODULE Main\r\n"
                            "PROC main()\r\n"
                            "    MoveL p1,v500,z80,tool0; ! c\r\n"
                            "    MoveL p2,v500,z80,tool0\r\n"
                            "    MoveJ p3,v500,z80,tool0;\r\n"
                            "ENDPROC\r\n"
                            "PROC second()\r\n"
                            "    MoveL p4,v500,z80,tool0;\r\n"
                            "ENDPROC\r\n"
                            "ENDMODULE";

// Every line ends with a line break, so pasting the text at column 0 adds exactly count lines and
// pushes the old line down whole.
std::string numberedLines(int count)
{
    std::string text;
    for (int line = 0; line < count; ++line)
        text += "    MoveL p" + std::to_string(line) + ",v500,z80,tool0;\r\n";
    return text;
}

class KelvaneViewTest : public TextEditingTest {
protected:
    // The control is asked of the pane and cast to the real editor class; the result is
    // dereferenced at once, so the pane must be built on QScintilla.
    QsciScintilla& Editor() { return *qobject_cast<QsciScintilla*>(document->textpane.CreateControl(view.get())); }

    // Sends the key press straight to the editor, so the test does not depend on window focus.
    // Keys such as Return and Delete go without text, while a character needs both its key and its
    // text.
    void Type(int key, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&Editor(), &press);
        // The control reports what the user typed once the input was handled.
        QApplication::processEvents();
    }
};

TEST_F(KelvaneViewTest, EnterShiftsTheFollowingLinesAndParsesBothLines)
{
    Load(viewedProgram);
    document->textpane.SetCaretPos(8, 3);
    Type(Qt::Key_Return);
    EXPECT_EQ(document->parser.calls, (Calls{"ShiftLines(4,1,2)", "ParseLines(4,2)", "ParseLines(3,2)"}));
    document->parser.calls.clear();
    Type(Qt::Key_A, "a");
    EXPECT_EQ(document->parser.calls, Calls{"ParseLines(4,2)"});
    EXPECT_EQ(ModelDump(), FreshParseDump());
}

// One edit, one notification: a keystroke changes the item of its line, and a line break moves the lines below it
// without the views hearing of the item it passes as gone and come again.
TEST_F(KelvaneViewTest, AKeystrokeOrALineBreakTellsTheViewsOnce)
{
    const struct {
        const char* what;
        int column;
        int line;
        int key;
        const char* text;
        std::vector<int> hints;
    } cases[] = {
        {"a digit typed in the speed", 17, 4, Qt::Key_0, "0", {CHint::kModify}},
        {"a line break at the end of a move line", 28, 4, Qt::Key_Return, "", {CHint::kShiftLines}},
        {"a line break at the start of a move line", 0, 4, Qt::Key_Return, "", {CHint::kShiftLines}},
        {"a line break after a routine header", 11, 1, Qt::Key_Return, "", {CHint::kShiftLines}},
        {"a line break inside a move line", 17, 4, Qt::Key_Return, "", {CHint::kShiftLines, CHint::kDelete}},
    };
    for (const auto& edit : cases) {
        Load(viewedProgram);
        // Drops the hints collected up to here, so that the comparison sees those of the keystroke
        // alone.
        document->parser.hints.clear();
        document->textpane.SetCaretPos(edit.column, edit.line);
        Type(edit.key, edit.text);
        EXPECT_EQ(document->parser.hints, edit.hints) << edit.what;
        EXPECT_EQ(ModelDump(), FreshParseDump()) << edit.what;
    }
}

// A deletion that leaves a movement's line whole tells the views nothing: the empty line below a movement joined to
// it, by Backspace or Delete, or a typed line break taken back. A movement's line deleted whole takes the movement.
TEST_F(KelvaneViewTest, ADeletionThatLeavesAMovementsLineWholeTellsTheViewsNothing)
{
    const struct {
        const char* what;
        std::function<void()> deletion;
        std::vector<int> hints;
    } cases[] = {
        {"a Backspace joining the empty line below a move line", [this] {
             document->textpane.SetCaretPos(0, 5);
             Type(Qt::Key_Backspace);
         }, {}},
        {"a Delete at the end of a move line joining the empty line below", [this] {
             document->textpane.SetCaretPos(28, 4);
             Type(Qt::Key_Delete);
         }, {}},
        {"Undo of the line break typed at the end of a move line", [this] {
             view->OnCommand(kelvane::ID_EDIT_UNDO);
         }, {}},
        {"a move line selected whole and deleted", [this] {
             // The selection runs to column 0 of the next line, so the line break goes with the
             // movement and no empty line is left in its place.
             document->textpane.SetSelection(0, 4, 0, 5);
             Type(Qt::Key_Delete);
         }, {CHint::kDelete}},
    };
    for (const auto& edit : cases) {
        Load(viewedProgram);
        document->textpane.SetCaretPos(28, 4);
        Type(Qt::Key_Return);
        // The line break just typed has sent its own shift hint, which must not count for the
        // deletion.
        document->parser.hints.clear();
        edit.deletion();
        EXPECT_EQ(document->parser.hints, edit.hints) << edit.what;
        EXPECT_EQ(ModelDump(), FreshParseDump()) << edit.what;
    }
}

TEST_F(KelvaneViewTest, PastedLinesAreParsedOneByOneUpTo24)
{
    // The two sizes sit on either side of the limit: 24 pasted lines are parsed singly, 25 cause
    // one parse of the whole text.
    for (const int pasted : {24, 25}) {
        Load(viewedProgram);
        QApplication::clipboard()->setText(QString::fromStdString(numberedLines(pasted)));
        document->textpane.SetCaretPos(0, 3);
        view->OnCommand(kelvane::ID_EDIT_PASTE);
        const Calls& calls = document->parser.calls;
        if (pasted == 24) {
            // One shift, one parse of the line below the pasted text and 24 parses of the pasted
            // lines make 26 calls. The assertion also guards the indexed reads that follow.
            ASSERT_EQ(calls.size(), 26u);
            EXPECT_EQ(calls.front(), "ShiftLines(3,24,2)");
            EXPECT_EQ(calls[1], "ParseLines(27,2)");
            EXPECT_EQ(calls[2], "ParseLines(3,2)");
            EXPECT_EQ(calls.back(), "ParseLines(26,2)");
        } else {
            EXPECT_EQ(calls, Calls{"ParseAll(2)"});
        }
        EXPECT_EQ(ModelDump(), FreshParseDump()) << pasted;
    }
}

// Changes two movements through the model and lets the hints carry the change into the text.
TEST_F(KelvaneViewTest, AModifyHintReplacesOnlyTheStatementText)
{
    Load(viewedProgram);
    for (const int line : {2, 3}) {
        // The lookup gives a general item, so the cast also proves that the line holds a movement.
        auto* move = dynamic_cast<CLomar_Move*>(document->parser.GetProgram().FindItemByLine(line));
        ASSERT_NE(move, nullptr) << line;
        move->SetToPoint("p9", 1);
        // With the document as its origin the hint is a change the view has to write into the
        // text.
        document->parser.NotifyModify(line, HintOrigin::document);
    }
    EXPECT_EQ(Line(2), "    MoveL p9,v500,z80,tool0; ! c");
    EXPECT_EQ(Line(3), "    MoveL p9,v500,z80,tool0;");
    // The view's own replacement of the text must not be taken for typing; otherwise the change
    // would come back as a parse.
    EXPECT_TRUE(document->parser.calls.empty());
    EXPECT_EQ(ModelDump(), FreshParseDump());
}

TEST_F(KelvaneViewTest, ARoutineDeleteHintCutsOrDeletesItsLines)
{
    for (const bool cut : {true, false}) {
        Load(viewedProgram);
        // A known clipboard text shows in the second round that a plain delete leaves the
        // clipboard alone.
        QApplication::clipboard()->setText("before");
        CHint_Delete hint;
        hint.SetItemType(LomarItemType::kRoutine);
        hint.SetFirstLine(6);
        hint.SetLastLine(8);
        hint.SetOrigin(HintOrigin::document);
        // The extra flag decides between cutting to the clipboard and deleting.
        hint.SetExtraFlag(cut);
        // The hint goes straight to the view while the model keeps its routine, so this test
        // compares the text and not the model.
        view->OnUpdate(nullptr, CHint::kDelete, &hint);
        EXPECT_EQ(Line(6), "ENDMODULE") << cut;
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
                  cut ? "PROC second()\r\n    MoveL p4,v500,z80,tool0;\r\nENDPROC\r\n" : "before");
        EXPECT_TRUE(document->parser.calls.empty());
    }
}

// The last line has no line break of its own to take along. Its text goes, the break before it
// stays, and the text still has four lines.
TEST_F(KelvaneViewTest, DeleteHintsOnTheLastLineEmptyIt)
{
    Load("MODULE Main\r\nPROC main()\r\nENDPROC\r\nENDMODULE");
    CHint_Delete hint;
    hint.SetItemType(LomarItemType::kModule);
    hint.SetFirstLine(3);
    hint.SetLastLine(3);
    hint.SetOrigin(HintOrigin::document);
    view->OnUpdate(nullptr, CHint::kDelete, &hint);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"MODULE Main", "PROC main()", "ENDPROC", ""}));
}

// The edits build on each other: each works on the text the ones before it left, so their
// positions hold in this order only. They go through the source document rather than the keyboard
// and include texts that are no valid program, for which the model must still match a fresh parse.
TEST_F(KelvaneViewTest, AfterEveryEditTheModelIsAFreshParse)
{
    const auto source = [&] { return document->textpane.GetSourceDocument(); };
    const struct {
        const char* what;
        std::function<void()> edit;
    } edits[] = {
        {"join the two end lines", [&] { source()->DeleteText(7, 8, 0, 9); }},
        {"a new routine in the middle",
         [&] { source()->InsertText(0, 6, BSTR(u"PROC third()\r\n    MoveL p5,v500,z80,tool0;\r\nENDPROC\r\n")); }},
        {"remove two lines", [&] { source()->DeleteText(0, 2, 0, 4); }},
        {"break a header", [&] { source()->InsertText(4, 1, BSTR(u"\r\n")); }},
        {"join it again", [&] { source()->DeleteText(4, 1, 0, 2); }},
        {"turn a move into a comment", [&] { source()->InsertText(4, 2, BSTR(u"! ")); }},
        {"remove an end line", [&] { source()->DeleteText(0, 3, 0, 4); }},
        {"join the last line with the one before",
         [&] {
             // The line count has changed several times by now, so the end of the last line but
             // one is worked out from the text.
             LONG count = 0;
             source()->GetLineCount(&count);
             LONG length = 0;
             source()->GetLineLength(count - 2, &length);
             source()->DeleteText(length, count - 2, 0, count - 1);
         }},
    };
    Load(viewedProgram);
    for (const auto& edit : edits) {
        edit.edit();
        EXPECT_EQ(ModelDump(), FreshParseDump()) << edit.what;
    }
}

TEST_F(KelvaneViewTest, JoiningTheLastTwoLinesLeavesNoItemPastTheText)
{
    Load("MODULE Main\r\nPROC main()\r\n    MoveL p1,v500,z80,tool0;\r\nENDPROC\r\nENDMODULE\r\nPROC x()");
    const auto source = document->textpane.GetSourceDocument();
    LONG length = 0;
    source->GetLineLength(4, &length);
    source->DeleteText(length, 4, 0, 5);
    EXPECT_EQ(document->parser.calls, (Calls{"ShiftLines(5,-1,2)", "ParseLines(4,2)", "ParseLines(5,2)"}));
    EXPECT_EQ(ModelDump(), FreshParseDump());
    EXPECT_EQ(document->parser.GetProgram().FindItemByLine(5), nullptr);
}

TEST_F(KelvaneViewTest, TheCaretIndicatorCountsFromOneAndTheSelectedCharacters)
{
    Load(viewedProgram + "\r\n\r\n    x");
    document->textpane.SetCaretPos(4, 11);
    EXPECT_EQ(view->OnUpdatePos(), "Ln: 12, Col: 5, Wd: 0");
    // The selection is made backwards, from column 8 to column 2. The indicator shows the caret's
    // end, column 3, and counts 6 characters.
    document->textpane.SetSelection(8, 2, 2, 2);
    EXPECT_EQ(view->OnUpdatePos(), "Ln: 3, Col: 3, Wd: 6");
    // A tab counts as the eight columns it fills, so the caret behind this single character is
    // shown at column 9.
    Load("\tx");
    document->textpane.SetCaretPos(1, 0);
    EXPECT_EQ(view->OnUpdatePos(), "Ln: 1, Col: 9, Wd: 0");
}

// The read-only switch is the command table's, asked before the view: the view's rules follow its text alone.
TEST_F(KelvaneViewTest, UndoPasteAndTheBookmarksFollowTheText)
{
    Load(viewedProgram);
    EXPECT_EQ(view->IsCommandEnabled(kelvane::ID_EDIT_UNDO), false);
    EXPECT_EQ(view->IsCommandEnabled(kelvane::ID_EDIT_PASTE), true);
    // Text inserted through the source document can be undone just like typed text.
    document->textpane.GetSourceDocument()->InsertText(0, 0, BSTR(u"x"));
    EXPECT_EQ(view->IsCommandEnabled(kelvane::ID_EDIT_UNDO), true);
    // The navigation command needs a bookmark to go to, so it stays disabled until one is set.
    EXPECT_EQ(view->IsCommandEnabled(kelvane::ID_NAVIGATION_MODE), false);
    document->textpane.GetSourceDocument()->SetBookmark(4);
    EXPECT_EQ(view->IsCommandEnabled(kelvane::ID_NAVIGATION_MODE), true);
    view->OnCommand(kelvane::ID_NAVIGATION_MODE);
    EXPECT_EQ(document->textpane.GetCaretLine(), 4);
}

TEST_F(KelvaneViewTest, PrintWithoutThePrintingServerSaysSo)
{
    Load(viewedProgram);
    // The answer is laid ready before the command, since the message box comes up while the
    // command runs.
    prompts->answerMessageBox(IDOK);
    view->OnCommand(kelvane::ID_FILE_PRINT);
    ASSERT_EQ(prompts->prompts().size(), 1u);
    EXPECT_EQ(prompts->prompts()[0].text, "TorvoPrintLomar.dll not correctly installed");
    EXPECT_EQ(prompts->prompts()[0].caption, "Error");
}

TEST_F(KelvaneViewTest, CutLineAndSelectAllWorkOnWholeLines)
{
    Load(viewedProgram);
    // The caret is in the middle of the line, and nothing is selected; the cut still takes the
    // whole line with its line break.
    document->textpane.SetCaretPos(3, 3);
    view->OnCommand(kelvane::ID_EDIT_CUT_LINE);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "    MoveL p2,v500,z80,tool0\r\n");
    // Cutting a line ends in a parse of the whole text instead of single lines.
    EXPECT_EQ(document->parser.calls.back(), "ParseAll(2)");
    EXPECT_EQ(ModelDump(), FreshParseDump());
    view->OnCommand(kelvane::ID_EDIT_SELECT_ALL);
    const TextRange selection = document->textpane.GetSelection();
    EXPECT_EQ(selection.startLine, 0);
    EXPECT_EQ(selection.endLine, 8);
    EXPECT_EQ(selection.endColumn, 9);
}

} // namespace

} // namespace text_editing_testing
