#include "Shared/ProgramText/AsciiText.h"

namespace kvtext {

std::string AsciiText::Upper(std::string_view text)
{
    std::string upper(text);
    for (char& character : upper)
        character = Upper(character);
    return upper;
}

std::size_t AsciiText::FindNoCase(std::string_view text, std::string_view word, std::size_t from)
{
    if (word.size() > text.size())
        return std::string_view::npos;
    for (std::size_t position = from; position + word.size() <= text.size(); ++position)
        if (EqualNoCase(text.substr(position, word.size()), word))
            return position;
    return std::string_view::npos;
}

} // namespace kvtext
