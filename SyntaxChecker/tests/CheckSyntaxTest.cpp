/*
 * Drives the syntax checker through its shared library and compares the returned status, the
 * compile log and the captured output. Most tests build a CheckerLibrary and a ProgramFolder and
 * pass both to check(), which sets the program path before it starts the check. The program path
 * lives inside the loaded library, so it carries over from one check to the next until it is set
 * again or the library is unloaded. The log is read from the folder's Temp directory, which is why
 * a test that wants a clean log takes a new ProgramFolder.
 */
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "SyntaxChecker/tests/TestTask.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The library as the main program uses it: loaded by name, its two exports bound by name, a program path holding
// the message files and the Temp folder, and the compile log read back.

namespace vq7 {
namespace {

namespace fs = std::filesystem;
using testing_support::captured_stdout;

// These are pinned as plain numbers, as a caller of the library sees them, so a renumbering inside
// the checker fails here.
constexpr int STATUS_NO_TEXTS = -3;
constexpr int STATUS_HEADER_SYNTAX = -1042;
constexpr int STATUS_NOT_CURRENT_VERSION = -1099;
constexpr int STATUS_SYNTAX = -1202;
constexpr int STATUS_FILE_NOT_FOUND = -1203;
constexpr int STATUS_LOG_NOT_OPENED = -1204;
constexpr int STATUS_PARSER_STACK_FULL = -1208;

std::string checkSyntaxFixture(const std::string& name)
{
    return ::testing_support::BuildFolders::inSources(CHECK_SYNTAX_TEST_DATA) + "/" + name;
}

// Loads the library for the lifetime of the object and binds its two exports. The function
// pointers are valid only until the destructor closes the handle.
class CheckerLibrary {
public:
    CheckerLibrary()
    {
        const std::string path = ::testing_support::BuildFolders::programFolder() + "/libVq7SynChk.so";
        // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a check;
        // RTLD_LOCAL keeps the library's symbols from being offered to libraries loaded later.
        m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(m_handle, nullptr) << dlerror();
        setProgramPath = reinterpret_cast<int (*)(const char*)>(dlsym(m_handle, "SetProgramPath"));
        checkSyntax = reinterpret_cast<int (*)(const char*)>(dlsym(m_handle, "CheckSyntax"));
        EXPECT_NE(setProgramPath, nullptr);
        EXPECT_NE(checkSyntax, nullptr);
    }
    ~CheckerLibrary() { dlclose(m_handle); }
    // A copy would close the same handle a second time.
    CheckerLibrary(const CheckerLibrary&) = delete;
    CheckerLibrary& operator=(const CheckerLibrary&) = delete;

    int (*setProgramPath)(const char*) = nullptr;
    int (*checkSyntax)(const char*) = nullptr;

private:
    void* m_handle = nullptr;
};

// A program path with links to the two message files and a Temp folder, below a folder of the given depth.
class ProgramFolder {
public:
    explicit ProgramFolder(size_t minimumLength = 0)
    {
        m_path = m_root.path();
        // Each round adds a separator and at most 40 characters, which keeps every component well
        // within the file system's limit for one name. With 266 characters reached and 300 wanted,
        // the last component gets min(40, 300 - 266 + 1) = 35 characters and the path ends at 302.
        // A minimum of 0 adds nothing.
        while (m_path.string().size() < minimumLength)
            m_path /= std::string(std::min<size_t>(40, minimumLength - m_path.string().size() + 1), 'p');
        fs::create_directories(m_path / "Temp");
        // Because these are links, a test can remove one from its folder and leave the file in the
        // build's program folder alone.
        for (const char* name : {"pgmbtn.eng", "rlb.eng"})
            fs::create_symlink(fs::path(::testing_support::BuildFolders::programFolder()) / name, m_path / name);
    }

    std::string path() const { return m_path.string(); }
    fs::path log() const { return m_path / "Temp" / "pgmcpl1.log"; }
    std::string write(const std::string& name, const std::string& text) const
    {
        // The temporary stream is destroyed at the end of this statement, so the text is flushed
        // and the file closed before a check opens it.
        std::ofstream(m_path / name, std::ios::binary) << text;
        return (m_path / name).string();
    }

