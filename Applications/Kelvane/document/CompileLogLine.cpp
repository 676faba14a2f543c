/*
 * Splits a compiler log line at its separators and classifies the kind by its letter. Parsing runs
 * left to right and stores each field as soon as its separator is found, so a malformed line can
 * leave the first fields filled. The label and the two tests reduce the kind through the same
 * helper and so agree on letter case.
 */
#include "Applications/Kelvane/document/CompileLogLine.h"

#include "Shared/ProgramText/AsciiText.h"

#include <cstdlib>

namespace kelvane {

namespace {

std::string withoutLeadingBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first);
}

char upperLetter(const std::string& kind)
{
    // A kind of any other length gives a null character, which matches no letter: "Warning" is not
    // taken for W.
    return kind.size() == 1 ? kvtext::AsciiText::Upper(kind[0]) : '\0';
}

} // namespace

bool CompileLogLine::ParseCompileLogLine(const std::string& text, CompileLogLine& parsed)
{
    // Clears what an earlier line left in a reused object.
    parsed = CompileLogLine();
    const std::string line = withoutLeadingBlanks(text);
    const auto kindEnd = line.find(',');
    if (kindEnd == std::string::npos)
        return false;
    parsed.kind = line.substr(0, kindEnd);
    std::string rest = line.substr(kindEnd + 1);
    const auto lineEnd = rest.find(',');
    if (lineEnd == std::string::npos)
        return false;
    const std::string linePart = rest.substr(0, lineEnd);
    const auto equals = linePart.find('=');
    if (equals == std::string::npos)
        return false;
    parsed.line = std::strtol(linePart.c_str() + equals + 1, nullptr, 10);
    rest = rest.substr(lineEnd + 1);
    // "E, line = 12, column = 5: a: b" gives E, 12 and "a: b": the first colon ends the column
    // part, whose number is not read, and later colons stay in the message.
    const auto colon = rest.find(':');
    if (colon == std::string::npos)
        return false;
    parsed.message = withoutLeadingBlanks(rest.substr(colon + 1));
    return true;
}

std::string CompileLogLine::KindText(const std::string& kind)
{
    switch (upperLetter(kind)) {
    case 'W':
        return "Warning";
    case 'E':
        return "Error";
    case 'F':
        return "Fatal error";
    case 'S':
        return "System error";
    case 'I':
        return "Information";
    default:
        return kind;
    }
}

bool CompileLogLine::IsError(const std::string& kind)
{
    const char letter = upperLetter(kind);
    return letter == 'E' || letter == 'F' || letter == 'S';
}

bool CompileLogLine::IsWarning(const std::string& kind)
{
    return upperLetter(kind) == 'W';
}

} // namespace kelvane
