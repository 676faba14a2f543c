#pragma once
// One line of the compiler's log, "%c, line = %i, column = %i: " plus the message, as the output window
// lists it.

#include <string>

namespace kelvane {

struct CompileLogLine {
    std::string kind = "Not Found";
    long line = -1;
    std::string message = "Not Found";

    // True only for a line of the full form; the fields hold what was read so far in any case.
    static bool ParseCompileLogLine(const std::string& text, CompileLogLine& parsed);
    // "Warning", "Error", ... for the kind's letter (any case); another kind as read.
    static std::string KindText(const std::string& kind);
    static bool IsError(const std::string& kind);
    static bool IsWarning(const std::string& kind);
};

} // namespace kelvane
