/*
 * Checks the syntax check end to end: how a line of the compiler's log is split, what a check
 * lists, counts and shows in a box, and how processes sharing a program folder stay apart. The
 * fixture tests put a fake library under the compiler's file name in a temporary folder, run a
 * check there, and compare the frame's records, the traces and the prompts with the expected ones.
 * The process tests instead use the library from the build's program folder and fork, because work
 * folders are named after process ids. Shared state outlives a round of a table, so a round has to
 * renew or measure it before checking.
 */
#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/modeldoc/COutputError.h"
#include "Applications/Kelvane/document/CSyntaxCheck.h"
#include "Applications/Kelvane/document/CompileLogLine.h"
#include "Applications/Kelvane/document/SyntaxCheckWorkFolder.h"
#include "Applications/Kelvane/document/tests/RecordingFrame.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using kelvane::COutputError;
using kelvane::CSyntaxCheck;
using kelvane_testing::RecordingFrame;

const std::filesystem::path checkerProgramFolder = testing_support::BuildFolders::programFolder();
// The KELVANE_ macros here and on the next line are not defined by this code, so the build has to
// supply them.
const std::filesystem::path fakeSyntaxCheckers = testing_support::BuildFolders::inBuild(KELVANE_FAKE_LIBRARIES);
const std::filesystem::path syntaxCheckTestData = testing_support::BuildFolders::inSources(KELVANE_DOCUMENT_TEST_DATA);

using kelvane_testing::note;

// Fixture for checks against a fake library. GoogleTest makes a new fixture for every test, so
// folder, frame, traces and prompts start fresh per test, but not per round of a table inside one
// test.
class FakeCheckerTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The streamed front() is evaluated only when the expectation fails, that is when there is
        // at least one fault, so it is not called on an empty list.
        EXPECT_TRUE(prompts.faults().empty()) << prompts.faults().front();
    }

    // The fake compiler in the temporary program folder, answering status with the prepared log.
    void installFake(const char* fake, int status, const std::string& preparedLog)
    {
        // The fake is renamed to the file name the checker loads, although its messages say
        // Vq7SynChk.dll. copy_file throws if the target already exists, so a second fake needs
        // freshFolder() first.
        std::filesystem::copy_file(fakeSyntaxCheckers / (std::string("lib") + fake + ".so"),
                                   folder().file("libVq7SynChk.so"));
        folder().write("status", std::to_string(status));
        folder().write("prepared.log", preparedLog);
    }

    // Runs one complete check with a new checker and returns its error count; warnings are not in
    // it. What the user would see is left in frame, traces and prompts for the caller to compare.
    int check()
    {
        // The frame is passed for two roles, so what the checker reports through either ends up in
        // the same object. A trace is kept as type, blank and text, for example "2 Failed to
        // locate ...".
        CSyntaxCheck checker(folder().path(), frame, frame, [this](LONG type, const std::string& line) {
            traces.push_back(std::to_string(type) + " " + line);
        });
        const auto saveText = [](const std::string& file, std::string&) {
            // The unnamed stream is destroyed at the end of this statement, so the file is flushed
            // and closed before the checker hears that saving succeeded.
            std::ofstream(file) << "MODULE M\r\nENDMODULE\r\n";
            return true;
        };
        return checker.CheckSyntaxOfProgram({"/programs/P.PRG", "P.PRG", saveText}, true);
    }

    platform::ScriptedPromptService prompts;
    // A new, empty program folder for the next case of a table.
    void freshFolder() { m_folder = std::make_unique<testing_support::TemporaryFolder>(); }
    const testing_support::TemporaryFolder& folder() const { return *m_folder; }

    RecordingFrame frame;
    // Grows with every check of a test; tables that compare it whole clear it first.
    std::vector<std::string> traces;

private:
    // Made at construction, so a test with a single case can call installFake without
    // freshFolder().
    std::unique_ptr<testing_support::TemporaryFolder> m_folder = std::make_unique<testing_support::TemporaryFolder>();
};

