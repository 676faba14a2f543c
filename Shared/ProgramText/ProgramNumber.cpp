#include "Shared/ProgramText/ProgramNumber.h"

#include "Shared/ProgramText/AsciiText.h"

#include <array>
#include <charconv>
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
    // The standard defines this form as printf's "%.6g" in the C locale.
    constexpr int kSignificantDigits = 6;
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
