#pragma once
// The text of one trace line: a printf-style format with its arguments, within the helper's 512-character
// buffer. A longer text is cut to 511 characters (the buffer keeps its terminating null); the wide form never
// cuts a character in two.
//
// The wide form's format is UTF-16 with the printf conversions; "%s" takes a UTF-16 string (const char16_t*),
// "%c" a UTF-16 character, and the numeric conversions take what printf's do.

#include <cstdarg>
#include <string>

namespace kvshared {

class TraceText {
public:
    static constexpr std::size_t bufferCharacters = 512;

    static std::string format(const char* format, va_list arguments);
    static std::u16string format(const char16_t* format, va_list arguments);
};

} // namespace kvshared
