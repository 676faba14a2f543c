#include "Shared/ProgramText/ModuleName.h"

#include "Shared/ProgramText/AsciiText.h"

namespace kvtext {

namespace {

bool isNameCharacter(char16_t unit)
{
    return AsciiText::IsLetter(unit) || AsciiText::IsDigit(unit) || unit == u'_';
}

// The second half of a UTF-16 pair: its character was already counted by the first half.
bool isTrailingSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

std::u16string ModuleName::FromFileTitle(std::u16string_view title)
{
    std::u16string name;
    name.reserve(maxLength);
    if (title.empty() || !AsciiText::IsLetter(title.front()))
        name.push_back(u'M');
    for (const char16_t unit : title) {
        if (name.size() == maxLength)
            break;
        if (!isTrailingSurrogate(unit))
            name.push_back(isNameCharacter(unit) ? unit : u'_');
    }
    return name;
}

} // namespace kvtext
