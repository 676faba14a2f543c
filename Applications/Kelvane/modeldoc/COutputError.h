#pragma once
// One message of the output window that may point at a program line: made by the caller, owned by the tab
// that lists it.

#include <string>

namespace kelvane {

struct COutputError {
    std::string m_strFile;
    // "Warning", "Error", "Fatal error", "System error", "Information".
    std::string m_strKind;
    // 1-based; negative for a message without a line (a title or summary).
    long m_nLine = -1;
    std::string m_strText;

    bool operator==(const COutputError& other) const = default;
};

} // namespace kelvane
