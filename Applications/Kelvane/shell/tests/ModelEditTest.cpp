// Edits made in the point editor, the program tree and the main frame's panels change the model through the
// program document: the views hear of each edit once and the text follows from the model, a command whose text
// the control refuses part way leaves the text, the model and the undo history as they were, and after the Undo or
// Redo of any command the model is what the text reads as.

#include "Applications/Kelvane/document/CDlgChangeData.h"
#include "Applications/Kelvane/document/CDlgCreateWorkobject.h"
#include "Applications/Kelvane/document/CDlgEditEventData.h"
#include "Applications/Kelvane/document/CDlgOffsetXYZ.h"
#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/shell/CDlgBarOffsetLinear.h"
#include "Applications/Kelvane/shell/CDlgEditReplace.h"
#include "Applications/Kelvane/shell/CEditorChildFrame.h"
#include "Applications/Kelvane/shell/CExtStatusBar.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/CPointEditorView.h"
#include "Applications/Kelvane/shell/CPrgTreeView.h"
#include "Applications/Kelvane/shell/CommandTable.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CView.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Testing/ModalDialogWatch.h"
#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/tests/ModelTestDoubles.h"
#include "Shared/Textpane3/CTextpane3.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace kelvanetest {

namespace {

const std::filesystem::path editedProgram =
    std::filesystem::path(testing_support::BuildFolders::inSources(KELVANE_TEST_DATA)) / "tree_paths.prg";

// A view of the program, after its text view: keeps the hints it is sent, and may have the text refuse the writes
// for some of the modify hints.
class ProgramViewSpy : public platform::app::CView {
public:
    void OnUpdate(platform::app::CView*, long hintNumber, platform::app::CObject* object) override
    {
        const auto* hint = dynamic_cast<const kelvane::CHint*>(object);
        if (!hint)
            return;
        hints.push_back(std::to_string(hintNumber) + "/" + std::to_string(static_cast<int>(hint->GetOrigin())));
        if (hintNumber != kelvane::CHint::kModify || !text)
            return;
        // The text view has written (or been refused) this hint's line: the next write meets the new state.
        ++modifyHints;
        const bool refuseNext = modifyHints == refusedWrite - 1;
        text->SetReadOnly(refuseNext ? VARIANT_TRUE : VARIANT_FALSE);
    }

