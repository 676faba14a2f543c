/*
 * Orders two texts so that numbers inside them can count by value. Each round looks at the first
 * number of both texts, and the public function calls itself on what follows when those numbers
 * and the text before them agree. Everything else is decided byte by byte.
 */
#include "Applications/Kelvane/shell/CompareNatural.h"

#include <algorithm>
#include <cstdlib>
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
    std::size_t end = start;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    // strtol needs a terminated string, which a string_view does not promise.
    const std::string digits(text.substr(start, end - start));
    return NumberInText{start, end, std::strtol(digits.c_str(), nullptr, 10)};
}

int compareBytes(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t index = 0; index < common; ++index) {
        // Plain char may be signed, which would sort bytes above 127 before the letters.
        const auto left = static_cast<unsigned char>(a[index]);
        const auto right = static_cast<unsigned char>(b[index]);
        if (left != right)
            return left < right ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::size_t printedLength(long value)
{
    return std::to_string(value).size();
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
        // Values are compared, not digits, so "a07" and "a7" give 0.
        if (sameTextBefore && numberA->start == numberB->start && numberA->value == numberB->value)
            return CompareNatural(a.substr(numberA->end), b.substr(numberB->end));
        return compareBytes(a, b);
    }
    // Different digit counts decide by value: "p2" comes before "p10", where bytes would say the
    // opposite.
    if (sameTextBefore)
        return numberA->value < numberB->value ? -1 : 1;
    return compareBytes(a, b);
}

} // namespace kelvane