    // A log that does not exist gives an empty vector, just like an empty log; tests that care
    // about the difference ask fs::exists or fs::file_size as well.
    std::vector<std::string> logLines() const
    {
        std::ifstream file(log());
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }

private:
    ::testing_support::TemporaryFolder m_root;
    fs::path m_path;
};

struct CheckResult {
    int status;
    std::string output;
};

// The program path is set on every call, since tests use one library with several folders. The
// status is stored from inside the captured call, so one run yields both the status and the
// output.
CheckResult check(CheckerLibrary& library, const ProgramFolder& folder, const std::string& file)
{
    CheckResult result{};
    library.setProgramPath(folder.path().c_str());
    result.output = captured_stdout([&] { result.status = library.checkSyntax(file.c_str()); });
    return result;
}

TEST(CheckSyntax, AProgramOfThreeModulesReturnsZeroLeavesAnEmptyLogAndFreesTheWholeHeap)
{
    // Declared before the library, the variable is set when the library is loaded and is restored
    // only after it is closed.
    const ::testing_support::ScopedEnvironmentVariable debugOutput("VQ7SYNCHK_DEBUG", "1");
    CheckerLibrary library;
    ProgramFolder folder;
    const CheckResult result = check(library, folder, checkSyntaxFixture("three_modules.prg"));
    EXPECT_EQ(result.status, 0);
    ASSERT_TRUE(fs::exists(folder.log()));
    EXPECT_EQ(fs::file_size(folder.log()), 0u) << ::testing_support::TemporaryFolder::read(folder.log());
    EXPECT_NE(result.output.find("\nTask 1 configured"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("\nTask 1 freed"), std::string::npos) << result.output;
    // Both differences must be zero: the first shows that all memory came back, the second that
    // the free space is no more fragmented than before.
    EXPECT_NE(result.output.find("Free heap diff after last pgm_free: +0,\n  number of holes diff: +0."),
              std::string::npos)
        << result.output;
}

// The task and heap bookkeeping is for whoever works on the checker: a user's check writes none of it.
TEST(CheckSyntax, TheTaskAndHeapLinesAreWrittenOnlyWhenAsked)
{
    // The cast gives both list elements one type; a bare nullptr beside a string literal would not
    // let the compiler deduce the list.
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        const ::testing_support::ScopedEnvironmentVariable debugOutput("VQ7SYNCHK_DEBUG", value);
        CheckerLibrary library;
        ProgramFolder folder;
        const CheckResult result = check(library, folder, checkSyntaxFixture("three_modules.prg"));
        EXPECT_EQ(result.status, 0);
        for (const char* line : {"State change for task", "configured", "freed", "Free heap diff"})
            EXPECT_EQ(result.output.find(line), std::string::npos) << line << " in " << result.output;
    }
}

// The whole log is compared, so an additional message fails a case as much as a missing one. The
// version error shows that a check can fail with its status alone and no line in the log.
TEST(CheckSyntax, SyntaxAndHeaderErrorsGiveTheirStatusAndTheirPassLog)
{
    const struct {
        const char* file;
        int status;
        std::vector<std::string> log;
    } cases[] = {
        {"missing_semicolon.prg", STATUS_SYNTAX, {"E, line = 4, column = 5: Expected ';'"}},
        {"version_two.prg", STATUS_NOT_CURRENT_VERSION, {}},
        {"german_header.prg", 0, {}},
    };
    CheckerLibrary library;
    for (const auto& c : cases) {
        ProgramFolder folder;
        EXPECT_EQ(check(library, folder, checkSyntaxFixture(c.file)).status, c.status) << c.file;
        EXPECT_EQ(folder.logLines(), c.log) << c.file;
    }
}

TEST(CheckSyntax, AHeaderErrorStopsBeforeTheTaskPass)
{
    CheckerLibrary library;
    ProgramFolder folder;
    EXPECT_EQ(check(library, folder, checkSyntaxFixture("bad_header.prg")).status, STATUS_HEADER_SYNTAX);
    const std::vector<std::string> lines = folder.logLines();
    // Without this the loop below would pass on an empty log.
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines)
        EXPECT_NE(line.find("line = 3,"), std::string::npos) << line;
}

// The program uses an undeclared type, variable, procedure and label and adds a number to a
// string, yet each statement is well formed. The check must therefore return 0. fs::file_size
// throws when the file is absent, so the last line also proves that the log was made.
TEST(CheckSyntax, UnknownNamesAndTypeErrorsAreNotReported)
{
    CheckerLibrary library;
    ProgramFolder folder;
    const std::string file = folder.write("names.prg", "MODULE Main\n"
                                                      "  VAR nosuchtype t;\n"
                                                      "  PROC main()\n"
                                                      "    unknown := \"text\" + 1;\n"
                                                      "    NoSuchProc \\Flag, t.nothing, list{3};\n"
                                                      "    GOTO nowhere;\n"
                                                      "  ENDPROC\n"
                                                      "ENDMODULE\n");
    EXPECT_EQ(check(library, folder, file).status, 0);
    EXPECT_EQ(fs::file_size(folder.log()), 0u);
}

// Error recovery makes a run of operators after an empty aggregate into a chain of untyped aggregates; each
// operator costs the same, however long the run (a check once doubled its work per operator).
TEST(CheckSyntax, ARunOfOperatorsAfterAnEmptyAggregateIsReportedOperatorByOperator)
{
    // The run has to be longer than the log's limit of 100 messages for the closing line to
    // appear.
    constexpr int kDashes = 200;
    CheckerLibrary library;
    ProgramFolder folder;
    const std::string file =
        folder.write("dashes.prg", "MODULE m\nVAR num a:=1;\nnum c[]" + std::string(kDashes, '-') + "\n");
    EXPECT_EQ(check(library, folder, file).status, STATUS_SYNTAX);
    const std::vector<std::string> lines = folder.logLines();
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0], "E, line = 3, column = 1: Expected 'trap'");
    EXPECT_EQ(lines[1], "E, line = 3, column = 7: Expected num");
    // The text before the run takes columns 1 to 7, so the dashes fill columns 8 to 207 and column
    // 106 is the 99th dash. The messages stop there although 101 more dashes follow.
    EXPECT_EQ(lines.back(), "E, line = 3, column = 106: Further messages suppressed");
}

