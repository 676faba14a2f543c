#include "Shared/ProgramText/AsciiText.h"

namespace kvtext {

namespace {

template <typename Unit>
std::basic_string<Unit> upperUnits(std::basic_string_view<Unit> text)
{
    std::basic_string<Unit> upper(text);
    for (Unit& unit : upper)
        unit = AsciiText::Upper(unit);
    return upper;
}

// Program loads search every line for keywords: a position whose first unit differs is passed over at once.
template <typename Unit>
std::size_t findUnits(std::basic_string_view<Unit> text, std::basic_string_view<Unit> word, std::size_t from)
{
    if (word.empty() || word.size() > text.size())
        return word.empty() && from <= text.size() ? from : std::basic_string_view<Unit>::npos;
    const Unit first = AsciiText::Upper(word.front());
    const std::basic_string_view<Unit> rest = word.substr(1);
    for (std::size_t position = from; position + word.size() <= text.size(); ++position) {
        if (AsciiText::Upper(text[position]) == first &&
            AsciiText::EqualNoCase(text.substr(position + 1, rest.size()), rest))
            return position;
    }
    return std::basic_string_view<Unit>::npos;
}

} // namespace

std::string AsciiText::Upper(std::string_view text)
{
    return upperUnits(text);
}

std::u16string AsciiText::Upper(std::u16string_view text)
{
    return upperUnits(text);
}

std::size_t AsciiText::FindNoCase(std::string_view text, std::string_view word, std::size_t from)
{
    return findUnits(text, word, from);
}

std::size_t AsciiText::FindNoCase(std::u16string_view text, std::u16string_view word, std::size_t from)
{
    return findUnits(text, word, from);
}

} // namespace kvtext