TEST(CompileLogLineTest, SplitsTheCompilersLinesAndTellsAPartialOne)
{
    struct Case {
        std::string text;
        bool full;
        std::string kind;
        long line;
        std::string message;
    };
    for (const Case& example : std::vector<Case>{
             {"E, line = 12, column = 3: Expected ';'", true, "E", 12, "Expected ';'"},
             {"  w, line =7, column = 1:   Unused data", true, "w", 7, "Unused data"},
             {"E, line = 12, column = 3 Expected", false, "E", 12, "Not Found"},
             {"E, line 12, column = 3: x", false, "E", -1, "Not Found"},
             {"no comma here", false, "Not Found", -1, "Not Found"},
         }) {
        kelvane::CompileLogLine parsed;
        EXPECT_EQ(kelvane::CompileLogLine::ParseCompileLogLine(example.text, parsed), example.full) << example.text;
        EXPECT_EQ(parsed.kind, example.kind) << example.text;
        EXPECT_EQ(parsed.line, example.line) << example.text;
        EXPECT_EQ(parsed.message, example.message) << example.text;
    }
    EXPECT_EQ(kelvane::CompileLogLine::KindText("f"), "Fatal error");
    EXPECT_EQ(kelvane::CompileLogLine::KindText("S"), "System error");
    EXPECT_EQ(kelvane::CompileLogLine::KindText("I"), "Information");
    // An unknown letter comes back unchanged rather than as an empty text.
    EXPECT_EQ(kelvane::CompileLogLine::KindText("X"), "X");
}

TEST_F(FakeCheckerTest, AnEndedRunListsTheLogsRecordsAndCountsErrorsAndWarnings)
{
    installFake("FakeSyntaxChecker", -1202,
                "W, line = 3, column = 5: Unused data\n"
                "malformed line without a colon, line = 4\n"
                "W, line = 8, column = 1: Unused data\n" +
                    std::string(100000, 'x') + "\n"
                                               "F, line = 9, column = 2: Too many errors\n");
    EXPECT_EQ(check(), 1);
    const std::vector<COutputError> expected{
        note("Checking file: P.PRG"),
        {"/programs/P.PRG", "Warning", 3, "Unused data"},
        {"/programs/P.PRG", "Warning", 8, "Unused data"},
        {"/programs/P.PRG", "Fatal error", 9, "Too many errors"},
        note(""),
        note("P.PRG - 1 error(s), 2 warning(s)"),
    };
    EXPECT_EQ(frame.records, expected);
    // The saved copy of the program must be gone once the check returns.
    EXPECT_FALSE(std::filesystem::exists(CSyntaxCheck::temporaryFile(kelvane::SyntaxCheckWorkFolder::Path())));
}

TEST_F(FakeCheckerTest, AFailedRunAddsItsStatusBeforeTheLog)
{
    for (const auto& [status, text] : std::vector<std::pair<int, std::string>>{
             {-5, "Vq7SynChk.dll: -5 - Unknown error"}, {-3, "Vq7SynChk.dll: -3 - Language files not found(?)"}}) {
        freshFolder();
        installFake("FakeSyntaxChecker", status, "E, line = 1, column = 1: Stop\n");
        EXPECT_EQ(check(), 1);
        // Five records are the opening note, the status, the one error, the empty note and the
        // totals. The frame is not renewed between rounds, so the second round also requires that
        // a check drops the records of the one before. ASSERT ends the test here, before a shorter
        // list could be indexed past its end.
        ASSERT_EQ(frame.records.size(), 5u);
        EXPECT_EQ(frame.records[1], note(text));
        EXPECT_EQ(frame.records[4], note("P.PRG - 1 error(s), 0 warning(s)"));
    }
}

