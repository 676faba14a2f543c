#include "Shared/ProgramText/ProgramNumber.h"

#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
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

// Room for any number "%g" writes.
constexpr std::size_t kLongestNumber = 32;

// Whole numbers below 10^15 (zeros, counts, 9E+09 for an axis that is not connected), which programs hold
// most, written as "%g" writes them without the cost of the general conversion; the end of what was
// written, or null (nothing written) for any other value.
char* WriteWhole(char* out, double value, bool upperCase)
{
    if (value == 0.0) {
        if (std::signbit(value))
            *out++ = '-';
        *out++ = '0';
        return out;
    }
    if (!(std::fabs(value) < 1e15) || value != std::trunc(value))
        return nullptr;
    const auto whole = static_cast<long long>(value);
    std::array<char, 20> digits{};
    const auto count = static_cast<std::size_t>(
        std::to_chars(digits.data(), digits.data() + digits.size(), whole < 0 ? -whole : whole).ptr - digits.data());
    std::size_t significant = count;
    while (digits[significant - 1] == '0')
        --significant;
    // More digits than "%g" keeps: the general conversion rounds them.
    constexpr auto kept = static_cast<std::size_t>(kSignificantDigits);
    if (count > kept && significant > kept)
        return nullptr;
    if (whole < 0)
        *out++ = '-';
    if (count <= kept)
        return std::copy_n(digits.data(), count, out);
    *out++ = digits[0];
    if (significant > 1) {
        *out++ = '.';
        out = std::copy_n(digits.data() + 1, significant - 1, out);
    }
    const std::size_t exponent = count - 1;
    *out++ = upperCase ? 'E' : 'e';
    *out++ = '+';
    if (exponent < 10)
        *out++ = '0';
    return std::to_chars(out, out + 2, exponent).ptr;
}

// As printf's "%.6g" in the C locale, which the standard defines the general form with a precision to be.
char* WriteNumber(char* out, double value, bool upperCase)
{
    if (char* end = WriteWhole(out, value, upperCase))
        return end;
    char* end = std::to_chars(out, out + kLongestNumber, value, std::chars_format::general, kSignificantDigits).ptr;
    if (upperCase)
        for (char* character = out; character != end; ++character)
            *character = AsciiText::Upper(*character);
    return end;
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
    std::array<char, kLongestNumber> buffer{};
    return std::string(buffer.data(), WriteNumber(buffer.data(), value, upperCase));
}

void ProgramNumber::Append(std::string& text, double value, bool upperCase)
{
    std::array<char, kLongestNumber> buffer{};
    text.append(buffer.data(), WriteNumber(buffer.data(), value, upperCase));
}

} // namespace kvtext
