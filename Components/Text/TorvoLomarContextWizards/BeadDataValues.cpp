/*
 * Converts the stored info text and gun number into the dialog's form and the guns back; digit
 * order is lost, so 31 returns as 13.
 */
#include "Components/Text/TorvoLomarContextWizards/BeadDataValues.h"

namespace torvolomarcontextwizards {

std::u16string BeadDataValues::unquoted(const std::u16string& info)
{
    std::u16string text = info;
    if (!text.empty() && text.front() == u'"')
        text.erase(0, 1);
    // The first step may have emptied the text, as with a lone quote.
    if (!text.empty() && text.back() == u'"')
        text.pop_back();
    return text;
}

std::array<bool, 5> BeadDataValues::gunsOf(int gunNumber)
{
    const std::string digits = std::to_string(gunNumber);
    std::array<bool, 5> guns{};
    for (std::size_t gun = 0; gun < guns.size(); ++gun)
        guns[gun] = digits.find(static_cast<char>('1' + gun)) != std::string::npos;
    return guns;
}

int BeadDataValues::gunNumberOf(const std::array<bool, 5>& guns)
{
    int number = 0;
    for (std::size_t gun = 0; gun < guns.size(); ++gun) {
        // Guns 1, 3 and 5 build 1, 13, 135.
        if (guns[gun])
            number = number * 10 + static_cast<int>(gun) + 1;
    }
    return number;
}

} // namespace torvolomarcontextwizards
