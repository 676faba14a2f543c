#pragma once
// The pieces of a value text: a bracketed comma-separated list without blanks in which records nest as
// inner bracket groups ("[[x,y,z],[q1,q2,q3,q4]]"). Texts have any length; nothing is read past their end.

#include "Platform/Com/ComTypes.h"

#include <string>
#include <string_view>

namespace kvshared {

class ValueText {
public:
    // The next component from position: 1 with the position on the ',' or ']' that ends it (a ']' only
    // ends a component that is not empty); 0 at the end of the text or at a ']' after an empty component.
    // Commas and brackets inside double quotes, and inner bracket groups, belong to the component.
    static int GetNextValue(std::u16string_view text, std::size_t& position, std::u16string& component);

    // Removes the blanks and then the tabs of a value read from a declaration (hasTypeWord), except those
    // inside double quotes, which belong to a name. False for an empty text, or one that only held blanks.
    static bool StripValue(std::u16string& text, bool hasTypeWord);

    // "%lf": false only for a text without anything to read (empty or white space); a text that does not
    // begin with a number reads as 0.
    static bool readNumber(std::u16string_view component, double& value);
    // "%hi"; an empty component fails without touching the value.
    static bool readShort(std::u16string_view component, SHORT& value);
    // TRUE and FALSE in any case, stored as 1 and 0; anything else fails without touching the value.
    static bool readFlag(std::u16string_view component, int& value);

    // "%G" in its two-digit exponent form: 9E+09.
    static std::u16string number(double value);
    static std::u16string shortNumber(SHORT value);
    // Any value other than 0 is set: a flag put as VARIANT_TRUE (-1) is as set as one read as TRUE (1).
    static std::u16string flag(int value);
    static bool isSet(int flagValue) { return flagValue != 0; }
};

} // namespace kvshared
