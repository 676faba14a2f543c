// Edits made in the point editor, the program tree and the main frame's panels change the model through the
// program document: the views hear of each edit once and the text follows from the model, and a command whose
// text the control refuses part way leaves the text, the model and the undo history as they were.

#include "Applications/Kelvane/document/CDlgOffsetXYZ.h"
#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/shell/CDlgBarOffsetLinear.h"
#include "Applications/Kelvane/shell/CEditorChildFrame.h"
#include "Applications/Kelvane/shell/CExtStatusBar.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/CPointEditorView.h"
#include "Applications/Kelvane/shell/CPrgTreeView.h"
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
#include <QTableWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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
        std::filesystem::copy_file(editedProgram, program, std::filesystem::copy_options::overwrite_existing);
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

    kelvane::CKelvaneDoc* m_document = nullptr;
    kelvane::CEditorChildFrame* m_editor = nullptr;
    ProgramViewSpy m_spy;
};

// One item changed, one hint to every view: the text takes the change from the model, not read back into it, and
// its caret moving to the changed line selects nothing anew (the selection stays as the edit found it).
TEST_F(ModelEdit, EachEditTellsTheViewsOnceAndTheTextFollowsTheModel)
{
    QTableWidget* table = nullptr;
    // As the tree's menu runs its command: the text pane is active again afterwards.
    const auto onTree = [this](UINT command) {
        m_editor->GetTreeView()->routeCommand(command);
        m_editor->ActivateTextPane();
    };
    const ModelEditCase edits[] = {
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
        {"tree Reverse", [this] { chooseOnTree("R1"); }, [&] { onTree(kelvane::ID_PRG_REVERSE); }},
        {"tree Duplicate",
         [this] {
             chooseOnTree("R1");
             m_prompts.answerInputDialog(std::string("R9"));
         },
         [&] { onTree(kelvane::ID_PRG_DUPLICATE); }},
        {"tree Offset Copy",
         [this] {
             chooseOnTree("R1");
             m_prompts.answerInputDialog(std::string("R8"));
             testing_support::ModalDialogWatch::whenShown("187", [](QDialog& dialog) {
                 auto& offset = static_cast<kelvane::CDlgOffsetXYZ&>(dialog);
                 offset.m_x->setText("5");
                 offset.accept();
             });
         },
         [&] { onTree(kelvane::ID_PRG_OFFSET_COPY); }},
        {"tree Mirror Copy",
         [this] {
             chooseOnTree("RCircle");
             m_prompts.answerInputDialog(std::string("R7"));
             testing_support::ModalDialogWatch::whenShown("181", [](QDialog& dialog) { dialog.accept(); });
         },
         [&] { onTree(kelvane::ID_PRG_MIRROR_COPY); }},
        {"tree Delete",
         [this] {
             chooseOnTree("RCircle");
             m_prompts.answerMessageBox(IDOK);
         },
         [&] { onTree(kelvane::ID_PRG_DELETE); }},
    };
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
        const std::string model = model_testing::DumpProgram(m_document->GetProgram());
        m_document->ParseAll(kelvane::HintOrigin::document);
        EXPECT_EQ(model, model_testing::DumpProgram(m_document->GetProgram()));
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

} // namespace

} // namespace kelvanetest
