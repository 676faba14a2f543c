/*
 * Runs one syntax check from the program text to the counted errors: it prepares a work folder,
 * saves the text to a temporary file there, lets the compiler library check that file and turns
 * the compiler's log into output window records. A step that cannot be done ends the check with a
 * message box and the result 0. The work folder, the show flag and m_ran are members that
 * CheckSyntaxOfProgram sets and its helpers use, so an object handles one check at a time.
 */
#include "Applications/Kelvane/document/CSyntaxCheck.h"

#include "Applications/Kelvane/modeldoc/COutputError.h"
#include "Applications/Kelvane/document/CompileLogLine.h"
#include "Applications/Kelvane/modeldoc/IFrameBars.h"
#include "Applications/Kelvane/modeldoc/IOutputWindow.h"
#include "Applications/Kelvane/document/StatusBarMessage.h"
#include "Applications/Kelvane/document/SyntaxCheckWorkFolder.h"
#include "Applications/Kelvane/document/SyntaxCheckerClient.h"
#include "Platform/Ui/BackgroundWork.h"
#include "Platform/Ui/PromptService.h"
#include "Platform/Ui/WaitCursor.h"
#include "Shared/Trace/TraceMessage.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <system_error>

namespace kelvane {

namespace {

constexpr LONG syntaxCheckTraceError = 2;
constexpr const char* traceFormat = "KelvaneDoc::CheckSyntaxOfProgram(bool bOutputWindow): %s";
constexpr const char* cannotRun = "The syntax check cannot run: ";
// The compiler's statuses for a file of its work folder that it could not open, or not write whole: its log
// then tells nothing about the program.
constexpr int compilerFileNotOpened = -1204;
constexpr int compilerWriteFailed = -1206;
// The compiler's status for a program with syntax errors.
constexpr int compilerSyntaxErrors = -1202;

// The text goes in front of the formatted numbers, although the pattern is the first parameter: "
// - %d error(s), %d warning(s)" with "Main", 2 and 1 gives "Main - 2 error(s), 1 warning(s)". The
// text is not part of the pattern, so a percent sign in a title does no harm.
std::string format(const char* pattern, const std::string& text, int first = 0, int second = 0)
{
    char buffer[64];
    // snprintf returns the length it needed, even when it cut the text: for 70 characters the
    // buffer holds 63 and the terminator, hence the limit below. A negative length, an error, adds
    // nothing.
    const int length = std::snprintf(buffer, sizeof buffer, pattern, first, second);
    std::string result(buffer, length > 0 ? std::min<std::size_t>(length, sizeof buffer - 1) : 0);
    return text + result;
}

} // namespace

CSyntaxCheck::CSyntaxCheck(std::filesystem::path programFolder, IOutputWindow& output, IFrameBars& bars,
                           TraceSink trace)
    : m_programFolder(std::move(programFolder))
    , m_output(output)
    , m_bars(bars)
    , m_trace(std::move(trace))
{
    // Filled here so that fail can call the sink without testing it.
    if (!m_trace)
        m_trace = [](LONG type, const std::string& line) { kvshared::TraceMessage(type, traceFormat, line.c_str()); };
}

std::filesystem::path CSyntaxCheck::temporaryFile(const std::filesystem::path& workFolder)
{
    return workFolder / "Temp" / "Vq7SynChk.tmp";
}

std::filesystem::path CSyntaxCheck::compileLog(const std::filesystem::path& workFolder)
{
    // The removal before the compiler runs and the reading afterwards both take the path from
    // here, so they meet the same file.
    return workFolder / "Temp" / "pgmcpl1.log";
}

void CSyntaxCheck::addRecord(const std::string& file, const std::string& kind, long line, const std::string& text)
{
    m_output.AddSyntaxError(std::make_unique<COutputError>(COutputError{file, kind, line, text}), m_show);
}

void CSyntaxCheck::fail(const std::string& message)
{
    m_trace(syntaxCheckTraceError, message);
    platform::PromptService::current().messageBox(message, "Error", MB_OK | MB_ICONSTOP);
}

int CSyntaxCheck::CheckSyntaxOfProgram(const Document& document, bool show)
{
    // Set before the first record, because addRecord passes it on with each one.
    m_show = show;
    const platform::WaitCursor waiting;
    const StatusBarMessage checking(m_bars, "Checking syntax of " + document.title + "...");
    // Records name the program itself, not the temporary file the compiler reads.
    const std::string file = document.pathName.empty() ? document.title : document.pathName;
    m_output.ClearSyntaxErrors();
    addRecord("", "", -1, "Checking file: " + document.title);

    try {
        m_workFolder = SyntaxCheckWorkFolder::Prepare(m_programFolder);
    } catch (const std::exception& error) {
        fail(std::string("Failed to prepare the work folder of the syntax check: ") + error.what());
        return 0;
    }
    const std::filesystem::path temporary = temporaryFile(m_workFolder);
    // With an error code remove does not throw; a file that is not there, as on a first check, is
    // no failure.
    std::error_code ignored;
    // A check that fails early must not show, or let a save judge by, an earlier check's messages.
    std::filesystem::remove(compileLog(m_workFolder), ignored);
    std::string reason;
    if (!document.saveText(temporary.string(), reason)) {
        // Takes away what a failed save may have left, before the message box waits for the user.
        std::filesystem::remove(temporary, ignored);
        fail(cannotRun + reason);
        return 0;
    }
    // runCompiler returns 0 also when it gives up early, so the status alone cannot tell whether
    // the compiler ran.
    m_ran = false;
    const int status = runCompiler(temporary.string());
    // Removed before the status is judged, so that each way out below leaves no copy of the
    // program behind.
    std::filesystem::remove(temporary, ignored);
    if (!m_ran)
        return 0;
    if (status == compilerFileNotOpened || status == compilerWriteFailed) {
        fail(std::string(cannotRun) + "the compiler could not open or write its files in " +
             temporary.parent_path().string() + format(" (Vq7SynChk.dll: %d)", "", status));
        return 0;
    }
    // Syntax errors are an ordinary outcome that the log itself lists. Another negative status
    // gets a record of its own, and the log is still read.
    if (status < 0 && status != compilerSyntaxErrors)
        addStatusRecord(status);
    const Counts counts = readCompileLog(file);
    addRecord("", "", -1, "");
    addRecord("", "", -1, format(" - %d error(s), %d warning(s)", document.title, counts.errors, counts.warnings));
    return counts.errors;
}

int CSyntaxCheck::runCompiler(const std::string& temporary)
{
    const std::filesystem::path library = m_programFolder / SyntaxCheckerClient::libraryFileName;
    const SyntaxCheckerClient client(library);
    if (!client.IsLoaded()) {
        fail("Failed to locate Vq7SynChk.dll at [" + library.string() + "].");
        return 0;
    }
    if (!client.HasExport("SetProgramPath")) {
        fail("Failed to locate SetPogramPath in Vq7SynChk.dll.\r\n");
        return 0;
    }
    client.SetProgramPath(m_workFolder.string());
    if (!client.HasExport("CheckSyntax")) {
        fail("Failed to locate CheckSyntax in Vq7SynChk.dll.\r\n");
        return 0;
    }
    // Set after the library and both exports were found; from here on a status of 0 is the
    // compiler's own.
    m_ran = true;
    // A large program takes the compiler seconds: the windows go on painting meanwhile.
    int status = 0;
    // The work writes to a local variable, which relies on run returning only when the work is
    // done.
    platform::BackgroundWork::run([&] { status = client.CheckSyntax(temporary); });
    return status;
}

// Adds a record but no error to the count: -7 shows as "Vq7SynChk.dll: -7 - Unknown error".
void CSyntaxCheck::addStatusRecord(int status)
{
    const char* pattern = status == -3 ? "Vq7SynChk.dll: %d - Language files not found(?)"
                                       : "Vq7SynChk.dll: %d - Unknown error";
    addRecord("", "", -1, format(pattern, "", status));
}

CSyntaxCheck::Counts CSyntaxCheck::readCompileLog(const std::string& file)
{
    Counts counts;
    // A log that cannot be opened ends the loop at once and gives 0 errors and 0 warnings.
    std::ifstream log(compileLog(m_workFolder));
    std::string text;
    while (std::getline(log, text)) {
        // getline cuts at the line feed, so a carriage return before it would stay in the text to
        // be parsed.
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        CompileLogLine parsed;
        if (!CompileLogLine::ParseCompileLogLine(text, parsed))
            continue;
        // A line of any other kind that parses is shown too, but counted in neither number.
        if (CompileLogLine::IsError(parsed.kind))
            ++counts.errors;
        else if (CompileLogLine::IsWarning(parsed.kind))
            ++counts.warnings;
        addRecord(file, CompileLogLine::KindText(parsed.kind), parsed.line, parsed.message);
    }
    return counts;
}

} // namespace kelvane
