// The point editor, brush-table and colour-change windows of the running program, the point editor's column
// settings page and the table edit dialog.

#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/document/CBrushEditorDoc.h"
#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/document/CZevuvOzirezAveredDoc.h"
#include "Applications/Kelvane/shell/CDlgRobtargetEditor.h"
#include "Applications/Kelvane/shell/CInfoDlgBar.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/CPointEditorView.h"
#include "Applications/Kelvane/shell/CTableEditDlg.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CMultiDocTemplate.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ModalDialogWatch.h"
#include "Shared/LomarModel/CLomarRobtarget.h"
#include "Shared/Textpane3/CTextpane3.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

namespace kelvanetest {

namespace {

using kelvane::CDlgRobtargetEditor;
using kelvane::CPointEditorView;

const std::string programText = "MODULE M\n"
                            "  CONST robtarget p10:=[[800,-900,1400],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];\n"
                            "  CONST robtarget p20:=[[950,-600,1050],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];\n"
                            "  PROC main()\n    MoveL p10,v500,z10,tool0;\n    MoveL p20,v500,z10,tool0;\n  ENDPROC\n"
                            "ENDMODULE\n";
// The comment line carries the table's settings, and its alias bd1 is the name of the declaration
// below it. That name is what /N and SetActiveBrushTable ask for. The three ChannelMax entries
// match the three values in each row.
const std::string brushFile =
    "MODULE Brushes\n"
    "  ! Brushtable CFG: Alias=[bd1] ChannelMax0=[1000] ChannelMax1=[1000] ChannelMax2=[1000] Comment0=[] "
    "Comment1=[] Comment2=[] \n"
    "  PERS brushdata bd1{3}:=[[1,2,3],[4,5,6],[1,8,9]];\n"
    "ENDMODULE\n";

// The components and editor controls are registered in the constructor, so they are in place
// before a test starts the application. A test then calls startApp when it needs just the profile,
// or initInstance when it needs the main window with files open.
class EditorWindows : public ShellFixture {
protected:
    EditorWindows()
    {
        registerComponents();
        registerEditorControls();
    }

    // Dereferences the main frame without a check, so it may be called only once initInstance has
    // succeeded.
    kelvane::CMainFrame& frame() { return *m_app->mainFrame(); }
    // Goes by the active window. A point editor works on the program's own document, so this still
    // finds the program while one is in front; with a brush window in front the cast gives null.
    // Tests that open a brush file therefore hold the pointer or use documentsOf.
    kelvane::CKelvaneDoc* program() { return dynamic_cast<kelvane::CKelvaneDoc*>(frame().GetActiveDocument()); }
    // The command returns nothing, so the new window is picked up as the active child. Each call
    // opens a further window; null means that no child is active or that its view is of another
    // kind.
    CPointEditorView* openPointEditor()
    {
        frame().OnNewPointEditorWindow();
        platform::app::CMDIChildWnd* child = frame().MDIGetActive();
        return child ? dynamic_cast<CPointEditorView*>(child->GetActiveView()) : nullptr;
    }
    // Finds documents whichever window is active. The list is empty both when the template has no
    // open document and when no template has this resource.
    std::vector<platform::app::CDocument*> documentsOf(UINT resource)
    {
        for (platform::app::CMultiDocTemplate* docTemplate : m_app->GetTemplates())
            if (docTemplate->GetResourceId() == resource)
                return docTemplate->GetDocuments();
        return {};
    }
    // Kelvane on the program with its point editor open; the editor's table.
    QTableWidget* startWithPointTable()
    {
        if (!initInstance({writeFile("door.prg", programText)}))
            return nullptr;
        CPointEditorView* view = openPointEditor();
        return view ? qobject_cast<QTableWidget*>(view->Control().GetSafeHwnd()) : nullptr;
    }
    // A snapshot of the active program, so it needs the program's text window or its point editor
    // in front. Compared before and after a command, it shows a change on any line.
    std::vector<std::string> programLines()
    {
        std::vector<std::string> lines;
        for (int line = 0; line < program()->GetLineCount(); ++line)
            lines.push_back(program()->GetLine(line));
        return lines;
    }
    // The texts in the order in which the prompts appeared, input dialogs and message boxes alike.
    std::vector<std::string> prompts() const
    {
        std::vector<std::string> texts;
        for (const platform::RecordedPrompt& prompt : m_prompts.prompts())
            texts.push_back(prompt.text);
        return texts;
    }
};

TEST_F(EditorWindows, ThePointEditorTakesTheColumnsOfTheMachineKindOrTheDefaults)
{
    ASSERT_TRUE(initInstance({writeFile("door.prg", programText)}));
    // Written after start-up but before an editor is opened, so the values count only if they are
    // read on opening. The section belongs to the side machine, and the first editor, opened for
    // the robot, must ignore it.
    m_app->WriteProfileString("RobtargetEditor\\Side\\", "ColumnNames", "A|B|C");
    m_app->WriteProfileInt("RobtargetEditor\\Side\\", "VisibleMask", 0x60000000);

    CPointEditorView* robot = openPointEditor();
    ASSERT_NE(robot, nullptr);
    EXPECT_EQ(robot->columnNames(), "Tx|Ty|Tz|Rx|Ry|Rz|Q1|Q2|Q3|Q4|RC1|RC2|RC3|RC4|Ext1|Ext2|Ext3|Ext4|Ext5|Ext6");
    EXPECT_EQ(robot->columnFormats(), ".3f|.3f|.3f|.2f|.2f|.2f|lg|lg|lg|lg|li|li|li|li|lg|lg|lg|lg|lg|lg");
    // Bit 31 is the first column. The leading 0xFC sets six bits, Tx to Rz; 0x00021000 sets bits
    // 17 and 12, which are columns 14 and 19 counted from zero, Ext1 and Ext6.
    EXPECT_EQ(robot->visibleMask(), 0xFC021000u);
    EXPECT_EQ(robot->machineMask(), 0u);

    // The kind is changed on the document, and a second editor is opened to take it up.
    program()->m_nMachineType = kelvane::CKelvaneDoc::kMachineSide;
    CPointEditorView* side = openPointEditor();
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->columnNames(), "A|B|C");
    EXPECT_EQ(side->visibleMask(), 0x60000000u);
    EXPECT_EQ(side->machineMask(), 0x9FC00000u);
    const auto* table = qobject_cast<QTableWidget*>(side->Control().GetSafeHwnd());
    ASSERT_NE(table, nullptr);
    // The mask 0x60000000 sets bits 30 and 29, so B and C are shown and A is not. With the name
    // column in front that makes three columns, and C stands at index 2.
    ASSERT_EQ(table->columnCount(), 3);
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), "C");
}

