/*
 * Reads a leading number from UTF-16 argument text by converting it to ANSI and scanning it as a
 * double.
 */
#include "Components/Model/TorvoLomar/ArgumentNumber.h"

#include "Platform/Text/CodePage.h"
#include "Platform/Text/NumberText.h"

#include <cstdio>

namespace torvolomar {

bool ArgumentNumber::Read(const std::u16string& text, double preset, double& value)
{
    value = preset;
    double read = 0.0;
    const int converted = platform::NumberText::scan(platform::CodePage::utf16ToAnsi(text).c_str(), "%lf", &read);
    // EOF means the text ended before anything could be converted; a mismatch gives 0 instead and
    // still returns true.
    if (converted == EOF)
        return false;
    if (converted == 1)
        value = read;
    return true;
}

} // namespace torvolomar