// A compiler that could not open or write its files has a log that tells nothing of the program: no error of
// it counts, and the box says the check could not run.
TEST_F(FakeCheckerTest, ACompilerThatCannotWriteItsFilesFindsNoErrors)
{
    for (const int status : {-1204, -1206}) {
        freshFolder();
        installFake("FakeSyntaxChecker", status, "E, line = 1, column = 1: Half a log\n");
        traces.clear();
        // The prompts of earlier rounds stay in the list, so a round is measured by growth:
        // exactly one more box than before.
        const std::size_t shown = prompts.prompts().size();
        // The answer has to be queued beforehand, because the box opens inside check().
        prompts.answerMessageBox(IDOK);
        EXPECT_EQ(check(), 0) << status;
        const std::string message = "The syntax check cannot run: the compiler could not open or write its files in " +
                                    CSyntaxCheck::temporaryFile(kelvane::SyntaxCheckWorkFolder::Path())
                                        .parent_path()
                                        .string() +
                                    " (Vq7SynChk.dll: " + std::to_string(status) + ")";
        ASSERT_EQ(prompts.prompts().size(), shown + 1);
        EXPECT_EQ(prompts.prompts().back().text, message);
        EXPECT_EQ(prompts.prompts().back().caption, "Error");
        EXPECT_EQ(traces, std::vector<std::string>{"2 " + message});
        // Neither the error in the half log nor the closing totals may follow the opening note.
        EXPECT_EQ(frame.records, std::vector<COutputError>{note("Checking file: P.PRG")});
    }
}

TEST_F(FakeCheckerTest, AnEarlierLogIsNeverShown)
{
    const std::filesystem::path earlierLog = CSyntaxCheck::compileLog(kelvane::SyntaxCheckWorkFolder::Path());
    std::filesystem::create_directories(earlierLog.parent_path());
    std::ofstream(earlierLog) << "E, line = 1, column = 1: From an earlier check\n";
    installFake("FakeSyntaxChecker", -5, "");
    // installFake always writes prepared.log, and even an empty one would be a log of this run.
    // Removing it leaves the earlier log as the only one that could be read; were it read, the
    // count would be 1 and there would be five records instead of four.
    std::filesystem::remove(folder().file("prepared.log"));
    EXPECT_EQ(check(), 0);
    ASSERT_EQ(frame.records.size(), 4u);
    EXPECT_EQ(frame.records[3], note("P.PRG - 0 error(s), 0 warning(s)"));
}

TEST_F(FakeCheckerTest, ALibraryThatCannotRunTheCheckIsNamedInABoxAndTheTrace)
{
    struct Case {
        const char* fake;
        std::string message;
    };
    const std::string atLibrary = "Failed to locate Vq7SynChk.dll at [";
    // A null fake leaves the folder without a library, an empty one puts a text file in its place,
    // and a name installs a library that loads but lacks a function the checker needs.
    for (const Case& example : std::vector<Case>{
             {nullptr, atLibrary},
             {"", atLibrary},
             {"FakeSyntaxCheckerWithoutSetProgramPath", "Failed to locate SetPogramPath in Vq7SynChk.dll.\r\n"},
         }) {
        freshFolder();
        // The path is known only after freshFolder(), so the table holds just the start of the
        // message. For a folder /tmp/a it becomes "Failed to locate Vq7SynChk.dll at
        // [/tmp/a/libVq7SynChk.so]."
        const std::string message = example.message == atLibrary
            ? atLibrary + (folder().path() / "libVq7SynChk.so").string() + "]."
            : example.message;
        if (example.fake && *example.fake)
            installFake(example.fake, 0, "E, line = 1, column = 1: Stop\n");
        else if (example.fake)
            folder().write("libVq7SynChk.so", "no library");
        traces.clear();
        const std::size_t shown = prompts.prompts().size();
        prompts.answerMessageBox(IDOK);
        EXPECT_EQ(check(), 0);
        ASSERT_EQ(prompts.prompts().size(), shown + 1);
        EXPECT_EQ(prompts.prompts().back().text, message);
        EXPECT_EQ(prompts.prompts().back().caption, "Error");
        EXPECT_EQ(traces, std::vector<std::string>{"2 " + message});
        EXPECT_EQ(frame.records, std::vector<COutputError>{note("Checking file: P.PRG")});
    }
}

