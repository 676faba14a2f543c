#pragma once
// The application text of a trace line as the trace window shows it: trimmed, unquoted once at each end, and
// cut to the part after the last backslash (a slash is no separator).

#include <string>

namespace torvotracewnd {

class TraceApplicationText {
public:
    static std::u16string normalise(std::u16string text);
    static std::u16string StripPath(const std::u16string& text);
};

} // namespace torvotracewnd
