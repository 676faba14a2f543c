#pragma once
// One audit line: "YYYY-MM-DD HH:MM" and the five fields, each after the delimiter. Every field is escaped so
// that a line stays one line and its fields stay apart: "\" is written "\\", CR "\r", LF "\n", and the delimiter
// gets a "\" in front. A line holds at most 499 characters; the pieces are appended in order while they fit,
// an escape or a character never split, and the rest is dropped.

#include <array>
#include <ctime>
#include <string>
#include <string_view>

namespace vynlog {

class LogEntry {
public:
    static constexpr std::size_t maximumCharacters = 499;

    // The line in UTF-8, without its line end.
    static std::string format(std::time_t time, std::u16string_view delimiter,
                              const std::array<std::u16string_view, 5>& fields);
};

} // namespace vynlog
