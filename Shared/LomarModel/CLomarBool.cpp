/*
 * Reads and writes a truth value as the word TRUE or FALSE. The same two constants serve Format
 * and Parse, so whatever is written can be read back.
 */
#include "Shared/LomarModel/CLomarBool.h"

#include "Shared/LomarModel/CLomarText.h"

namespace kelvane {

namespace {
const std::string kTrue = "TRUE";
const std::string kFalse = "FALSE";
} // namespace

CLomarBool::CLomarBool()
{
    SetTypeName("bool");
}

CLomarBool::CLomarBool(bool value) : CLomarBool()
{
    m_value = value;
}

std::string CLomarBool::Format() const
{
    return m_value ? kTrue : kFalse;
}

bool CLomarBool::Parse(const CLomarText& text, int& line, int& column)
{
    int readLine = line;
    int readColumn = column;
    // The token is looked up on copies of the position, so a failed read leaves the caller's line
    // and column alone.
    const std::string token = text.NextToken(readLine, readColumn, true);
    for (const std::string* word : {&kTrue, &kFalse}) {
        // Only the beginning has to match: for a token TRUE at column 5 the position moves to 9,
        // and anything attached to the word stays unread.
        if (token.compare(0, word->size(), *word) == 0) {
            m_value = word == &kTrue;
            line = readLine;
            column = readColumn + static_cast<int>(word->size());
            return true;
        }
    }
    return false;
}

bool CLomarBool::SetValue(bool value)
{
    m_value = value;
    return true;
}

} // namespace kelvane
