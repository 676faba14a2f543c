#pragma once
// The case rule of names passed through IDispatch (GetIDsOfNames); "get_X"/"put_X"/"putref_X" name X's accessors.

#include "Platform/Com/ComTypes.h"

#include <string_view>

namespace com {

class DispatchNames {
public:
    // True when requested names a member called memberName of the given kind.
    static bool namesMember(std::u16string_view requested, std::u16string_view memberName, WORD kind);
    // The position of a parameter in a comma-separated list, or -1.
    static int parameterPosition(std::u16string_view requested, const char16_t* parameterNames);
    static bool equalIgnoringCase(std::u16string_view left, std::u16string_view right);
};

} // namespace com
