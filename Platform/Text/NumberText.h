#pragma once
// printf and scanf in the C locale, whatever locale the process runs in (Qt sets it from the
// environment, which may bring a decimal comma). Formats and results are those of the C library.

#include <cstdarg>
#include <string>
#include <string_view>

namespace platform {

class NumberText {
public:
    // snprintf in the C locale: "%G" of 9e9 gives "9E+09".
    static std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static std::string formatList(const char* format, va_list arguments);

    // As format, with every exponent widened to three digits as the Windows C runtime wrote it:
    // "%G" of 1e-5 gives "1E-005", of 1234567.5 gives "1.23457E+006".
    static std::string formatThreeDigitExponent(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // sscanf in the C locale; returns the number of converted fields (EOF when the text is empty).
    static int scan(const char* text, const char* format, ...) __attribute__((format(scanf, 2, 3)));

    // "%lf": a leading number converts, trailing text is ignored. False when no number leads.
    static bool parseDouble(std::string_view text, double& value);
    // "%i": base 10, or 16 after 0x, or 8 after a leading 0. False when no number leads.
    static bool parseInt(std::string_view text, int& value);
};

} // namespace platform
