#include "Components/Text/LomarOp/ValueText.h"

#include "Shared/ProgramText/AsciiText.h"
#include "Shared/ProgramText/ProgramNumber.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace lomarop {

void ValueText::SkipWhiteSpace()
{
    while (m_position < m_text.size() && kvtext::AsciiText::IsWhiteSpace(m_text[m_position]))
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

bool ValueText::CloseWhole()
{
    if (!Close())
        return false;
    SkipWhiteSpace();
    return m_position == m_text.size();
}

bool ValueText::Number(double& value)
{
    SkipWhiteSpace();
    double read = 0.0;
    const std::size_t length = kvtext::ProgramNumber::Read(m_text.substr(m_position), read);
    // A number too large for a double would be written back as "inf", which no program can hold.
    if (length == 0 || !std::isfinite(read))
        return false;
    value = read;
    m_position += length;
    return true;
}

bool ValueText::Integer(int& value)
{
    SkipWhiteSpace();
    const std::size_t length = kvtext::ProgramNumber::ReadInt(m_text.substr(m_position), value);
    m_position += length;
    return length > 0;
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
