/*
 * Holds a string value and converts it to and from its quoted form. Parse uses the tokenizer only
 * to find the opening quote and then works on the raw line, since tokens end at blanks and
 * delimiters that a string may contain.
 */
#include "Shared/LomarModel/CLomarString.h"

#include "Shared/LomarModel/CLomarText.h"

namespace kelvane {

CLomarString::CLomarString()
{
    SetTypeName("string");
}

CLomarString::CLomarString(const std::string& value) : CLomarString()
{
    m_value = value;
}

std::string CLomarString::Format() const
{
    return "\"" + m_value + "\"";
}

bool CLomarString::Parse(const CLomarText& text, int& line, int& column)
{
    int readLine = line;
    int readColumn = column;
    const std::string token = text.NextToken(readLine, readColumn, true);
    if (token.empty() || token[0] != '"')
        return false;
    const std::string& lineText = text.GetAt(readLine);
    // For x := "a b"; the opening quote is at column 5, the value starts at 6, the closing quote
    // is at 9 and reading goes on at 10. An empty string has its closing quote right at
    // valueStart.
    const std::size_t valueStart = static_cast<std::size_t>(readColumn) + 1;
    const std::size_t closingQuote = lineText.find('"', valueStart);
    if (closingQuote == std::string::npos)
        return false;
    // Value and position change only here, after both quotes were found.
    m_value = lineText.substr(valueStart, closingQuote - valueStart);
    line = readLine;
    column = static_cast<int>(closingQuote) + 1;
    return true;
}

bool CLomarString::SetValue(const std::string& value)
{
    m_value = value;
    return true;
}

} // namespace kelvane
