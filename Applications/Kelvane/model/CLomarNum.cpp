/*
 * Reads a number from program text into a double and writes it back as text. Parse measures the
 * number at the head of a token and converts only that part, so trailing characters stay for the
 * next reader. GetInt gives the whole-number view of the same value.
 */
#include "Applications/Kelvane/model/CLomarNum.h"

#include "Applications/Kelvane/model/CLomarText.h"
#include "Platform/Text/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvane {

namespace {

std::size_t SkipDigits(const std::string& token, std::size_t index)
{
    while (index < token.size() && token[index] >= '0' && token[index] <= '9')
        ++index;
    return index;
}

std::size_t SkipSign(const std::string& token, std::size_t index)
{
    return index < token.size() && (token[index] == '+' || token[index] == '-') ? index + 1 : index;
}

// Length of the number that leads the token, or 0 when none does.
std::size_t LeadingNumberLength(const std::string& token)
{
    const std::size_t integerStart = SkipSign(token, 0);
    std::size_t index = SkipDigits(token, integerStart);
    std::size_t digits = index - integerStart;
    if (index < token.size() && token[index] == '.') {
        const std::size_t fractionStart = index + 1;
        index = SkipDigits(token, fractionStart);
        digits += index - fractionStart;
    }
    // Digits on either side of the point suffice: "5." and ".5" are numbers, "." and "+" are not.
    if (digits == 0)
        return 0;
    if (index < token.size() && (token[index] == 'E' || token[index] == 'e')) {
        const std::size_t exponentStart = SkipSign(token, index + 1);
        const std::size_t exponentEnd = SkipDigits(token, exponentStart);
        // An exponent mark without digits rejects the whole number, so "2E+" isn't read as 2.
        if (exponentEnd == exponentStart)
            return 0;
        index = exponentEnd;
    }
    return index;
}

} // namespace

CLomarNum::CLomarNum()
{
    SetTypeName("num");
}

CLomarNum::CLomarNum(double value) : CLomarNum()
{
    m_value = value;
}

std::string CLomarNum::Format() const
{
    // %G keeps six significant digits: 1234.5678 is written as 1234.57.
    return platform::NumberText::format("%G", m_value);
}

bool CLomarNum::Parse(const CLomarText& text, int& line, int& column)
{
    // Works on copies, so a failed parse leaves the caller's position and the old value untouched.
    int readLine = line;
    int readColumn = column;
    const std::string token = text.NextToken(readLine, readColumn, true);
    const std::size_t length = LeadingNumberLength(token);
    double value = 0.0;
    if (length == 0 || !platform::NumberText::parseDouble(token.substr(0, length), value))
        return false;
    m_value = value;
    line = readLine;
    // Advances by the number's length, not the token's: "2.5E1x" moves on by 5 and leaves the "x".
    column = readColumn + static_cast<int>(length);
    return true;
}

bool CLomarNum::SetValue(double value)
{
    m_value = value;
    return true;
}

int CLomarNum::GetInt() const
{
    // Converting a double outside int's range is undefined, and texts hold such values (9E9 marks an
    // unused axis), so they are clamped first.
    if (std::isnan(m_value))
        return 0;
    const double lowest = std::numeric_limits<int>::min();
    const double highest = std::numeric_limits<int>::max();
    // Floor rounds down for negative values too: -2.5 gives -3, where the cast alone would give
    // -2. NaN had to be dealt with earlier because clamp would let it through.
    return static_cast<int>(std::clamp(std::floor(m_value), lowest, highest));
}

} // namespace kelvane