TEST_F(EditorWindows, AValueEditedInThePointEditorRewritesOnlyItsDeclarationLine)
{
    QTableWidget* table = startWithPointTable();
    ASSERT_NE(table, nullptr);
    const std::vector<std::string> lines = programLines();
    ASSERT_EQ(table->rowCount(), 2);
    ASSERT_EQ(table->item(1, 0)->text(), "p20");

    // Setting the item's text is enough to write the value into the program: the lines are read
    // straight afterwards, with no events processed in between.
    table->item(1, 2)->setText("-612.5");

    ASSERT_EQ(program()->GetLineCount(), static_cast<int>(lines.size()));
    for (int line = 0; line < program()->GetLineCount(); ++line) {
        if (line != 2) {
            EXPECT_EQ(program()->GetLine(line), lines[static_cast<std::size_t>(line)]);
        }
    }
    // A search for the prefix from position 0 that returns 0 means the line starts with it. The
    // new value is written as -612.5, without the padding to three decimals used in the table.
    EXPECT_EQ(program()->GetLine(2).rfind("  CONST robtarget p20:=[[950,-612.5,1050],[1,0,0,0],", 0), 0u)
        << program()->GetLine(2);
    EXPECT_TRUE(program()->IsModified());
}

// The worst a stale table can do: an offset added to a value the program no longer has.
TEST_F(EditorWindows, AfterAnUndoThePointEditorShowsAndOffsetsTheProgramsValue)
{
    QTableWidget* table = startWithPointTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->item(1, 0)->text(), "p20");

    table->item(1, 1)->setText("965");
    ASSERT_EQ(program()->GetLine(2).rfind("  CONST robtarget p20:=[[965,", 0), 0u) << program()->GetLine(2);
    // Undo, redo and undo again, so the table has to follow the program in both directions. The
    // round ends at 950, the value the offset below must start from.
    const struct {
        UINT command;
        const char* shown;
    } steps[] = {{kelvane::ID_EDIT_UNDO, "950.000"}, {kelvane::ID_EDIT_REDO, "965.000"}, {kelvane::ID_EDIT_UNDO, "950.000"}};
    for (const auto& step : steps) {
        EXPECT_TRUE(frame().routeCommand(step.command));
        EXPECT_EQ(table->item(1, 1)->text().toStdString(), step.shown) << step.command;
    }
    // The offset applies to the selected cells, so the selection is reduced to the one under test.
    // With 1 added, 950 becomes 951; a table still holding 965 would write 966.
    table->clearSelection();
    table->item(1, 1)->setSelected(true);
    m_prompts.answerInputDialog("1");
    EXPECT_TRUE(frame().routeCommand(kelvane::ID_EDIT_OFFSET));

    EXPECT_EQ(table->item(1, 1)->text().toStdString(), "951.000");
    EXPECT_EQ(program()->GetLine(2).rfind("  CONST robtarget p20:=[[951,", 0), 0u) << program()->GetLine(2);
}

