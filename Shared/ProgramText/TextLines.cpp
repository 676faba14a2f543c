#include "Shared/ProgramText/TextLines.h"

#include <algorithm>

namespace kvtext {

// Each kind of line end is looked for with the library's search, which looks at many bytes at once: a loop
// testing every byte for both kinds took most of the time to split a program of a million lines.
void TextLines::AddEndedLines(std::string_view text, std::size_t& start, std::vector<std::string_view>& lines)
{
    std::size_t nextCr = text.find('\r', start);
    std::size_t nextLf = text.find('\n', start);
    while (nextCr != std::string_view::npos || nextLf != std::string_view::npos) {
        const std::size_t end = std::min(nextCr, nextLf);
        lines.push_back(text.substr(start, end - start));
        start = end == nextCr && nextLf == end + 1 ? end + 2 : end + 1;
        if (nextCr < start)
            nextCr = text.find('\r', start);
        if (nextLf < start)
            nextLf = text.find('\n', start);
    }
}

} // namespace kvtext
