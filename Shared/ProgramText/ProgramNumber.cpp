#include "Shared/ProgramText/ProgramNumber.h"

#include "Shared/ProgramText/AsciiText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

namespace kvtext {

namespace {

std::size_t SkipDigits(std::string_view text, std::size_t index)
{
    while (index < text.size() && AsciiText::IsDigit(text[index]))
        ++index;
    return index;
}

std::size_t SkipSign(std::string_view text, std::size_t index)
{
    return index < text.size() && (text[index] == '+' || text[index] == '-') ? index + 1 : index;
}

// Converts the first length characters, which hold a number's shape; length, or 0 when the number
// does not fit. from_chars takes no "+"; the sign is the only character it would refuse.
template <typename Number>
std::size_t Convert(std::string_view text, std::size_t length, Number& value)
{
    if (length == 0)
        return 0;
    const std::size_t start = text[0] == '+' ? 1 : 0;
    Number read{};
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + length, read);
    if (error != std::errc() || end != text.data() + length)
        return 0;
    value = read;
    return length;
}

// The form "%.6g" gives: at most this many significant digits, and the exponent form from this exponent on.
constexpr int kSignificantDigits = 6;

// Whole numbers below 10^15 (zeros, counts, 9E+09 for an axis that is not connected), which programs hold
// most, written as "%g" writes them without the cost of the general conversion; nothing for any other value.
std::optional<std::string> FormatWhole(double value, bool upperCase)
{
    if (value == 0.0)
        return std::signbit(value) ? "-0" : "0";
    if (!(std::fabs(value) < 1e15) || value != std::trunc(value))
        return std::nullopt;
    const auto whole = static_cast<long long>(value);
    std::array<char, 20> digits{};
    const std::size_t count = static_cast<std::size_t>(
        std::to_chars(digits.data(), digits.data() + digits.size(), whole < 0 ? -whole : whole).ptr - digits.data());
    std::string text = whole < 0 ? "-" : "";
    if (count <= kSignificantDigits)
        return text.append(digits.data(), count);
    std::size_t significant = count;
    while (digits[significant - 1] == '0')
        --significant;
    // More digits than "%g" keeps: the general conversion rounds them.
    if (significant > kSignificantDigits)
        return std::nullopt;
    text += digits[0];
    if (significant > 1)
        text.append(".").append(digits.data() + 1, significant - 1);
    const std::size_t exponent = count - 1;
    text += upperCase ? "E+" : "e+";
    if (exponent < 10)
        text += '0';
    return text + std::to_string(exponent);
}

} // namespace

std::size_t ProgramNumber::Length(std::string_view text)
{
    const std::size_t integerStart = SkipSign(text, 0);
    std::size_t index = SkipDigits(text, integerStart);
    std::size_t digits = index - integerStart;
    if (index < text.size() && text[index] == '.') {
        const std::size_t fractionStart = index + 1;
        index = SkipDigits(text, fractionStart);
        digits += index - fractionStart;
    }
    if (digits == 0)
        return 0;
    if (index < text.size() && (text[index] == 'E' || text[index] == 'e')) {
        const std::size_t exponentStart = SkipSign(text, index + 1);
        const std::size_t exponentEnd = SkipDigits(text, exponentStart);
        if (exponentEnd == exponentStart)
            return 0;
        index = exponentEnd;
    }
    return index;
}

std::size_t ProgramNumber::Read(std::string_view text, double& value)
{
    return Convert(text, Length(text), value);
}

std::size_t ProgramNumber::ReadInt(std::string_view text, int& value)
{
    const std::size_t digitsStart = SkipSign(text, 0);
    const std::size_t digitsEnd = SkipDigits(text, digitsStart);
    return Convert(text, digitsEnd > digitsStart ? digitsEnd : 0, value);
}

std::string ProgramNumber::Format(double value, bool upperCase)
{
    if (std::optional<std::string> whole = FormatWhole(value, upperCase))
        return std::move(*whole);
    // The standard defines this form as printf's "%.6g" in the C locale.
    std::array<char, 32> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, kSignificantDigits);
    std::string text(buffer.data(), result.ptr);
    if (upperCase)
        for (char& character : text)
            character = AsciiText::Upper(character);
    return text;
}

} // namespace kvtext