// An offset over several cells, of both points, is taken back by one Undo.
TEST_F(EditorWindows, AnOffsetOverSeveralCellsIsOneStepToUndo)
{
    QTableWidget* table = startWithPointTable();
    ASSERT_NE(table, nullptr);
    const std::vector<std::string> before = programLines();
    table->clearSelection();
    for (int row = 0; row < 2; ++row)
        for (int column = 1; column <= 3; ++column)
            table->item(row, column)->setSelected(true);
    m_prompts.answerInputDialog("1");
    EXPECT_TRUE(frame().routeCommand(kelvane::ID_EDIT_OFFSET));
    // Shows that the offset did reach the program: 950, -600 and 1050 each grew by 1. Without this
    // check, an offset that did nothing would pass the comparison after the undo.
    ASSERT_EQ(program()->GetLine(2).rfind("  CONST robtarget p20:=[[951,-599,1051],", 0), 0u) << program()->GetLine(2);

    // Six cells on two lines were changed. Were each cell a step of its own, one undo would leave
    // five of them altered.
    EXPECT_TRUE(frame().routeCommand(kelvane::ID_EDIT_UNDO));
    EXPECT_EQ(programLines(), before);
}

// The block went from the last-clicked cell down: p20's Tz took p10's value and p10 kept its own.
TEST_F(EditorWindows, APasteFillsTheSelectedCellsAndIsOneStepToUndo)
{
    QTableWidget* table = startWithPointTable();
    ASSERT_NE(table, nullptr);
    const std::vector<std::string> before = programLines();
    table->clearSelection();
    table->setRangeSelected(QTableWidgetSelectionRange(0, 3, 1, 3), true);
    // Makes the lower cell the current one, as if it had been clicked last. NoUpdate keeps the
    // two-cell selection, which moving the current cell would otherwise replace.
    table->setCurrentCell(1, 3, QItemSelectionModel::NoUpdate);
    // Two rows for the two selected cells of column 3: 1450 belongs to p10 and 1100 to p20.
    QApplication::clipboard()->setText("1450\n1100");

    EXPECT_TRUE(frame().routeCommand(kelvane::ID_EDIT_PASTE));
    EXPECT_EQ(program()->GetLine(1).rfind("  CONST robtarget p10:=[[800,-900,1450],", 0), 0u) << program()->GetLine(1);
    EXPECT_EQ(program()->GetLine(2).rfind("  CONST robtarget p20:=[[950,-600,1100],", 0), 0u) << program()->GetLine(2);

    EXPECT_TRUE(frame().routeCommand(kelvane::ID_EDIT_UNDO));
    EXPECT_EQ(programLines(), before);
}

TEST_F(EditorWindows, ClientMaximizedOpensEveryProgramWindowMaximised)
{
    // The setting has to be in the profile before initInstance opens the first window, hence the
    // separate startApp.
    startApp().WriteProfileInt("Settings", "ClientMaximized", 1);
    ASSERT_TRUE(initInstance({writeFile("door.prg", programText)}));
    processEvents();
    ASSERT_NE(frame().MDIGetActive(), nullptr);
    EXPECT_TRUE(frame().MDIGetActive()->isMaximized());
    // The setting must hold for a window opened later as well, not just for the one from start-up.
    ASSERT_NE(openPointEditor(), nullptr);
    EXPECT_TRUE(frame().MDIGetActive()->isMaximized());
}

TEST_F(EditorWindows, BrushFileAndTableOnTheCommandLineAreLinkedToTheProgram)
{
    const std::string brushes = writeFile("brushes.prg", brushFile);
    ASSERT_TRUE(initInstance({writeFile("door.prg", programText), "/B=" + brushes, "/N=bd1"}));
    ASSERT_EQ(documentsOf(kelvane::IDR_PROGRAM_TEXT).size(), 1u);
    // Taken from the template and not from the active window, since the brush file is opened too
    // and its window may be in front.
    auto* document = dynamic_cast<kelvane::CKelvaneDoc*>(documentsOf(kelvane::IDR_PROGRAM_TEXT).front());
    ASSERT_TRUE(document && document->HasBrushTable());
    // The link runs both ways: the program knows its table, and the table knows the program it
    // serves.
    EXPECT_EQ(document->GetBrushTable()->GetProgramDocument(), document);
    EXPECT_EQ(documentsOf(kelvane::IDR_BRUSH_TABLE).size(), 1u);
    EXPECT_TRUE(prompts().empty());
}

