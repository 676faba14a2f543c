#include "Shared/ProgramText/TextLines.h"

namespace kvtext {

void TextLines::AddEndedLines(std::string_view text, std::size_t& start, std::vector<std::string_view>& lines)
{
    for (std::size_t at = start; at < text.size(); ++at) {
        if (text[at] != '\r' && text[at] != '\n')
            continue;
        lines.push_back(text.substr(start, at - start));
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
            ++at;
        start = at + 1;
    }
}

} // namespace kvtext
