#pragma once
// The lines of a program text as the text control splits them: at CR LF, a lone LF or a lone CR, whichever
// the file has, even mixed.

#include <string_view>
#include <vector>

namespace kvtext {

class TextLines {
public:
    // Adds each line of text, from start on, that ends inside it, without its line end; start is left where
    // the text after the last line end begins.
    static void AddEndedLines(std::string_view text, std::size_t& start, std::vector<std::string_view>& lines);
};

} // namespace kvtext
