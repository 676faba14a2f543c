/*
 * These tests run the mirror command end to end with scripted answers in place of the user. The
 * fixture links a library into a temporary program folder, and run() builds a command on that
 * folder, hands it fixed dialog parameters and collects its trace lines. With the fake library the
 * output file is the list of calls made, so a test can compare their order and arguments as text;
 * one test uses the real library instead. Answers must be queued before run(), in the order the
 * command asks for them.
 */
#include "Applications/Kelvane/document/CDlgMirror.h"
#include "Applications/Kelvane/document/CMirrorCommand.h"
#include "Platform/App/CWinApp.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/LomarOp/LomarOpClient.h"

#include "Applications/Kelvane/document/tests/TestApplication.h"

#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using kelvane::CMirrorCommand;
using kelvane::MirrorParameters;

const std::filesystem::path programFolder = testing_support::BuildFolders::programFolder();
const std::filesystem::path fakeLibraries = testing_support::BuildFolders::inBuild(KELVANE_FAKE_LIBRARIES);
const std::filesystem::path doorProgram = std::filesystem::path(testing_support::BuildFolders::inSources(KELVANE_EXAMPLES)) / "painting" / "DOOR.PRG";

class MirrorCommandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kelvane_testing::EnsureApplication(); }

    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    void TearDown() override { EXPECT_TRUE(prompts.faults().empty()) << prompts.faults().front(); }

    // create_symlink throws if the name already exists, so a test can install one library at most.
    // Each test gets a new fixture and with it a new folder.
    void installLibrary(const std::filesystem::path& library)
    {
        std::filesystem::create_symlink(library, programs.file(CMirrorCommand::libraryFileName));
    }

    // The default stands for a dialog confirmed with plane 1 and offset 25; std::nullopt stands
    // for a cancelled one.
    void run(const std::string& input, std::optional<MirrorParameters> parameters = MirrorParameters{1, 25})
    {
        CMirrorCommand command(
            programs.path(),
            [this, parameters] {
                ++dialogsShown;
                // Counting here shows whether a run got as far as the dialog, even when it ends
                // without a prompt.
                return parameters;
            },
            [this](LONG type, const std::string& line) { traces.push_back(std::to_string(type) + " " + line); });
        command.OnEditMiror(input);
    }

    platform::app::CWinApp app{"KelvaneDocumentTests"};
    platform::ScriptedPromptService prompts;
    testing_support::TemporaryFolder programs;
    testing_support::TemporaryFolder files;
    int dialogsShown = 0;
    std::vector<std::string> traces;
};

TEST_F(MirrorCommandTest, TheInputIsRefusedAsOutputAndTheCallsEndWithMirror)
{
    installLibrary(fakeLibraries / "libFakeLomarOp.so");
    const auto input = files.write("door.prg", "MODULE DOOR\r\nENDMODULE\r\n").string();
    const auto output = files.file("mirrored.prg").string();
    // This differs from the input door.prg only in case. The refusal expected below therefore
    // shows that the names are compared without regard to case, even where the file system tells
    // them apart.
    prompts.answerSaveFileDialog(files.file("DOOR.PRG").string());
    prompts.answerMessageBox(IDOK);
    prompts.answerSaveFileDialog(output);
    prompts.answerMessageBox(IDOK);
    run(input);

    // The fake's FilterClear empties its notes first, so the file holds this run's calls alone.
    // Plane 1 and offset 25 arrive as Mirror(1, 0, 25), with 0 for the reserved argument.
    EXPECT_EQ(testing_support::TemporaryFolder::read(output),
              "FilterClear\nFilterIncludeImmediateData\nFilterIncludeAllAutonamed\nFilterIncludeAllNamed\n"
              "SetInputFileName " + input + "\nSetOutputFileName " + output + "\nMirror(1, 0, 25)\n");
    ASSERT_EQ(prompts.prompts().size(), 4u);
    // One Return on the proposal must not overwrite the original.
    EXPECT_EQ(prompts.prompts()[0].initialText, files.file("door_mirror.prg").string());
    EXPECT_EQ(prompts.prompts()[1].text, "Can not save to input file. Please give the mirrored program a new name");
    EXPECT_EQ(prompts.prompts()[1].caption, "Information");
    EXPECT_EQ(prompts.prompts()[3].text, "Mirroring of " + input + " completed. Output stored in " + output + ".");
    EXPECT_EQ(prompts.prompts()[3].caption, "Information");
    EXPECT_EQ(prompts.prompts()[3].icon, static_cast<UINT>(MB_ICONINFORMATION));
}