// A check does not link, so data too large for any heap is no error of its own; it must end at once, with the
// heap whole, however many elements the array has.
TEST(CheckSyntax, ArraysBeyondTheHeapEndWithAStatusAndLeaveTheHeapWhole)
{
    const ::testing_support::ScopedEnvironmentVariable debugOutput("VQ7SYNCHK_DEBUG", "1");
    CheckerLibrary library;
    // The element counts are 2^29, 2^44 and 2^33. The first already needs 2^31 bytes at four bytes
    // a number, one more than a signed 32-bit size can hold; the other two counts do not fit 32
    // bits themselves.
    for (const char* dimensions : {"8388608, 64", "4194304, 4194304", "2048, 2048, 2048"}) {
        ProgramFolder folder;
        const std::string file = folder.write(
            "big.prg", "MODULE Big\n  VAR num a{" + std::string(dimensions) + "};\nENDMODULE\n");
        const CheckResult result = check(library, folder, file);
        EXPECT_EQ(result.status, 0) << dimensions;
        EXPECT_TRUE(folder.logLines().empty()) << dimensions;
        EXPECT_NE(result.output.find("Free heap diff after last pgm_free: +0,"), std::string::npos) << result.output;
    }
}

// One thing is taken away in each block: a message file, the source, the log's folder. Each has
// its own status, and in none of them may a log be left behind.
TEST(CheckSyntax, MissingFilesAndFoldersGiveTheirStatusAndNoLog)
{
    CheckerLibrary library;
    {
        ProgramFolder folder;
        fs::remove(fs::path(folder.path()) / "rlb.eng");
        const CheckResult result = check(library, folder, checkSyntaxFixture("three_modules.prg"));
        EXPECT_EQ(result.status, STATUS_NO_TEXTS);
        EXPECT_NE(result.output.find("tx_load failed for the file " + folder.path() + "/rlb.eng"), std::string::npos)
            << result.output;
        EXPECT_FALSE(fs::exists(folder.log()));
    }
    {
        ProgramFolder folder;
        EXPECT_EQ(check(library, folder, folder.path() + "/absent.prg").status, STATUS_FILE_NOT_FOUND);
        EXPECT_FALSE(fs::exists(folder.log()));
    }
    {
        ProgramFolder folder;
        // fs::remove deletes a directory only when it is empty, which Temp still is because no
        // check has run in this folder.
        fs::remove(fs::path(folder.path()) / "Temp");
        EXPECT_EQ(check(library, folder, checkSyntaxFixture("three_modules.prg")).status, STATUS_LOG_NOT_OPENED);
        EXPECT_FALSE(fs::exists(folder.log()));
    }
}