    std::vector<std::string> hints;
    TextpaneLib::ISourceDocument* text = nullptr;
    // The modify hint, counted from 1, whose write the text refuses; 0 for none.
    int refusedWrite = 0;
    int modifyHints = 0;
};

struct ModelEditCase {
    const char* name;
    std::function<void()> prepare;
    std::function<void()> run;
};

// A command of the command table that changes the program text, as a user runs it.
struct UndoCase {
    UINT command;
    ModelEditCase edit;
};

class ModelEdit : public ShellFixture {
protected:
    void SetUp() override
    {
        registerComponents();
        registerEditorControls();
        ASSERT_EQ(testing_support::ComponentRegistration::run(
                      {(programFolder / "kvregsvr").string(), (programFolder / "libQorOffsetPanel.so").string()}),
                  0);
        const std::string program = writeFile("EDITED.PRG");
        std::filesystem::copy_file(m_program, program, std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(initInstance({program}));
        processEvents();
        m_document = dynamic_cast<kelvane::CKelvaneDoc*>(frame().GetActiveDocument());
        m_editor = dynamic_cast<kelvane::CEditorChildFrame*>(frame().MDIGetActive());
        ASSERT_NE(m_document, nullptr);
        ASSERT_NE(m_editor, nullptr);
        m_document->platform::app::CDocument::AddView(&m_spy);
    }

    void TearDown() override
    {
        if (m_document)
            m_document->platform::app::CDocument::RemoveView(&m_spy);
        EXPECT_TRUE(m_prompts.faults().empty());
    }

    kelvane::CMainFrame& frame() { return *m_app->mainFrame(); }

    QTableWidget* openPointTable()
    {
        frame().OnNewPointEditorWindow();
        platform::app::CMDIChildWnd* child = frame().MDIGetActive();
        auto* view = child ? dynamic_cast<kelvane::CPointEditorView*>(child->GetActiveView()) : nullptr;
        return view ? qobject_cast<QTableWidget*>(view->Control().GetSafeHwnd()) : nullptr;
    }

    // The point editor's cells of the rows, from Tx to Tz, selected in its window made active.
    void selectPointCells(std::initializer_list<int> rows)
    {
        QTableWidget* table = openPointTable();
        ASSERT_NE(table, nullptr);
        table->clearSelection();
        for (const int row : rows)
            for (int column = 1; column <= 3; ++column)
                table->item(row, column)->setSelected(true);
    }

    // Movements of R1, with the text window active, as the graphic view selects them.
    void selectMovements(std::initializer_list<int> movements)
    {
        frame().MDIActivate(m_editor);
        for (const int movement : movements)
            m_document->m_SelectionList.Add(kelvane::CSelection("M2", "R1", movement, 0));
        m_document->NotifyItem(kelvane::CHint::kSelect, kelvane::HintOrigin::document, nullptr, "");
        frame().UpdateToolBarButtons();
    }

    // The item of the tree chosen as by a right click; the hints that choosing sent are no part of the edit.
    void chooseOnTree(const std::string& name)
    {
        frame().MDIActivate(m_editor);
        kelvane::CPrgTreeView& tree = *m_editor->GetTreeView();
        const auto found = tree.Tree()->findItems(QString::fromStdString(name), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << name;
        ASSERT_TRUE(tree.MenuForItem(found.front()).has_value()) << name;
        processEvents();
    }

    void offsetFromPanelAlongX()
    {
        kelvane::CDlgBarOffsetLinear& bar = *frame().OffsetPanelBar();
        bar.SetIncrementalValue(10);
        QWidget& panel = *bar.Panel().GetSafeHwnd();
        panel.findChild<QAbstractButton*>("OffsetXUp")->click();
        panel.findChild<QAbstractButton*>("Apply")->click();
    }

    void chooseSpeed(const char* speed)
    {
        QComboBox& speeds = *frame().SpeedBox();
        speeds.activated(speeds.findText(speed));
    }

    // What the program does when the edit is over and the user comes back to the text: its idle update follows the
    // caret.
    void settle()
    {
        processEvents();
        frame().MDIActivate(m_editor);
        processEvents();
        frame().statusBarPanes().UpdatePanes();
    }

    // Every case starts from no selection; gives the text as the case's preparation left it.
    std::vector<std::string> prepare(const ModelEditCase& edit)
    {
        m_document->m_SelectionList.RemoveAll();
        edit.prepare();
        processEvents();
        return lines();
    }

    std::vector<std::string> lines() const
    {
        std::vector<std::string> text;
        for (int line = 0; line < m_document->GetLineCount(); ++line)
            text.push_back(m_document->GetLine(line));
        return text;
    }

    // As the tree's menu runs its command: the text pane is active again afterwards.
    void runOnTree(UINT command)
    {
        m_editor->GetTreeView()->routeCommand(command);
        m_editor->ActivateTextPane();
    }

    // The tree's Duplicate and Offset Copy of one routine, its Mirror Copy and Delete of another.
    std::vector<ModelEditCase> treeCopiesAndDelete(const std::string& copied, const std::string& mirrored)
    {
        return {
            {"tree Duplicate",
             [this, copied] {
                 chooseOnTree(copied);
                 m_prompts.answerInputDialog(std::string("R9"));
             },
             [this] { runOnTree(kelvane::ID_PRG_DUPLICATE); }},
            {"tree Offset Copy",
             [this, copied] {
                 chooseOnTree(copied);
                 m_prompts.answerInputDialog(std::string("R8"));
                 testing_support::ModalDialogWatch::whenShown("187", [](QDialog& dialog) {
                     auto& offset = static_cast<kelvane::CDlgOffsetXYZ&>(dialog);
                     offset.m_x->setText("5");
                     offset.accept();
                 });
             },
             [this] { runOnTree(kelvane::ID_PRG_OFFSET_COPY); }},
            {"tree Mirror Copy",
             [this, mirrored] {
                 chooseOnTree(mirrored);
                 m_prompts.answerInputDialog(std::string("R7"));
                 testing_support::ModalDialogWatch::whenShown("181", [](QDialog& dialog) { dialog.accept(); });
             },
             [this] { runOnTree(kelvane::ID_PRG_MIRROR_COPY); }},
            {"tree Delete",
             [this, mirrored] {
                 chooseOnTree(mirrored);
                 m_prompts.answerMessageBox(IDOK);
             },
             [this] { runOnTree(kelvane::ID_PRG_DELETE); }},
        };
    }

    // The model as the program's text reads: what a fresh read of the text gives.
    void expectModelAsTextReads(const char* step)
    {
        const std::string model = model_testing::DumpProgram(m_document->GetProgram());
        m_document->ParseAll(kelvane::HintOrigin::document);
        EXPECT_EQ(model, model_testing::DumpProgram(m_document->GetProgram())) << step;
    }

    std::filesystem::path m_program = editedProgram;
    kelvane::CKelvaneDoc* m_document = nullptr;
    kelvane::CEditorChildFrame* m_editor = nullptr;
    ProgramViewSpy m_spy;
};

// One item changed, one hint to every view: the text takes the change from the model, not read back into it, and
// its caret moving to the changed line selects nothing anew (the selection stays as the edit found it).
TEST_F(ModelEdit, EachEditTellsTheViewsOnceAndTheTextFollowsTheModel)
{
    QTableWidget* table = nullptr;
    std::vector<ModelEditCase> edits = {
        {"point editor cell", [&] { table = openPointTable(); }, [&] { table->item(1, 2)->setText("-612.5"); }},
        {"point editor offset",
         [this] {
             selectPointCells({0});
             m_prompts.answerInputDialog(std::string("1"));
         },
         [this] { frame().routeCommand(kelvane::ID_EDIT_OFFSET); }},
        {"point editor Set Values",
         [this] {
             selectPointCells({2});
             m_prompts.answerInputDialog(std::string("7"));
         },
         [this] { frame().routeCommand(kelvane::ID_EDIT_SET_VALUES); }},
        {"point editor Clip",
         [this] {
             selectPointCells({1});
             m_prompts.answerInputDialog(std::string("0"));
             m_prompts.answerInputDialog(std::string("40"));
         },
         [this] { frame().routeCommand(kelvane::ID_EDIT_CLIP); }},
        {"point editor Paste",
         [&] {
             table = openPointTable();
             table->setCurrentCell(0, 1);
             QApplication::clipboard()->setText("5");
         },
         [this] { frame().routeCommand(kelvane::ID_EDIT_PASTE); }},
        {"offset panel", [this] { selectMovements({1}); }, [this] { offsetFromPanelAlongX(); }},
        {"speed box", [this] { selectMovements({0}); }, [this] { chooseSpeed("v1000"); }},
        {"zone box", [this] { selectMovements({2}); },
         [this] {
             QComboBox& zones = *frame().ZoneBox();
             zones.activated(zones.findText("z100"));
         }},
        {"tree Reverse", [this] { chooseOnTree("R1"); }, [this] { runOnTree(kelvane::ID_PRG_REVERSE); }},
    };
    for (ModelEditCase& edit : treeCopiesAndDelete("R1", "RCircle"))
        edits.push_back(std::move(edit));
    for (const ModelEditCase& edit : edits) {
        SCOPED_TRACE(edit.name);
        const std::vector<std::string> before = prepare(edit);
        const int selected = m_document->GetSelectionCount();
        m_spy.hints.clear();
        edit.run();
        settle();
        EXPECT_NE(lines(), before);
        EXPECT_EQ(m_document->GetSelectionCount(), selected);
        EXPECT_EQ(m_spy.hints.size(), 1u) << testing::PrintToString(m_spy.hints);
        expectModelAsTextReads("edit");
    }
}

// The text refuses the second of the command's writes (and takes the third): what it took is taken back, the model
// read again, and the user told once, with the reason, under the program's caption.
TEST_F(ModelEdit, ACommandTheTextRefusesPartWayLeavesTextModelAndHistoryAsTheyWereAndIsToldOnce)
{
    const ModelEditCase edits[] = {
        {"point editor offset",
         [this] {
             selectPointCells({0, 1, 2});
             m_prompts.answerInputDialog(std::string("1"));
         },
         [this] { frame().routeCommand(kelvane::ID_EDIT_OFFSET); }},
        {"offset panel", [this] { selectMovements({0, 1, 2}); }, [this] { offsetFromPanelAlongX(); }},
        {"speed box", [this] { selectMovements({0, 1, 2}); }, [this] { chooseSpeed("v1000"); }},
        {"Change Workobject",
         [this] {
             m_document->InsertTextAt(0, 1, "  PERS wobjdata wobj1:=[FALSE,TRUE,\"\",[[0,0,100],[1,0,0,0]],"
                                            "[[0,0,0],[1,0,0,0]]];\r\n");
             ASSERT_TRUE(m_document->OnSaveDocument(m_document->GetPathName()));
         },
         [this] { m_document->GetTargetExchange().ExchangeWorkObject("wobj0", "wobj1"); }},
    };
    com::ComPtr<TextpaneLib::ISourceDocument> text = m_document->GetTextpane().GetSourceDocument();
    ASSERT_TRUE(text);
    for (const ModelEditCase& edit : edits) {
        SCOPED_TRACE(edit.name);
        const std::vector<std::string> before = prepare(edit);
        const std::string model = model_testing::DumpProgram(m_document->GetProgram());
        const bool couldUndo = m_document->CanUndoText(true);
        const std::size_t told = m_prompts.prompts().size();
        m_prompts.answerMessageBox(IDOK);
        m_spy.text = text.get();
        m_spy.refusedWrite = 2;
        m_spy.modifyHints = 0;
        edit.run();
        m_spy.text = nullptr;
        text->SetReadOnly(VARIANT_FALSE);
        settle();
        EXPECT_GE(m_spy.modifyHints, 3);
        EXPECT_EQ(lines(), before);
        EXPECT_EQ(model_testing::DumpProgram(m_document->GetProgram()), model);
        EXPECT_FALSE(m_document->IsModified());
        EXPECT_EQ(m_document->CanUndoText(true), couldUndo);
        std::vector<std::string> messages;
        for (std::size_t prompt = told; prompt < m_prompts.prompts().size(); ++prompt)
            if (m_prompts.prompts()[prompt].kind == platform::PromptKind::MessageBox)
                messages.push_back(m_prompts.prompts()[prompt].caption + ": " + m_prompts.prompts()[prompt].text);
        EXPECT_EQ(messages, std::vector<std::string>{"Kelvane: The program text is read only and cannot be changed."});
    }
}

// The example door with something for each command that changes the text to act on: besides its named points, its
// tool and its work object, an inline point and two unused declarations.
class ModelEditUndo : public ModelEdit {
protected:
    ModelEditUndo()
    {
        m_program = std::filesystem::path(testing_support::BuildFolders::inSources(KELVANE_TEST_DATA)) /
                    "door_commands.prg";
    }

    // Undo (else redo) from the menu of the text window, as Ctrl+Z (Ctrl+Y) does.
    void undoFromMenu(bool undo)
    {
        frame().MDIActivate(m_editor);
        m_editor->ActivateTextPane();
        frame().routeCommand(undo ? kelvane::ID_EDIT_UNDO : kelvane::ID_EDIT_REDO);
        settle();
    }

    // The command run in the text window with the caret at the start of the line.
    void inText(int line, UINT command)
    {
        frame().MDIActivate(m_editor);
        m_editor->ActivateTextPane();
        m_document->GetTextpane().SetCaretPos(0, line);
        frame().routeCommand(command);
    }

    // Every command that changes the text, each with something to act on in the example door and its dialogs
    // answered: the program's own tool (work object) exchanged for the built-in one, a work object made from three
    // points, an event's position, and what a replacement and a cut take.
    std::vector<UndoCase> undoCases()
    {
        const auto exchangeForBuiltIn = [](QDialog& dialog) {
            auto& change = static_cast<kelvane::CDlgChangeData&>(dialog);
            change.m_old->setCurrentRow(0);
            change.m_new->setCurrentRow(1);
            change.accept();
        };
        std::vector<UndoCase> cases = {
            {kelvane::ID_CONVERT_ROBTARGETS_TO_INLINE,
             {"Convert robtargets to *", [this] { m_prompts.answerMessageBox(IDOK); },
              [this] { frame().routeCommand(kelvane::ID_CONVERT_ROBTARGETS_TO_INLINE); }}},
            {kelvane::ID_CONVERT_INLINE_TO_ROBTARGETS,
             {"Convert * to robtargets", [this] { m_prompts.answerMessageBox(IDOK); },
              [this] { frame().routeCommand(kelvane::ID_CONVERT_INLINE_TO_ROBTARGETS); }}},
            {kelvane::ID_REMOVE_UNUSED_ROBTARGETS,
             {"Remove unused robtargets", [this] { m_prompts.answerMessageBox(IDOK); },
              [this] { frame().routeCommand(kelvane::ID_REMOVE_UNUSED_ROBTARGETS); }}},
            {kelvane::ID_CHANGE_WORKOBJECT,
             {"Change Workobject",
              [=] { testing_support::ModalDialogWatch::whenShown("258", exchangeForBuiltIn); },
              [this] { frame().routeCommand(kelvane::ID_CHANGE_WORKOBJECT); }}},
            {kelvane::ID_CHANGE_TOOL,
             {"Change Tool", [=] { testing_support::ModalDialogWatch::whenShown("258", exchangeForBuiltIn); },
              [this] { frame().routeCommand(kelvane::ID_CHANGE_TOOL); }}},
            {kelvane::ID_WORKOBJECT,
             {"Workobject", [] { testing_support::ModalDialogWatch::whenShown("282", fitWorkobject); },
              [this] { inText(33, kelvane::ID_WORKOBJECT); }}},
            {kelvane::ID_CONTEXT_WIZARD,
             {"Context Wizard on an eventdata declaration",
              [] {
                  testing_support::ModalDialogWatch::whenShown("197", [](QDialog& dialog) {
                      static_cast<kelvane::CDlgEditEventData&>(dialog).m_position->setText("-25");
                      dialog.accept();
                  });
              },
              [this] { inText(9, kelvane::ID_CONTEXT_WIZARD); }}},
            {kelvane::ID_EDIT_OFFSET,
             {"point editor Offset",
              [this] {
                  selectPointCells({0, 1, 2});
                  m_prompts.answerInputDialog(std::string("15"));
              },
              [this] { frame().routeCommand(kelvane::ID_EDIT_OFFSET); }}},
            {kelvane::ID_EDIT_SET_VALUES,
             {"point editor Set Values",
              [this] {
                  selectPointCells({1, 3});
                  m_prompts.answerInputDialog(std::string("7"));
              },
              [this] { frame().routeCommand(kelvane::ID_EDIT_SET_VALUES); }}},
            {kelvane::ID_EDIT_CLIP,
             {"point editor Clip",
              [this] {
                  selectPointCells({0, 1, 2, 3});
                  m_prompts.answerInputDialog(std::string("0"));
                  m_prompts.answerInputDialog(std::string("250"));
              },
              [this] { frame().routeCommand(kelvane::ID_EDIT_CLIP); }}},
            {kelvane::ID_EDIT_PASTE,
             {"point editor Paste",
              [this] {
                  QTableWidget* table = selectPointColumn(1, {2});
                  ASSERT_NE(table, nullptr);
                  table->setCurrentCell(2, 1);
                  QApplication::clipboard()->setText("5");
              },
              [this] { frame().routeCommand(kelvane::ID_EDIT_PASTE); }}},
            {kelvane::ID_EDIT_CUT_LINE, {"text Cut Line", [] {}, [this] { inText(9, kelvane::ID_EDIT_CUT_LINE); }}},
            {kelvane::ID_EDIT_CUT,
             {"text Cut of a selection across lines", [] {},
              [this] {
                  frame().MDIActivate(m_editor);
                  m_editor->ActivateTextPane();
                  m_document->GetTextpane().SetSelection(10, 29, 6, 33);
                  frame().routeCommand(kelvane::ID_EDIT_CUT);
              }}},
            {kelvane::ID_EDIT_PASTE,
             {"text Paste",
              [] {
                  QApplication::clipboard()->setText(
                      "    MoveL pTurn,v500,z50,tGun;\r\n    MoveL pHome,v500,z50,tGun;\r\n");
              },
              [this] { inText(33, kelvane::ID_EDIT_PASTE); }}},
            {kelvane::ID_EDIT_REPLACE,
             {"text Replace All",
              [] { testing_support::ModalDialogWatch::whenShown("", replaceAll("pRow1", "pFirst")); },
              [this] { inText(0, kelvane::ID_EDIT_REPLACE); }}},
            {kelvane::ID_PRG_REVERSE,
             {"tree Reverse",
              [this] {
                  chooseOnTree("PaintDoor");
                  m_prompts.answerMessageBox(IDOK);
              },
              [this] { runOnTree(kelvane::ID_PRG_REVERSE); }}},
            {kelvane::ID_PRG_CUT,
             {"tree Cut",
              [this] {
                  chooseOnTree("PaintDoor");
                  m_prompts.answerMessageBox(IDOK);
              },
              [this] { runOnTree(kelvane::ID_PRG_CUT); }}},
        };
        const UINT treeCommands[] = {kelvane::ID_PRG_DUPLICATE, kelvane::ID_PRG_OFFSET_COPY,
                                     kelvane::ID_PRG_MIRROR_COPY, kelvane::ID_PRG_DELETE};
        std::vector<ModelEditCase> tree = treeCopiesAndDelete("PaintDoor", "main");
        for (std::size_t index = 0; index < tree.size(); ++index)
            cases.push_back({treeCommands[index], std::move(tree[index])});
        // Last, as the program stays a side machine's: the tool speed line written for the machine goes.
        cases.push_back({kelvane::ID_TOUCH_UP_PROGRAM,
                         {"Touch up program of a side machine",
                          [this] {
                              m_document->m_nMachineType = kelvane::CKelvaneDoc::kMachineSide;
                              m_document->InsertTextAt(0, 35, "    vRoZi.v_tcp:=250;\r\n");
                          },
                          [this] { frame().routeCommand(kelvane::ID_TOUCH_UP_PROGRAM); }}});
        return cases;
    }

    // A work object whose frame is the base frame moved 100 mm along x.
    static void fitWorkobject(QDialog& dialog)
    {
        auto& create = static_cast<kelvane::CDlgCreateWorkobject&>(dialog);
        const double points[][3] = {{100, 0, 0}, {200, 0, 0}, {100, 100, 0}, {}, {0, 0, 0}, {100, 0, 0}, {0, 100, 0}};
        for (int point = 0; point < 7; ++point)
            for (int axis = 0; axis < 3; ++axis)
                create.Field(point, axis)->setText(QString::number(points[point][axis]));
        create.accept();
    }

    // Replace All over the whole text, then the dialog closed.
    static std::function<void(QDialog&)> replaceAll(const char* find, const char* replacement)
    {
        return [find, replacement](QDialog& dialog) {
            const QList<QLineEdit*> fields = dialog.findChildren<QLineEdit*>();
            fields.at(0)->setText(find);
            fields.at(1)->setText(replacement);
            static_cast<kelvane::CDlgEditReplace&>(dialog).OnReplaceAll();
            dialog.reject();
        };
    }

    // The cells of one column of the point editor's rows, selected in its window made active.
    QTableWidget* selectPointColumn(int column, std::initializer_list<int> rows)
    {
        QTableWidget* table = openPointTable();
        if (!table)
            return nullptr;
        table->clearSelection();
        for (const int row : rows)
            table->item(row, column)->setSelected(true);
        return table;
    }
};

// The text tells the edits of an undo step only once it has made them all: the model, following them one by one,
// read each from lines that later edits had already written. Whatever the command, the model after its Undo and
// after its Redo is what the text reads as, and the text is as it was before, then after, the command. The steps
// a command took are undone one by one where it took several.
TEST_F(ModelEditUndo, UndoAndRedoOfEveryCommandThatChangesTheTextLeaveTheModelAsTheTextReads)
{
    std::vector<ModelEditCase> edits;
    for (UndoCase& undoCase : undoCases())
        edits.push_back(std::move(undoCase.edit));
    // Bounds the steps of one command; more would be a command that never ends its undo.
    constexpr int maxStepsOfOneCommand = 8;
    for (const ModelEditCase& edit : edits) {
        SCOPED_TRACE(edit.name);
        const std::vector<std::string> before = prepare(edit);
        edit.run();
        settle();
        const std::vector<std::string> after = lines();
        ASSERT_NE(after, before);
        expectModelAsTextReads("command");
        int steps = 0;
        for (; lines() != before && steps < maxStepsOfOneCommand; ++steps) {
            undoFromMenu(true);
            expectModelAsTextReads("undo");
        }
        EXPECT_EQ(lines(), before);
        for (int step = 0; step < steps; ++step) {
            undoFromMenu(false);
            expectModelAsTextReads("redo");
        }
        EXPECT_EQ(lines(), after);
        for (int step = 0; step < steps; ++step)
            undoFromMenu(true);
        ASSERT_EQ(lines(), before);
    }
}

// A command that changes the text and is in no table would have its Undo untried. The graphic window's own
// commands are tried in that window's test; the rest of the commands the read-only switch refuses either change
// the text of a program window, and are tried above, or are set aside here with what they change instead. A name
// set aside that the switch no longer refuses, or that the table above tries, is set aside for nothing.
TEST_F(ModelEditUndo, EveryCommandThatChangesTheProgramTextIsUndoneAbove)
{
    const std::set<UINT> notOnTheText = {
        kelvane::ID_FILE_SAVE,     // writes the program's file from its text
        kelvane::ID_FILE_SAVE_AS,  // the same, to another file
        kelvane::ID_EDIT_UNDO,     // the step the table takes after every command
        kelvane::ID_EDIT_REDO,
        kelvane::ID_EDIT_MIRROR,  // writes the mirrored program to a new file; the open text stays as it is
        kelvane::ID_NEW_BRUSH_FILE,         // a new brush-table file in a window of its own
        kelvane::ID_NEW_COLOR_CHANGE_FILE,  // a new colour-change file in a window of its own
    };
    std::set<UINT> tried;
    for (const UndoCase& undoCase : undoCases())
        tried.insert(undoCase.command);
    const auto walked = [](const kelvane::CommandRow& row) {
        const bool programWindows = row.menus == 0 || (row.menus & kelvane::programMenus) != 0;
        const bool graphicWindowOnly = row.menus == kelvane::graphicMenu;
        return kelvane::RefusedUnderReadOnly(row.id) && programWindows && !graphicWindowOnly;
    };
    std::vector<std::string> untried;
    for (const kelvane::CommandRow& row : kelvane::CommandTable())
        if (walked(row) && !tried.count(row.id) && !notOnTheText.count(row.id))
            untried.push_back(row.text ? row.text : row.keys);
    EXPECT_TRUE(untried.empty()) << testing::PrintToString(untried);
    std::vector<UINT> setAsideForNothing;
    for (const UINT id : notOnTheText)
        if (const kelvane::CommandRow* row = kelvane::FindCommandRow(id); !row || !walked(*row) || tried.count(id))
            setAsideForNothing.push_back(id);
    EXPECT_TRUE(setAsideForNothing.empty()) << testing::PrintToString(setAsideForNothing);
}

// The example door, whose points a user converted to inline ones and back by Undo.
class ModelEditDoor : public ModelEditUndo {
protected:
    ModelEditDoor()
    {
        m_program = std::filesystem::path(testing_support::BuildFolders::inSources(KELVANE_EXAMPLES)) / "painting" /
                    "DOOR.PRG";
    }
};

// Undoing a conversion to inline points gave the declarations it put back the value of one of them: an offset in
// the point editor then wrote wrong coordinates into the program. Only the chosen points move, by the offset.
TEST_F(ModelEditDoor, AnOffsetAfterAnUndoneConversionMovesTheChosenPointsOnly)
{
    const std::vector<std::string> before = lines();
    m_prompts.answerMessageBox(IDOK);
    frame().routeCommand(kelvane::ID_CONVERT_ROBTARGETS_TO_INLINE);
    settle();
    undoFromMenu(true);
    ASSERT_EQ(lines(), before);
    constexpr int tzColumn = 3;
    ASSERT_NE(selectPointColumn(tzColumn, {0, 1, 2, 3, 4}), nullptr);
    m_prompts.answerInputDialog(std::string("15"));
    frame().routeCommand(kelvane::ID_EDIT_OFFSET);
    settle();
    std::vector<std::string> expected = before;
    const char* const moved[][2] = {{"pHome", "800,-900,1415"},  {"pApproach", "950,-600,1065"},
                                    {"pRow1Start", "1000,-350,1015"}, {"pRow1End", "2000,-350,1015"},
                                    {"pTurn", "2120,-350,865"}};
    for (int point = 0; point < 5; ++point)
        expected[static_cast<std::size_t>(11 + point)] =
            std::string("  CONST robtarget ") + moved[point][0] + ":=[[" + moved[point][1] +
            "],[0.707107,0.707107,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];";
    EXPECT_EQ(lines(), expected);
}

// A conversion the text refuses part way is taken back at once; the user's Undo that follows takes back the command
// before it, and the model still reads as the text.
TEST_F(ModelEditUndo, UndoAfterAConversionRefusedPartWayTakesBackTheCommandBeforeIt)
{
    const std::vector<std::string> original = lines();
    m_prompts.answerMessageBox(IDOK);
    frame().routeCommand(kelvane::ID_CONVERT_ROBTARGETS_TO_INLINE);
    settle();
    const std::vector<std::string> converted = lines();
    com::ComPtr<TextpaneLib::ISourceDocument> text = m_document->GetTextpane().GetSourceDocument();
    ASSERT_TRUE(text);
    m_prompts.answerMessageBox(IDOK);
    m_prompts.answerMessageBox(IDOK);
    m_spy.text = text.get();
    m_spy.refusedWrite = 2;
    frame().routeCommand(kelvane::ID_CONVERT_INLINE_TO_ROBTARGETS);
    m_spy.text = nullptr;
    text->SetReadOnly(VARIANT_FALSE);
    settle();
    EXPECT_GE(m_spy.modifyHints, 3);
    EXPECT_EQ(lines(), converted);
    expectModelAsTextReads("refused");
    undoFromMenu(true);
    EXPECT_EQ(lines(), original);
    expectModelAsTextReads("undo");
}

} // namespace

} // namespace kelvanetest