// The Information dock kept the graphic window's last target while a brush window was the active one.
TEST_F(EditorWindows, ABrushWindowMadeActiveLeavesTheInformationDockEmpty)
{
    ASSERT_TRUE(initInstance({writeFile("door.prg", programText)}));
    kelvane::CLomarRobtarget target;
    ASSERT_TRUE(target.ParseText("[[800,-900,1400],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]]"));
    target.SetName("p10");
    frame().InfoBar()->ShowRobtarget(&target, "main");
    // Joins the text of every field in the dock, so an empty result means that each of them is
    // empty.
    const auto shown = [this] {
        std::string texts;
        for (const QLineEdit* field : frame().InfoBar()->findChildren<QLineEdit*>())
            texts += field->text().toStdString();
        return texts;
    };
    // Makes sure the dock was filled to begin with; otherwise the empty result at the end would
    // prove nothing.
    ASSERT_NE(shown(), "");

    ASSERT_NE(frame().OpenBrushDocument(writeFile("brushes.prg", brushFile)), nullptr);
    processEvents();
    EXPECT_EQ(shown(), "");
}

// The frame's Ctrl+A (Select All) must not take the key from a brush cell being typed in.
TEST_F(EditorWindows, CtrlAInABrushCellSelectsTheCellsText)
{
    ASSERT_TRUE(initInstance({writeFile("door.prg", programText)}));
    ASSERT_NE(frame().OpenBrushDocument(writeFile("brushes.prg", brushFile)), nullptr);
    // Key presses and focus depend on an active window, so the frame is activated and the events
    // are processed before the cell is edited.
    frame().activateWindow();
    processEvents();
    auto* sheet = frame().MDIGetActive()->findChild<QTableView*>("BrushTableGrid");
    ASSERT_NE(sheet, nullptr);
    const QModelIndex cell = sheet->model()->index(0, 0);
    sheet->setCurrentIndex(cell);
    sheet->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(sheet->indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTest::keyClicks(editor, "125");
    // Nothing is selected after typing, so the selection found below can come only from Ctrl+A.
    ASSERT_EQ(editor->selectedText(), "");
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor->selectedText(), "125");
    // The same widget still sits in the cell, so the key did not end the editing or open a second
    // editor.
    EXPECT_EQ(sheet->indexWidget(cell), editor) << "the cell is still being edited";
}

TEST_F(EditorWindows, ABrushFileOrTableThatCannotBeAppliedIsToldAndStartUpGoesOn)
{
    const std::string missing = (m_folder.path() / "missing.prg").string();
    // Answers for the messages of start-up have to be waiting before initInstance, because the
    // boxes come up while it runs.
    m_prompts.answerMessageBox(IDOK);
    m_prompts.answerMessageBox(IDOK);
    m_prompts.answerMessageBox(IDOK);
    ASSERT_TRUE(initInstance({writeFile("door.prg", programText), "/B=" + missing, "/N=bd9"}));
    const std::vector<std::string> texts = prompts();
    // Guards the call of back() below, which must not be made on an empty list.
    ASSERT_FALSE(texts.empty());
    // The message about the file may come at any position, but the one about the table must be the
    // last.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "File \"" + missing + "\" doesn't exist/ is invalid."),
              texts.end());
    EXPECT_EQ(texts.back(), "Object \"bd9\" doesn't exist/ is invalid.");
    EXPECT_NE(program(), nullptr);
    EXPECT_FALSE(program()->HasBrushTable());
}

