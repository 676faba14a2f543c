// The options sheet on an open program: what OK writes, what it refuses, the log switches' rule, and that
// Cancel leaves everything as it was.

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/CPointEditorView.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/Testing/ModalDialogWatch.h"
#include "Platform/Ui/PromptCodes.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace kelvanetest {

namespace {

constexpr char kOptionsProgram[] = "MODULE PROG\r\n  PROC main()\r\n  ENDPROC\r\nENDMODULE\r\n";

// Finds a control of the sheet by its object name, which here is a number in text form. A wrong
// name or a wrong control type throws, so the test fails with the name instead of using a null
// pointer.
template <typename Control>
Control& control(QDialog& sheet, const char* id)
{
    auto* found = sheet.findChild<Control*>(QString::fromLatin1(id));
    if (found == nullptr)
        throw std::runtime_error(std::string("no control ") + id);
    return *found;
}

QString currentPage(QDialog& sheet)
{
    return sheet.findChild<QTabWidget*>()->currentWidget()->objectName();
}

class KelvaneOptions : public ShellFixture {
protected:
    void SetUp() override
    {
        registerComponents();
        ASSERT_TRUE(initInstance({writeFile("PROG.PRG", kOptionsProgram)}));
    }

    // Runs the sheet with the action on it; the action ends it.
    void runSheet(std::function<void(QDialog&)> act)
    {
        // The action must be in place before OnOptions, which runs the sheet and comes back only
        // when the action has closed it. Locals the action captures by reference can therefore be
        // read right after runSheet.
        testing_support::ModalDialogWatch::whenShown("Options", std::move(act));
        m_app->mainFrame()->OnOptions();
    }