TEST(CheckSyntax, BeforeAProgramPathIsSetNothingIsRead)
{
    CheckerLibrary library;
    // The export is called directly because check() would set a program path first. The library
    // must also have been unloaded by earlier tests in the same process, or their path would still
    // be set.
    const CheckResult result{library.checkSyntax(checkSyntaxFixture("three_modules.prg").c_str()), ""};
    EXPECT_EQ(result.status, STATUS_NO_TEXTS);
    // The result is one more than the length of the path: 12 characters give 13.
    EXPECT_EQ(library.setProgramPath("/some/folder"), static_cast<int>(std::string("/some/folder").size()) + 1);
}

// A failing check, a good one and a failing one follow each other in the same folder, so a line
// left over from the previous check would show up in the next log. The inner scope closes the
// library before it is loaded again.
TEST(CheckSyntax, EveryCheckLeavesOnlyItsOwnLogAlsoAfterTheLibraryIsLoadedAgain)
{
    const ::testing_support::ScopedEnvironmentVariable debugOutput("VQ7SYNCHK_DEBUG", "1");
    ProgramFolder folder;
    {
        CheckerLibrary library;
        EXPECT_EQ(check(library, folder, checkSyntaxFixture("missing_semicolon.prg")).status, STATUS_SYNTAX);
        EXPECT_EQ(folder.logLines().size(), 1u);
        EXPECT_EQ(check(library, folder, checkSyntaxFixture("three_modules.prg")).status, 0);
        EXPECT_TRUE(folder.logLines().empty());
        EXPECT_EQ(check(library, folder, checkSyntaxFixture("missing_semicolon.prg")).status, STATUS_SYNTAX);
    }
    CheckerLibrary library;
    const CheckResult result = check(library, folder, checkSyntaxFixture("three_modules.prg"));
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(folder.logLines().empty());
    EXPECT_NE(result.output.find("Free heap diff after last pgm_free: +0,"), std::string::npos) << result.output;
}

TEST(CheckSyntax, LongProgramPathsWork)
{
    CheckerLibrary library;
    ProgramFolder folder(300);
    // Makes sure the folder really reached the length; with a short path the test would prove
    // nothing.
    ASSERT_GE(folder.path().size(), 300u);
    EXPECT_EQ(check(library, folder, checkSyntaxFixture("three_modules.prg")).status, 0);
    EXPECT_TRUE(fs::exists(folder.log()));
}

TEST(CheckSyntax, BadInputEndsWithAStatus)
{
    std::string garbage;
    // The factor 7919 is odd, so the bytes run through all 256 values, zero included, before they
    // repeat; the sequence starts 13, 252. The largest product stays far below the int limit.
    for (int i = 0; i < 20000; ++i)
        garbage.push_back(static_cast<char>((i * 7919 + 13) % 256));
    std::string longChain = "MODULE Main\n  PROC main()\n    x := 1";
    // Starting at 1 adds 199999 terms to the one already there, which makes 200000 operands.
    for (int i = 1; i < 200000; ++i)
        longChain += " + 1";
    longChain += ";\n  ENDPROC\nENDMODULE\n";
    std::string deepNesting = "MODULE Main\n  PROC main()\n    x := " + std::string(200000, '(') + "1" +
                              std::string(200000, ')') + ";\n  ENDPROC\nENDMODULE\n";
    // The flat chain must pass while parentheses of the same count must end with the parser's own
    // stack status: only nesting has to be held open until the closing side is read.
    const struct {
        const char* name;
        const std::string* text;
        int status;
    } cases[] = {
        {"garbage.prg", &garbage, STATUS_SYNTAX},
        {"chain.prg", &longChain, 0},
        {"nesting.prg", &deepNesting, STATUS_PARSER_STACK_FULL},
    };
    CheckerLibrary library;
    for (const auto& c : cases) {
        ProgramFolder folder;
        EXPECT_EQ(check(library, folder, folder.write(c.name, *c.text)).status, c.status) << c.name;
    }
    ProgramFolder folder;
    // A single component of 4000 characters is longer than Linux file systems commonly allow for a
    // name, so no message file can be opened below it and the check ends before it reads the
    // source.
    const std::string tooLong = folder.path() + "/" + std::string(4000, 'q');
    library.setProgramPath(tooLong.c_str());
    EXPECT_EQ(library.checkSyntax(checkSyntaxFixture("three_modules.prg").c_str()), STATUS_NO_TEXTS);
}

} // namespace
} // namespace vq7