TEST_F(EditorWindows, AssignBrushFileLinksThePickedFileUntilItsWindowCloses)
{
    const std::string brushes = writeFile("brushes.prg", brushFile);
    ASSERT_TRUE(initInstance({writeFile("door.prg", programText)}));
    // Held in a local, because program() would give null once the brush window becomes the active
    // one.
    kelvane::CKelvaneDoc* document = program();
    ASSERT_NE(document, nullptr);
    m_prompts.answerOpenFileDialog(brushes);
    EXPECT_TRUE(frame().routeCommand(kelvane::ID_ASSIGN_BRUSH_FILE));
    ASSERT_TRUE(document->HasBrushTable());
    EXPECT_EQ(document->SetActiveBrushTable("bd1"), 0);
    ASSERT_EQ(documentsOf(kelvane::IDR_BRUSH_TABLE).size(), 1u);

    // Closing the brush document must also clear the link in the program. A request for brush
    // values is then answered with an empty text, as for a program that has no table.
    documentsOf(kelvane::IDR_BRUSH_TABLE).front()->OnCloseDocument();
    EXPECT_FALSE(document->HasBrushTable());
    EXPECT_EQ(document->GetBrushValues(1, 0), "");
}

TEST_F(EditorWindows, AColorChangeFileAloneOpensOnlyItsWindow)
{
    const std::filesystem::path data = std::filesystem::path(testing_support::BuildFolders::inSources(KELVANE_COLOR_CHANGE_DATA));
    // The program and its configuration are copied side by side into the test's own folder, so the
    // program runs on copies and not on the data in the source tree.
    for (const char* name : {"two_sequences_bound_to_cc.prg", "cc.cfg"})
        std::filesystem::copy_file(data / name, m_folder.path() / name);
    ASSERT_TRUE(initInstance({"/C=" + (m_folder.path() / "two_sequences_bound_to_cc.prg").string()}));
    // Prints the prompts when the check fails, since a refusal to open the file would be explained
    // there.
    EXPECT_EQ(documentsOf(kelvane::IDR_COLOR_CHANGE).size(), 1u) << testing::PrintToString(prompts());
    EXPECT_TRUE(documentsOf(kelvane::IDR_PROGRAM_TEXT).empty());
    EXPECT_EQ(documentsOf(kelvane::IDR_COLOR_CHANGE).front()->GetTitle().find("(Read Only)"), std::string::npos);
}

// Under the read-only switch the colour-change window took every edit, marked itself modified and dropped the edits
// without a word as it closed. Its control is read-only now: a drag along a valve paints nothing, the wait switch
// cannot be ticked, the title says why, and a command that would edit gets the control's own refusal.
TEST_F(EditorWindows, UnderReadOnlyTheColourChangeWindowRefusesEveryEdit)
{
    const std::filesystem::path data = std::filesystem::path(testing_support::BuildFolders::inSources(KELVANE_COLOR_CHANGE_DATA));
    for (const char* name : {"two_sequences_bound_to_cc.prg", "cc.cfg"})
        std::filesystem::copy_file(data / name, m_folder.path() / name);
    ASSERT_TRUE(initInstance({"/R", "/C=" + (m_folder.path() / "two_sequences_bound_to_cc.prg").string()}));
    ASSERT_EQ(documentsOf(kelvane::IDR_COLOR_CHANGE).size(), 1u) << testing::PrintToString(prompts());
    platform::app::CDocument& document = *documentsOf(kelvane::IDR_COLOR_CHANGE).front();
    // The chart is addressed by pixel positions, so the window is shown, maximised and laid out
    // before the mouse events are sent.
    frame().show();
    frame().MDIGetActive()->showMaximized();
    processEvents();
    QWidget* chart = frame().MDIGetActive()->findChild<QWidget*>("IO Diagram");
    ASSERT_NE(chart, nullptr);
    // Boxes of 20 pixels at the grid of 50 ms: from 100 ms to 600 ms along the first valve.
    const QPoint from(40, 10);
    const QPoint to(240, 10);
    // Builds the event by hand and delivers it to the chart at once. The button is the one that
    // changed and held is what is down afterwards: a move during the drag has no button but holds
    // the left one, and the release is the reverse.
    const auto mouse = [chart](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, chart->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(chart, &event);
    };
    mouse(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    processEvents();
    // Stops here if the drag changed the document, so that the refusal checked below is not judged
    // on an already edited file.
    ASSERT_FALSE(document.IsModified()) << document.GetTitle();
    auto* wait = frame().MDIGetActive()->findChild<QCheckBox*>();
    ASSERT_NE(wait, nullptr);
    EXPECT_FALSE(wait->isEnabled());
    EXPECT_EQ(document.GetTitle(), "two_sequences_bound_to_cc.prg (Read Only)");

    m_prompts.answerMessageBox(IDOK);
    frame().routeCommand(kelvane::ID_CONFIGURE_IO_LIST);
    // Comparing the whole list also shows that neither the opening nor the drag brought up a
    // message.
    EXPECT_EQ(prompts(), std::vector<std::string>{"The file is Read Only. Editing is not allowed."});
    EXPECT_FALSE(document.IsModified());
}

// Under /R the open resolved the interlocks of a file it may never write: "(Read Only) *", and Exit dropped it.
TEST_F(EditorWindows, UnderReadOnlyAnInterlockedColourChangeFileOpensUnmodified)
{
    const std::filesystem::path data = std::filesystem::path(testing_support::BuildFolders::inSources(KELVANE_COLOR_CHANGE_DATA));
    // Copied under the name il.cfg, which the configuration line of the program written below
    // refers to. Both files lie in the same folder.
    std::filesystem::copy_file(data / "a_and_b_interlocked.cfg", m_folder.path() / "il.cfg");
    // A and B are both switched on before either is switched off, so their on times overlap, which
    // is what the interlock in the configuration is about.
    const std::string file = writeFile("cc.prg", "MODULE cc\r\n  ! ColorChange Config: File=[il.cfg]\r\n  PROC main()\r\n"
                                                 "    SetTMSignal \"A\",1,1;\r\n    SetTMSignal \"B\",1,1;\r\n"
                                                 "    SetTMSignal \"A\",0,1;\r\n    SetTMSignal \"B\",0,1;\r\n"
                                                 "  ENDPROC\r\nENDMODULE");
    // The message appears while the file is being opened, so its answer is queued before start-up.
    m_prompts.answerMessageBox(IDOK);
    ASSERT_TRUE(initInstance({"/R", "/C=" + file}));
    ASSERT_EQ(documentsOf(kelvane::IDR_COLOR_CHANGE).size(), 1u) << testing::PrintToString(prompts());
    platform::app::CDocument& document = *documentsOf(kelvane::IDR_COLOR_CHANGE).front();
    processEvents();
    EXPECT_EQ(prompts(), std::vector<std::string>{"Interlocks are detected. The file is Read Only: the IO sequence is "
                                                  "shown as the file holds it and is not updated."});
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.GetTitle(), "cc.prg (Read Only)");
}

