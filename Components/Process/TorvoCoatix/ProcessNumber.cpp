/*
 * Converts between argument text and numbers, refusing text that is not a number from start to
 * end. The out value is assigned only on success, so a caller's default survives a failed read.
 */
#include "Components/Process/TorvoCoatix/ProcessNumber.h"

#include "Platform/Text/CodePage.h"
#include "Platform/Text/NumberText.h"

#include <limits>
#include <string>

namespace torvocoatix {

bool ProcessNumber::readInteger(std::u16string_view text, LONG& value)
{
    const std::string ansi = platform::CodePage::utf16ToAnsi(text);
    long long read = 0;
    int consumed = -1;
    // %n tells how many characters the number took: "12mm" gives 2 against a size of 4 and is
    // refused.
    if (platform::NumberText::scan(ansi.c_str(), "%lli%n", &read, &consumed) != 1 ||
        consumed != static_cast<int>(ansi.size()))
        return false;
    // Reading into 64 bits first lets 2147483648 be seen as too large and refused.
    if (read < std::numeric_limits<LONG>::min() || read > std::numeric_limits<LONG>::max())
        return false;
    value = static_cast<LONG>(read);
    return true;
}

bool ProcessNumber::readReal(std::u16string_view text, double& value)
{
    const std::string ansi = platform::CodePage::utf16ToAnsi(text);
    double read = 0.0;
    int consumed = -1;
    if (platform::NumberText::scan(ansi.c_str(), "%lf%n", &read, &consumed) != 1 ||
        consumed != static_cast<int>(ansi.size()))
        return false;
    value = read;
    return true;
}

std::u16string ProcessNumber::integerText(LONG value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace torvocoatix
