/*
 * Drives the real Qt dialogs of QtPromptService. A prompt blocks its caller until it is closed, so
 * each test first registers with whenShown what to do to the dialog and then makes the call; a
 * timer running in the dialog's own event loop checks the dialog and closes it. The call then
 * returns, and the test compares the answer. Current folder and override cursor belong to the
 * whole process, so tests that change them put them back.
 */
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Ui/QtPromptService.h"
#include "Platform/Ui/WaitCursor.h"
#include "Platform/Ui/tests/TestApplication.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

using platform::FileDialogRequest;
using platform::QtPromptService;
using platform_test::application;

namespace {

class QtPrompts : public testing::Test {
protected:
    void SetUp() override { application(); }
    // Runs before the members are destroyed, so the temporary folder is no longer current when it
    // is removed.
    void TearDown() override { std::filesystem::current_path(m_startFolder); }

    // Acts on the prompt as soon as it is shown; a prompt of the wrong kind is closed so that nothing hangs.
    template <typename Dialog>
    static void whenShown(std::function<void(Dialog&)> act)
    {
        auto* timer = new QTimer;
        // Timer and action are captured by value, because whenShown has returned long before the
        // timer fires.
        QObject::connect(timer, &QTimer::timeout, [timer, act] {
            QWidget* modal = QApplication::activeModalWidget();
            // Nothing is shown yet; the timer keeps running and looks again at the next tick.
            if (!modal)
                return;
            // Stopped before the action runs, so one registration acts on one prompt and cannot
            // fire again on a later one.
            timer->stop();
            timer->deleteLater();
            if (auto* dialog = qobject_cast<Dialog*>(modal)) {
                act(*dialog);
                return;
            }
            ADD_FAILURE() << "unexpected prompt " << modal->metaObject()->className();
            // Closing the dialog lets the blocked call return, and the failure added above marks
            // the test.
            modal->close();
        });
        timer->start(5);
    }

    // Read when the fixture is built, before a dialog can change the folder.
    const std::filesystem::path m_startFolder = std::filesystem::current_path();
    testing_support::TemporaryFolder m_folder;
    QtPromptService m_prompts;
};

} // namespace

TEST_F(QtPrompts, MessageBoxShowsTheButtonsOfItsStyleAndAnswersTheChosenButtonsId)
{
    // Each row gives a style, the Qt buttons and icon it must become, and the id expected once the
    // default button is clicked. MB_YESNO with MB_DEFBUTTON2, for example, shows Yes and No, has
    // No as default and answers IDNO.
    const struct {
        UINT style;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::Icon icon;
        int defaultId;
    } cases[] = {
        {MB_OK, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::NoIcon, IDOK},
        {MB_OKCANCEL | MB_ICONQUESTION, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok,
         QMessageBox::Question, IDOK},
        {MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
         QMessageBox::Warning, IDNO},
        {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::Cancel, QMessageBox::Question, IDCANCEL},
        {MB_RETRYCANCEL | MB_ICONERROR | MB_DEFBUTTON2, QMessageBox::Retry | QMessageBox::Cancel,
         QMessageBox::Cancel, QMessageBox::Critical, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_ICONINFORMATION | MB_DEFBUTTON2,
         QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Retry, QMessageBox::Information,
         IDRETRY},
        // A default button beyond the set falls back to the first, as on Windows.
        {MB_OK | MB_DEFBUTTON3, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::NoIcon, IDOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // Capturing by reference is fine here: the action runs inside the messageBox call below,
        // while the row still exists.
        whenShown<QMessageBox>([&](QMessageBox& box) {
            EXPECT_EQ(box.windowTitle(), "Warning");
            EXPECT_EQ(box.text(), "Delete 'p10'?");
            EXPECT_EQ(box.standardButtons(), c.buttons);
            EXPECT_EQ(box.icon(), c.icon);
            ASSERT_NE(box.defaultButton(), nullptr);
            EXPECT_EQ(box.standardButton(box.defaultButton()), c.defaultButton);
            // Clicking ends the dialog's event loop, which lets messageBox return the id of this
            // button.
            box.defaultButton()->click();
        });
        EXPECT_EQ(m_prompts.messageBox("Delete 'p10'?", "Warning", c.style), c.defaultId);
    }
}

TEST_F(QtPrompts, MessageBoxAnswersAButtonOtherThanTheDefaultAndShowsTextAsItStands)
{
    // The angle brackets would be read as a tag if the text were taken for rich text, hence the
    // check for plain text. The line end passed as \r\n must arrive as \n.
    whenShown<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.text(), "Failed to locate CheckSyntax in <Vq7SynChk.dll>.\n");
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        box.button(QMessageBox::No)->click();
    });
    EXPECT_EQ(m_prompts.messageBox("Failed to locate CheckSyntax in <Vq7SynChk.dll>.\r\n", "Error",
                                   MB_YESNOCANCEL | MB_ICONERROR),
              IDNO);
}