// Both questions of New Color Change File cancelled left a "Color1 *" window that Exit asked to save; a
// cancelled New Brushfile used up its number.
TEST_F(EditorWindows, ACancelledNewEditorFileLeavesNoWindowAndKeepsItsNumber)
{
    const std::filesystem::path data = std::filesystem::path(testing_support::BuildFolders::inSources(KELVANE_COLOR_CHANGE_DATA));
    std::filesystem::copy_file(data / "cc.cfg", m_folder.path() / "cc.cfg");
    ASSERT_TRUE(initInstance({writeFile("door.prg", programText)}));
    // Both questions are prepared before the command runs, because it asks them one after the
    // other without returning. An empty optional cancels the file dialog; the dialog for the new
    // sequence can still follow, so it is rejected as well.
    const auto newColourChange = [this](bool cancelled) {
        m_prompts.answerOpenFileDialog(cancelled ? std::nullopt : std::optional((m_folder.path() / "cc.cfg").string()));
        testing_support::ModalDialogWatch::whenShown("NewSequence", [cancelled](QDialog& dialog) {
            cancelled ? dialog.reject() : dialog.accept();
        });
        frame().routeCommand(kelvane::ID_NEW_COLOR_CHANGE_FILE);
    };
    const auto newBrushFile = [this](bool cancelled) {
        testing_support::ModalDialogWatch::whenShown("ConfigureBrushtable", [cancelled](QDialog& dialog) {
            if (cancelled)
                return dialog.reject();
            dialog.findChild<QLineEdit*>("Name")->setText("bd1");
            dialog.accept();
        });
        frame().routeCommand(kelvane::ID_NEW_BRUSH_FILE);
    };
    // One row for each kind of new file, with the title its first document must get.
    const struct {
        std::function<void(bool)> make;
        UINT resource;
        const char* title;
    } kinds[] = {{newColourChange, kelvane::IDR_COLOR_CHANGE, "Color1"}, {newBrushFile, kelvane::IDR_BRUSH_TABLE, "Brush1"}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.title);
        // Counted anew for each kind, since the accepted file of the row before has left its
        // window open.
        const std::size_t windows = frame().childFrames().size();
        // Cancelled twice before a file is accepted: if a cancelled attempt used up a number, the
        // accepted one would be called Color3 or Brush3.
        kind.make(true);
        kind.make(true);
        processEvents();
        EXPECT_TRUE(documentsOf(kind.resource).empty());
        EXPECT_EQ(frame().childFrames().size(), windows);
        kind.make(false);
        ASSERT_EQ(documentsOf(kind.resource).size(), 1u);
        // Only the start of the title is compared, since a mark for unsaved changes may follow the
        // name.
        EXPECT_EQ(documentsOf(kind.resource).front()->GetTitle().rfind(kind.title, 0), 0u)
            << documentsOf(kind.resource).front()->GetTitle();
    }
    EXPECT_TRUE(m_prompts.faults().empty()) << testing::PrintToString(m_prompts.faults());
}

