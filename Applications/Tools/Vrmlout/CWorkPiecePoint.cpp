/*
 * Reads one line of a workpiece point file into coordinates and a flag, or keeps it as a comment,
 * and formats it back to text. ParseLine drives small scanners that share one position and move it
 * past what they consume. Each coordinate goes through the setters, which clamp it to the allowed
 * range. A line that does not begin with a number is a comment, kept in full.
 */
#include "Applications/Tools/Vrmlout/CWorkPiecePoint.h"

#include "Platform/Text/NumberText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace vrmlout {

namespace {

// Limit on the characters gathered for one number; reading stops there, with the position at the
// first character not taken.
constexpr std::size_t kLongestNumber = 99;

bool isDigit(std::string_view text, std::size_t position)
{
    return position < text.size() && text[position] >= '0' && text[position] <= '9';
}

bool isWhiteSpace(char c)
{
    // Codes 9 to 13 are tab, line feed, vertical tab, form feed and carriage return; the test does
    // not depend on the locale.
    return c == ' ' || (c >= 9 && c <= 13);
}

void skipWhiteSpace(std::string_view text, std::size_t& position)
{
    while (position < text.size() && isWhiteSpace(text[position]))
        ++position;
}

// Accepts blanks, then a run of commas, then blanks: "1 ,, 2" reaches the 2, but "1 , , 2" stops
// at the second comma, and no number is found there.
void skipSeparator(std::string_view text, std::size_t& position)
{
    skipWhiteSpace(text, position);
    while (position < text.size() && text[position] == ',')
        ++position;
    skipWhiteSpace(text, position);
}

// A leading "+" starts no number, so that such a line stays a comment.
bool startsNumber(std::string_view text, std::size_t position)
{
    // The position is a copy, so looking ahead consumes nothing. "-.5" and "7" pass, while "-",
    // "." and "-x" do not.
    if (isDigit(text, position))
        return true;
    if (position < text.size() && text[position] == '-')
        ++position;
    if (isDigit(text, position))
        return true;
    return position < text.size() && text[position] == '.' && isDigit(text, position + 1);
}

void takeDigits(std::string_view text, std::size_t& position, std::string& taken)
{
    while (isDigit(text, position) && taken.size() < kLongestNumber)
        taken += text[position++];
}

void takeOne(std::string_view text, std::size_t& position, std::string& taken, std::string_view allowed)
{
    if (position < text.size() && taken.size() < kLongestNumber && allowed.find(text[position]) != std::string_view::npos)
        taken += text[position++];
}

std::optional<double> readNumber(std::string_view text, std::size_t& position)
{
    if (!startsNumber(text, position))
        return std::nullopt;
    std::string taken;
    takeOne(text, position, taken, "+-");
    takeDigits(text, position, taken);
    takeOne(text, position, taken, ".");
    takeDigits(text, position, taken);
    if (position < text.size() && std::string_view("eEdD").find(text[position]) != std::string_view::npos
        && taken.size() < kLongestNumber) {
        // Any of the four exponent letters becomes "e" for the parser, so "1.5D+3" is read as
        // 1.5e+3, which is 1500.
        taken += 'e';
        ++position;
        takeOne(text, position, taken, "+-");
        takeDigits(text, position, taken);
    }
    double value = 0;
    if (!platform::NumberText::parseDouble(taken, value))
        return std::nullopt;
    return value;
}

// Gives 0 when no digit follows, so a missing flag is no error.
int readFlag(std::string_view text, std::size_t& position)
{
    const bool negative = position < text.size() && text[position] == '-';
    if (negative)
        ++position;
    long long value = 0;
    while (isDigit(text, position)) {
        // Capped at each digit, so value stays at most INT_MAX and the next multiplication by ten
        // fits a long long. A longer number ends as INT_MAX, or as its negative after a minus.
        value = std::min<long long>(value * 10 + (text[position++] - '0'), INT_MAX);
    }
    return static_cast<int>(negative ? -value : value);
}

} // namespace

void CWorkPiecePoint::Reset()
{
    m_x = m_y = m_z = 0;
    m_flag = 0;
    m_comment.clear();
    m_isComment = false;
}

float CWorkPiecePoint::clamped(double value)
{
    // Clamps as double before the conversion, since converting a double outside the range of float
    // is undefined.
    return static_cast<float>(std::clamp(value, static_cast<double>(kLowest), static_cast<double>(kHighest)));
}

void CWorkPiecePoint::SetX(double x)
{
    m_x = clamped(x);
}

void CWorkPiecePoint::SetY(double y)
{
    m_y = clamped(y);
}

void CWorkPiecePoint::SetZ(double z)
{
    m_z = clamped(z);
}

bool CWorkPiecePoint::ParseLine(std::string_view text, std::size_t& position, bool acceptComments)
{
    // Clears what an earlier line left, so coordinates missing from this one are 0, and a refused
    // line leaves an empty point.
    Reset();
    skipWhiteSpace(text, position);
    const std::optional<double> x = readNumber(text, position);
    if (!x) {
        if (!acceptComments)
            return false;
        // Takes the whole text, leading blanks included, so that FormatLine gives it back
        // unchanged. An empty line is kept this way too.
        m_comment = text;
        m_isComment = true;
        return true;
    }
    SetX(*x);
    skipSeparator(text, position);
    // Each value is looked for only if the one before it was found: "10, 20 5 2" gives 10, 20, 5
    // and flag 2, while "10 x 5" gives x = 10 and leaves the rest 0.
    if (const std::optional<double> y = readNumber(text, position)) {
        SetY(*y);
        skipSeparator(text, position);
        if (const std::optional<double> z = readNumber(text, position)) {
            SetZ(*z);
            skipSeparator(text, position);
            m_flag = readFlag(text, position);
        }
    }
    return true;
}

std::string CWorkPiecePoint::FormatLine() const
{
    if (m_isComment)
        return m_comment;
    // A point is written in one fixed form whatever its input looked like: "1,2,3" becomes
    // "1.00000000 2.00000000 3.00000000 0".
    return platform::NumberText::format("%.8f %.8f %.8f %d", static_cast<double>(m_x), static_cast<double>(m_y),
                                        static_cast<double>(m_z), m_flag);
}

} // namespace vrmlout