// Two editors started from one program folder check at the same time, one a program with an error and one
// without: each reads only its own compile log.
TEST(SyntaxCheckProcessesTest, TwoProcessesCheckingAtOnceInOneProgramFolderEachReadTheirOwnLog)
{
    const platform::ScriptedPromptService prompts;
    testing_support::TemporaryFolder programs;
    for (const char* name : {"libVq7SynChk.so", "pgmbtn.eng", "rlb.eng"})
        std::filesystem::create_symlink(checkerProgramFolder / name, programs.file(name));
    const std::string missingSemicolon =
        testing_support::TemporaryFolder::read(syntaxCheckTestData / "MISSING_SEMICOLON.PRG");
    const std::string correct = "MODULE M\r\n  PROC main()\r\n    WaitTime 1;\r\n  ENDPROC\r\nENDMODULE\r\n";
    // Sums the errors of 20 checks, so that the two processes overlap many times. The program with
    // the missing semicolon has to give 20 in all and the correct one 0; a log read from the other
    // process would shift one of the sums.
    const auto errorsOfChecks = [&programs](const std::string& text) {
        int errors = 0;
        for (int round = 0; round < 20; ++round) {
            RecordingFrame frame;
            CSyntaxCheck checker(programs.path(), frame, frame, [](LONG, const std::string&) {});
            const auto saveText = [&text](const std::string& file, std::string&) {
                return static_cast<bool>(std::ofstream(file) << text);
            };
            errors += checker.CheckSyntaxOfProgram({"P.PRG", "P.PRG", saveText}, true);
        }
        return errors;
    };

    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    // The child reports through its exit status, since its expectations would not reach the
    // parent's results. _exit skips destructors and exit handlers, so the child neither cleans up
    // the objects it shares with the parent nor goes on to the remaining tests.
    if (child == 0)
        ::_exit(errorsOfChecks(missingSemicolon) == 20 ? 0 : 1);
    EXPECT_EQ(errorsOfChecks(correct), 0);
    EXPECT_EQ(testing_support::ChildProcess::waitForExit(child, std::chrono::seconds(60)), 0);
    std::error_code ignored;
    // Having left through _exit, the child may leave its work folder behind, so it is removed by
    // name here. The error code keeps a failed removal from throwing.
    std::filesystem::remove_all(
        kelvane::SyntaxCheckWorkFolder::Path().parent_path() / ("synchk-" + std::to_string(child)), ignored);
}

// A killed editor cannot remove its work folder: the next one to check does, and one of a running editor stays.
TEST(SyntaxCheckProcessesTest, WorkFoldersOfEndedEditorsGoAtTheNextCheckAndATerminatedEditorTakesItsOwn)
{
    const std::filesystem::path runtime = kelvane::SyntaxCheckWorkFolder::Path().parent_path();
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    // Waiting also reaps the child, so its id no longer belongs to a process when the folder named
    // after it is made.
    ASSERT_EQ(testing_support::ChildProcess::waitForExit(ended), 0);
    const std::filesystem::path endedFolder = runtime / ("synchk-" + std::to_string(ended));
    // The parent of the test process serves as a running editor: its id belongs to another live
    // process, so the folder must survive the cleanup.
    const std::filesystem::path runningFolder = runtime / ("synchk-" + std::to_string(::getppid()));
    std::filesystem::create_directories(endedFolder / "Temp");
    std::filesystem::create_directories(runningFolder);

    const pid_t editor = testing_support::ChildProcess::forkWaitingAfter(
        [] { kelvane::SyntaxCheckWorkFolder::Prepare(checkerProgramFolder); });
    ASSERT_GT(editor, 0);
    const std::filesystem::path editorFolder = runtime / ("synchk-" + std::to_string(editor));
    EXPECT_TRUE(std::filesystem::exists(editorFolder / "Temp"));
    EXPECT_FALSE(std::filesystem::exists(endedFolder));
    EXPECT_TRUE(std::filesystem::exists(runningFolder));
    ::kill(editor, SIGTERM);
    // An empty result, unlike the 0 above, means there was no exit code: the editor removes its
    // folder but still ends by the signal.
    EXPECT_EQ(testing_support::ChildProcess::waitForExit(editor), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(editorFolder));
    // Nothing else removes this folder, as its process has no part in the check.
    std::filesystem::remove(runningFolder);
}

} // namespace
