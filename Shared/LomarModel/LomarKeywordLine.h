#pragma once
// Where a block keyword (MODULE, PROC, ENDMODULE, ...) stands on an upper-cased program line. Only
// the keyword's first occurrence is looked at; it counts when it begins a word and no string or,
// where asked, no comment has begun before it.

#include <string>
#include <string_view>

namespace kelvane {

class LomarKeywordLine {
public:
    // The position of the keyword's first occurrence when it qualifies, else std::string::npos.
    static std::size_t Find(const std::string& upperLine, const std::string& keyword, bool commentHides);
    // An end keyword must be followed by nothing, a blank, a tab or a comment.
    static bool EndsEndKeyword(const std::string& upperLine, std::size_t keywordPosition, const std::string& keyword);
    // The keyword is followed by a blank or a tab.
    static bool IsFollowedByBlank(const std::string& upperLine, std::size_t keywordPosition, const std::string& keyword);
    static std::size_t SkipBlanksAndTabs(std::string_view line, std::size_t position);
};

} // namespace kelvane
