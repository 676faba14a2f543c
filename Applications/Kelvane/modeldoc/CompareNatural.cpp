/*
 * Orders two names by the first number in each. If the text before them agrees and the numbers
 * print at different lengths, their values decide; if the numbers are equal, the comparison starts
 * again behind them. Otherwise the bytes of the two texts decide.
 */
#include "Applications/Kelvane/modeldoc/CompareNatural.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

namespace kelvane {

namespace {

struct NumberInText {
    std::size_t start = 0;
    std::size_t end = 0;
    long value = 0;
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The number at the text's first digit; a value beyond the range of long is clamped as strtol does.
std::optional<NumberInText> firstNumber(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && !isDigit(text[start]))
        ++start;
    if (start == text.size())
        return std::nullopt;
    constexpr long largest = std::numeric_limits<long>::max();
    long value = 0;
    std::size_t end = start;
    for (; end < text.size() && isDigit(text[end]); ++end) {
        const int digit = text[end] - '0';
        // The limit is tested before multiplying, so the sum cannot overflow, and a value once
        // clamped stays clamped.
        value = value > (largest - digit) / 10 ? largest : value * 10 + digit;
    }
    return NumberInText{start, end, value};
}

int compareBytes(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t index = 0; index < common; ++index) {
        // Compared unsigned, so bytes above 127 sort after ASCII whatever the sign of char.
        const auto left = static_cast<unsigned char>(a[index]);
        const auto right = static_cast<unsigned char>(b[index]);
        if (left != right)
            return left < right ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

// The count of decimal digits of a value that is not negative.
std::size_t printedLength(long value)
{
    std::size_t digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}

} // namespace

int CompareNatural(std::string_view a, std::string_view b)
{
    const std::optional<NumberInText> numberA = firstNumber(a);
    const std::optional<NumberInText> numberB = firstNumber(b);
    if (!numberA || !numberB)
        return compareBytes(a, b);
    const bool sameTextBefore = a.substr(0, numberA->start) == b.substr(0, numberB->start);
    if (printedLength(numberA->value) == printedLength(numberB->value)) {
        // "a1b2" and "a1b10" agree up to the 1, so "b2" and "b10" are compared next, where 2 < 10
        // gives -1. Leading zeros do not count: "v05" and "v5" give 0.
        if (sameTextBefore && numberA->start == numberB->start && numberA->value == numberB->value)
            return CompareNatural(a.substr(numberA->end), b.substr(numberB->end));
        return compareBytes(a, b);
    }
    // Different printed lengths mean different values, so equality needs no case here.
    if (sameTextBefore)
        return numberA->value < numberB->value ? -1 : 1;
    return compareBytes(a, b);
}

} // namespace kelvane
