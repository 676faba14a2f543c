#pragma once
// The one reader and writer of numbers in robot program text. Read: an optional sign, digits with an optional
// decimal point (at least one digit), an optional exponent that must have digits ("1E" is no
// number). Locale-free (std::from_chars, std::to_chars), so a decimal-comma locale changes nothing.

#include <string>
#include <string_view>

namespace kvtext {

class ProgramNumber {
public:
    // The length of the number that leads the text, 0 when none does.
    static std::size_t Length(std::string_view text);
    // Reads the leading number; its length, or 0 (value untouched) when no number leads or it does
    // not fit a double.
    static std::size_t Read(std::string_view text, double& value);
    // An optional sign and decimal digits; its length, or 0 (value untouched) when none lead or the
    // number does not fit an int.
    static std::size_t ReadInt(std::string_view text, int& value);
    // Whether the whole text is one number.
    static bool IsNumber(std::string_view text) { return !text.empty() && Length(text) == text.size(); }

    // As printf's "%g" (upperCase: "%G") in the C locale, 6 significant digits, without its cost.
    static std::string Format(double value, bool upperCase = false);
    // Format's text added to the end of text.
    static void Append(std::string& text, double value, bool upperCase = false);
    // Room for any text Format writes.
    static constexpr std::size_t kLongestText = 32;
    // Format's text written at out, for a writer that gathers many numbers before it adds them to a string; the
    // end of what was written.
    static char* Write(char* out, double value, bool upperCase = false);
};

} // namespace kvtext