TEST_F(EditorWindows, ThePageShowsAFreshProfileAndStoresWhatItChanges)
{
    // The page works on the profile alone, so the application is started without a main window or
    // a document.
    startApp();
    CDlgRobtargetEditor page;
    page.SetMachineType(16);
    EXPECT_EQ(page.machineCombo()->currentText(), "Side machine");
    EXPECT_TRUE(page.translationCheck()->isChecked());
    EXPECT_TRUE(page.orientationCheck()->isChecked());
    EXPECT_FALSE(page.configurationCheck()->isChecked());
    EXPECT_EQ(page.translationDecimals()->value(), 3);
    EXPECT_EQ(page.orientationDecimals()->value(), 2);
    for (int axis = 1; axis <= 6; ++axis) {
        SCOPED_TRACE(axis);
        // Of the six external axes the first and the last are ticked by default, the same Ext1 and
        // Ext6 as in the default mask. A name can be edited just where its axis is ticked.
        EXPECT_EQ(page.axisCheck(axis)->isChecked(), axis == 1 || axis == 6);
        EXPECT_EQ(page.axisName(axis)->isEnabled(), axis == 1 || axis == 6);
    }
    EXPECT_EQ(page.axisName(6)->text(), "Ext6");

    page.translationDecimals()->setValue(4);
    // Axis 3 is not ticked and its field is disabled for the user, yet its text is saved with the
    // others: the name of a hidden column is kept.
    page.axisName(3)->setText("Turn");
    ASSERT_TRUE(page.SaveControls());
    const std::string section = "RobtargetEditor\\Side\\";
    EXPECT_EQ(m_app->GetProfileString(section, "ColumnFormats", ""),
              ".4f|.4f|.4f|.2f|.2f|.2f|lg|lg|lg|lg|li|li|li|li|lg|lg|lg|lg|lg|lg");
    EXPECT_EQ(m_app->GetProfileString(section, "ColumnNames", ""),
              "Tx|Ty|Tz|Rx|Ry|Rz|Q1|Q2|Q3|Q4|RC1|RC2|RC3|RC4|Ext1|Ext2|Turn|Ext4|Ext5|Ext6");
    // Formats and names were changed but no tick, so the default mask is written back as it was.
    EXPECT_EQ(m_app->GetProfileInt(section, "VisibleMask", 0), 0xFC021000u);
}

TEST_F(EditorWindows, ThePageReadsMissingAndBrokenTokensAsTheDefaultsAndNeverShowsTheQuaternion)
{
    startApp();
    const std::string section = "RobtargetEditor\\Robot\\";
    // Two names for twenty columns: the first is read as X, while column 17, counted from one,
    // falls back to its default Ext3.
    m_app->WriteProfileString(section, "ColumnNames", "X|Y");
    // The first and fourth tokens are no formats and read as 3 decimals. The fourth counts for the
    // orientation, so the page shows 3 there, not the 2 of a fresh profile.
    m_app->WriteProfileString(section, "ColumnFormats", "abc|.1f|.1f|x");
    m_app->WriteProfileInt(section, "VisibleMask", static_cast<int>(0xFFFFFFFF));
    CDlgRobtargetEditor page;
    page.SetMachineType(1);
    EXPECT_EQ(page.GetColumnName(1), "X");
    EXPECT_EQ(page.GetColumnName(17), "Ext3");
    EXPECT_EQ(page.GetColumnPrecision(1), 3);
    EXPECT_EQ(page.GetColumnPrecision(4), 3);
    EXPECT_EQ(page.orientationDecimals()->value(), 3);

    ASSERT_TRUE(page.SaveControls());
    // 0x03C00000 covers bits 25 to 22, the columns Q1 to Q4. They were set in the stored mask, and
    // saving clears them.
    EXPECT_EQ(m_app->GetProfileInt(section, "VisibleMask", 0) & 0x03C00000u, 0u);
    // The page has one number of decimals for the three translation columns, so the .1f stored for
    // the second and third gives way to the 3 shown for the first.
    EXPECT_EQ(m_app->GetProfileString(section, "ColumnFormats", ""),
              ".3f|.3f|.3f|.3f|.3f|.3f|lg|lg|lg|lg|li|li|li|li|lg|lg|lg|lg|lg|lg");
}