    // The default "-" stands for an entry that is not in the profile, so a test can tell "never
    // written" from a stored value.
    std::string setting(const char* entry) const { return m_app->GetProfileString("Settings", entry, "-"); }
};

TEST_F(KelvaneOptions, OkWritesTheGraphicSizesInMetres)
{
    runSheet([](QDialog& sheet) {
        control<QLineEdit>(sheet, "1335").setText("0");
        control<QLineEdit>(sheet, "1271").setText("45");
        sheet.accept();
    });

    EXPECT_EQ(setting("GraphicsZAxisLength"), "0.1");
    // The sheet takes millimetres and the profile holds metres: 45 becomes 0.045. Zero is accepted
    // as well, since no prompt appears.
    EXPECT_EQ(setting("GraphicsMoveDirSize"), "0.045");
    EXPECT_EQ(setting("GraphicsGridSpacingZ"), "0");
    EXPECT_TRUE(m_prompts.prompts().empty());
}

TEST_F(KelvaneOptions, AMarkerSizeOutsideOneToAThousandMillimetresKeepsTheSheetOpenOnItsPage)
{
    // One value below the range, one above it and one that is no number. The first two get the
    // range message, the last a message of its own.
    for (const char* refused : {"0.5", "1500", "ten"}) {
        // The answer has to be queued before accept(), because the message box opens inside that
        // call.
        m_prompts.answerMessageBox(IDOK);
        QString pageAfterOk;
        bool openAfterOk = false;
        runSheet([&](QDialog& sheet) {
            control<QLineEdit>(sheet, "1264").setText(refused);
            sheet.accept();
            // Taken between accept() and reject(): a refused OK must leave the sheet visible and
            // not accepted, and after reject() this could no longer be seen.
            openAfterOk = sheet.result() != QDialog::Accepted && sheet.isVisible();
            pageAfterOk = currentPage(sheet);
            sheet.reject();
        });
        EXPECT_TRUE(openAfterOk) << refused;
        EXPECT_EQ(pageAfterOk, "279") << refused;
        EXPECT_EQ(setting("GraphicsZAxisLength"), "-") << refused;
    }
    // The prompts add up over the three passes, one each, so index 0 belongs to "0.5" and index 2
    // to "ten".
    ASSERT_EQ(m_prompts.prompts().size(), 3u);
    EXPECT_EQ(m_prompts.prompts()[0].text, "Please enter a number between 1 and 1000.");
    EXPECT_EQ(m_prompts.prompts()[2].text, "Please enter a number.");
}

// The point editor's column page is the seventh tab; OK stores the columns of the kind it shows.
TEST_F(KelvaneOptions, ThePointEditorPageStoresTheShownKindsColumns)
{
    std::vector<QString> tabs;
    runSheet([&](QDialog& sheet) {
        auto* tabWidget = sheet.findChild<QTabWidget*>();
        for (int tab = 0; tab < tabWidget->count(); ++tab)
            tabs.push_back(tabWidget->tabText(tab));
        // Takes the first spin box on the page named 271 and sets four decimals, which the profile
        // stores as the format .4f.
        sheet.findChild<QWidget*>("271")->findChild<QSpinBox*>()->setValue(4);
        sheet.accept();
    });
    ASSERT_EQ(tabs.size(), 9u);
    EXPECT_EQ(tabs[6], "Point Editor");
    const std::string formats = m_app->GetProfileString("RobtargetEditor\\Robot\\", "ColumnFormats", "-");
    // Each column takes four characters, ".4f|", so the first twelve cover three columns.
    EXPECT_EQ(formats.substr(0, 12), ".4f|.4f|.4f|") << formats;
}

TEST_F(KelvaneOptions, AnOpenPointEditorShowsTheNewColumnsAfterOk)
{
    registerEditorControls();
    m_app->mainFrame()->OnNewPointEditorWindow();
    // The view is fetched before the sheet runs and checked again afterwards, so it is the window
    // already open that must take over the new columns.
    const auto* pointEditor = dynamic_cast<const kelvane::CPointEditorView*>(m_app->mainFrame()->GetActiveView());
    ASSERT_NE(pointEditor, nullptr);
    // Makes sure the columns do not have four decimals to begin with; otherwise the last check
    // would pass without any change.
    ASSERT_NE(pointEditor->columnFormats().substr(0, 12), ".4f|.4f|.4f|");
    runSheet([](QDialog& sheet) {
        sheet.findChild<QWidget*>("271")->findChild<QSpinBox*>()->setValue(4);
        sheet.accept();
    });
    EXPECT_EQ(pointEditor->columnFormats().substr(0, 12), ".4f|.4f|.4f|") << pointEditor->columnFormats();
}

// The line numbers come with the Scrolling margin: after OK the open program's text shows them, and so does the
// text of every program opened later.
TEST_F(KelvaneOptions, TheScrollingMarginShowsLineNumbersInOpenAndNewTextWindows)
{
    // Looks up the active window on each call, so after the second program is opened it measures
    // that one. It gives -1 when there is no text window, which keeps that case apart from a
    // hidden margin of width 0.
    const auto lineNumberWidth = [this] {
        auto* window = dynamic_cast<QWidget*>(m_app->mainFrame()->MDIGetActive());
        auto* text = window ? window->findChild<QsciScintilla*>() : nullptr;
        return text ? text->marginWidth(0) : -1;
    };
    ASSERT_EQ(lineNumberWidth(), 0);
    runSheet([](QDialog& sheet) {
        control<QRadioButton>(sheet, "1026").click();
        sheet.accept();
    });
    EXPECT_GT(lineNumberWidth(), 0);

    ASSERT_NE(m_app->OpenDocumentFile(writeFile("SECOND.PRG", kOptionsProgram)), nullptr);
    processEvents();
    EXPECT_GT(lineNumberWidth(), 0);
}

TEST_F(KelvaneOptions, DifferencesAreLoggedOnlyWithABackupFile)
{
    kelvane::CMainFrame& frame = *m_app->mainFrame();
    // The sheet starts from the frame's settings, so the case is set up there before it opens.
    frame.settings().m_nBackupMode = 2;
    frame.settings().m_nLogDifferences = 1;
    // Both start as true, the opposite of what is expected, so an action that never ran would fail
    // the test.
    bool differencesAfterUncheck = true;
    bool differencesEnabledAfterUncheck = true;
    runSheet([&](QDialog& sheet) {
        control<QCheckBox>(sheet, "1197").click();
        differencesAfterUncheck = control<QCheckBox>(sheet, "1198").isChecked();
        differencesEnabledAfterUncheck = control<QCheckBox>(sheet, "1198").isEnabled();
        sheet.accept();
    });
    // Unticking the backup box 1197 also unticks 1198 and disables it, and OK stores 0 for both
    // settings.
    EXPECT_FALSE(differencesAfterUncheck);
    EXPECT_FALSE(differencesEnabledAfterUncheck);
    EXPECT_EQ(frame.settings().m_nBackupMode, 0);
    EXPECT_EQ(frame.settings().m_nLogDifferences, 0);

    frame.settings().m_nBackupMode = 1;
    bool backupAfterCheck = false;
    runSheet([&](QDialog& sheet) {
        // The rule also works the other way: ticking 1198 ticks 1197 and raises the mode from 1 to
        // 2. click() does nothing on a disabled box, so mode 1 must leave 1198 enabled.
        control<QCheckBox>(sheet, "1198").click();
        backupAfterCheck = control<QCheckBox>(sheet, "1197").isChecked();
        sheet.accept();
    });
    EXPECT_TRUE(backupAfterCheck);
    EXPECT_EQ(frame.settings().m_nBackupMode, 2);
    EXPECT_EQ(frame.settings().m_nLogDifferences, 1);
}

// The program document reads the backup and log settings from the profile at each save: the sheet's OK must leave
// them there, not only in the frame until it closes.
TEST_F(KelvaneOptions, ABackupTickedInTheSheetIsMadeByTheNextSave)
{
    runSheet([](QDialog& sheet) {
        control<QCheckBox>(sheet, "1197").click();
        sheet.accept();
    });
    auto* program = dynamic_cast<kelvane::CKelvaneDoc*>(m_app->mainFrame()->GetActiveDocument());
    ASSERT_NE(program, nullptr);
    // Saves under the document's own path, so the backup is expected beside it, with .BAK in place
    // of .PRG.
    ASSERT_TRUE(program->OnSaveDocument(program->GetPathName()));
    const std::filesystem::path saved(program->GetPathName());
    EXPECT_TRUE(std::filesystem::exists(saved.parent_path() / "PROG.BAK"));
}

TEST_F(KelvaneOptions, CancelChangesNothing)
{
    kelvane::CMainFrame& frame = *m_app->mainFrame();
    // A copy, not a reference, so the values from before the sheet are still there to compare
    // with. The limit on recent files is kept by the application and is noted separately.
    const kelvane::ProfileSettings before = frame.settings();
    const int recentFiles = m_app->m_nMruMaxFiles;
    runSheet([](QDialog& sheet) {
        control<QLineEdit>(sheet, "1264").setText("250");
        control<QLineEdit>(sheet, "1068").setText("9");
        control<QLineEdit>(sheet, "1214").setText("pt");
        control<QCheckBox>(sheet, "1197").click();
        sheet.reject();
    });

    EXPECT_EQ(setting("GraphicsZAxisLength"), "-");
    EXPECT_EQ(m_app->m_nMruMaxFiles, recentFiles);
    EXPECT_EQ(frame.settings().m_strPrefix1, before.m_strPrefix1);
    EXPECT_EQ(frame.settings().m_nBackupMode, before.m_nBackupMode);
}

TEST_F(KelvaneOptions, ThePointNameSampleFollowsEachChange)
{
    QString sample;
    runSheet([&](QDialog& sheet) {
        control<QLineEdit>(sheet, "1214").setText("p");
        control<QLineEdit>(sheet, "1217").setText("_");
        control<QLineEdit>(sheet, "1215").setText("");
        // Unticked first so that the click below surely leaves the box ticked, whatever it showed
        // before. The click also goes the way a user's would.
        control<QCheckBox>(sheet, "1216").setChecked(false);
        control<QCheckBox>(sheet, "1216").click();
        // The sample is read before OK, so it must have followed the edits while the sheet was
        // still open.
        sample = control<QLabel>(sheet, "1223").text();
        sheet.accept();
    });

    // The sample is put together as "p", the routine name, "_" and the number 1. After OK the same
    // pattern holds for a real routine, with %i in the number's place: pmain_%i.
    EXPECT_EQ(sample, "pMyRoutine_1");
    EXPECT_EQ(m_app->mainFrame()->GetPointNameFormat("main"), "pmain_%i");
}

} // namespace

} // namespace kelvanetest
