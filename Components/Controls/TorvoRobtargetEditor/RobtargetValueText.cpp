/*
 * Cuts a robtarget's text into number tokens that remember their places, reads columns from their
 * values and writes a change back into the text. The text is scanned once, at construction; after
 * that replaceToken keeps text, places and values in step, so no second scan is needed. The three
 * angle columns are not stored: they are computed from the quaternion tokens at each read, and
 * setting one rewrites all four tokens.
 */
#include "Components/Controls/TorvoRobtargetEditor/RobtargetValueText.h"

#include "Platform/Text/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace robtargeteditor {

namespace {

constexpr int firstAngleColumn = 3;
constexpr int firstQuaternionColumn = 6;
constexpr std::size_t firstQuaternionToken = 3;
constexpr double degreesPerRadian = 180.0 / std::numbers::pi;
// The controller holds a num in single precision and refuses a literal beyond its range.
constexpr double largestNum = std::numeric_limits<float>::max();

bool isSeparator(char character)
{
    // Brackets only separate here; their nesting is not checked, and the count of numbers decides
    // validity.
    return character == '[' || character == ']' || character == ',' || character == ' ' || character == '\t';
}

// The token that holds a column: the three angle columns have none of their own.
std::optional<std::size_t> tokenOfColumn(int column)
{
    if (column < 0 || column >= columnCount)
        return std::nullopt;
    if (column < firstAngleColumn)
        return static_cast<std::size_t>(column);
    if (column < firstQuaternionColumn)
        return std::nullopt;
    // Column 6 gives token 3 and column 19 gives token 16, the last of the seventeen.
    return static_cast<std::size_t>(column - firstQuaternionColumn) + firstQuaternionToken;
}

// Angles about x, y and z (radians) from the quaternion w, x, y, z, and back.
std::array<double, 3> anglesOf(const std::array<double, 4>& q)
{
    const auto [w, x, y, z] = q;
    // Rounded quaternion digits can push the sine just past 1, where asin would give NaN.
    const double sinY = std::clamp(2 * (w * y - z * x), -1.0, 1.0);
    return {std::atan2(2 * (w * x + y * z), 1 - 2 * (x * x + y * y)), std::asin(sinY),
            std::atan2(2 * (w * z + x * y), 1 - 2 * (y * y + z * z))};
}

// The inverse of anglesOf: the turn about x comes first, then y, then z, about fixed axes. Both
// functions must keep this order, or setting one angle would disturb the others.
std::array<double, 4> quaternionOf(const std::array<double, 3>& angles)
{
    const double cx = std::cos(angles[0] / 2), sx = std::sin(angles[0] / 2);
    const double cy = std::cos(angles[1] / 2), sy = std::sin(angles[1] / 2);
    const double cz = std::cos(angles[2] / 2), sz = std::sin(angles[2] / 2);
    return {cx * cy * cz + sx * sy * sz, sx * cy * cz - cx * sy * sz, cx * sy * cz + sx * cy * sz,
            cx * cy * sz - sx * sy * cz};
}

} // namespace

RobtargetValueText::RobtargetValueText(std::string text) : m_text(std::move(text))
{
    scan();
}

void RobtargetValueText::scan()
{
    m_tokens.clear();
    std::size_t position = 0;
    while (position < m_text.size()) {
        if (isSeparator(m_text[position])) {
            ++position;
            continue;
        }
        const std::size_t start = position;
        while (position < m_text.size() && !isSeparator(m_text[position]))
            ++position;
        double value = 0;
        if (!platform::NumberText::parseDouble(std::string_view(m_text).substr(start, position - start), value)) {
            // One piece that is no number makes the whole text invalid, not just its column.
            m_tokens.clear();
            return;
        }
        m_tokens.push_back({start, position - start, value});
    }
    // A wrong count also clears the tokens, so IsValid alone guards every later index into them.
    if (m_tokens.size() != numberCount)
        m_tokens.clear();
}

std::optional<double> RobtargetValueText::Column(int column) const
{
    if (!IsValid() || column < 0 || column >= columnCount)
        return std::nullopt;
    // The range is already checked, so a column without a token can only be an angle.
    if (const std::optional<std::size_t> token = tokenOfColumn(column))
        return m_tokens[*token].value;
    return quaternionAngle(column - firstAngleColumn);
}

bool RobtargetValueText::IsNum(double value)
{
    // 1E39 is a finite double but lies beyond single precision, so it is refused.
    return std::isfinite(value) && std::fabs(value) <= largestNum;
}

bool RobtargetValueText::SetColumn(int column, double value)
{
    if (!IsValid() || column < 0 || column >= columnCount || !IsNum(value))
        return false;
    if (const std::optional<std::size_t> token = tokenOfColumn(column)) {
        replaceToken(*token, value);
        return true;
    }
    return setQuaternionAngle(column - firstAngleColumn, value);
}

double RobtargetValueText::quaternionAngle(int axis) const
{
    std::array<double, 4> q{};
    for (std::size_t index = 0; index < q.size(); ++index)
        q[index] = m_tokens[firstQuaternionToken + index].value;
    return anglesOf(q)[static_cast<std::size_t>(axis)] * degreesPerRadian;
}

bool RobtargetValueText::setQuaternionAngle(int axis, double degrees)
{
    std::array<double, 4> q{};
    for (std::size_t index = 0; index < q.size(); ++index)
        q[index] = m_tokens[firstQuaternionToken + index].value;
    // The other two angles come from the present quaternion and are kept. From 1,0,0,0, setting z
    // to 90 gives 0.707106781,0,0,0.707106781.
    std::array<double, 3> angles = anglesOf(q);
    angles[static_cast<std::size_t>(axis)] = degrees / degreesPerRadian;
    const std::array<double, 4> written = quaternionOf(angles);
    // From the last token back, so that the earlier tokens keep their places.
    // Nine decimals, as a quaternion is written by hand; without rounding noise and negative zeros.
    for (std::size_t index = q.size(); index-- > 0;)
        replaceToken(firstQuaternionToken + index, std::round(written[index] * 1e9) / 1e9 + 0.0);
    return true;
}

void RobtargetValueText::replaceToken(std::size_t index, double value)
{
    const std::string number = platform::NumberText::format("%.9g", value);
    Token& token = m_tokens[index];
    m_text.replace(token.start, token.length, number);
    // Signed, since a shorter number pulls the later tokens left. Writing -912.5 over -900 gives a
    // shift of 2.
    const std::ptrdiff_t shift = static_cast<std::ptrdiff_t>(number.size()) - static_cast<std::ptrdiff_t>(token.length);
    token.length = number.size();
    // The value is kept as given, though the text holds only nine significant digits of it.
    token.value = value;
    for (std::size_t later = index + 1; later < m_tokens.size(); ++later)
        m_tokens[later].start = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(m_tokens[later].start) + shift);
}

} // namespace robtargeteditor
