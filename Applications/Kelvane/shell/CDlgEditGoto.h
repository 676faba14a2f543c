#pragma once
// The Go To dialog: asks for a line number.

#include "Platform/WinTypes.h"

#include <optional>
#include <string>

namespace kelvane {

class CDlgEditGoto {
public:
    // The line number entered, or nothing when cancelled.
    static std::optional<std::string> Ask();
    // The leading signed decimal number of the text; 1 when it holds none.
    static LONG LineNumberOf(const std::string& text);
};

} // namespace kelvane