TEST_F(QtPrompts, WaitCursorsNestAndPromptsShowTheArrow)
{
    {
        // Both find the fixture's service, as it is the current one.
        platform::WaitCursor outer;
        platform::WaitCursor inner;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        whenShown<QMessageBox>([](QMessageBox& box) {
            // The prompt has to cover the wait cursor with an arrow while it is open, although two
            // wait cursors are still active.
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
            box.defaultButton()->click();
        });
        m_prompts.messageBox("Done", "Message", MB_OK);
        // Closing the prompt must uncover the wait cursor again, not end it.
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    // Null means that no override is left: both ends took back what their begins had set.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // An end without a begin leaves a cursor set by someone else.
    QApplication::setOverrideCursor(Qt::CrossCursor);
    m_prompts.endWaitCursor();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    // Removes the test's own cross cursor, which would otherwise stay set for the tests that
    // follow.
    QApplication::restoreOverrideCursor();
}

TEST_F(QtPrompts, OpenFileDialogShowsTheRequestAndLeavesTheChosenFolderCurrent)
{
    // The file has to exist, since the dialog is opened for existing files only.
    const std::filesystem::path program = m_folder.write("Robot1/MAIN.PRG", "");
    FileDialogRequest request;
    request.title = "Workpiece - Files";
    request.filter = "LOMAR Files (*.prg;*.mod;*.sys)|*.prg; *.mod; *.sys|All Files (*.*)|*.*||";
    request.initialFolder = program.parent_path().string();
    // OFN_NOCHANGEDIR is absent, so choosing a file makes its folder the current one.
    request.flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Workpiece - Files");
        EXPECT_EQ(dialog.nameFilters(), QStringList({"LOMAR Files (*.prg *.mod *.sys)", "All Files (*)"}));
        EXPECT_EQ(dialog.directory().absolutePath().toStdString(), program.parent_path().string());
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        // Names must match regardless of case, as on Windows: MAIN.PRG has to appear under the
        // filter *.prg.
        EXPECT_FALSE(dialog.filter() & QDir::CaseSensitive);
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        dialog.selectFile(QString::fromStdString(program.string()));
        // QFileDialog makes accept protected while QDialog has it public. The cast gets past that,
        // and as the method is virtual, the file dialog's own version still runs.
        static_cast<QDialog&>(dialog).accept();
    });

    EXPECT_EQ(m_prompts.openFileDialog(request), program.string());
    EXPECT_EQ(std::filesystem::current_path(), program.parent_path());
}

TEST_F(QtPrompts, SaveFileDialogAddsTheDefaultExtensionAndAsksBeforeOverwritingOnlyWhenTold)
{
    FileDialogRequest request;
    request.filter = "Configuration Files (*.cfg)|*.cfg|";
    // A whole filter string in place of an extension: the suffix cfg has to be found in its
    // pattern *.cfg.
    request.defaultExtension = request.filter;
    request.initialFolder = m_folder.path().string();
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR;
    whenShown<QFileDialog>([](QFileDialog& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(dialog.defaultSuffix(), "cfg");
        // Typed without an extension, so the default suffix completes it to Station.cfg.
        dialog.selectFile("Station");
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_EQ(m_prompts.saveFileDialog(request), (m_folder.path() / "Station.cfg").string());
    // OFN_NOCHANGEDIR was given, so the folder stays as it was although a file was chosen.
    EXPECT_EQ(std::filesystem::current_path(), m_startFolder);

    // Without OFN_OVERWRITEPROMPT the dialog must not ask before replacing a file.
    request.flags = OFN_HIDEREADONLY;
    whenShown<QFileDialog>([](QFileDialog& dialog) {
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        dialog.reject();
    });
    EXPECT_EQ(m_prompts.saveFileDialog(request), std::nullopt);
}

// Without a printer the print goes to a PDF file, proposed beside the program's file and named after it: the
// graphic window names its program by its caption, the file's path and its marks.
TEST_F(QtPrompts, APdfInPlaceOfAPrinterIsProposedBesideTheDocumentsFile)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed: the print dialog offers it";
    const std::filesystem::path program = m_folder.write("Robot1/DOOR.PRG", "");
    // The dialog is rejected after the checks, so no PDF is chosen and printDialog gives no
    // target.
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog.directory().absolutePath().toStdString(), program.parent_path().string());
        ASSERT_FALSE(dialog.selectedFiles().isEmpty());
        EXPECT_EQ(dialog.selectedFiles().front().toStdString(), (program.parent_path() / "DOOR.pdf").string());
        dialog.reject();
    });
    // The document name is a path followed by a mark. The mark must be dropped and the extension
    // replaced: "DOOR.PRG *" leads to DOOR.pdf in the same folder.
    EXPECT_FALSE(m_prompts.printDialog(program.string() + " *"));
}

TEST_F(QtPrompts, InputDialogAnswersTheAcceptedTextOrNothingWhenCancelled)
{
    whenShown<QInputDialog>([](QInputDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Create Movement");
        EXPECT_EQ(dialog.labelText(), "New Module:");
        EXPECT_EQ(dialog.textValue(), "M1");
        // The letter outside ASCII shows that the text survives the way from Qt's string to
        // std::string.
        dialog.setTextValue("Lackierung\u00E4");
        dialog.accept();
    });
    EXPECT_EQ(m_prompts.inputDialog("Create Movement", "New Module:", "M1"), "Lackierung\u00E4");

    whenShown<QInputDialog>([](QInputDialog& dialog) { dialog.reject(); });
    // Cancelling gives no value, not the initial text M1 and not an empty string.
    EXPECT_EQ(m_prompts.inputDialog("Create Movement", "New Module:", "M1"), std::nullopt);
}
