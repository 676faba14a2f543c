/*
 * Recognises an instruction in a line of program text, splits it into keyword, arguments and
 * trailing text, and writes it back. ParseString first lets FindKeyword decide whether the keyword
 * stands there, then hands the rest to the parameter parser and keeps what follows the semicolon.
 * Format goes the other way: a derived class supplies its fields, and optional arguments it does
 * not model are merged in from the parsed parameters.
 */
#include "Shared/LomarModel/CLomar_Instruction.h"

#include "Shared/LomarModel/LomarArgumentPlacement.h"
#include "Shared/LomarModel/LomarParseResult.h"
#include "Shared/ProgramText/AsciiText.h"

namespace kelvane {

namespace {

bool EndsKeyword(char character)
{
    return kvtext::AsciiText::IsBlankOrTab(character) || character == '\\';
}

} // namespace

CLomar_Instruction::CLomar_Instruction(int type, const std::string& keyword, int argumentCount)
    : CLomar_Item(type), m_strInstruction(keyword), m_nArgumentCount(argumentCount),
      m_keywordFromLine(keyword == kKeywordFromLine)
{
}

std::string CLomar_Instruction::Format() const
{
    return LomarArgumentPlacement::Restore(FormatFields(), m_Parameters,
                                           [this](const std::string& name) { return IsModelledOptional(name); });
}

std::string CLomar_Instruction::FormatStatement() const
{
    return Format() + ";" + std::string(GetTrailingText());
}

int CLomar_Instruction::SetOptionalArgument(const std::string& name, const std::string& value)
{
    return m_Parameters.SetOptional(name, value);
}

std::string CLomar_Instruction::FormatOptional(const std::string& name, const std::string& value)
{
    return value.empty() ? std::string() : "\\" + name + ":=" + value;
}

std::string CLomar_Instruction::FormatSwitch(const std::string& value)
{
    return value.empty() ? std::string() : "\\" + value;
}

bool CLomar_Instruction::IsModelledOptional(const std::string&) const
{
    return false;
}

bool CLomar_Instruction::IsNameOneOf(const std::string& name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names)
        if (kvtext::AsciiText::EqualNoCase(name, candidate))
            return true;
    return false;
}

// Where the keyword stands in the line; -1 when it does not stand there as a word of its own.
std::string_view CLomar_Instruction::KeywordOfLine(std::string_view line)
{
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return {};
    // For "  MoveL\Conc,p10" start is 2 and end is 7, which gives "MoveL". The result is a view
    // into the caller's text and must not outlive it.
    std::size_t end = start;
    while (end < line.size() && !EndsKeyword(line[end]))
        ++end;
    return line.substr(start, end - start);
}

int CLomar_Instruction::FindKeyword(const std::string& line, std::size_t& keywordEnd)
{
    std::size_t position = 0;
    if (m_keywordFromLine) {
        position = line.find_first_not_of(" \t");
        if (position == std::string::npos)
            return LomarParseResult::kNotThisKind;
        // The stored keyword is replaced before the checks below, so a line they reject has still
        // changed it.
        m_strInstruction = KeywordOfLine(line);
    } else {
        // Only the first occurrence counts, also when the keyword stands again later as a word. Most lines begin
        // with their keyword: there it is the first occurrence without a search through the line.
        position = line.find_first_not_of(" \t");
        if (position == std::string::npos || m_strInstruction.empty()
            || !kvtext::AsciiText::EqualNoCase(std::string_view(line).substr(position, m_strInstruction.size()),
                                               m_strInstruction))
            position = kvtext::AsciiText::FindNoCase(line, m_strInstruction);
        if (position == std::string::npos)
            return LomarParseResult::kNotThisKind;
    }
    // The keyword must start a word: "MoveL" inside "MyMoveL x" is preceded by a letter and does
    // not count.
    if (position > 0 && !kvtext::AsciiText::IsBlankOrTab(line[position - 1]))
        return LomarParseResult::kNotThisKind;
    // A keyword behind "!" is comment text. Equality covers a keyword taken from the line that
    // itself begins with "!".
    const std::size_t comment = line.find('!');
    if (comment != std::string::npos && comment <= position)
        return LomarParseResult::kNotThisKind;
    keywordEnd = position + m_strInstruction.size();
    if (keywordEnd >= line.size() || !EndsKeyword(line[keywordEnd]))
        return LomarParseResult::kNotThisKind;
    return LomarParseResult::kRead;
}

int CLomar_Instruction::ParseString(const std::string& line)
{
    const int argumentCount = m_nArgumentCount < 0 ? 0 : m_nArgumentCount;
    // A cheap refusal before any search: each argument needs at least one character and a
    // separator before it, so a five-letter keyword with five arguments takes at least 5 + 2 * 5 =
    // 15 characters.
    if (line.size() < (m_keywordFromLine ? 0 : m_strInstruction.size()) + 2 * static_cast<std::size_t>(argumentCount))
        return LomarParseResult::kNotThisKind;
    std::size_t keywordEnd = 0;
    if (FindKeyword(line, keywordEnd) != LomarParseResult::kRead)
        return LomarParseResult::kNotThisKind;
    const std::size_t arguments = line.find_first_not_of(" \t", keywordEnd);
    if (m_Parameters.Parse(line, arguments == std::string::npos ? line.size() : arguments) != CLomarParameters::kRead)
        return LomarParseResult::kArgumentsUnreadable;
    const std::size_t statementEnd = CLomarParameters::StatementEnd(line, keywordEnd);
    // Dropped first, so that reading a new line never keeps the comment of the previous one. From
    // "...; ! note" the text " ! note" is kept, leading blank included.
    m_pTrailing.reset();
    if (statementEnd != std::string::npos && statementEnd + 1 < line.size())
        m_pTrailing = std::make_unique<std::string>(line.substr(statementEnd + 1));
    // Checked last: on a wrong count the parameters and the trailing text already hold the new
    // line.
    if (m_nArgumentCount != -1 && m_nArgumentCount != m_Parameters.GetPositionalCount())
        return LomarParseResult::kWrongArgumentCount;
    return LomarParseResult::kRead;
}

} // namespace kelvane
