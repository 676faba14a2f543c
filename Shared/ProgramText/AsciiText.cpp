#include "Shared/ProgramText/AsciiText.h"

#include <cstring>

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

// The same search over bytes: the first letter of the word is looked for in either case with memchr, so
// that the long stretches of a line without it pass at memory speed.
std::size_t findBytes(std::string_view text, std::string_view word, std::size_t from)
{
    if (word.empty() || word.size() > text.size() || from > text.size() - word.size())
        return findUnits(text, word, from);
    const char upper = AsciiText::Upper(word.front());
    const char lower = upper >= 'A' && upper <= 'Z' ? static_cast<char>(upper - 'A' + 'a') : upper;
    const std::string_view rest = word.substr(1);
    const char* const end = text.data() + (text.size() - word.size() + 1);
    // The next place of each case from the place looked at on; null when there is none.
    const auto next = [end](const char* from, char unit) {
        return static_cast<const char*>(std::memchr(from, unit, static_cast<std::size_t>(end - from)));
    };
    const char* nextUpper = next(text.data() + from, upper);
    const char* nextLower = lower != upper ? next(text.data() + from, lower) : nullptr;
    while (nextUpper != nullptr || nextLower != nullptr) {
        const bool upperFirst = nextLower == nullptr || (nextUpper != nullptr && nextUpper < nextLower);
        const char* candidate = upperFirst ? nextUpper : nextLower;
        const auto position = static_cast<std::size_t>(candidate - text.data());
        if (AsciiText::EqualNoCase(text.substr(position + 1, rest.size()), rest))
            return position;
        if (upperFirst)
            nextUpper = candidate + 1 < end ? next(candidate + 1, upper) : nullptr;
        else
            nextLower = candidate + 1 < end ? next(candidate + 1, lower) : nullptr;
    }
    return std::string_view::npos;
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
    return findBytes(text, word, from);
}

std::size_t AsciiText::FindNoCase(std::u16string_view text, std::u16string_view word, std::size_t from)
{
    return findUnits(text, word, from);
}

} // namespace kvtext
