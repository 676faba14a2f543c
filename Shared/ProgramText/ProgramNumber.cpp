#include "Shared/ProgramText/ProgramNumber.h"

#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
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

// The powers of ten a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactExponent = 22;
// Every whole number of up to this many digits is a double.
constexpr std::size_t kExactDigits = 15;
// Exponents beyond this are out of any double's range whatever the digits.
constexpr int kLargestWrittenExponent = 100000;

// What one pass over the text finds: the length of the number that leads it (0 when none does) and, where a
// double holds them exactly, its digits without the point as a whole number and the power of ten that scales
// them. Such a number is one exact division or multiplication, which rounds as the general conversion does.
struct ScannedNumber {
    std::size_t length = 0;
    std::uint64_t digits = 0;
    int exponent = 0;
    bool exact = true;
};

ScannedNumber Scan(std::string_view text)
{
    ScannedNumber number;
    std::size_t index = SkipSign(text, 0);
    const auto takeDigits = [&] {
        const std::size_t start = index;
        for (; index < text.size() && AsciiText::IsDigit(text[index]); ++index)
            number.digits = number.digits * 10 + static_cast<std::uint64_t>(text[index] - '0');
        return index - start;
    };
    std::size_t digitCount = takeDigits();
    if (index < text.size() && text[index] == '.') {
        ++index;
        const std::size_t fractionDigits = takeDigits();
        digitCount += fractionDigits;
        number.exponent = -static_cast<int>(fractionDigits);
    }
    if (digitCount == 0)
        return {};
    // More digits than a double holds exactly wrap around: such a number takes the general way.
    number.exact = digitCount <= kExactDigits;
    if (index < text.size() && (text[index] == 'E' || text[index] == 'e')) {
        const bool negative = index + 1 < text.size() && text[index + 1] == '-';
        const std::size_t exponentStart = SkipSign(text, index + 1);
        int written = 0;
        for (index = exponentStart; index < text.size() && AsciiText::IsDigit(text[index]); ++index) {
            number.exact = number.exact && written <= kLargestWrittenExponent;
            written = number.exact ? written * 10 + (text[index] - '0') : written;
        }
        if (index == exponentStart)
            return {};
        number.exponent += negative ? -written : written;
    }
    number.length = index;
    number.exact = number.exact && number.exponent >= -kLargestExactExponent && number.exponent <= kLargestExactExponent;
    return number;
}

// The form "%.6g" gives: at most this many significant digits, and the exponent form from this exponent on.
constexpr int kSignificantDigits = 6;

constexpr std::size_t kLongestNumber = ProgramNumber::kLongestText;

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
    if (!(std::fabs(value) < 1e15))
        return nullptr;
    const auto whole = static_cast<long long>(value);
    if (static_cast<double>(whole) != value)
        return nullptr;
    // Up to six digits "%g" writes as they are.
    if (whole > -1000000 && whole < 1000000)
        return std::to_chars(out, out + kLongestNumber, whole).ptr;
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

// How far from a rounding tie a scaled value must be for its product to round as its exact value does: the
// product of a double below 10^6 and an exact power of ten errs by far less.
constexpr double kTieMargin = 1e-6;

// Numbers from 0.0001 to below 999999.5, which programs hold most after whole ones, written as "%g" writes them
// without the cost of the general conversion: the six digits rounded once, the point set by hand, trailing
// zeros dropped. The end of what was written, or null (nothing written) where that rounding is not plain:
// near a tie, or where it carries into another power of ten.
char* WriteFixed(char* out, double value)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-4 && magnitude < 1e6))
        return nullptr;
    // The power of ten of the leading digit; a guess at the edges that the range check below sets right.
    constexpr double kLeadingPowers[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5};
    int leading = kSignificantDigits - 1;
    while (leading > -4 && magnitude < kLeadingPowers[leading + 4])
        --leading;
    const double scaled = magnitude * kExactPowersOfTen[kSignificantDigits - 1 - leading];
    // Adding a half may itself round, but only where the margin below turns the value away anyway.
    const auto rounded = static_cast<int>(scaled + 0.5);
    if (std::fabs(scaled - rounded) > 0.5 - kTieMargin || rounded < 100000 || rounded > 999999)
        return nullptr;
    std::array<char, kSignificantDigits> digits{};
    std::to_chars(digits.data(), digits.data() + digits.size(), rounded);
    std::size_t significant = digits.size();
    while (digits[significant - 1] == '0')
        --significant;
    if (value < 0)
        *out++ = '-';
    if (leading < 0) {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -leading - 1, '0');
        return std::copy_n(digits.data(), significant, out);
    }
    const auto wholeDigits = static_cast<std::size_t>(leading + 1);
    out = std::copy_n(digits.data(), wholeDigits, out);
    if (significant <= wholeDigits)
        return out;
    *out++ = '.';
    return std::copy_n(digits.data() + wholeDigits, significant - wholeDigits, out);
}

// As printf's "%.6g" in the C locale, which the standard defines the general form with a precision to be.
char* WriteNumber(char* out, double value, bool upperCase)
{
    if (char* end = WriteWhole(out, value, upperCase))
        return end;
    if (char* end = WriteFixed(out, value))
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
    return Scan(text).length;
}

std::size_t ProgramNumber::Read(std::string_view text, double& value)
{
    const ScannedNumber number = Scan(text);
    if (number.length == 0 || !number.exact)
        return Convert(text, number.length, value);
    const auto whole = static_cast<double>(number.digits);
    const double magnitude = number.exponent < 0 ? whole / kExactPowersOfTen[-number.exponent]
                                                 : whole * kExactPowersOfTen[number.exponent];
    value = text[0] == '-' ? -magnitude : magnitude;
    return number.length;
}

std::size_t ProgramNumber::ReadInt(std::string_view text, int& value)
{
    const std::size_t digitsStart = SkipSign(text, 0);
    const std::size_t digitsEnd = SkipDigits(text, digitsStart);
    return Convert(text, digitsEnd > digitsStart ? digitsEnd : 0, value);
}

char* ProgramNumber::Write(char* out, double value, bool upperCase)
{
    return WriteNumber(out, value, upperCase);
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
