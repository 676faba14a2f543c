/*
 * Finds a keyword in a line already turned to upper case and tests what follows it, so that a
 * caller first calls Find and then passes the position on to one of the two end tests.
 */
#include "Shared/LomarModel/LomarKeywordLine.h"

#include "Shared/ProgramText/AsciiText.h"

namespace kelvane {

std::size_t LomarKeywordLine::Find(const std::string& upperLine, const std::string& keyword, bool commentHides)
{
    // Only the first occurrence is considered. In ENDPROC the word PROC follows a D and is
    // refused, and a quote anywhere before the keyword rules it out, even when the string is
    // closed.
    const std::size_t position = upperLine.find(keyword);
    if (position == std::string::npos)
        return std::string::npos;
    const std::string before = upperLine.substr(0, position);
    if (before.find('"') != std::string::npos || (commentHides && before.find('!') != std::string::npos))
        return std::string::npos;
    if (position > 0 && !kvtext::AsciiText::IsBlankOrTab(upperLine[position - 1]))
        return std::string::npos;
    return position;
}

bool LomarKeywordLine::EndsEndKeyword(const std::string& upperLine, std::size_t keywordPosition,
                                      const std::string& keyword)
{
    // The position must come from a successful Find: npos would wrap round to a small index.
    const std::size_t after = keywordPosition + keyword.size();
    return after >= upperLine.size() || kvtext::AsciiText::IsBlankOrTab(upperLine[after]) || upperLine[after] == '!';
}

bool LomarKeywordLine::IsFollowedByBlank(const std::string& upperLine, std::size_t keywordPosition,
                                         const std::string& keyword)
{
    const std::size_t after = keywordPosition + keyword.size();
    // Unlike an end keyword, one that ends the line fails here: PROC alone gives false, PROC
    // main() gives true.
    return after < upperLine.size() && kvtext::AsciiText::IsBlankOrTab(upperLine[after]);
}

std::size_t LomarKeywordLine::SkipBlanksAndTabs(std::string_view line, std::size_t position)
{
    while (position < line.size() && kvtext::AsciiText::IsBlankOrTab(line[position]))
        ++position;
    return position;
}

} // namespace kelvane
