#include "Components/Text/LomarOp/ValueText.h"

#include "Components/Text/LomarOp/StatementText.h"
#include "Platform/Text/NumberText.h"

#include <climits>
#include <cmath>

namespace lomarop {

void ValueText::SkipWhiteSpace()
{
    while (m_position < m_text.size() && StatementText::IsWhiteSpace(m_text[m_position]))
        ++m_position;
}

bool ValueText::Expect(char character)
{
    SkipWhiteSpace();
    if (m_position >= m_text.size() || m_text[m_position] != character)
        return false;
    ++m_position;
    return true;
}

bool ValueText::Open()
{
    return Expect('[');
}

bool ValueText::Separator()
{
    return Expect(',');
}

bool ValueText::Close()
{
    return Expect(']');
}

std::size_t ValueText::DigitsFrom(std::size_t position) const
{
    while (position < m_text.size() && StatementText::IsDigit(m_text[position]))
        ++position;
    return position;
}

std::size_t ValueText::SignedDigitsEnd(std::size_t position) const
{
    if (position < m_text.size() && (m_text[position] == '+' || m_text[position] == '-'))
        ++position;
    return DigitsFrom(position);
}

bool ValueText::Number(double& value)
{
    SkipWhiteSpace();
    std::size_t end = SignedDigitsEnd(m_position);
    bool hasDigits = end > m_position && StatementText::IsDigit(m_text[end - 1]);
    if (end < m_text.size() && m_text[end] == '.') {
        const std::size_t fractionEnd = DigitsFrom(end + 1);
        hasDigits = hasDigits || fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!hasDigits)
        return false;
    if (end < m_text.size() && (m_text[end] == 'e' || m_text[end] == 'E')) {
        const std::size_t exponentEnd = SignedDigitsEnd(end + 1);
        if (StatementText::IsDigit(m_text[exponentEnd - 1]))
            end = exponentEnd;
    }
    // A number too large for a double would be written back as "inf", which no program can hold.
    if (!platform::NumberText::parseDouble(m_text.substr(m_position, end - m_position), value) ||
        !std::isfinite(value))
        return false;
    m_position = end;
    return true;
}

bool ValueText::Integer(int& value)
{
    SkipWhiteSpace();
    const std::size_t end = SignedDigitsEnd(m_position);
    if (end == m_position || !StatementText::IsDigit(m_text[end - 1]))
        return false;
    long long number = 0;
    for (std::size_t index = m_position; index < end; ++index)
        if (StatementText::IsDigit(m_text[index]) && number <= INT_MAX)
            number = number * 10 + (m_text[index] - '0');
    if (number > INT_MAX)
        return false;
    value = m_text[m_position] == '-' ? -static_cast<int>(number) : static_cast<int>(number);
    m_position = end;
    return true;
}

bool ValueText::Numbers(double* values, int count)
{
    if (!Open())
        return false;
    for (int index = 0; index < count; ++index) {
        if (index > 0 && !Separator())
            return false;
        if (!Number(values[index]))
            return false;
    }
    return Close();
}

std::string ValueText::Format(double value)
{
    return platform::NumberText::format("%g", value);
}

std::string ValueText::Format(const double* values, int count)
{
    std::string text = "[";
    for (int index = 0; index < count; ++index) {
        if (index > 0)
            text += ',';
        text += Format(values[index]);
    }
    return text + "]";
}

} // namespace lomarop