TEST_F(EditorWindows, SwitchingTheMachineKindStoresTheKindShownSoFar)
{
    startApp();
    CDlgRobtargetEditor page;
    page.SetMachineType(1);
    page.configurationCheck()->setChecked(true);
    page.machineCombo()->setCurrentIndex(1);
    // Setting the index from code does not raise activated, which Qt sends for a choice made by
    // the user, so the signal is raised by hand.
    page.machineCombo()->activated(1);
    // The default mask 0xFC021000 with the ticked configuration added: 0x003C0000 sets bits 21 to
    // 18, the columns RC1 to RC4.
    EXPECT_EQ(m_app->GetProfileInt("RobtargetEditor\\Robot\\", "VisibleMask", 0), 0xFC3E1000u);
    // The page now shows the side machine, whose section is still empty, so the tick made for the
    // robot must not carry over.
    EXPECT_FALSE(page.configurationCheck()->isChecked());
}

// Adds the table dialog to the fixture. Its window does not exist until a test has started the
// application and called CreateWindow.
class TableEdit : public EditorWindows {
protected:
    kelvane::CTableEditDlg m_dialog;
};

// An offset left empty is refused as every number field refuses it, and asked for again.
TEST_F(TableEdit, TheLastOffsetIsOfferedAgain)
{
    startApp();
    ASSERT_TRUE(m_dialog.CreateWindow());
    // The line is handed over before OnInitDialog runs, and 0 means that it was accepted as a
    // table.
    ASSERT_EQ(m_dialog.SetLineText("CONST num n{2}:=[1,2];"), 0);
    m_dialog.OnInitDialog();
    // The answers are queued in the order in which the prompts will ask for them. The empty one
    // brings up the message and then the same question again; the last one, an empty optional,
    // cancels and so ends the repetition.
    m_prompts.answerInputDialog("2.5");
    m_dialog.OnOffsetValue();
    m_prompts.answerInputDialog("");
    m_prompts.answerMessageBox(IDOK);
    m_prompts.answerInputDialog(std::nullopt);
    m_dialog.OnOffsetPercent();
    ASSERT_EQ(m_prompts.prompts().size(), 4u);
    EXPECT_EQ(m_prompts.prompts()[0].initialText, "");
    EXPECT_EQ(m_prompts.prompts()[1].text, "Offset percent (%):");
    // The 2.5 was entered for the value offset and is offered here for the percent offset: both
    // share the remembered entry.
    EXPECT_EQ(m_prompts.prompts()[1].initialText, "2.5");
    EXPECT_EQ(m_prompts.prompts()[2].text, "Please enter a number for Offset percent (%).");
    EXPECT_EQ(m_prompts.prompts()[2].caption, "Input");
    // The repeated question starts from the empty entry just refused, not from the 2.5 before it.
    EXPECT_EQ(m_prompts.prompts()[3].initialText, "");
}

// Needs no fixture, because the check is a static function that looks at the text of the line. The
// type name is compared with its case, so two spellings that differ only in capitals get no brush
// headings.
TEST(TableEditHeadings, OnlyALowerCaseBrushdataLineGetsTheBrushHeadings)
{
    const std::pair<const char*, bool> cases[] = {{"PERS brushdata bd1{2}:=[[1,2,3],[4,5,6]];", true},
                                                  {"PERS BrushData bd1{2}:=[[1,2,3],[4,5,6]];", false},
                                                  {"PERS BRUSHDATA bd1{2}:=[[1,2,3],[4,5,6]];", false},
                                                  {"CONST num n{2}:=[1,2];", false}};
    for (const auto& [line, headings] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(kelvane::CTableEditDlg::TakesBrushHeadings(line), headings);
    }
}

TEST_F(TableEdit, CancelGivesNoNewLine)
{
    startApp();
    // Starts as true so that the false expected below must have been written by the call. It tells
    // a cancelled dialog from a line the editor could not take; the missing result is the same for
    // both.
    bool refused = true;
    // EditLine blocks until its dialog is closed, so the rejection is scheduled beforehand and
    // runs inside the dialog's own event loop. Hidden windows are skipped.
    QTimer::singleShot(0, [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
                dialog->reject();
    });
    EXPECT_FALSE(kelvane::CTableEditDlg::EditLine("CONST num n{2}:=[1,2];", "", nullptr, refused));
    EXPECT_FALSE(refused);
}

} // namespace

} // namespace kelvanetest