TEST_F(MirrorCommandTest, TheOutputIsTheLibrarysOwnForTheSameCall)
{
    installLibrary(programFolder / CMirrorCommand::libraryFileName);
    const auto input = files.write("DOOR.PRG", testing_support::TemporaryFolder::read(doorProgram)).string();
    const auto output = files.file("MIRRORED.PRG").string();
    prompts.answerSaveFileDialog(output);
    prompts.answerMessageBox(IDOK);
    run(input);

    const auto direct = files.file("DIRECT.PRG").string();
    lomarop_client::LomarOpClient library(programFolder / CMirrorCommand::libraryFileName);
    ASSERT_EQ(library.MirrorProgram(1, 25, input, direct), 1);
    EXPECT_EQ(testing_support::TemporaryFolder::read(output), testing_support::TemporaryFolder::read(direct));
    // Without this check, a library that merely copied its input would pass the comparison above.
    EXPECT_NE(testing_support::TemporaryFolder::read(output), testing_support::TemporaryFolder::read(input));
}

TEST_F(MirrorCommandTest, AFailedMirrorIsReportedWithTheOutputFile)
{
    installLibrary(fakeLibraries / "libFakeLomarOp.so");
    const auto input = files.write("door.prg", "MODULE DOOR\r\nENDMODULE\r\n").string();
    const auto output = files.file("mirrored.prg").string();
    prompts.answerSaveFileDialog(output);
    prompts.answerMessageBox(IDOK);
    // The negative offset makes the fake return 0, which the command must report as a failure. The
    // fake still writes its output file before returning.
    run(input, MirrorParameters{0, -5});
    ASSERT_EQ(prompts.prompts().size(), 2u);
    EXPECT_EQ(prompts.prompts()[1].text,
              "Mirroring of " + input + " failed. The output file " + output + " is incomplete.");
}

TEST_F(MirrorCommandTest, CancelAndAnUntitledDocumentEndWithoutAMessage)
{
    installLibrary(fakeLibraries / "libFakeLomarOp.so");
    const auto input = files.write("door.prg", "MODULE DOOR\r\nENDMODULE\r\n").string();
    run(input, std::nullopt);
    run("");
    prompts.answerSaveFileDialog(std::nullopt);
    run(input);
    // The untitled document is counted too, so its empty name ends the command only after the
    // dialog was shown.
    EXPECT_EQ(dialogsShown, 3);
    // Only the third run reaches the save dialog; the other two stop before it.
    EXPECT_EQ(prompts.prompts().size(), 1u);
    EXPECT_EQ(std::filesystem::directory_iterator(files.path())->path().filename(), "door.prg");
}

TEST_F(MirrorCommandTest, AMissingLibraryOrExportIsNamedInTheBoxAndTheTrace)
{
    const std::string library = programs.file(CMirrorCommand::libraryFileName).string();
    prompts.answerMessageBox(IDOK);
    // No library is installed yet. The input need not exist, because both runs end before it is
    // used.
    run("in.prg");
    installLibrary(fakeLibraries / "libFakeLomarOpWithoutFilterClear.so");
    prompts.answerMessageBox(IDOK);
    run("in.prg");

    // The library and its exports are checked before the dialog opens, so the user enters nothing
    // in vain.
    EXPECT_EQ(dialogsShown, 0);
    ASSERT_EQ(prompts.prompts().size(), 2u);
    EXPECT_EQ(prompts.prompts()[0].text, "Failed to locate LomarOp.dll at [" + library + "].");
    EXPECT_EQ(prompts.prompts()[1].text, "Failed to locate FilterClear in LomarOp.dll.");
    EXPECT_EQ(prompts.prompts()[1].caption, "Error");
    // The leading 2 is the trace type that run() puts before the line. The missing export is
    // traced with a program name prefix that the missing library lacks.
    EXPECT_EQ(traces, (std::vector<std::string>{
                          "2 KelvaneDoc::OnEditMiror(): Failed to locate LomarOp.dll at [" + library + "].",
                          "2 Kelvane.exe: KelvaneDoc::OnEditMiror(): Failed to locate FilterClear in LomarOp.dll."}));
}

TEST_F(MirrorCommandTest, TheDialogStartsWithXzAndZeroAndRefusesAnOffsetThatIsNoNumber)
{
    kelvane::CDlgMirror dialog;
    ASSERT_TRUE(dialog.Parameters());
    EXPECT_EQ(dialog.Parameters()->plane, 0);
    EXPECT_EQ(dialog.Parameters()->offset, 0);
    dialog.m_yz->setChecked(true);
    dialog.m_offset->setText("-12.5");
    EXPECT_EQ(dialog.Parameters()->plane, 1);
    EXPECT_EQ(dialog.Parameters()->offset, -12.5);
    dialog.m_offset->setText("twelve");
    prompts.answerMessageBox(IDOK);
    dialog.accept();
    // A new QDialog already has the result Rejected, and a successful accept() would change it to
    // Accepted. The unchanged result shows that "twelve" stopped the dialog from being accepted,
    // with one message box.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(prompts.prompts().size(), 1u);
}

} // namespace
