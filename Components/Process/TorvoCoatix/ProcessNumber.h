#pragma once
// Reading the numbers of a process instruction's arguments. The whole text must be the number: a text with
// anything after it would be written back without that rest, and a number beyond 32 bits would wrap.

#include "Platform/Com/ComTypes.h"

#include <string>
#include <string_view>

namespace torvocoatix {

class ProcessNumber {
public:
    // "%i": decimal, hexadecimal after 0x, octal after a leading 0; within 32 bits.
    static bool readInteger(std::u16string_view text, LONG& value);
    // "%lf".
    static bool readReal(std::u16string_view text, double& value);
    // "%i" in decimal.
    static std::u16string integerText(LONG value);
};

} // namespace torvocoatix
