// Any line of the syntax checker's log is read without harm. A line of the form the checker writes, its kind's
// letter, "line = ", "column = " and the message after ": ", gives back its kind, its line and its message,
// whatever the message holds (commas, colons and equals signs among it); a line read in full, written again in
// that form, reads back alike; and a kind is never both an error and a warning.

#include "fuzz/FuzzCheck.h"

#include "Applications/Kelvane/document/CompileLogLine.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using kelvane::CompileLogLine;

std::string logLine(const std::string& kind, long line, int column, const std::string& message)
{
    return kind + ", line = " + std::to_string(line) + ", column = " + std::to_string(column) + ": " + message;
}

std::string withoutLeadingBlanks(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string fieldsOf(const CompileLogLine& parsed)
{
    return "-- kind: " + parsed.kind + "\n-- line: " + std::to_string(parsed.line) + "\n-- message: " + parsed.message;
}

void requireKindIsOneThing(const std::string& kind)
{
    kelvanefuzz::require(!(CompileLogLine::IsError(kind) && CompileLogLine::IsWarning(kind)),
                         "a kind is never both an error and a warning", kind);
}

void requireReadLineReadsBackAlike(const std::string& text)
{
    CompileLogLine parsed;
    if (!CompileLogLine::ParseCompileLogLine(text, parsed))
        return;
    requireKindIsOneThing(parsed.kind);
    const std::string written = logLine(parsed.kind, parsed.line, 1, parsed.message);
    CompileLogLine again;
    kelvanefuzz::require(CompileLogLine::ParseCompileLogLine(written, again), "a line read in full, written again, "
                         "reads in full", written);
    kelvanefuzz::require(again.kind == parsed.kind && again.line == parsed.line && again.message == parsed.message,
                         "a line read in full, written again, reads back alike",
                         text + "\n" + fieldsOf(parsed) + "\n-- written: " + written + "\n" + fieldsOf(again));
}

void requireWrittenLineReadsBack(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // The checker's kinds are letters; a comma or a blank would start or end the kind's field.
    char letter = input.ConsumeIntegral<char>();
    if (letter == ',' || letter == ' ' || letter == '\t')
        letter = 'E';
    const std::string kind(1, letter);
    const int line = input.ConsumeIntegral<int>();
    const int column = input.ConsumeIntegral<int>();
    const std::string message = input.ConsumeRemainingBytesAsString();
    const std::string text = logLine(kind, line, column, message);
    CompileLogLine parsed;
    kelvanefuzz::require(CompileLogLine::ParseCompileLogLine(text, parsed),
                         "a line of the checker's form reads in full", text);
    kelvanefuzz::require(parsed.kind == kind && parsed.line == line && parsed.message == withoutLeadingBlanks(message),
                         "a line of the checker's form gives back its kind, line and message",
                         text + "\n" + fieldsOf(parsed));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    requireKindIsOneThing(text);
    static_cast<void>(CompileLogLine::KindText(text));
    requireReadLineReadsBackAlike(text);
    requireWrittenLineReadsBack(data, size);
    return 0;
}
