/*
 * Turns one brush record between its bracketed text and a channel count with five channel slots.
 * Parse gathers numbers in temporaries and commits them together at the end, while Format writes
 * as many slots as the count asks for. The setters change slots without touching the count, so a
 * value beyond the count is stored but not written.
 */
#include "Components/Controls/TorvoBrushEditor/core/CLomarBrushData.h"

#include "Platform/Text/NumberText.h"
#include "Shared/LomarModel/CLomarText.h"

namespace torvobrush {

CLomarBrushData::CLomarBrushData()
{
    SetTypeName("brushdata");
}

// Delegating sets the type name first, which the assignment does not copy.
CLomarBrushData::CLomarBrushData(const CLomarBrushData& other) : CLomarBrushData()
{
    *this = other;
}

CLomarBrushData& CLomarBrushData::operator=(const CLomarBrushData& other)
{
    if (this == &other)
        return *this;
    m_channelCount = other.m_channelCount;
    for (int index = 0; index < kMaxChannels; ++index)
        m_channels[index] = other.m_channels[index];
    return *this;
}

std::string CLomarBrushData::FormatValue(double value)
{
    return platform::NumberText::formatThreeDigitExponent("%G", value);
}

std::string CLomarBrushData::Format() const
{
    std::string text = "[";
    const double count = m_channelCount.GetValue();
    // The kMaxChannels bound keeps a larger count from reading past the array.
    for (int index = 0; index < kMaxChannels && count > index; ++index) {
        if (index > 0)
            text += ",";
        text += FormatValue(m_channels[index].GetValue());
    }
    return text + "]";
}

bool CLomarBrushData::Parse(const kelvane::CLomarText& text, int& line, int& column)
{
    // Reading advances copies, so an early return leaves the caller's position as it was.
    int readLine = line;
    int readColumn = column;
    if (text.NextToken(readLine, readColumn, false).rfind('[', 0) != 0)
        return false;
    ++readColumn;
    kelvane::CLomarNum values[kMaxChannels];
    int read = 0;
    for (;;) {
        if (!values[read].Parse(text, readLine, readColumn))
            return false;
        ++read;
        const std::string separator = text.NextToken(readLine, readColumn, false);
        if (separator.rfind(']', 0) == 0)
            break;
        // After the fifth number a further comma fails here, before values[5] could be touched.
        if (separator.rfind(',', 0) != 0 || read == kMaxChannels)
            return false;
        ++readColumn;
    }
    // All five slots are replaced, so "[1,2]" read over a longer record leaves none of its old
    // values behind.
    for (int index = 0; index < kMaxChannels; ++index)
        m_channels[index] = values[index];
    m_channelCount.SetValue(read);
    line = readLine;
    // Steps past the closing bracket, as the increments above do for "[" and ",".
    column = readColumn + 1;
    return true;
}

bool CLomarBrushData::SetChannels(const kelvane::CLomarNum& value)
{
    // The getters hand out references to these members, so a caller may pass the member itself.
    if (&value != &m_channelCount)
        m_channelCount = value;
    return true;
}

bool CLomarBrushData::SetChannel(int index, const kelvane::CLomarNum& value)
{
    if (&value != &m_channels[index])
        m_channels[index] = value;
    return true;
}

bool CLomarBrushData::SetValues(const kelvane::CLomarNum& v1, const kelvane::CLomarNum& v2,
                                const kelvane::CLomarNum& v3, const kelvane::CLomarNum& v4,
                                const kelvane::CLomarNum& v5)
{
    return SetChannel1(v1) && SetChannel2(v2) && SetChannel3(v3) && SetChannel4(v4) && SetChannel5(v5);
}

} // namespace torvobrush
