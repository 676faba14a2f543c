/*
 * Drives the program tree of a running shell through its menu commands and checks what follows in
 * the document text, the saved bytes, the tree items and the prompts. The fixture starts the
 * application on a copy of a test program, then keeps pointers to the active document and its
 * tree, and the text as it stood at that moment. Prompts and dialogs are modal, so a test queues
 * their answers first and then runs the command through RunOn. Tests that compare whole files open
 * their own program with OpenProgram, which turns the fixture's pointers to it.
 */
#include "Applications/Kelvane/document/CDlgOffsetXYZ.h"
#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/shell/CEditorChildFrame.h"
#include "Applications/Kelvane/shell/CExtStatusBar.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/CPrgTreeView.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ModalDialogWatch.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/Textpane3/CTextpane3.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace kelvanetest {

namespace {

using kelvane::CPrgTreeView;

const std::filesystem::path treeProgram = std::filesystem::path(testing_support::BuildFolders::inSources(KELVANE_TEST_DATA)) / "tree_paths.prg";

class ProgramTree : public ShellFixture {
protected:
    // The copy must be in place before initInstance, which gets its path as the command line. A
    // fatal failure here, also one inside TakeActiveProgram, makes gtest skip the test body, so
    // the tests may use m_document and m_tree unchecked.
    void SetUp() override
    {
        registerComponents();
        const std::string program = writeFile("TREE.PRG");
        // Without overwrite_existing, copy_file would throw if writeFile has already put a file at
        // this path.
        std::filesystem::copy_file(treeProgram, program, std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(initInstance({program}));
        TakeActiveProgram();
    }

    // Points the fixture at the window now in front and takes a new baseline text. It has to run
    // again after another program opens, or RunOn and Text would still work on the earlier one.
    // Its ASSERTs leave only this function, not the caller.
    void TakeActiveProgram()
    {
        m_document = dynamic_cast<kelvane::CKelvaneDoc*>(m_app->mainFrame()->GetActiveDocument());
        auto* frame = dynamic_cast<kelvane::CEditorChildFrame*>(m_app->mainFrame()->MDIGetActive());
        ASSERT_NE(m_document, nullptr);
        ASSERT_NE(frame, nullptr);
        m_tree = frame->GetTreeView();
        ASSERT_NE(m_tree, nullptr);
        // Text() reads through m_document, so this comes after the null checks.
        m_original = Text();
    }

    // The program of the text opened in front of the others; its path.
    std::string OpenProgram(const std::string& name, const std::string& text)
    {
        const std::string program = writeFile(name, text);
        EXPECT_NE(m_app->OpenDocumentFile(program), nullptr);
        processEvents();
        TakeActiveProgram();
        return program;
    }

    // A fault noted by the prompt answers fails the test here, even when the checks in its body
    // passed.
    void TearDown() override { EXPECT_TRUE(m_prompts.faults().empty()); }

    // Reads the lines from the open document, not from disk, so changes not yet saved are seen
    // too.
    std::vector<std::string> Text() const
    {
        std::vector<std::string> lines;
        for (int line = 0; line < m_document->GetLineCount(); ++line)
            lines.push_back(m_document->GetLine(line));
        return lines;
    }

    // The lines from the routine's header to its end line.
    std::vector<std::string> RoutineText(const std::string& name) const
    {
        const std::vector<std::string> text = Text();
        // The blank before the name and the parenthesis after it keep a search for R1 from
        // stopping at R10( or at a longer name that ends in R1.
        const auto header = std::find_if(text.begin(), text.end(), [&](const std::string& line) {
            return line.find(" " + name + "(") != std::string::npos;
        });
        auto end = header;
        // The first line with END in capitals closes the routine, whatever else it says, so a
        // routine read this way must have no such text in its body.
        while (end != text.end() && end->find("END") == std::string::npos)
            ++end;
        // For an unknown routine both iterators stand at the end and the result is empty; end + 1
        // would then run past the text. The Cut test counts on this empty result.
        return {header, end == text.end() ? end : end + 1};
    }

    // Searches modules and routines alike for the exact name and gives the first match, or null if
    // there is none. The item stays the tree's own.
    QTreeWidgetItem* Item(const std::string& name) const
    {
        const auto found = m_tree->Tree()->findItems(QString::fromStdString(name), Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }

    // The item chosen as by a right click, then the command of its popup menu.
    void RunOn(const std::string& name, UINT command)
    {
        ASSERT_NE(Item(name), nullptr) << name;
        // routeCommand is given no item, so the item has to be chosen first; MenuForItem does
        // that, and an item without a menu fails the test here.
        ASSERT_TRUE(m_tree->MenuForItem(Item(name)).has_value()) << name;
        m_tree->routeCommand(command);
        processEvents();
    }

    // R1 copied as mvPath1, moved by x along X.
    void OffsetCopyR1(const char* x)
    {
        // Both answers are set before the command because RunOn does not come back until the name
        // prompt and the offset dialog are closed.
        m_prompts.answerInputDialog(std::string("mvPath1"));
        testing_support::ModalDialogWatch::whenShown("187", [x](QDialog& dialog) {
            auto& offset = static_cast<kelvane::CDlgOffsetXYZ&>(dialog);
            // Only X is filled in; Y and Z keep what the dialog opened with.
            offset.m_x->setText(x);
            offset.accept();
        });
        RunOn("R1", kelvane::ID_PRG_OFFSET_COPY);
    }

    // The text when TakeActiveProgram last ran, the baseline for the tests that expect no change
    // or count the lines added.
    std::vector<std::string> m_original;
    kelvane::CKelvaneDoc* m_document = nullptr;
    CPrgTreeView* m_tree = nullptr;
};

TEST_F(ProgramTree, ModulesStandSortedWithTheirRoutinesAndTheImageOfEachKind)
{
    QTreeWidget& tree = *m_tree->Tree();
    // An ASSERT, since topLevelItem gives null for an index past the end and the next lines use
    // the items directly.
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "M1");
    EXPECT_EQ(tree.topLevelItem(1)->text(0), "M2");
    const auto children = [](const QTreeWidgetItem* item) {
        QStringList names;
        for (int index = 0; index < item->childCount(); ++index)
            names << item->child(index)->text(0);
        return names;
    };
    // The names stand in alphabetical order under their module, and routines of different kinds
    // are sorted together: the function F1 comes before the procedure R1.
    EXPECT_EQ(children(tree.topLevelItem(0)), QStringList({"RBrush", "RCircle", "RSync"}));
    EXPECT_EQ(children(tree.topLevelItem(1)), QStringList({"F1", "R1"}));
    const std::pair<const char*, int> images[] = {
        {"M2", CPrgTreeView::kModule}, {"R1", CPrgTreeView::kProc}, {"F1", CPrgTreeView::kLocalFunc}};
    for (const auto& [name, image] : images) {
        ASSERT_NE(Item(name), nullptr) << name;
        EXPECT_EQ(Item(name)->data(0, CPrgTreeView::imageRole).toInt(), image) << name;
    }
    EXPECT_TRUE(tree.topLevelItem(0)->isExpanded());
    EXPECT_EQ(m_tree->MenuForItem(Item("M1")), CPrgTreeView::moduleMenu);
    EXPECT_EQ(m_tree->MenuForItem(Item("RBrush")), CPrgTreeView::routineMenu);
}

// The three answers are used in turn. The name a belongs to a robtarget, so it is refused with an
// error box and the prompt comes back with a still in it. The third answer has 19 characters, and
// the first 15 of them, RoutineNameOf19, become the routine's name.
TEST_F(ProgramTree, ANewRoutineNameIsCutTo15CharactersAndMayNameNothingElse)
{
    m_prompts.answerInputDialog(std::string("a"));
    m_prompts.answerMessageBox(IDOK);
    m_prompts.answerInputDialog(std::string("RoutineNameOf19Char"));
    RunOn("RCircle", kelvane::ID_PRG_DUPLICATE);
    const auto& prompts = m_prompts.prompts();
    ASSERT_EQ(prompts.size(), 3u);
    EXPECT_EQ(prompts[0].caption, "Duplicate Routine");
    EXPECT_EQ(prompts[0].text, "New Routine:");
    EXPECT_EQ(prompts[0].initialText, "mvPath1");
    EXPECT_EQ(prompts[1].text, "Object 'a' already exists. Please use a different name.");
    EXPECT_EQ(prompts[1].caption, "Error");
    EXPECT_EQ(prompts[2].initialText, "a");
    EXPECT_NE(m_document->GetProgram().FindRoutine("RoutineNameOf19"), nullptr);
    EXPECT_NE(Item("RoutineNameOf19"), nullptr);
}

TEST_F(ProgramTree, OffsetCopyAddsAShiftedRoutineAndChangesNoOtherLine)
{
    OffsetCopyR1("10");

    std::vector<std::string> text = Text();
    std::vector<std::string> original = m_original;
    // set_difference and includes need sorted ranges. Sorting gives up the line order, so this
    // shows that no old line was lost or altered, not that each kept its place. Repeated lines are
    // counted: one more ENDPROC than before lands in added.
    std::sort(text.begin(), text.end());
    std::sort(original.begin(), original.end());
    std::vector<std::string> added;
    std::set_difference(text.begin(), text.end(), original.begin(), original.end(), std::back_inserter(added));
    EXPECT_TRUE(std::includes(text.begin(), text.end(), original.begin(), original.end()));
    const std::vector<std::string> body = RoutineText("mvPath1");
    // Five lines are the header, three moves and ENDPROC.
    ASSERT_EQ(body.size(), 5u);
    EXPECT_EQ(body[0], "  PROC mvPath1()");
    for (const char* x : {"[[110,0,0]", "[[210,0,0]", "[[310,0,0]"}) {
        // With X moved by 10, the points at 100, 200 and 300 give 110, 210 and 310. Each must
        // stand in exactly one added line, so a point is declared once for the copy.
        EXPECT_EQ(std::count_if(added.begin(), added.end(),
                                [x](const std::string& line) { return line.find(x) != std::string::npos; }),
                  1)
            << x;
    }
}

// When every case ran in one process, this copy once added nothing now and then: an earlier case's main frame,
// closed outside the application's loop, had left the loop's end pending, so the offset dialog returned at once,
// unanswered. Each case takes such an end as it starts.
TEST_F(ProgramTree, OffsetCopyAfterAProgramEndedOutsideTheLoopStillAddsTheRoutine)
{
    // Called with no loop running, exit leaves an end pending, just as the closed frame did.
    // takePendingEnd has to clear it before the dialog opens; the five lines of mvPath1 then show
    // that the dialog waited for its answer.
    QCoreApplication::exit(0);
    takePendingEnd();
    OffsetCopyR1("10");
    EXPECT_EQ(RoutineText("mvPath1").size(), 5u);
}

TEST_F(ProgramTree, OffsetCopyByNothingAddsNothing)
{
    m_prompts.answerInputDialog(std::string("mvPath1"));
    testing_support::ModalDialogWatch::whenShown("187", [](QDialog& dialog) {
        auto& offset = static_cast<kelvane::CDlgOffsetXYZ&>(dialog);
        // Zero is written in two ways, 0 and 0.0, so the offset has to be judged as a number and
        // not by its text.
        offset.m_x->setText("0");
        offset.m_y->setText("0.0");
        offset.accept();
    });
    RunOn("R1", kelvane::ID_PRG_OFFSET_COPY);
    // The name prompt was answered, yet not even an empty mvPath1 may be left in the text.
    EXPECT_EQ(Text(), m_original);
}

TEST_F(ProgramTree, MirrorCopyAddsTheRoutineMirroredInTheChosenPlane)
{
    m_prompts.answerInputDialog(std::string("RMirror"));
    // Accepted as it opens, so the plane is the one the dialog offers by itself.
    testing_support::ModalDialogWatch::whenShown("181", [](QDialog& dialog) { dialog.accept(); });
    RunOn("RCircle", kelvane::ID_PRG_MIRROR_COPY);
    const std::vector<std::string> body = RoutineText("RMirror");
    ASSERT_EQ(body.size(), 4u);
    const std::vector<std::string> text = Text();
    // Counted over the whole text: the mirrored point must be declared exactly once.
    EXPECT_EQ(std::count_if(text.begin(), text.end(),
                            [](const std::string& line) { return line.find("[[400,-50,0]") != std::string::npos; }),
              1);
    // The original still names its own points d, c and a; the mirrored points belong to the copy
    // alone.
    EXPECT_EQ(RoutineText("RCircle"), (std::vector<std::string>{"  PROC RCircle()", "    MoveC d,c,v500,z50,tool0;",
                                                                "    MoveL a,v500,z50,tool0;", "  ENDPROC"}));
}

// A routine copied with a change gets its own eventdata as it gets its own robtargets: the declaration the
// original routine shares stays as it was, whatever the copy makes of its events.
TEST_F(ProgramTree, AChangedCopyChangesItsOwnEventsAndNoLineOfTheProgramBefore)
{
    // Both event arguments of the one move name evOn, so the copy must make one new eventdata,
    // evOn_1, and use it twice.
    const std::string before = "MODULE M1\r\n"
                               "  PERS eventdata evOn:=[1,-20,2];\r\n"
                               "  CONST robtarget a:=[[100,-50,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];\r\n"
                               "\r\n"
                               "  PROC R1()\r\n"
                               "    PaintL a,v500\\E1:=evOn\\E2:=evOn,z50,tool0;\r\n"
                               "  ENDPROC\r\n"
                               "ENDMODULE\r\n";
    struct Case {
        UINT command;
        const char* dialog;
        std::function<void(QDialog&)> answer;
        std::string added;
    };
    // Mirrored, y changes its sign: -50 becomes 50 in the point and -20 becomes 20 in the event.
    // Moved by 5 along Y, -50 becomes -45 and -20 becomes -15. The other numbers stay. New
    // declarations write 9E+09, while the old robtarget line must keep its 9E9.
    const Case cases[] = {
        {kelvane::ID_PRG_MIRROR_COPY, "181", [](QDialog& dialog) { dialog.accept(); },
         "  LOCAL CONST robtarget p10:=[[100,50,0],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];\r\n"
         "  PERS eventdata evOn_1:=[1,20,2];\r\n"},
        {kelvane::ID_PRG_OFFSET_COPY, "187",
         [](QDialog& dialog) {
             auto& offset = static_cast<kelvane::CDlgOffsetXYZ&>(dialog);
             offset.m_y->setText("5");
             offset.accept();
         },
         "  LOCAL CONST robtarget p10:=[[100,-45,0],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];\r\n"
         "  PERS eventdata evOn_1:=[1,-15,2];\r\n"},
    };
    for (const Case& c : cases) {
        // The command number in the file name gives each case a file of its own with the unchanged
        // text. OpenProgram also moves m_tree to it, so R1 below is this program's routine and not
        // the one of TREE.PRG.
        const std::string program = OpenProgram("SHARED" + std::to_string(c.command) + ".PRG", before);
        m_prompts.answerInputDialog(std::string("RCopy"));
        testing_support::ModalDialogWatch::whenShown(c.dialog, c.answer);
        RunOn("R1", c.command);
        ASSERT_TRUE(m_document->OnSaveDocument(program));
        // The new declarations follow the last one of the module, and the copy stands before the
        // original with an empty line between them. Comparing the saved bytes checks line ends and
        // spacing as well.
        const std::string expected = "MODULE M1\r\n"
                                     "  PERS eventdata evOn:=[1,-20,2];\r\n"
                                     "  CONST robtarget a:=[[100,-50,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];\r\n" +
                                     c.added +
                                     "\r\n"
                                     "  PROC RCopy()\r\n"
                                     "    PaintL p10,v500\\E1:=evOn_1\\E2:=evOn_1,z50,tool0;\r\n"
                                     "  ENDPROC\r\n"
                                     "\r\n"
                                     "  PROC R1()\r\n"
                                     "    PaintL a,v500\\E1:=evOn\\E2:=evOn,z50,tool0;\r\n"
                                     "  ENDPROC\r\n"
                                     "ENDMODULE\r\n";
        EXPECT_EQ(testing_support::TemporaryFolder::read(program), expected) << c.dialog;
    }
}

TEST_F(ProgramTree, ReverseRunsThePathBackwards)
{
    struct Case {
        const char* routine;
        // Empty when Reverse asks nothing for this routine.
        std::optional<int> setBrushAnswer;
        std::vector<std::string> body;
    };
    // The old end point becomes the start, reached by a plain MoveL. RCircle was MoveC d,c then
    // MoveL a: its arc has no start point inside the routine, so the way back ends with a MoveL to
    // c and d drops out. In RBrush the SetBrush line keeps its place between the moves but is
    // commented out.
    const Case cases[] = {
        {"R1",
         std::nullopt,
         {"    MoveL c,v500,z50,tool0;", "    PaintL b,v500\\E1:=[0,280,3]\\E2:=[0,250,2],z50,tool0;",
          "    PaintL a,v500\\E1:=[0,180,1]\\E2:=[0,150,4],z50,tool0;"}},
        {"RCircle", std::nullopt, {"    MoveL a,v500,z50,tool0;", "    MoveL c,v500,z50,tool0;"}},
        {"RBrush",
         IDOK,
         {"    MoveL b,v500,z50,tool0;", "    !SetBrush 2\\X:=150;", "    MoveL a,v500,z50,tool0;"}},
    };
    for (const Case& c : cases) {
        if (c.setBrushAnswer)
            m_prompts.answerMessageBox(*c.setBrushAnswer);
        RunOn(c.routine, kelvane::ID_PRG_REVERSE);
        std::vector<std::string> body = RoutineText(c.routine);
        // The range below leaves out the header and the end line; with fewer than two lines its
        // begin would lie behind its end.
        ASSERT_GE(body.size(), 2u) << c.routine;
        EXPECT_EQ(std::vector<std::string>(body.begin() + 1, body.end() - 1), c.body) << c.routine;
    }
    // RBrush has to stay the last case, since this looks at the latest prompt.
    EXPECT_EQ(m_prompts.prompts().back().text,
              "SetBrush instructions are not supported by this function. Comment the instructions and continue?");
}

// The saved file: an arc runs back through its own CirPoint to where it started, the brushes follow the path
// with the events in the order the backward move meets them, and a second Reverse gives the program back.
TEST_F(ProgramTree, ReverseWritesTheBackwardPathAndTwiceGivesTheProgramBack)
{
    // Used on both sides of the comparison, so Reverse may not touch a declaration.
    const std::string declarations =
        "MODULE M1\r\n"
        "  CONST robtarget p30:=[[300,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];\r\n"
        "  CONST robtarget p40:=[[400,100,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];\r\n"
        "  CONST robtarget p50:=[[500,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];\r\n"
        "  CONST robtarget p60:=[[700,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];\r\n"
        "  PROC R1()\r\n";
    const std::string end = "  ENDPROC\r\nENDMODULE\r\n";
    const std::string before = declarations +
                               "    MoveL p30,v500,z50,tool0;\r\n"
                               "    MoveC p40,p50,v500,z50,tool0;\r\n"
                               "    PaintL p60,v500\\E1:=[0,550,2]\\E2:=[0,600,3],z50,tool0;\r\n" +
                               end;
    const std::string program = OpenProgram("ARC.PRG", before);

    RunOn("R1", kelvane::ID_PRG_REVERSE);
    ASSERT_TRUE(m_document->OnSaveDocument(program));
    // The paint move from p50 to p60 becomes the one from p60 back to p50 and keeps its events.
    // Running from 700 down to 500, it meets 600 first, so that becomes E1 with brush 2, which was
    // on before 600; 550 comes last and gets brush 3. The arc keeps p40 and now ends in p30.
    EXPECT_EQ(testing_support::TemporaryFolder::read(program),
              declarations +
                  "    MoveL p60,v500,z50,tool0;\r\n"
                  "    PaintL p50,v500\\E1:=[0,600,2]\\E2:=[0,550,3],z50,tool0;\r\n"
                  "    MoveC p40,p30,v500,z50,tool0;\r\n" +
                  end);
    EXPECT_EQ(m_app->mainFrame()->statusBarPanes().GetMessage(),
              "2 paint event(s) of R1 now switch to the brush the path had before them, as it runs backwards.");

    RunOn("R1", kelvane::ID_PRG_REVERSE);
    ASSERT_TRUE(m_document->OnSaveDocument(program));
    EXPECT_EQ(testing_support::TemporaryFolder::read(program), before);
}

TEST_F(ProgramTree, ReverseThatIsRefusedChangesNothing)
{
    m_prompts.answerMessageBox(IDCANCEL);
    RunOn("RBrush", kelvane::ID_PRG_REVERSE);
    // This box only tells the user that Reverse stops: even with OK the routine stays as it was.
    m_prompts.answerMessageBox(IDOK);
    RunOn("RSync", kelvane::ID_PRG_REVERSE);
    EXPECT_EQ(m_prompts.prompts().back().text, "The PaintLCSync function is not supported by this function. The "
                                                "execution of this function will be stopped.");
    EXPECT_EQ(Text(), m_original);
    // The model has to agree with the text: the first move of RBrush still goes to a, where a
    // reversed one would start at b.
    EXPECT_EQ(m_document->GetProgram().FindRoutine("RBrush")->GetMoveAt(0)->GetPointName(1), "a");
}

TEST_F(ProgramTree, CutAsksThenMovesTheRoutineToTheClipboard)
{
    // Cancel comes first, while R1 is still there, so that both answers can be tried on the same
    // routine.
    m_prompts.answerMessageBox(IDCANCEL);
    RunOn("R1", kelvane::ID_PRG_CUT);
    EXPECT_EQ(Text(), m_original);
    m_prompts.answerMessageBox(IDOK);
    RunOn("R1", kelvane::ID_PRG_CUT);
    EXPECT_EQ(m_prompts.prompts().back().text, "Do You really want to cut 'R1'?");
    EXPECT_EQ(m_prompts.prompts().back().caption, "Warning");
    EXPECT_EQ(Item("R1"), nullptr);
    EXPECT_EQ(RoutineText("R1").size(), 0u);
    // Exactly the header, three moves and ENDPROC are gone; empty lines around the routine stay.
    EXPECT_EQ(Text().size(), m_original.size() - 5);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("  PROC R1()\r\n    MoveL a"));
}

TEST_F(ProgramTree, ARoutineTypedIntoTheTextShowsInTheTreeWithItsWholeName)
{
    // Far longer than the 15 characters the name prompt allows, because a name typed into the text
    // is not cut.
    const std::string longName(300, 'L');
    const auto source = m_document->GetTextpane().GetSourceDocument();
    ASSERT_NE(source, nullptr);
    // ENDMODULE is the last line but one. It closes M1, as the parent checked below shows,
    // although the tree lists M1 first.
    const int moduleEnd = static_cast<int>(m_original.size()) - 2;
    ASSERT_EQ(m_original[moduleEnd], "ENDMODULE");
    // The column comes before the line. The text goes in at the start of the ENDMODULE line and
    // ends with CR LF, so ENDMODULE stays whole on a line of its own after the new routine.
    source->InsertText(0, moduleEnd, BSTR::fromAnsi("  PROC " + longName + "()\r\n  ENDPROC\r\n"));
    processEvents();
    QTreeWidgetItem* item = Item(longName);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->parent()->text(0), "M1");
    EXPECT_EQ(item->text(0).size(), 300);
}

} // namespace

} // namespace kelvanetest
