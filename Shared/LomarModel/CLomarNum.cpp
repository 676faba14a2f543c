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

void CLomarNum::AppendFormat(std::string& text) const
{
    AppendValue(text, m_value);
}

void CLomarNum::AppendValue(std::string& text, double value)
{
    kvtext::ProgramNumber::Append(text, value, true);
}

bool CLomarNum::Parse(const CLomarText& text, int& line, int& column)
{
    return ReadValue(text, line, column, m_value);
}

bool CLomarNum::ReadValue(const CLomarText& text, int& line, int& column, double& value)
{
    int readLine = line;
    int readColumn = column;
    // A number reads the same in either case ("9e+09" is 9E+09), so its token is not upper-cased.
    const std::string_view token = text.TokenAt(readLine, readColumn);
    double read = 0.0;
    const std::size_t length = kvtext::ProgramNumber::Read(token, read);
    if (length == 0)
        return false;
    value = read;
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
