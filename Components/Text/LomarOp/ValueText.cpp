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

// The length of the number that leads the text, or 0 (value untouched) when none does.
std::size_t ReadNumber(std::string_view text, double& value)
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
    const std::size_t length = ReadNumber(Rest(), value);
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
