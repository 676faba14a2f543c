#include "Shared/LomarModel/CLomarNum.h"

#include "Shared/LomarModel/CLomarText.h"
#include "Shared/ProgramText/ProgramNumber.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvane {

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
    return kvtext::ProgramNumber::Format(m_value, true);
}

bool CLomarNum::Parse(const CLomarText& text, int& line, int& column)
{
    int readLine = line;
    int readColumn = column;
    const std::string token = text.NextToken(readLine, readColumn, true);
    double value = 0.0;
    const std::size_t length = kvtext::ProgramNumber::Read(token, value);
    if (length == 0)
        return false;
    m_value = value;
    line = readLine;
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
    return static_cast<int>(std::clamp(std::floor(m_value), lowest, highest));
}

} // namespace kelvane
