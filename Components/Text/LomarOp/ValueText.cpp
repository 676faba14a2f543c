#include "Components/Text/LomarOp/ValueText.h"

#include "Shared/ProgramText/AsciiText.h"
#include "Shared/ProgramText/ProgramNumber.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace lomarop {

namespace {

// The powers of ten a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactExponent = 22;
// Every whole number of up to this many digits is a double.
constexpr int kExactDigits = 15;
// Written exponents of more digits are out of reach of the exact powers whatever the digits.
constexpr int kMostExponentDigits = 3;

// Decimal digits from next on, added to number; the end of the digits.
template <typename Number>
const char* TakeDigits(const char* next, const char* end, Number& number)
{
    for (; next != end && kvtext::AsciiText::IsDigit(*next); ++next)
        number = number * 10 + static_cast<Number>(*next - '0');
    return next;
}

// A number of at most kExactDigits digits whose exponent, less the digits after the point, reaches no further than
// the exact powers of ten: its digits as a whole number times or divided by an exact power, one operation that
// rounds as the general reader does. Nearly every number of a program has this form. The length read, or 0 for
// any other form, which the general reader then takes (and may refuse).
std::size_t ReadExactDecimal(std::string_view text, double& value)
{
    const char* const start = text.data();
    const char* const end = start + text.size();
    const char* next = start;
    const bool negative = next != end && *next == '-';
    if (next != end && (*next == '-' || *next == '+'))
        ++next;
    std::uint64_t digits = 0;
    const char* const wholeStart = next;
    next = TakeDigits(next, end, digits);
    int digitCount = static_cast<int>(next - wholeStart);
    int exponent = 0;
    if (next != end && *next == '.') {
        const char* const fractionStart = ++next;
        next = TakeDigits(next, end, digits);
        exponent = -static_cast<int>(next - fractionStart);
        digitCount -= exponent;
    }
    if (digitCount == 0 || digitCount > kExactDigits)
        return 0;
    if (next != end && (*next == 'e' || *next == 'E')) {
        ++next;
        const bool negativeExponent = next != end && *next == '-';
        if (next != end && (*next == '-' || *next == '+'))
            ++next;
        int written = 0;
        const char* const exponentStart = next;
        next = TakeDigits(next, end, written);
        const auto exponentDigits = next - exponentStart;
        if (exponentDigits == 0 || exponentDigits > kMostExponentDigits)
            return 0;
        exponent += negativeExponent ? -written : written;
    }
    if (exponent < -kLargestExactExponent || exponent > kLargestExactExponent)
        return 0;
    // Through a signed integer, which converts in one step: fifteen digits are far below its sign bit.
    const auto whole = static_cast<double>(static_cast<std::int64_t>(digits));
    const double magnitude =
        exponent < 0 ? whole / kExactPowersOfTen[-exponent] : whole * kExactPowersOfTen[exponent];
    value = negative ? -magnitude : magnitude;
    return static_cast<std::size_t>(next - start);
}

// The general reader, for the forms the exact one does not take: the length read, or 0 (value untouched) when no
// number leads the text.
std::size_t ReadInAnyForm(std::string_view text, double& value)
{
    double read = 0.0;
    const std::size_t length = kvtext::ProgramNumber::Read(text, read);
    // A number too large for a double would be written back as "inf", which no program can hold.
    if (length == 0 || !std::isfinite(read))
        return 0;
    value = read;
    return length;
}

} // namespace

bool ValueText::CloseWhole()
{
    return Close() && AtEnd();
}

bool ValueText::AtEnd()
{
    SkipWhiteSpace();
    return m_next == m_end;
}

bool ValueText::Number(double& value)
{
    SkipWhiteSpace();
    std::size_t length = ReadExactDecimal(Rest(), value);
    if (length == 0)
        length = ReadInAnyForm(Rest(), value);
    m_next += length;
    return length > 0;
}

bool ValueText::Integer(int& value)
{
    SkipWhiteSpace();
    const std::size_t length = kvtext::ProgramNumber::ReadInt(Rest(), value);
    m_next += length;
    return length > 0;
}

bool ValueText::Numbers(double* values, int count)
{
    // Read with a copy that does not leave the function, which the compiler holds in registers.
    ValueText list(*this);
    if (!list.Open())
        return false;
    for (int index = 0; index < count; ++index) {
        if (index > 0 && !list.Separator())
            return false;
        if (!list.Number(values[index]))
            return false;
    }
    if (!list.Close())
        return false;
    *this = list;
    return true;
}

void ValueText::Append(std::string& text, const double* values, int count)
{
    // The numbers are gathered in one buffer that goes onto the text at once, rather than each onto the text.
    std::array<char, kMostNumbers * (kvtext::ProgramNumber::kLongestText + 1) + 1> buffer;
    char* out = buffer.data();
    *out++ = '[';
    // A value the same as the one before it (the unused axes' 9E+09, zeros) copies that one's text.
    const char* previous = out;
    for (int index = 0; index < count; ++index) {
        if (index > 0)
            *out++ = ',';
        char* const start = out;
        if (index > 0 && std::bit_cast<std::uint64_t>(values[index]) == std::bit_cast<std::uint64_t>(values[index - 1]))
            out = std::copy(previous, static_cast<const char*>(start - 1), out);
        else
            out = kvtext::ProgramNumber::Write(out, values[index]);
        previous = start;
    }
    *out++ = ']';
    text.append(buffer.data(), out);
}

} // namespace lomarop
