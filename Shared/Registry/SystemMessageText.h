#pragma once
// The system's text for a Win32 error code, as the platform's message table words it.

#include "Platform/WinTypes.h"

#include <string>

namespace kvshared {

class SystemMessageText {
public:
    static std::string of(LONG error);
};

} // namespace kvshared
